/*
 * Hashes the bytes in one call to the MD5 library, then raises the hex letters it wrote to upper
 * case.
 */
#include "server/Md5.h"

#include <md5.h>

#include <cctype>
#include <cstdint>

namespace qelserver {

std::string md5UpperHex(const std::string& data)
{
    char hex[MD5_DIGEST_STRING_LENGTH] = {0};
    MD5Data(reinterpret_cast<const uint8_t*>(data.data()), data.size(), hex);
    std::string out(hex);
    for (char& c : out)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return out;
}

} // namespace qelserver
