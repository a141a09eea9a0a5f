#include "common/FieldText.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/Log.h"

FieldPieces splitFieldText(const std::string& text, char delimiter)
{
    FieldPieces pieces;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(delimiter, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

const char* fieldPieceAt(const FieldPieces& pieces, size_t index)
{
    return index < pieces.size() ? pieces[index].c_str() : "";
}

int readFieldInt(const char* text)
{
    // Read as strtoll reads in the C locale, without its locale lookups and
    // the errno it sets: every delegate reads a number or two from most
    // frames. The magnitude stops growing once it is past any int, so a
    // number of any length is held at the limit without overflowing.
    if (!text) {
        return 0;
    }
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) {
        ++p;
    }
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') {
        ++p;
    }
    constexpr unsigned long long kPastInt = 1ULL << 32;
    unsigned long long magnitude = 0;
    for (unsigned int digit = static_cast<unsigned char>(*p) - static_cast<unsigned int>('0'); digit <= 9;
         digit = static_cast<unsigned char>(*++p) - static_cast<unsigned int>('0')) {
        magnitude = std::min(magnitude * 10 + digit, kPastInt);
    }
    if (negative) {
        return magnitude >= static_cast<unsigned long long>(INT_MAX) + 1 ? INT_MIN : -static_cast<int>(magnitude);
    }
    return magnitude > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(magnitude);
}

double readFieldReal(const char* text)
{
    if (!text) {
        return 0.0;
    }
    // A plain decimal, the usual case, is read without strtod's locale
    // lookups: both round to the nearest double, so they give the same
    // value. What from_chars does not read as strtod does (a leading space
    // or '+', hexadecimal, a value past the range) goes to strtod itself.
    const char first = text[0] == '-' ? text[1] : text[0];
    if ((first >= '0' && first <= '9') || first == '.') {
        const bool hex = first == '0' && ((text[0] == '-' ? text[2] : text[1]) | 0x20) == 'x';
        if (!hex) {
            double value = 0.0;
            // The text ends at its NUL, which no number reads past.
            const char* end = text + strlen(text);
            std::from_chars_result r = std::from_chars(text, end, value);
            if (r.ec == std::errc()) {
                return std::isfinite(value) ? value : 0.0;
            }
        }
    }
    double value = std::strtod(text, nullptr);
    return std::isfinite(value) ? value : 0.0;
}

float narrowToFloat(double value)
{
    if (!std::isfinite(value)) {
        return 0.0f;
    }
    if (value > FLT_MAX) {
        return FLT_MAX;
    }
    if (value < -FLT_MAX) {
        return -FLT_MAX;
    }
    return static_cast<float>(value);
}

float readFieldFloat(const char* text) { return narrowToFloat(readFieldReal(text)); }

float readFieldSeconds(const char* text, float maxSeconds, bool* clamped)
{
    double value = readFieldReal(text);
    double held = std::min(std::max(value, 0.0), static_cast<double>(maxSeconds));
    if (clamped) {
        *clamped = held != value;
    }
    return static_cast<float>(held);
}

float readHeldSeconds(const char* table, int command, const char* text, float maxSeconds)
{
    bool clamped = false;
    const float seconds = readFieldSeconds(text, maxSeconds, &clamped);
    if (clamped) {
        cocos2d::log("%s: command %d: countdown time '%.32s' is outside 0 to %.0f s; held at %.0f s", table, command,
            text ? text : "", static_cast<double>(maxSeconds), static_cast<double>(seconds));
    }
    return seconds;
}

float readHeldRate(const char* table, int command, const char* text)
{
    const double rate = readFieldReal(text);
    const double held = std::min(std::max(rate, 0.0), 1.0);
    if (held != rate) {
        cocos2d::log("%s: command %d: commission rate '%.32s' is outside 0 to 1; held at %g", table, command,
            text ? text : "", held);
    }
    return static_cast<float>(held);
}

int truncateToInt(double value)
{
    if (!std::isfinite(value)) {
        return 0;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}
