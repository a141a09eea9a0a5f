#pragma once
// An RGBA picture being drawn, with anti-aliased shapes, gradients and text.
// Pixels are premultiplied floats while drawing; toRGBA gives straight 8-bit.
#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};

// Fill of a shape: one colour or a two-colour gradient across a box.
struct Paint {
    enum class Kind { Solid, Vertical, Horizontal, Radial } kind = Kind::Solid;
    Colour from;
    Colour to;
    // Box the gradient spans, in pixels (x, y from the top, w, h).
    float x = 0, y = 0, w = 0, h = 0;

    Colour at(float px, float py) const;
};

// Whether a point (pixel coordinates, y down) lies inside a shape.
using Inside = std::function<bool(float x, float y)>;

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return _w; }
    int height() const { return _h; }

    // Anti-aliased fill of a shape within the box (bx, by, bw, bh).
    void fill(const Inside& inside, const Paint& paint, float bx, float by, float bw, float bh);
    // Draws another canvas at (x, y), optionally turned by 180 degrees.
    void draw(const Canvas& other, int x, int y, bool turn180 = false);
    // Lays one premultiplied pixel over the picture.
    void blendPremultiplied(int x, int y, const Colour& premultiplied);
    // Draws straight-alpha RGBA8888 pixels at (x, y).
    void drawRGBA(const unsigned char* rgba, int w, int h, int pitch, int x, int y);

    // Straight-alpha RGBA8888, rows from the top.
    std::vector<unsigned char> toRGBA() const;
    // The picture turned 90 degrees clockwise.
    Canvas turnedClockwise() const;

private:
    void blend(int x, int y, const Colour& c, float coverage);

    int _w;
    int _h;
    std::vector<float> _px; // premultiplied r, g, b, a
};

// Shapes in pixel coordinates (x, y of the top-left corner, w, h).
Inside rectShape(float x, float y, float w, float h);
Inside roundRectShape(float x, float y, float w, float h, float radius);
Inside ellipseShape(float x, float y, float w, float h);
Inside heartShape(float x, float y, float w, float h);
Inside diamondShape(float x, float y, float w, float h);
Inside spadeShape(float x, float y, float w, float h);
Inside clubShape(float x, float y, float w, float h);
Inside starShape(float x, float y, float w, float h);
// Shape by name ("rect", "roundrect", "circle", "ellipse", "heart", "diamond",
// "spade", "club", "star"); null for an unknown name.
Inside shapeByName(const std::string& name, float x, float y, float w, float h, float radius);

} // namespace artgen
