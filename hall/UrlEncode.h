#pragma once
// Values put into a request body or a URL query. The web back end reads
// "name=value" pairs joined by "&", so a value must not carry "&", "=", "+",
// "%" or anything else outside the unreserved characters as it is.
#include <string>

// Every byte outside A-Z, a-z, 0-9, "-", ".", "_" and "~" as "%XX" (upper-case
// hexadecimal); the unreserved characters stay as they are, so an ordinary
// account or session key is sent byte for byte.
std::string percentEncode(const std::string& value);
