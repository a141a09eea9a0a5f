/*
 * Synthesises short mono sounds and shapes them in place. Generators return a fresh buffer with
 * envelope or decay already applied; filters, fades, trimming and scaling then rewrite a buffer,
 * and the two mixers add it into a longer one. Nothing is kept between calls except the caller's
 * Random, which noise and pluck advance, so changing the order of those calls changes the output.
 * Mixing adds without limiting, so sums can pass 1.0 until normalise rescales them.
 */
#include <cmath>

#include "Dsp.h"

namespace snd {

void mixInto(Buffer& dst, const Buffer& src, int at, float gain)
{
    if (at < 0) {
        at = 0;
    }
    if (dst.size() < static_cast<size_t>(at) + src.size()) {
        dst.resize(static_cast<size_t>(at) + src.size(), 0.0f);
    }
    for (size_t i = 0; i < src.size(); ++i) {
        dst[at + i] += src[i] * gain;
    }
}

// Unlike mixInto, dst keeps its length. With 100 samples in dst, at 90 and 30 in src, the writes
// go to 90..99 and then 0..19; a src longer than dst goes round again.
void mixWrapped(Buffer& dst, const Buffer& src, int at, float gain)
{
    if (dst.empty()) {
        return;
    }
    const size_t n = dst.size();
    size_t j = static_cast<size_t>(at < 0 ? 0 : at) % n;
    for (size_t i = 0; i < src.size(); ++i) {
        dst[j] += src[i] * gain;
        if (++j == n) {
            j = 0;
        }
    }
}

float peakOf(const Buffer& b)
{
    float p = 0.0f;
    for (float v : b) {
        p = std::max(p, std::fabs(v));
    }
    return p;
}

void normalise(Buffer& b, float peak)
{
    const float p = peakOf(b);
    // Near-silence is left alone, since dividing by such a peak would blow up rounding noise or
    // divide by zero.
    if (p < 1e-9f) {
        return;
    }
    const float k = peak / p;
    for (float& v : b) {
        v *= k;
    }
}

void fadeEnds(Buffer& b, float inSeconds, float outSeconds)
{
    const int n = static_cast<int>(b.size());
    // Clamping to the buffer length keeps both loops in range; on a short buffer the two fades
    // overlap and multiply.
    const int fi = std::min(samples(inSeconds), n);
    const int fo = std::min(samples(outSeconds), n);
    for (int i = 0; i < fi; ++i) {
        b[i] *= static_cast<float>(i) / fi;
    }
    for (int i = 0; i < fo; ++i) {
        b[n - 1 - i] *= static_cast<float>(i) / fo;
    }
}

void trimSilence(Buffer& b, float threshold, float pad)
{
    int first = -1;
    int last = -1;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        if (std::fabs(b[i]) >= threshold) {
            if (first < 0) {
                first = i;
            }
            last = i;
        }
    }
    // No sample reached the threshold, so the result is empty and no padding is kept.
    if (first < 0) {
        b.clear();
        return;
    }
    const int keep = samples(pad);
    first = std::max(0, first - keep);
    last = std::min(static_cast<int>(b.size()) - 1, last + keep);
    b = Buffer(b.begin() + first, b.begin() + last + 1);
}

float adEnv(float t, float attack, float decay)
{
    if (t < 0.0f) {
        return 0.0f;
    }
    if (t < attack) {
        return t / attack;
    }
    // The curve peaks at 1 when t equals attack and falls to 1/e after another decay seconds. The
    // floor keeps a zero decay from dividing by zero.
    return std::exp(-(t - attack) / std::max(decay, 1e-4f));
}

void lowPass(Buffer& b, float cutoffHz)
{
    // Step fraction of a one-pole smoother: 1000 Hz gives about 0.133, so y closes 13% of the gap
    // to the input per sample.
    const float a = 1.0f - std::exp(-2.0f * kPi * cutoffHz / kRate);
    float y = 0.0f;
    for (float& v : b) {
        y += a * (v - y);
        v = y;
    }
}

void highPass(Buffer& b, float cutoffHz)
{
    const float a = 1.0f - std::exp(-2.0f * kPi * cutoffHz / kRate);
    float low = 0.0f;
    for (float& v : b) {
        low += a * (v - low);
        // What remains after subtracting the low-passed signal is the high part.
        v -= low;
    }
}

