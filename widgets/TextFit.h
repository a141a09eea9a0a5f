#pragma once
// Texts from a server (ids, amounts) have no length limit a screen can
// promise to hold. These put such a text into a widget no wider than a
// given width: a text that is too wide loses whole characters from its end
// and ends in "…" instead, so it never runs over its neighbours.
#include <string>
#include <vector>

#include "widgets/NoticeWrap.h"

namespace cocos2d {
namespace ui {
class Text;
}
} // namespace cocos2d

// The longest prefix of value (whole UTF-8 characters) that, followed by
// "…", measures at most maxWidth, as measured by widthOf; value itself when
// it fits. The empty text when not even "…" fits.
template <typename Measure>
std::string fitTextWidth(const std::string& value, float maxWidth, Measure widthOf)
{
    if (widthOf(value) <= maxWidth) {
        return value;
    }
    static const std::string kEllipsis = "\xE2\x80\xA6";
    // The character boundaries, then the longest prefix that fits, found by
    // halving (each measure lays a text out).
    std::vector<size_t> ends;
    for (size_t i = 0; i < value.size();) {
        i += utf8CharLength(value, i);
        ends.push_back(i);
    }
    size_t lo = 0;
    size_t hi = ends.size();
    std::string best;
    bool fits = widthOf(kEllipsis) <= maxWidth;
    if (!fits) {
        return std::string();
    }
    best = kEllipsis;
    while (lo < hi) {
        size_t mid = (lo + hi + 1) / 2;
        std::string candidate = value.substr(0, ends[mid - 1]) + kEllipsis;
        if (widthOf(candidate) <= maxWidth) {
            best = candidate;
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

// Sets the widget's text to value, cut as fitTextWidth says when the widget
// would be wider than maxWidth. A null widget is ignored.
void setTextWithin(cocos2d::ui::Text* text, const std::string& value, float maxWidth);
