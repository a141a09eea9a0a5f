#pragma once
// SDL_image, opened at run time rather than linked. Plain PNGs (every picture
// the first screen shows) are decoded with libpng alone; the general loader
// serves only the rest (JPEGs, PNGs with a colour profile or 16-bit samples)
// and PNG writing. Linked, it and its decoders (JPEG, TIFF, WebP and theirs)
// would be mapped and relocated before main, each page of them a fresh one.
//
// Every call waits for the library (loading it on the calling thread when no
// one started it) and fails, with one log line and SDL's error set, when it
// is not there. Thread-safe.
#include <SDL.h>

namespace cocos2d {
namespace imagelib {

// Begins opening the library on a worker; later calls do nothing.
void preload();
// Whether the library has been opened already (a test's question).
bool isLoaded();
// IMG_Load_RW, the stream closed in every case; null when the library is
// missing or the bytes do not decode.
SDL_Surface* load(SDL_RWops* rw);
// IMG_SavePNG: 0 when written, -1 otherwise.
int savePng(SDL_Surface* surface, const char* path);

} // namespace imagelib
} // namespace cocos2d
