/*
 * Builds autoreleased strings and reads them back as numbers, booleans or for equality. Both
 * factories hand over an object already in the autorelease pool, so a caller that keeps it must
 * retain it.
 */
#include "base/CCString.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace cocos2d {

__String* __String::create(const std::string& str)
{
    __String* ret = new __String(str);
    ret->autorelease();
    return ret;
}

__String* __String::createWithFormat(const char* format, ...)
{
    // A null format, empty output or a formatting error leaves the string empty; the result is
    // still a valid object.
    __String* ret = new __String();
    if (format) {
        va_list args;
        va_start(args, format);
        va_list copy;
        va_copy(copy, args);
        int needed = vsnprintf(nullptr, 0, format, copy);
        va_end(copy);
        if (needed > 0) {
            // One extra byte holds the terminator vsnprintf writes; assign then leaves it out.
            std::vector<char> buf(static_cast<size_t>(needed) + 1);
            vsnprintf(buf.data(), buf.size(), format, args);
            ret->_string.assign(buf.data(), static_cast<size_t>(needed));
        }
        va_end(args);
    }
    ret->autorelease();
    return ret;
}

int __String::intValue() const { return atoi(_string.c_str()); }
unsigned int __String::uintValue() const { return static_cast<unsigned int>(atoi(_string.c_str())); }
float __String::floatValue() const { return static_cast<float>(atof(_string.c_str())); }
double __String::doubleValue() const { return atof(_string.c_str()); }

bool __String::boolValue() const
{
    if (_string.empty()) {
        return false;
    }
    // The match is exact and case-sensitive, so "00" and "False" both count as true.
    return !(_string == "0" || _string == "false");
}

bool __String::isEqual(const Ref* object) const
{
    const __String* other = dynamic_cast<const __String*>(object);
    return other && other->_string == _string;
}

} // namespace cocos2d
