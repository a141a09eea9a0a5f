/*
 * Fills placeholders in one scan of the format, then cuts the result to a byte limit.
 */
#include "common/TextFormat.h"

std::string cutUtf8(const std::string& text, size_t maxBytes)
{
    if (maxBytes == 0) {
        return std::string();
    }
    if (text.size() < maxBytes) {
        return text;
    }
    // One byte is held back, as for a terminator. With maxBytes 5, "abcé" (5 bytes) starts at end
    // 4, a continuation byte, steps back to 3 and gives "abc".
    size_t end = maxBytes - 1;
    // Step back over continuation bytes so the cut lands before a lead byte.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

std::string formatTextArgs(const std::string& format, const std::vector<std::string>& args, size_t maxBytes)
{
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '%' && i + 1 < format.size()) {
            const char k = format[i + 1];
            if (k == 's') {
                if (next < args.size()) {
                    // The argument is not scanned again, so a "%s" inside it stays plain text.
                    out += args[next];
                }
                ++next;
                ++i;
                continue;
            }
            if (k == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return cutUtf8(out, maxBytes);
}
