/*
 * Wraps a notice in one pass: it takes one character at a time, as cut by utf8CharLength, and adds
 * up their widths until the line is full.
 */
#include "widgets/NoticeWrap.h"

size_t utf8CharLength(const std::string& text, size_t i)
{
    const auto byte = [&text](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    // The lead byte gives the length: 0xE2 >> 4 is 0xE, so three bytes. Anything cut off or
    // malformed counts as one byte, so the caller's index moves on even in broken text.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (n == 1 || i + n > text.size()) {
        return 1;
    }
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return n;
}

std::string wrapNoticeText(const std::string& text, float maxWidth, const NoticeCharWidth& widthOf, size_t measureFrom)
{
    std::string result;
    result.reserve(text.size() + text.size() / 32);
    std::string line;
    size_t lineBytes = 0;
    float lineWidth = 0.0f;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            result += line;
            result += '\n';
            line.clear();
            lineBytes = 0;
            lineWidth = 0.0f;
            ++i;
            continue;
        }
        const size_t length = utf8CharLength(text, i);
        const std::string ch = text.substr(i, length);
        i += length;
        line += ch;
        lineBytes += length;
        lineWidth += widthOf ? widthOf(ch) : 0.0f;
        // With measureFrom 40, a line of three-byte characters breaks after its 14th (42 bytes) at
        // the earliest, however wide it already is.
        if (lineBytes >= measureFrom && lineWidth > maxWidth) {
            result += line;
            result += '\n';
            line.clear();
            lineBytes = 0;
            lineWidth = 0.0f;
        }
    }
    result += line;
    return result;
}
