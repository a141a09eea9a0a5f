#pragma once
// Keeps the mixer's output under full scale. The mixer adds its channels in
// floating point, so sounds that start together may add up past 1.0; the
// limiter turns the whole output down just before such a peak (looking ahead
// within the buffer it is given) and lets it come back over a fraction of a
// second. Samples under the ceiling, once the gain is back, pass unchanged,
// so the sounds keep their loudness wherever they do not pile up.
//
// Runs on the audio thread; one instance for one output.
namespace cocos2d {
namespace experimental {

class OutputLimiter {
public:
    // -1 dBFS: far enough under full scale that a device's own conversion
    // (another rate, 16 bits) does not reach it.
    static constexpr float kCeiling = 0.891f;
    // Frames worked out together: how far the limiter can look ahead.
    static constexpr int kBlockFrames = 2048;

    explicit OutputLimiter(int frequency = 44100) { reset(frequency); }

    // Back to full gain, with the timings for the output's rate.
    void reset(int frequency);

    // Limits `frames` frames of interleaved samples, `channels` to a frame,
    // in place.
    void process(float* samples, int frames, int channels);

    float gain() const { return static_cast<float>(_gain); }

private:
    void processBlock(float* samples, int frames, int channels);

    // In double: the last steps back to full gain are too small for a float.
    double _gain = 1.0;
    // The most the gain falls per frame ahead of a peak.
    float _attackStep = 0.0f;
    // The share of the way back to full gain made per frame.
    double _release = 0.0;
    float _need[kBlockFrames] = {};
};

} // namespace experimental
} // namespace cocos2d
