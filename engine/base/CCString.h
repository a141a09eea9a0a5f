/*
 * Wraps a std::string in a Ref so that text can be shared by reference count and compared with
 * other Ref objects; the conversions read the current text on each call and cache nothing.
 */
#pragma once
#include <string>

#include "base/Ref.h"

namespace cocos2d {

// A reference-counted text; numbers are read as atoi/atof read them.
class __String : public Ref {
public:
    __String() = default;
    // Null becomes empty text, since constructing std::string from a null pointer is undefined.
    explicit __String(const char* str) : _string(str ? str : "") {}
    explicit __String(const std::string& str) : _string(str) {}

    static __String* create(const std::string& str);
    static __String* createWithFormat(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 1, 2)))
#endif
        ;

    int intValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    bool boolValue() const;
    // The pointer stays valid only until the text changes or the object is destroyed.
    const char* getCString() const { return _string.c_str(); }
    int length() const { return static_cast<int>(_string.length()); }
    int compare(const char* other) const { return _string.compare(other ? other : ""); }
    void append(const std::string& str) { _string.append(str); }
    bool isEqual(const Ref* object) const;

    std::string _string;
};

} // namespace cocos2d
