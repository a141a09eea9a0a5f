#pragma once
// Short include path for the sound engine.
#include "audio/include/AudioEngine.h"
