#pragma once
// The small signal kit the effects and the music are made of: mono float
// buffers at one fixed rate, a seeded random source (the same description
// always gives the same sound), envelopes, oscillators and filters.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace snd {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;

using Buffer = std::vector<float>;

// xorshift: the standard library's engines are portable, but their
// distributions are not, and a rebuild must give the same bytes.
class Random {
public:
    explicit Random(uint32_t seed) : _s(seed * 2654435761u + 0x9e3779b9u) { next(); }
    uint32_t next()
    {
        _s ^= _s << 13;
        _s ^= _s >> 17;
        _s ^= _s << 5;
        return _s;
    }
    // Uniform in [0, 1).
    float uniform() { return (next() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [lo, hi).
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return n > 0 ? static_cast<int>(next() % static_cast<uint32_t>(n)) : 0; }
    float noise() { return uniform() * 2.0f - 1.0f; }

private:
    uint32_t _s;
};

inline int samples(float seconds) { return seconds > 0 ? static_cast<int>(seconds * kRate + 0.5f) : 0; }
inline float midiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Adds src into dst starting at sample `at` (dst grows as needed).
void mixInto(Buffer& dst, const Buffer& src, int at, float gain = 1.0f);
// Adds src into dst at `at`, wrapping past dst's end to its start, so that a
// loop of dst's length carries the tails of its last notes into its first bar.
void mixWrapped(Buffer& dst, const Buffer& src, int at, float gain = 1.0f);
// Scales so the largest magnitude is `peak`; silence stays silence.
void normalise(Buffer& b, float peak);
float peakOf(const Buffer& b);
// Short linear fades against clicks at the ends.
void fadeEnds(Buffer& b, float inSeconds, float outSeconds);
// Removes leading and trailing samples below the threshold (keeping `pad` seconds).
void trimSilence(Buffer& b, float threshold, float pad);

// Exponential decay envelope with a short linear attack.
float adEnv(float t, float attack, float decay);

// One-pole filters, run in place.
void lowPass(Buffer& b, float cutoffHz);
void highPass(Buffer& b, float cutoffHz);
// A resonant band pass (biquad, constant peak gain), run in place.
void bandPass(Buffer& b, float centreHz, float q);
// Same, with the centre moving linearly from `fromHz` to `toHz` over the buffer.
void sweptBandPass(Buffer& b, float fromHz, float toHz, float q);

// White noise of the given length.
Buffer noise(float seconds, Random& rnd);
// A decaying sum of partials (frequency ratios to `hz`, each with its own gain
// and decay): bells, chips, coins, wood.
struct Partial {
    float ratio;
    float gain;
    float decay;
};
Buffer modal(float hz, const std::vector<Partial>& partials, float seconds, float attack = 0.001f);
// A sine gliding from `fromHz` to `toHz`, shaped by an attack/decay envelope.
Buffer chirp(float fromHz, float toHz, float seconds, float attack, float decay);
// A plucked string (Karplus-Strong): the bright, quickly fading strike of a
// zither or a lute.
Buffer pluck(float hz, float seconds, float brightness, Random& rnd);
// Two-operator FM: bells (ratio 1.4, index 3), electric pianos, gongs.
Buffer fm(float hz, float ratio, float index, float seconds, float attack, float decay, float indexDecay);

} // namespace snd
