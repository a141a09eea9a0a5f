// The limiter on the mixer's output: nothing it gives out reaches its
// ceiling, it turns down only around a pile-up of sound, and a sound under
// the ceiling comes out bit for bit once the gain is back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/OutputLimiter.h"

namespace {

using cocos2d::experimental::OutputLimiter;

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
// The ceiling give or take the rounding of a product.
constexpr float kAtMost = OutputLimiter::kCeiling * 1.000001f;

// Interleaved frames of a sine of the given amplitude on every channel.
std::vector<float> sine(int frames, int channels, float amplitude, double hz = 440.0)
{
    std::vector<float> out(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        const float v = amplitude * static_cast<float>(std::sin(2.0 * kPi * hz * i / kRate));
        for (int c = 0; c < channels; ++c) {
            out[static_cast<size_t>(i) * channels + c] = v;
        }
    }
    return out;
}

float peakOf(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX)
{
    float p = 0.0f;
    for (size_t i = from; i < std::min(to, s.size()); ++i) {
        p = std::max(p, std::fabs(s[i]));
    }
    return p;
}

// Feeds the samples in buffers of `buffer` frames, as the mixer hands them over.
std::vector<float> limited(OutputLimiter& limiter, std::vector<float> s, int channels, int buffer)
{
    const int frames = static_cast<int>(s.size()) / channels;
    for (int at = 0; at < frames; at += buffer) {
        limiter.process(s.data() + static_cast<size_t>(at) * channels, std::min(buffer, frames - at), channels);
    }
    return s;
}

TEST(OutputLimiter, APileUpStaysUnderTheCeilingWhateverTheBufferAndTheChannels)
{
    struct Case {
        const char* what;
        int channels;
        int buffer;      // frames per call
        int quietFrames; // before the pile-up starts
        float loud;      // the pile-up's amplitude
    };
    const Case cases[] = {
        {"stereo, the mixer's buffer, peak in mid-buffer", 2, 2048, 3000, 2.7f},
        {"stereo, the pile-up starts a buffer", 2, 2048, 4096, 2.7f},
        {"mono, small buffers", 1, 64, 1000, 1.5f},
        {"stereo, one call longer than the limiter's block", 2, 10000, 5000, 8.0f},
        {"six channels, just over the ceiling", 6, 512, 700, OutputLimiter::kCeiling * 1.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> in = sine(c.quietFrames, c.channels, 0.3f);
        const std::vector<float> pile = sine(kRate / 2, c.channels, c.loud);
        in.insert(in.end(), pile.begin(), pile.end());
        OutputLimiter limiter(kRate);
        const std::vector<float> out = limited(limiter, in, c.channels, c.buffer);

        EXPECT_LE(peakOf(out), kAtMost);
        // Turned down, not muted.
        EXPECT_GE(peakOf(out, static_cast<size_t>(c.quietFrames) * c.channels), 0.95f * OutputLimiter::kCeiling);
        // Well before the pile-up nothing is touched.
        const size_t untouched = static_cast<size_t>(std::max(0, c.quietFrames - kRate / 100)) * c.channels;
        for (size_t i = 0; i < untouched; ++i) {
            ASSERT_EQ(out[i], in[i]) << "sample " << i;
        }
    }
}

TEST(OutputLimiter, OneSideLoudTurnsBothDownAlike)
{
    std::vector<float> in = sine(4096, 2, 2.0f);
    for (size_t i = 1; i < in.size(); i += 2) {
        in[i] *= 0.25f; // the right side a quarter of the left
    }
    OutputLimiter limiter(kRate);
    const std::vector<float> out = limited(limiter, in, 2, 2048);
    for (size_t i = 0; i + 1 < out.size(); i += 2) {
        if (std::fabs(in[i]) > 0.1f) {
            ASSERT_NEAR(out[i + 1] / out[i], 0.25f, 1e-5f) << "frame " << i / 2;
        }
    }
}

TEST(OutputLimiter, TheGainComesBackAndSoundsUnderTheCeilingPassUnchanged)
{
    OutputLimiter limiter(kRate);
    std::vector<float> pile = sine(kRate / 4, 2, 3.0f);
    limited(limiter, pile, 2, 2048);
    EXPECT_LT(limiter.gain(), 0.5f);

    // A fifth of a second later the gain is most of the way back...
    limited(limiter, sine(kRate / 5, 2, 0.5f), 2, 2048);
    EXPECT_GT(limiter.gain(), 0.8f);
    EXPECT_LT(limiter.gain(), 1.0f);
    // ...and within a second the output is the mix, bit for bit.
    limited(limiter, std::vector<float>(static_cast<size_t>(kRate) * 2, 0.0f), 2, 2048);
    EXPECT_EQ(limiter.gain(), 1.0f);
    const std::vector<float> quiet = sine(kRate / 10, 2, OutputLimiter::kCeiling);
    EXPECT_EQ(limited(limiter, quiet, 2, 2048), quiet);
}

TEST(OutputLimiter, NothingToLimitIsLeftAlone)
{
    OutputLimiter limiter(kRate);
    float one[2] = {5.0f, -5.0f};
    limiter.process(nullptr, 10, 2);
    limiter.process(one, 0, 2);
    limiter.process(one, 1, 0);
    limiter.process(one, -3, 2);
    EXPECT_EQ(one[0], 5.0f);
    EXPECT_EQ(one[1], -5.0f);
    EXPECT_EQ(limiter.gain(), 1.0f);
    // A silent output and the rate it is reset to change nothing either.
    limiter.reset(0);
    std::vector<float> silence(4096, 0.0f);
    EXPECT_EQ(limited(limiter, silence, 2, 1024), silence);
}

} // namespace
