#pragma once
// Text drawn with one TrueType font at any size through SDL_ttf.
#include <map>
#include <string>
#include <tuple>

#include "Canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace artgen {

struct TextStyle {
    float size = 24;
    Colour colour{1, 1, 1, 1};
    bool bold = false;
    int outline = 0;
    Colour outlineColour{0, 0, 0, 1};
    enum class Align { Left, Centre, Right } align = Align::Centre;
};

class Fonts {
public:
    explicit Fonts(const std::string& path);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool ok() const { return _ok; }
    // Draws UTF-8 text with its box centred vertically on y; x is the left
    // edge, the centre or the right edge by the style's alignment. False
    // (with a message on stderr) when the text cannot be drawn.
    bool draw(Canvas& canvas, const std::string& text, const TextStyle& style, float x, float y);
    // Width and height of the text's box.
    bool measure(const std::string& text, const TextStyle& style, int& w, int& h);

private:
    TTF_Font* font(int size, bool bold, int outline);

    std::string _path;
    bool _ok;
    std::map<std::tuple<int, bool, int>, TTF_Font*> _fonts;
};

} // namespace artgen
