/*
 * Splits the login text into its four fields, slicing at offsets worked out from three two-digit
 * lengths at its front. The checks run in an order in which each makes the next one's reads valid,
 * and *out is written only after the last, so a failed call leaves it untouched.
 */
#include "server/LoginPayload.h"

namespace qelserver {
namespace {

// Reads two characters without a bounds check, so the caller must have made sure that at + 1 lies
// inside the text.
bool twoDigits(const std::string& text, std::size_t at, std::size_t* out)
{
    char a = text[at], b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return false;
    *out = static_cast<std::size_t>((a - '0') * 10 + (b - '0'));
    return true;
}

bool isHex(const std::string& text)
{
    for (char c : text) {
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex)
            return false;
    }
    return true;
}

} // namespace

bool decodeLoginPayload(const std::string& text, LoginPayload* out, std::string* error)
{
    const std::size_t header = 7;
    std::size_t accountLen = 0, hashLen = 0, versionLen = 0;
    if (text.size() < header || text[0] != '1') {
        *error = "payload header missing";
        return false;
    }
    if (!twoDigits(text, 1, &accountLen) || !twoDigits(text, 3, &hashLen) || !twoDigits(text, 5, &versionLen)) {
        *error = "payload lengths are not digits";
        return false;
    }
    if (accountLen == 0 || hashLen != 32) {
        *error = "payload lengths out of range";
        return false;
    }
    // An exact total keeps the slices below in range and leaves 32 characters for the machine
    // hash. An account of 6 and a version of 5 need 7 + 6 + 32 + 5 + 32 = 82.
    if (text.size() != header + accountLen + hashLen + versionLen + kMachineHashLength) {
        *error = "payload length does not match its header";
        return false;
    }
    LoginPayload p;
    std::size_t at = header;
    p.account = text.substr(at, accountLen);
    at += accountLen;
    p.passwordHash = text.substr(at, hashLen);
    at += hashLen;
    p.version = text.substr(at, versionLen);
    at += versionLen;
    p.machineHash = text.substr(at);
    if (!isHex(p.passwordHash) || !isHex(p.machineHash)) {
        *error = "payload hashes are not hexadecimal";
        return false;
    }
    *out = std::move(p);
    return true;
}

} // namespace qelserver
