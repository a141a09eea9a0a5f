// Feeds random notice texts (any bytes, broken UTF-8 included) to the notice
// wrapper with a width chosen by the first byte: the wrapped text keeps every
// byte of the notice in order and only adds line breaks.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "widgets/NoticeWrap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const float maxWidth = static_cast<float>(data[0]);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    // Wide characters are wider, so every line ends somewhere different.
    auto widthOf = [](const std::string& ch) { return static_cast<float>(ch.size() * 7 % 23); };
    const std::string wrapped = wrapNoticeText(text, maxWidth, widthOf, 4);
    std::string kept;
    size_t added = 0;
    for (size_t i = 0, j = 0; i < wrapped.size(); ++i) {
        if (j < text.size() && wrapped[i] == text[j]) {
            kept += wrapped[i];
            ++j;
        } else if (wrapped[i] == '\n') {
            ++added;
        } else {
            break;
        }
    }
    if (kept != text || kept.size() + added != wrapped.size()) {
        fprintf(stderr, "notice wrap invariant broken: the notice's bytes were not kept in order\n");
        abort();
    }
    return 0;
}
