#pragma once
// Turned sprites on a software renderer
// =====================================
//
// SDL's software renderer copies an upright rectangle quickly, but fills a
// turned textured quad triangle by triangle, texel by texel, several times
// slower (a sea of turning fish and flying bullets spends most of its frame
// there). So a turned quad is drawn from an upright copy of its picture
// already turned, made once and copied straight on every later frame.
//
// A copy is made for a quantised angle and the size the quad is drawn at;
// the steps grow with the picture's size so that its corners stay within
// about half a pixel of where the exact angle puts them (a small bullet
// needs few steps), up to kMaxSteps for large pictures (a corner then
// misses by at most the arc of half a step, a pixel or two on a big fish
// that is swimming anyway). The copy lands on whole pixels, as SDL places
// every vertex of a triangle. Texels are taken as SDL's triangle fill takes
// them: the nearest one, no filtering.
//
// Copies are kept up to a budget of bytes, the least recently drawn going
// first. A picture whose copy would be large (a turned panel, a glow of half
// the screen) stays on the triangle path: its copy would cost as much to make
// as drawing it, and the memory of many smaller ones.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

namespace cocos2d {

class Renderer;

// A renderer's turned copies: a new budget in bytes (0: no copies, every
// turned quad takes the triangle path), and what they hold.
void setTurnedCopyBudget(Renderer* renderer, size_t bytes);
size_t getTurnedCopyCount(const Renderer* renderer);
size_t getTurnedCopyBytes(const Renderer* renderer);
// Copies made so far (each one a picture turned pixel by pixel).
uint64_t getTurnedCopiesMade(const Renderer* renderer);

class TurnedCopies {
public:
    // The most steps a full turn is cut into.
    static constexpr int kMaxSteps = 128;
    // The largest copy made, in pixels.
    static constexpr int kMaxCopyPixels = 256 * 256;

    // A picture to copy from: RGBA8888, straight alpha, rows from the top.
    // serial names its content (a new serial for new pixels).
    struct Picture {
        uint64_t serial;
        const unsigned char* rgba;
        int width;
        int height;
    };

    explicit TurnedCopies(size_t budgetBytes);
    ~TurnedCopies();
    TurnedCopies(const TurnedCopies&) = delete;
    TurnedCopies& operator=(const TurnedCopies&) = delete;

    // The copy for a textured quad whose corners (bottom left, bottom right,
    // top left, top right: positions on the target, texture coordinates 0 to
    // 1) are turned against the target, and where to copy it (whole target
    // pixels, its own size). Null when the quad is not for a copy: upright,
    // skewed, not a whole rectangle of texels, too large, or over the budget
    // by itself; the caller then draws it as triangles.
    SDL_Texture* find(SDL_Renderer* renderer, const Picture& picture, const SDL_Vertex corners[4], SDL_Rect* dst);

    // Drops every copy (before the renderer that made them goes).
    void clear();
    // A new budget; copies past it go at once. 0 makes no copies.
    void setBudget(size_t budgetBytes);
    size_t getBudget() const { return _budget; }
    size_t getBytes() const { return _bytes; }
    size_t getCount() const { return _copies.size(); }
    // Copies made since this object was made.
    uint64_t getMade() const { return _made; }

    // The steps a full turn is cut into for a picture whose corners lie
    // halfDiagonal pixels from its centre.
    static int stepsFor(float halfDiagonal);

private:
    struct Key {
        uint64_t serial;
        int sx, sy, sw, sh;
        int lengthX, lengthY;
        int step, steps;
        bool mirrored;
        bool operator==(const Key& o) const;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Copy {
        SDL_Texture* texture;
        int width;
        int height;
        size_t bytes;
        std::list<Key>::iterator recent;
    };

    SDL_Texture* make(SDL_Renderer* renderer, const Picture& picture, const Key& key, int width, int height) const;
    void drop(std::unordered_map<Key, Copy, KeyHash>::iterator it);
    void trim();

    size_t _budget;
    size_t _bytes = 0;
    uint64_t _made = 0;
    std::unordered_map<Key, Copy, KeyHash> _copies;
    // Most recently drawn first.
    std::list<Key> _recent;
};

} // namespace cocos2d
