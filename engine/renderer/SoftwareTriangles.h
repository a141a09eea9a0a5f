#pragma once
// Textured triangles on SDL's software renderer (the one SDL 2.26 Debian ships)
// =============================================================================
//
// SDL_RenderGeometry on a software renderer pairs two consecutive triangles
// that make an upright rectangle of one colour into a copy; every other
// textured triangle it fills itself, in integers: each vertex's position cut
// to a whole pixel and doubled, its texture coordinate cut to a whole texel
// (u * width), one texel taken off the triangle's largest texel x and y. The
// texel of a pixel then comes from the triangle's doubled-position area
// (four times the screen area of the quad the triangle halves) times the
// third vertex's texel x and y, in 32 bits. Past 2^31 that product wraps and
// the triangle shows texels far beside its own, even from before the
// texture's pixels (a crash). A large frame far right or low in its sheet
// passes it at ordinary window sizes. Newer SDL refuses such triangles, which
// draws nothing instead.
//
// So a draw with a triangle SDL would fill past that bound is handed over cut
// into smaller triangles, each well inside it; everything else goes as it
// came. These functions work on the draw's vertices already mapped to target
// pixels, as SDL gets them.
#include <SDL.h>

#include <vector>

namespace cocos2d {
namespace softwaretriangles {

// SDL cuts u * width to a whole texel; k / width rounded to a float often
// lands a hair below k and would take the texel before it (a row or column
// of the frame beside it in the sheet). Such coordinates are nudged up onto
// their texel.
void snapToTexels(SDL_Vertex* vertices, int count, int textureWidth, int textureHeight);

// One draw handed to SDL: its vertices sit at base in the batch's vertex
// list, its triangles index them from 0; separated says an empty triangle
// follows each one (SDL then pairs none of them). Appends the draw's indices
// to the batch's, each triangle SDL would fill past the bound cut into
// pieces (their vertices appended too). False when nothing needs cutting: the
// caller then appends the draw as it is.
bool appendSplitIfNeeded(std::vector<SDL_Vertex>& batchVertices, int base, int vertexCount,
    const unsigned short* indices, int indexCount, bool separated, int textureWidth, int textureHeight,
    std::vector<int>& batchIndices);

} // namespace softwaretriangles
} // namespace cocos2d
