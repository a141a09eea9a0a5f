/*
 * Draws and measures UTF-8 text with a single font file, opened once for each combination of size,
 * boldness and outline. Drawing measures the text first, turns the anchor point into a top left
 * corner, then renders an optional outline and the fill on top of it. Each of these runs goes from
 * an SDL_ttf surface through a fixed RGBA layout onto the canvas. The opened fonts stay cached
 * until the object is destroyed.
 */
#include "Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>

namespace artgen {

namespace {

bool drawRun(Canvas& canvas, TTF_Font* font, const std::string& text, const Colour& colour, int x, int y)
{
    // Channels are expected in 0..1; 0.5 becomes 128. Alpha is left at 255 here and applied to the
    // pixels below.
    SDL_Color c{static_cast<Uint8>(std::lround(colour.r * 255)), static_cast<Uint8>(std::lround(colour.g * 255)),
        static_cast<Uint8>(std::lround(colour.b * 255)), 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), c);
    if (!rendered) {
        std::fprintf(stderr, "artgen: cannot render \"%s\": %s\n", text.c_str(), TTF_GetError());
        return false;
    }
    // RGBA32 means the bytes lie as R, G, B, A on any machine, which is why alpha can be found at
    // offset 3.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) {
        std::fprintf(stderr, "artgen: cannot convert text: %s\n", SDL_GetError());
        return false;
    }
    // The colour's own alpha scales the glyph coverage.
    if (colour.a < 1.0f) {
        auto* p = static_cast<unsigned char*>(rgba->pixels);
        for (int row = 0; row < rgba->h; ++row) {
            for (int col = 0; col < rgba->w; ++col) {
                unsigned char& a = p[row * rgba->pitch + col * 4 + 3];
                // A glyph edge with coverage 200 and a colour alpha of 0.5 ends up at 100.
                a = static_cast<unsigned char>(std::lround(a * colour.a));
            }
        }
    }
    canvas.drawRGBA(static_cast<const unsigned char*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch, x, y);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace

Fonts::Fonts(const std::string& path) : _path(path), _ok(false)
{
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "artgen: SDL_ttf: %s\n", TTF_GetError());
        return;
    }
    // Opening one size up front shows at once whether the font file is usable; the font stays
    // cached for later text.
    _ok = font(24, false, 0) != nullptr;
}

Fonts::~Fonts()
{
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& f : _fonts) {
        if (f.second) {
            TTF_CloseFont(f.second);
        }
    }
    _fonts.clear();
    TTF_Quit();
}

TTF_Font* Fonts::font(int size, bool bold, int outline)
{
    // Style and outline are settings of the opened font itself, so each combination gets its own.
    // A failed open is cached as null and reported once.
    auto key = std::make_tuple(size, bold, outline);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) {
        return it->second;
    }
    TTF_Font* f = TTF_OpenFont(_path.c_str(), size);
    if (!f) {
        std::fprintf(stderr, "artgen: cannot open font %s: %s\n", _path.c_str(), TTF_GetError());
    } else {
        TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        TTF_SetFontOutline(f, outline);
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    }
    _fonts[key] = f;
    return f;
}

bool Fonts::measure(const std::string& text, const TextStyle& style, int& w, int& h)
{
    // Measured without the outline, so the box covers the letters alone. Sizes round to whole
    // numbers: 23.5 opens 24.
    TTF_Font* f = font(static_cast<int>(std::lround(style.size)), style.bold, 0);
    return f && TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0;
}

bool Fonts::draw(Canvas& canvas, const std::string& text, const TextStyle& style, float x, float y)
{
    // SDL_ttf reports zero-width text as an error, so empty text succeeds here without drawing.
    if (text.empty()) {
        return true;
    }
    int size = static_cast<int>(std::lround(style.size));
    TTF_Font* f = font(size, style.bold, 0);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) {
        std::fprintf(stderr, "artgen: cannot measure \"%s\"\n", text.c_str());
        return false;
    }
    float left = x;
    if (style.align == TextStyle::Align::Centre) {
        left = x - w / 2.0f;
    } else if (style.align == TextStyle::Align::Right) {
        left = x - w;
    }
    // Centred text 41 wide at x = 100 starts at 79.5, rounded to 80; a height of 20 at y = 50
    // starts at 40.
    int px = static_cast<int>(std::lround(left));
    int py = static_cast<int>(std::lround(y - h / 2.0f));
    if (style.outline > 0) {
        TTF_Font* o = font(size, style.bold, style.outline);
        // The outlined picture is larger by the outline on every side, so it starts that much
        // further up and left: for 2 pixels, 78, 38 instead of 80, 40. It goes first so the fill
        // lies on top.
        if (!o || !drawRun(canvas, o, text, style.outlineColour, px - style.outline, py - style.outline)) {
            return false;
        }
    }
    return drawRun(canvas, f, text, style.colour, px, py);
}

} // namespace artgen
