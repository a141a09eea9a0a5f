#include "audio/OutputLimiter.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {
namespace experimental {

namespace {

// A fall to any gain takes at most this long, started ahead of the peak.
constexpr double kAttackSeconds = 0.002;
// Time constant of the way back to full gain.
constexpr double kReleaseSeconds = 0.1;
// A gain this close to 1 is 1: the output is then the mix, bit for bit.
constexpr double kFullGainSnap = 1e-4;

} // namespace

void OutputLimiter::reset(int frequency)
{
    const double rate = frequency > 0 ? frequency : 44100;
    _gain = 1.0;
    _attackStep = static_cast<float>(1.0 / (kAttackSeconds * rate));
    _release = 1.0 - std::exp(-1.0 / (kReleaseSeconds * rate));
}

void OutputLimiter::process(float* samples, int frames, int channels)
{
    if (!samples || frames <= 0 || channels <= 0) {
        return;
    }
    while (frames > 0) {
        const int n = std::min(frames, kBlockFrames);
        processBlock(samples, n, channels);
        samples += static_cast<long>(n) * channels;
        frames -= n;
    }
}

void OutputLimiter::processBlock(float* samples, int frames, int channels)
{
    // The gain each frame needs to stay under the ceiling.
    for (int i = 0; i < frames; ++i) {
        float peak = 0.0f;
        const float* frame = samples + static_cast<long>(i) * channels;
        for (int c = 0; c < channels; ++c) {
            peak = std::max(peak, std::fabs(frame[c]));
        }
        _need[i] = peak > kCeiling ? kCeiling / peak : 1.0f;
    }
    // Ahead of a peak the gain falls gradually, not in one step.
    for (int i = frames - 2; i >= 0; --i) {
        _need[i] = std::min(_need[i], _need[i + 1] + _attackStep);
    }
    double g = _gain;
    for (int i = 0; i < frames; ++i) {
        g += (1.0 - g) * _release;
        if (1.0 - g < kFullGainSnap) {
            g = 1.0;
        }
        g = std::min(g, static_cast<double>(_need[i]));
        if (g < 1.0) {
            const float scale = static_cast<float>(g);
            float* frame = samples + static_cast<long>(i) * channels;
            for (int c = 0; c < channels; ++c) {
                frame[c] *= scale;
            }
        }
    }
    _gain = g;
}

} // namespace experimental
} // namespace cocos2d
