#pragma once
#include <string>

namespace qelserver {

// MD5 of the bytes as 32 upper-case hexadecimal characters, the form the
// client sends its password in.
std::string md5UpperHex(const std::string& data);

} // namespace qelserver
