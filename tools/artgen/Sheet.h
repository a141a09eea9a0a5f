#pragma once
// Packs pictures into one sheet and writes the sheet's PNG and frame list.
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen {

struct Frame {
    std::string name;
    std::shared_ptr<Canvas> picture;
    bool rotated = false; // stored turned 90 degrees clockwise
    // Placement in the sheet, filled by pack().
    int x = 0;
    int y = 0;
};

// Places the frames (shelves by decreasing height, 2 pixels apart, as wide
// as makes the smallest sheet) and gives the sheet size. False when they do
// not fit a 4096 x 4096 sheet.
bool pack(std::vector<Frame>& frames, int& sheetW, int& sheetH);

// Writes "<dir>/<base>.png" and "<dir>/<base>.plist".
bool writeSheet(const std::vector<Frame>& frames, int sheetW, int sheetH, const std::string& dir,
    const std::string& base, std::string& error);

// Writes one picture as a PNG, making its folder first.
bool writePng(const Canvas& picture, const std::string& path, std::string& error);

} // namespace artgen
