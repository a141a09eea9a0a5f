#pragma once
// Draws one described picture (an item of a description file).
#include <string>

#include <rapidjson/document.h>

#include "Canvas.h"
#include "Svg.h"
#include "Text.h"

namespace artgen {

// Draws the item into a new canvas of its size. False with a message in
// error when the item is not well described.
bool renderItem(const rapidjson::Value& item, Fonts& fonts, SvgFiles& svgs, Canvas*& out, std::string& error);

// "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] (0..255).
bool parseColour(const rapidjson::Value& v, Colour& out);

} // namespace artgen
