#include "common/FieldText.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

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
    if (!text) {
        return 0;
    }
    long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

double readFieldReal(const char* text)
{
    if (!text) {
        return 0.0;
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
