#pragma once
// The login payload the client posts as "p=": "1", the byte lengths of the
// account (two digits), of the password hash (two digits, 32) and of the
// version (two digits, 05), then the account, the upper-case MD5 of the
// password, the version text and the MD5 of the machine id.
#include <string>

namespace qelserver {

struct LoginPayload {
    std::string account;
    std::string passwordHash; // as sent (upper-case hex)
    std::string version;
    std::string machineHash;
};

constexpr std::size_t kMachineHashLength = 32;

// False with *error set when the text is not laid out as above.
bool decodeLoginPayload(const std::string& text, LoginPayload* out, std::string* error);

} // namespace qelserver
