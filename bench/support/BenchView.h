#pragma once
// The engine set-up the benchmarks share.

namespace cocos2d {
class GLView;
}

namespace qelbench {

// Gives the Director a view the first time: a frame of width x height
// pixels showing a design area of the same size (letter-boxed), a frame
// every sixtieth of a second, and the client's search paths, so that scenes
// find the build's layouts, art and sounds. Later calls keep the view they
// find, whatever its size, and return it.
cocos2d::GLView* installView(int width, int height);

} // namespace qelbench
