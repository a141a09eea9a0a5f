#pragma once
// How a window picks its renderer before any is made.
#include <string>

namespace cocos2d {

// Whether a window should try a hardware renderer at all. Without a GPU device
// node under devRoot (a DRM node in dri/, or a vendor driver's nvidia*) OpenGL
// could only rasterise on the CPU, and merely loading that stack costs a good
// part of start-up and tens of megabytes that stay mapped;
// LIBGL_ALWAYS_SOFTWARE says the same. An explicit SDL_RENDER_DRIVER is
// followed either way.
bool hardwareRendererWorthTrying(const std::string& devRoot = "/dev");

} // namespace cocos2d
