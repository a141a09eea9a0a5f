#pragma once
// Line breaking of the notice board, kept apart from the board so that it
// can be tested with any measure.
//
// Lines are broken by width: a line feed ends a line and is kept; a line of
// fewer than measureFrom bytes is never broken; from measureFrom bytes on,
// the line ends after the first character that makes it wider than maxWidth
// (that character stays on it). Breaks fall only between whole UTF-8
// characters; a byte that does not begin a well-formed character counts as
// a character of its own and is kept as it is.
#include <cstddef>
#include <functional>
#include <string>

// Width of one character (its UTF-8 bytes).
using NoticeCharWidth = std::function<float(const std::string& utf8Char)>;

std::string wrapNoticeText(
    const std::string& text, float maxWidth, const NoticeCharWidth& widthOf, size_t measureFrom = 40);

// Byte length of the UTF-8 character starting at text[i]: 1 for ASCII and
// for a byte that does not begin a complete, well-formed sequence.
size_t utf8CharLength(const std::string& text, size_t i);
