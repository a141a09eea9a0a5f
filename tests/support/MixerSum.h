#pragma once
// The mixer's arithmetic, for tests that work out what a player hears without
// playing in real time. SDL_mixer scales each channel's samples by the
// channel's volume (0..128: the engine's play2d volume times 128, rounded)
// and adds the channels up; the engine mixes in floating point and limits
// the sum under full scale (engine/audio/OutputLimiter.h), so below the
// limiter's ceiling the output is this sum, within a 16-bit step.
// tests/engine records the engine's real output and checks it against this.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qeltest {

constexpr int kFullScale = 32767;

// The channel volume the engine gives the mixer for a play2d volume.
inline int mixerVolume(float volume)
{
    return static_cast<int>(std::lround(std::min(1.0f, std::max(0.0f, volume)) * 128.0f));
}

// A sample as the mixer adds it into the output.
inline int atVolume(int16_t sample, int volume) { return sample * volume / 128; }

} // namespace qeltest
