#include "Loudness.h"

#include <ebur128.h>

#include <cmath>

namespace snd {

namespace {

// The window slides in steps this long; a step of 10 ms misses a sound's
// loudest moment by a small fraction of a dB at most.
constexpr int kHop = kRate / 100;

struct Meter {
    explicit Meter(int mode) : state(ebur128_init(1, kRate, mode)) {}
    ~Meter() { ebur128_destroy(&state); }
    Meter(const Meter&) = delete;
    Meter& operator=(const Meter&) = delete;
    ebur128_state* state;
};

} // namespace

double loudestMoment(const Buffer& b)
{
    Meter m(EBUR128_MODE_M);
    double loudest = -HUGE_VAL;
    if (!m.state) {
        return loudest;
    }
    for (size_t at = 0; at < b.size(); at += kHop) {
        const size_t n = std::min(b.size() - at, static_cast<size_t>(kHop));
        double now = -HUGE_VAL;
        if (ebur128_add_frames_float(m.state, b.data() + at, n) == EBUR128_SUCCESS
            && ebur128_loudness_momentary(m.state, &now) == EBUR128_SUCCESS) {
            loudest = std::max(loudest, now);
        }
    }
    return loudest;
}

double integratedLoudness(const Buffer& b)
{
    Meter m(EBUR128_MODE_I);
    double loudness = -HUGE_VAL;
    if (!m.state || ebur128_add_frames_float(m.state, b.data(), b.size()) != EBUR128_SUCCESS
        || ebur128_loudness_global(m.state, &loudness) != EBUR128_SUCCESS) {
        return -HUGE_VAL;
    }
    return loudness;
}

} // namespace snd
