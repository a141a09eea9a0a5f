#pragma once
// A count of everything that may have changed what the window shows.
//
// On the main loop, code that changes a node runs only from a few places:
// a scheduler callback or a function queued for the main thread, an
// action's step, an input or window event, a scene change, a connection
// handing over what it received, a texture's content changing. Each of them
// notes itself here. A window frame entered from the main loop whose count
// has not moved since the frame last walked cannot differ from the picture
// on the window: the Director skips it without walking the scene at all.
// Nothing below game code marks anything by hand, and a frame with some
// activity is still compared draw by draw (renderer/FrameFingerprint.h), so
// a timer that changes nothing visible presents nothing.
#include <cstdint>

namespace cocos2d {

void noteFrameActivity();
uint64_t getFrameActivity();

} // namespace cocos2d
