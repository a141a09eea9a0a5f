#pragma once
// Small shared helpers: number-to-text, the MD5 digest and the machine id of
// the login, and sprite-frame animations.
#include <sstream>
#include <string>

namespace cocos2d {
class Animation;
}

// The value as a standard output stream writes it with its default settings:
// integers in plain decimal; float and double with six significant digits,
// no trailing zeros, exponent form when the magnitude calls for it
// (1234567.0f gives "1.23457e+06", 0.1 + 0.2 gives "0.3"); a std::string
// unchanged. Callers use it for int, float, double and std::string.
template <typename T>
std::string toString(const T& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// The MD5 digest of the text's bytes as 32 lower-case hexadecimal characters.
std::string md5(const std::string& text);

// A number that identifies this machine and stays the same across runs, as
// unsigned decimal text.
std::string getMachineId();

// An autoreleased animation of the sprite frames named by formatting each
// index from first to last into nameFormat (one integer conversion, such as
// "fish_%02d.png"), taken from the sprite-frame cache; frames the cache does
// not know are left out (the cache logs them). Each index's share of the
// time is totalDuration / (last - first + 1); loops -1 repeats without end.
// With last below first the animation has no frames.
cocos2d::Animation* createAnimation(
    const char* nameFormat, int first, int last, bool restoreOriginalFrame, float totalDuration, int loops);
