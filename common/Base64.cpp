#include "common/Base64.h"

#include <algorithm>

namespace {

int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

} // namespace

std::string base64Decode(const std::string& text)
{
    const size_t n = text.size();
    std::string out;
    out.reserve(n / 4 * 3);
    for (size_t g = 0; g + 4 <= n; g += 4) {
        const int a = base64Value(text[g]);
        const int b = base64Value(text[g + 1]);
        if (a < 0 || b < 0) {
            break;
        }
        out.push_back(static_cast<char>((a << 2) | (b >> 4)));
        if (text[g + 2] == '=') {
            break;
        }
        const int c = base64Value(text[g + 2]);
        if (c < 0) {
            break;
        }
        out.push_back(static_cast<char>(((b & 0x0f) << 4) | (c >> 2)));
        if (text[g + 3] == '=') {
            break;
        }
        const int d = base64Value(text[g + 3]);
        if (d < 0) {
            break;
        }
        out.push_back(static_cast<char>(((c & 0x03) << 6) | d));
    }

    // The decoded length the text claims: whole groups minus the padding.
    // An early "=" or a short text can make it smaller than what was written,
    // or below zero; the result is cut to it, never extended.
    const size_t firstPad = text.find('=');
    const size_t padding = firstPad == std::string::npos ? 0 : n - firstPad;
    const size_t whole = n / 4 * 3;
    const size_t claimed = whole > padding ? whole - padding : 0;
    out.resize(std::min(out.size(), claimed));
    return out;
}