namespace {

struct Biquad {
    float b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void setBandPass(float hz, float q)
    {
        // Keeps the centre between 20 Hz and 19845 Hz, below half the sample rate, where the
        // coefficients stay usable.
        hz = std::min(std::max(hz, 20.0f), kRate * 0.45f);
        const float w = 2.0f * kPi * hz / kRate;
        const float alpha = std::sin(w) / (2.0f * q);
        const float a0 = 1.0f + alpha;
        b0 = alpha / a0;
        b1 = 0.0f;
        b2 = -alpha / a0;
        a1 = -2.0f * std::cos(w) / a0;
        a2 = (1.0f - alpha) / a0;
    }
    float run(float x)
    {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

} // namespace

void bandPass(Buffer& b, float centreHz, float q)
{
    Biquad f;
    f.setBandPass(centreHz, q);
    for (float& v : b) {
        v = f.run(v);
    }
}

void sweptBandPass(Buffer& b, float fromHz, float toHz, float q)
{
    Biquad f;
    const size_t n = b.size();
    for (size_t i = 0; i < n; ++i) {
        // Coefficients are refreshed every 32 samples to save work, while the filter's history
        // carries over so the sweep stays continuous. The glide is geometric: 200 to 800 Hz passes
        // 400 Hz halfway, so both ends must be above zero.
        if (i % 32 == 0) {
            const float t = n > 1 ? static_cast<float>(i) / (n - 1) : 0.0f;
            f.setBandPass(fromHz * std::pow(toHz / fromHz, t), q);
        }
        b[i] = f.run(b[i]);
    }
}

Buffer noise(float seconds, Random& rnd)
{
    Buffer b(samples(seconds));
    for (float& v : b) {
        v = rnd.noise();
    }
    return b;
}

Buffer modal(float hz, const std::vector<Partial>& partials, float seconds, float attack)
{
    Buffer b(samples(seconds), 0.0f);
    for (const Partial& p : partials) {
        const float f = hz * p.ratio;
        // Partials this close to half the sample rate are dropped, as higher ones would alias.
        if (f >= kRate * 0.45f) {
            continue;
        }
        const double w = 2.0 * kPi * f / kRate;
        for (size_t i = 0; i < b.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            b[i] += p.gain * adEnv(t, attack, p.decay) * static_cast<float>(std::sin(w * static_cast<double>(i)));
        }
    }
    return b;
}

Buffer chirp(float fromHz, float toHz, float seconds, float attack, float decay)
{
    Buffer b(samples(seconds));
    double phase = 0.0;
    const size_t n = b.size();
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float x = n > 1 ? static_cast<float>(i) / (n - 1) : 0.0f;
        const float f = fromHz * std::pow(toHz / fromHz, x);
        // Summing the phase step by step keeps the wave continuous while the frequency changes.
        phase += 2.0 * kPi * f / kRate;
        b[i] = adEnv(t, attack, decay) * static_cast<float>(std::sin(phase));
    }
    return b;
}

Buffer pluck(float hz, float seconds, float brightness, Random& rnd)
{
    Buffer b(samples(seconds), 0.0f);
    // The delay line holds one cycle: 440 Hz gives 100 samples. At least two are needed to average
    // neighbours.
    const int period = std::max(2, static_cast<int>(kRate / hz + 0.5f));
    Buffer line(period);
    for (float& v : line) {
        v = rnd.noise();
    }
    // A softer excitation for a duller string.
    for (int pass = 0; pass < static_cast<int>((1.0f - brightness) * 4.0f); ++pass) {
        for (int i = 1; i < period; ++i) {
            line[i] = 0.5f * (line[i] + line[i - 1]);
        }
    }
    // Twice this is the loop gain, 0.997 at brightness 0 and 0.9994 at 1; it must stay below 1 for
    // the string to die away.
    const float damping = 0.4985f + 0.0012f * brightness;
    int at = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const int next = (at + 1) % period;
        const float out = line[at];
        line[at] = damping * (line[at] + line[next]);
        b[i] = out;
        at = next;
    }
    highPass(b, 30.0f);
    return b;
}

Buffer fm(float hz, float ratio, float index, float seconds, float attack, float decay, float indexDecay)
{
    Buffer b(samples(seconds));
    const double wc = 2.0 * kPi * hz / kRate;
    const double wm = wc * ratio;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The modulation depth fades by itself, so the tone starts rich and settles towards a
        // plain sine at hz.
        const double k = index * std::exp(-t / std::max(indexDecay, 1e-4f));
        const double x = static_cast<double>(i);
        b[i] = adEnv(t, attack, decay) * static_cast<float>(std::sin(wc * x + k * std::sin(wm * x)));
    }
    return b;
}

} // namespace snd
