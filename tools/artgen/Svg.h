#pragma once
// Pictures drawn from SVG files through librsvg. Each file is parsed once per
// run; the files read are remembered so the build can depend on them.
#include <map>
#include <set>
#include <string>

#include "Canvas.h"

typedef struct _RsvgHandle RsvgHandle;

namespace artgen {

// How the drawing is laid over the picture.
struct SvgLook {
    bool grey = false;    // shades of grey, a little darker (a disabled look)
    float opacity = 1.0f; // 0..1
};

class SvgFiles {
public:
    // Relative SVG paths are looked up under baseDir.
    explicit SvgFiles(std::string baseDir = ".");
    ~SvgFiles();
    SvgFiles(const SvgFiles&) = delete;
    SvgFiles& operator=(const SvgFiles&) = delete;

    void setBaseDir(const std::string& dir) { _baseDir = dir; }

    // Draws the SVG at the relative path scaled into the box (x, y, w, h),
    // keeping its own aspect rules. False with a message naming the file when
    // it is missing, not an SVG, or cannot be drawn.
    bool draw(Canvas& canvas, const std::string& path, float x, float y, float w, float h, const SvgLook& look,
        std::string& error);

    // Every file draw() has opened (or tried to), as full paths.
    const std::set<std::string>& used() const { return _used; }

private:
    RsvgHandle* load(const std::string& full, std::string& error);

    std::string _baseDir;
    std::map<std::string, RsvgHandle*> _handles;
    std::set<std::string> _used;
};

} // namespace artgen
