/*
 * Builds a sound effect as a buffer of samples from a recipe name and a few knobs. makeEffect
 * finds the recipe in a table, seeds one Random and hands both knobs and generator to the recipe,
 * which layers noise, struck partials, FM tones and chirps at chosen times and gains. Small
 * helpers, and some whole recipes, serve as building blocks for others. Recipes that begin with an
 * empty buffer count on mixInto to lengthen it. A draw from the shared Random moves those after
 * it, so adding one changes the rest of the sound for the same seed.
 */
#include "Effects.h"

#include <functional>
#include <map>

namespace snd {

namespace {

using Recipe = std::function<Buffer(const EffectParams&, Random&)>;

// Major pentatonic steps above a root, in semitones, over two octaves.
const float kPentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24};

// The step indexes the table directly and must lie in 0..10. Step 5 doubles the root; step 4 is 9
// semitones up, so a root of 523.25 Hz gives 880 Hz.
float tone(float rootHz, int step) { return rootHz * std::pow(2.0f, kPentatonic[step] / 12.0f); }

// A struck ceramic or wooden tab.
Buffer tab(float hz, float decay)
{
    return modal(hz,
        {{1.0f, 1.0f, decay}, {1.58f, 0.7f, decay * 0.7f}, {2.31f, 0.5f, decay * 0.5f}, {3.9f, 0.3f, decay * 0.3f}},
        decay * 6.0f);
}

// A small bell: FM with a bright, quickly fading modulation.
Buffer bell(float hz, float seconds, float decay) { return fm(hz, 3.5f, 1.8f, seconds, 0.002f, decay, decay * 0.4f); }

// Noise through a band, with an attack/decay shape.
Buffer shapedNoise(float seconds, float fromHz, float toHz, float q, float attack, float decay, Random& rnd)
{
    // Filtering comes before the envelope, so the envelope has the last word on how the sound
    // starts and dies.
    Buffer b = noise(seconds, rnd);
    sweptBandPass(b, fromHz, toHz, q);
    for (size_t i = 0; i < b.size(); ++i) {
        b[i] *= adEnv(static_cast<float>(i) / kRate, attack, decay);
    }
    return b;
}

Buffer swish(const EffectParams& p, Random& rnd)
{
    // The total time and the decay both follow length, which keeps the tail at four decay times
    // (0.14 against 0.035); the attack stays at 12 ms so a long swish still starts crisply.
    return shapedNoise(0.14f * p.length, 5500.0f * p.pitch, 1800.0f * p.pitch, 1.1f, 0.012f, 0.035f * p.length, rnd);
}

Buffer slap(float pitch, Random& rnd)
{
    // Takes a bare pitch instead of the knobs, so that callers can shift it against their own
    // sound: deal asks for 1.6 times the pitch, flip for 1.3. Its timing is fixed, and callers
    // scale only the moment it lands.
    Buffer b = noise(0.12f, rnd);
    lowPass(b, 2600.0f * pitch);
    for (size_t i = 0; i < b.size(); ++i) {
        b[i] *= adEnv(static_cast<float>(i) / kRate, 0.001f, 0.018f);
    }
    mixInto(b, chirp(190.0f * pitch, 90.0f * pitch, 0.12f, 0.002f, 0.035f), 0, 0.5f);
    return b;
}

Buffer click(const EffectParams& p, Random& rnd)
{
    // The partials sit at 1900, 5130 and 9690 Hz for pitch 1, the higher ones dying sooner. The 6
    // ms of high-passed noise below adds the contact at the very start.
    Buffer b = modal(1900.0f * p.pitch, {{1.0f, 1.0f, 0.010f}, {2.7f, 0.45f, 0.006f}, {5.1f, 0.25f, 0.004f}}, 0.06f);
    Buffer n = noise(0.006f, rnd);
    highPass(n, 3000.0f);
    mixInto(b, n, 0, 0.4f);
    return b;
}

Buffer hover(const EffectParams& p, Random&)
{
    Buffer b = chirp(1100.0f * p.pitch, 1700.0f * p.pitch, 0.08f, 0.004f, 0.02f);
    mixInto(b, modal(2600.0f * p.pitch, {{1.0f, 1.0f, 0.01f}}, 0.04f), 0, 0.3f);
    return b;
}

Buffer chip(const EffectParams& p, Random& rnd)
{
    Buffer b;
    // A count of zero or less falls back to the recipe's own three chips.
    const int n = p.count > 0 ? p.count : 3;
    float t = 0.0f;
    for (int i = 0; i < n; ++i) {
        // Each chip is detuned by up to 7 percent, 2139 to 2461 Hz at pitch 1, so a run does not
        // sound like one sample repeated.
        const float hz = 2300.0f * p.pitch * rnd.range(0.93f, 1.07f);
        mixInto(b, tab(hz, 0.022f), samples(t), 1.0f - 0.18f * i);
        t += rnd.range(0.035f, 0.07f) * p.length;
    }
    return b;
}

Buffer deal(const EffectParams& p, Random& rnd)
{
    // One card by default; a count deals a run of them.
    Buffer b;
    // Zero and negative counts both deal one card.
    const int n = std::max(1, p.count);
    for (int i = 0; i < n; ++i) {
        // Each card is rendered afresh so that its noise differs. Cards start 0.11 s apart but a
        // swish lasts 0.14 s, so neighbours overlap, and since both times scale with length they
        // do so at any length.
        Buffer card = swish(p, rnd);
        mixInto(card, slap(p.pitch * 1.6f, rnd), samples(0.07f * p.length), 0.35f);
        mixInto(b, card, samples(i * 0.11f * p.length), 1.0f - 0.02f * i);
    }
    return b;
}

Buffer throwCard(const EffectParams& p, Random& rnd)
{
    // Only the swish is shortened, through a copy of the knobs: 0.098 s at length 1. The slap is
    // placed by the unshortened length, at 0.05 s, which is about the middle of the swish.
    EffectParams q = p;
    q.length *= 0.7f;
    Buffer b = swish(q, rnd);
    mixInto(b, slap(p.pitch, rnd), samples(0.05f * p.length), 1.0f);
    return b;
}

Buffer tick(const EffectParams& p, Random&)
{
    Buffer b = modal(1150.0f * p.pitch, {{1.0f, 1.0f, 0.025f}, {2.6f, 0.45f, 0.012f}, {4.3f, 0.2f, 0.006f}}, 0.12f);
    // The second, lower strike comes a fixed 0.16 s after the first, whatever the length.
    mixInto(b, modal(880.0f * p.pitch, {{1.0f, 1.0f, 0.025f}, {2.6f, 0.4f, 0.012f}}, 0.12f), samples(0.16f), 0.7f);
    return b;
}

Buffer beep(const EffectParams& p, Random&)
{
    // Length changes the total time but not the decays: a long beep gains a quiet tail, a short
    // one is cut while still ringing.
    return modal(
        1760.0f * p.pitch, {{1.0f, 1.0f, 0.03f}, {2.0f, 0.25f, 0.02f}, {3.0f, 0.2f, 0.015f}}, 0.07f * p.length, 0.002f);
}

Buffer gong(const EffectParams& p, Random& rnd)
{
    // The modulator runs at 1.4 times the carrier, so the sidebands are not harmonics of the note
    // and it sounds like metal. The bell below is two octaves up (784 is 4 times 196), and its
    // decay stays at 0.35 s while the gong's stretches.
    Buffer b = fm(196.0f * p.pitch, 1.4f, 4.0f, 1.8f * p.length, 0.003f, 0.7f * p.length, 0.35f);
    mixInto(b, bell(784.0f * p.pitch, 1.2f * p.length, 0.35f), 0, 0.3f);
    Buffer hit = noise(0.03f, rnd);
    lowPass(hit, 1500.0f);
    mixInto(b, hit, 0, 0.3f);
    return b;
}

Buffer chime(const EffectParams& p, Random&)
{
    // Game start: do, mi, sol struck together after a grace note.
    const float root = 523.25f * p.pitch;
    // The grace note is step 4, 9 semitones up. Steps 0, 2, 3 and 5 below are 0, 4, 7 and 12
    // semitones, so the chord also holds the octave. It always enters at 0.1 s; length only
    // stretches its ring.
    Buffer b = bell(tone(root, 4), 0.3f, 0.08f);
    for (int step : {0, 2, 3, 5}) {
        mixInto(b, bell(tone(root, step), 1.3f * p.length, 0.4f * p.length), samples(0.1f), 0.6f);
    }
    return b;
}

Buffer win(const EffectParams& p, Random& rnd)
{
    const float root = 523.25f * p.pitch;
    Buffer b;
    const int steps[] = {0, 1, 2, 3, 4, 5};
    for (int i = 0; i < 6; ++i) {
        mixInto(b, bell(tone(root, steps[i]), 0.5f, 0.18f), samples(i * 0.085f * p.length), 0.7f);
    }
    // Uses the spacing of the run, so the chord lands where a seventh note would: 0.51 s at length
    // 1. Changing 0.085 in one place only would break the rhythm.
    const int at = samples(6 * 0.085f * p.length);
    // These steps are 12, 16 and 19 semitones: the major chord an octave above the root, starting
    // on the last note of the run.
    for (int step : {5, 7, 8}) {
        mixInto(b, bell(tone(root, step), 1.0f * p.length, 0.45f * p.length), at, 0.5f);
    }
    // The sparkles scatter over the 0.6 s after the chord, a window that does not follow length.
    for (int i = 0; i < 10; ++i) {
        mixInto(b, modal(rnd.range(3500.0f, 5200.0f) * p.pitch, {{1.0f, 1.0f, 0.05f}}, 0.2f),
            at + samples(rnd.range(0.0f, 0.6f)), 0.15f);
    }
    return b;
}

Buffer fanfare(const EffectParams& p, Random& rnd)
{
    const float root = 392.0f * p.pitch;
    Buffer b;
    float t = 0.0f;
    // The second run starts two steps higher, covering steps 2 to 7 after 0 to 5, and each bell is
    // doubled by a pluck an octave below. With both pauses the closing chord falls at 1.04 s for
    // length 1.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 6; ++i) {
            mixInto(b, bell(tone(root, i + round * 2), 0.5f, 0.2f), samples(t), 0.6f);
            mixInto(b, pluck(tone(root / 2, i + round * 2), 0.4f, 0.8f, rnd), samples(t), 0.5f);
            t += 0.07f * p.length;
        }
        t += 0.1f * p.length;
    }
    for (int step : {5, 7, 8, 10}) {
        mixInto(b, bell(tone(root, step), 1.6f * p.length, 0.6f * p.length), samples(t), 0.45f);
    }
    // A drum roll leads into the chord: eight strikes 45 ms apart, growing from 0.4 to 0.75, the
    // first 0.3 s before the chord and the last 15 ms after it.
    for (int i = 0; i < 8; ++i) {
        mixInto(b, chirp(150.0f, 60.0f, 0.25f, 0.002f, 0.07f), samples(t - 0.3f + i * 0.045f), 0.4f + 0.05f * i);
    }
    return b;
}

Buffer lose(const EffectParams& p, Random& rnd)
{
    const float root = 392.0f * p.pitch;
    Buffer b;
    const int steps[] = {4, 3, 2, 1, 0};
    // Five notes walk down to the root an octave below, each a pluck with a soft FM tone under it.
    // The sagging note that follows goes from 98 to about 82 Hz at pitch 1, some three semitones
    // down.
    for (int i = 0; i < 5; ++i) {
        Buffer note = pluck(tone(root / 2, steps[i]), 0.8f, 0.4f, rnd);
        mixInto(note, fm(tone(root / 2, steps[i]), 1.0f, 1.0f, 0.6f, 0.01f, 0.25f, 0.3f), 0, 0.4f);
        mixInto(b, note, samples(i * 0.17f * p.length), 0.8f);
    }
    // A final sagging low note.
    mixInto(b, chirp(tone(root / 4, 0), tone(root / 4, 0) * 0.84f, 0.9f * p.length, 0.02f, 0.35f),
        samples(5 * 0.17f * p.length), 0.7f);
    return b;
}

Buffer cheer(const EffectParams& p, Random& rnd)
{
    const float len = 2.0f * p.length;
    Buffer b(samples(len), 0.0f);
    for (int i = 0; i < 36; ++i) {
        // Each of the 36 voices is a stretch of noise with its own length, band and start, so
        // together they blur into a crowd.
        const float d = rnd.range(0.3f, 0.9f);
        Buffer v = noise(d, rnd);
        bandPass(v, rnd.range(350.0f, 1400.0f) * p.pitch, 4.0f);
        for (size_t k = 0; k < v.size(); ++k) {
            const float x = static_cast<float>(k) / v.size();
            // Half a sine over the voice's own length brings it in from nothing and back, so no
            // voice starts or ends with a click.
            v[k] *= std::sin(kPi * x);
        }
        mixInto(b, v, samples(rnd.range(0.0f, len * 0.6f)), 1.0f);
    }
    // Forty claps: 20 ms bursts of noise with a very short decay, spread over most of the cheer.
    for (int i = 0; i < 40; ++i) {
        Buffer c = noise(0.02f, rnd);
        bandPass(c, rnd.range(1200.0f, 2400.0f), 1.5f);
        for (size_t k = 0; k < c.size(); ++k) {
            c[k] *= adEnv(static_cast<float>(k) / kRate, 0.001f, 0.005f);
        }
        mixInto(b, c, samples(rnd.range(0.05f, len * 0.8f)), 3.0f);
    }
    // A voice can start at 1.2 s and last 0.9 s, past the 2 s of length 1. The overhang has to be
    // cut before the fade, or the fade would shape the overhang instead of the end that is kept.
    b.resize(samples(len));
    fadeEnds(b, 0.05f, 0.6f * p.length);
    return b;
}

Buffer clash(const EffectParams& p, Random& rnd)
{
    Buffer b = swish(p, rnd);
    // The ring and the noise burst share this moment, so they are heard as one blow near the end
    // of the swish.
    const int at = samples(0.1f * p.length);
    mixInto(b,
        modal(520.0f * p.pitch,
            {{1.0f, 0.6f, 0.3f}, {2.76f, 1.0f, 0.25f}, {5.4f, 0.8f, 0.18f}, {8.93f, 0.5f, 0.12f}, {13.3f, 0.3f, 0.08f}},
            1.2f * p.length),
        at, 0.8f);
    Buffer hit = noise(0.05f, rnd);
    highPass(hit, 2500.0f);
    mixInto(b, hit, at, 0.6f);
    return b;
}

Buffer swap(const EffectParams& p, Random& rnd)
{
    // Both hands draw from the same generator, so the second is not a copy of the first. It enters
    // 0.14 s later, just as the first card's swish ends, and 15 percent higher to set the two
    // apart.
    Buffer b = deal(p, rnd);
    EffectParams q = p;
    q.pitch *= 1.15f;
    mixInto(b, deal(q, rnd), samples(0.14f * p.length), 0.9f);
    return b;
}

Buffer flip(const EffectParams& p, Random& rnd)
{
    // The click comes first and the slap 10 ms behind it at length 1, both while the swish still
    // sounds.
    Buffer b = swish(p, rnd);
    mixInto(b, click(p, rnd), samples(0.08f * p.length), 0.8f);
    mixInto(b, slap(p.pitch * 1.3f, rnd), samples(0.09f * p.length), 0.6f);
    return b;
}

// One tooth of a reel's ratchet.
Buffer ratchetTick(float pitch, Random& rnd) { return tab(900.0f * pitch * rnd.range(0.97f, 1.03f), 0.008f); }

Buffer clunk(float pitch, Random& rnd)
{
    // A falling low tone with a puff of dull noise. It ignores length, so callers such as dice and
    // reelEnd scale only when it lands.
    Buffer b = chirp(140.0f * pitch, 60.0f * pitch, 0.2f, 0.002f, 0.05f);
    Buffer n = noise(0.08f, rnd);
    lowPass(n, 900.0f);
    for (size_t k = 0; k < n.size(); ++k) {
        n[k] *= adEnv(static_cast<float>(k) / kRate, 0.001f, 0.02f);
    }
    mixInto(b, n, 0, 0.6f);
    return b;
}

Buffer reelStart(const EffectParams& p, Random& rnd)
{
    Buffer b = clunk(p.pitch, rnd);
    float t = 0.12f;
    float rate = 8.0f;
    // The teeth start 125 ms apart and the rate climbs 12 percent a tooth towards 20 a second, the
    // rate at which reelLoop runs. Length decides when the ratchet stops, not how fast it speeds
    // up; a very short one leaves the clunk alone.
    while (t < 0.9f * p.length) {
        mixInto(b, ratchetTick(p.pitch, rnd), samples(t), 0.6f);
        t += 1.0f / rate;
        rate = std::min(20.0f, rate * 1.12f);
    }
    return b;
}

Buffer reelLoop(const EffectParams& p, Random& rnd)
{
    // One second of whole-numbered frequencies and evenly spaced teeth: it
    // repeats without a seam.
    Buffer b(kRate, 0.0f);
    // mixWrapped folds a tooth's tail that runs past the end back to the start, which a plain mix
    // would not do. Length is not used, because the loop has to stay exactly one second long.
    for (int i = 0; i < 20; ++i) {
        mixWrapped(b, ratchetTick(p.pitch, rnd), i * kRate / 20, 0.6f);
    }
    const int hum[] = {55, 110, 165, 220};
    const float gain[] = {0.08f, 0.05f, 0.03f, 0.02f};
    for (int k = 0; k < 4; ++k) {
        // Rounding to whole hertz makes each hum complete a whole number of cycles in the buffer:
        // pitch 1.05 turns 55 into 57.75, which becomes 58. The 5 Hz flutter is whole for the same
        // reason, and a fractional value in either would click at the loop point.
        const double w = 2.0 * kPi * std::round(hum[k] * p.pitch) / kRate;
        for (size_t i = 0; i < b.size(); ++i) {
            const double flutter = 1.0 + 0.3 * std::sin(2.0 * kPi * 5.0 * i / kRate);
            b[i] += gain[k] * static_cast<float>(flutter * std::sin(w * static_cast<double>(i)));
        }
    }
    return b;
}

Buffer reelEnd(const EffectParams& p, Random& rnd)
{
    Buffer b;
    float t = 0.0f;
    float rate = 20.0f;
    // The rate drops 12 percent a tooth from 20 a second, the loop's own rate. Thirteen teeth
    // sound before it falls to 4 or below, and the clunk follows at about 1.57 s, whatever the
    // length.
    while (rate > 4.0f) {
        mixInto(b, ratchetTick(p.pitch, rnd), samples(t), 0.6f);
        t += 1.0f / rate;
        rate *= 0.88f;
    }
    mixInto(b, clunk(p.pitch, rnd), samples(t), 1.0f);
    mixInto(b, bell(1046.5f * p.pitch, 1.0f, 0.4f), samples(t + 0.05f), 0.5f);
    return b;
}

Buffer dice(const EffectParams& p, Random& rnd)
{
    Buffer b;
    const int shakes = p.count > 0 ? p.count : 4;
    // A shake's rattles start in the first 60 percent of its period, leaving a short gap before
    // the next. Four shakes at length 1 take 1.12 s, so the cup lands at 1.17 s.
    const float period = 0.28f * p.length;
    for (int s = 0; s < shakes; ++s) {
        for (int i = 0; i < 12; ++i) {
            const float t = s * period + rnd.range(0.0f, period * 0.6f);
            mixInto(b, tab(rnd.range(1500.0f, 3200.0f) * p.pitch, 0.006f), samples(t), rnd.range(0.3f, 0.9f));
        }
        mixInto(b, shapedNoise(period * 0.6f, 1800.0f, 2600.0f, 2.0f, 0.02f, 0.06f, rnd), samples(s * period), 0.3f);
    }
    // The cup comes down on the table.
    mixInto(b, clunk(p.pitch * 1.2f, rnd), samples(shakes * period + 0.05f), 0.9f);
    return b;
}

Buffer engine(const EffectParams& p, Random& rnd)
{
    const float len = 3.0f * p.length;
    Buffer b(samples(len), 0.0f);
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float x = t / len;
        // Revs climb, hold, and fall away as the car leaves.
        const float f = (28.0f + 70.0f * std::min(1.0f, x * 2.5f) - 20.0f * std::max(0.0f, x - 0.7f)) * p.pitch;
        // The phase is summed sample by sample because the frequency keeps changing; computing it
        // from f times t would make the wave jump. At pitch 1 the revs rise from 28 to 98 Hz by 40
        // percent of the time, hold until 70 percent and end near 92 Hz.
        phase += f / kRate;
        const double saw = 2.0 * (phase - std::floor(phase)) - 1.0;
        b[i] = static_cast<float>(saw) * 0.6f + 0.3f * rnd.noise();
    }
    // Two low-passes in a row cut the buzz of the saw and the noise more steeply than one, and
    // both follow the pitch.
    lowPass(b, 700.0f * p.pitch);
    lowPass(b, 1400.0f * p.pitch);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Fades in over a fixed 0.25 s and out over the last 0.9 s times length.
        b[i] *= std::min(1.0f, t / 0.25f) * std::min(1.0f, (len - t) / (0.9f * p.length));
    }
    return b;
}

Buffer brake(const EffectParams& p, Random& rnd)
{
    const float len = 1.3f * p.length;
    Buffer b = noise(len, rnd);
    // A high q leaves such a narrow band that the noise almost sings, sliding from 2900 to 2100
    // Hz.
    sweptBandPass(b, 2900.0f * p.pitch, 2100.0f * p.pitch, 14.0f);
    Buffer whine(b.size());
    double phase = 0.0;
    for (size_t i = 0; i < whine.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The phase counts cycles, hence the 2 pi in the sine below. The whine sinks from 2500 to
        // 2200 Hz with a 40 Hz wobble 11 times a second.
        phase += (2500.0f - 300.0f * t / len + 40.0f * std::sin(2.0f * kPi * 11.0f * t)) * p.pitch / kRate;
        whine[i] = static_cast<float>(std::sin(2.0 * kPi * phase)) * 0.15f;
    }
    mixInto(b, whine, 0, 1.0f);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        b[i] *= std::min(1.0f, t / 0.05f) * std::max(0.0f, 1.0f - t / len);
    }
    // Mixed in after the fade on purpose: at 85 percent of the time the fade is down to 0.15 and
    // would all but swallow the clunk.
    mixInto(b, clunk(p.pitch * 0.8f, rnd), samples(len * 0.85f), 0.5f);
    return b;
}

Buffer wave(const EffectParams& p, Random& rnd)
{
    const float len = 2.6f * p.length;
    Buffer body = noise(len, rnd);
    lowPass(body, 900.0f * p.pitch);
    lowPass(body, 900.0f * p.pitch);
    Buffer foam = noise(len, rnd);
    sweptBandPass(foam, 1500.0f * p.pitch, 4500.0f * p.pitch, 0.8f);
    Buffer b(body.size());
    for (size_t i = 0; i < b.size(); ++i) {
        const float x = static_cast<float>(i) / b.size();
        // The swell rises along a quarter sine and then decays; both halves equal 1 at x = 0.35,
        // so they meet without a step. The foam comes in a little earlier, at 0.3, and dies
        // faster.
        const float swell = x < 0.35f ? std::sin(0.5f * kPi * x / 0.35f) : std::exp(-(x - 0.35f) * 4.0f);
        const float crest = x < 0.3f ? 0.0f : std::exp(-(x - 0.3f) * 6.0f);
        b[i] = swell * body[i] * 3.0f + crest * foam[i] * 0.6f;
    }
    // The swell is still at about 0.07 when the buffer ends, so the fade is what keeps the wave
    // from stopping with a click.
    fadeEnds(b, 0.01f, 0.3f);
    return b;
}

Buffer whoosh(const EffectParams& p, Random& rnd)
{
    const float len = 0.6f * p.length;
    Buffer b = noise(len, rnd);
    sweptBandPass(b, 300.0f * p.pitch, 3200.0f * p.pitch, 2.0f);
    for (size_t i = 0; i < b.size(); ++i) {
        const float x = static_cast<float>(i) / b.size();
        // Squaring the sine gives softer ends than cheer's voices have: a quarter of the way in,
        // the level is 0.5 instead of 0.71.
        b[i] *= std::sin(kPi * x) * std::sin(kPi * x);
    }
    return b;
}

Buffer bubbles(const EffectParams& p, Random& rnd)
{
    // The splash comes first and keeps its length; the bubbles, each a chirp rising by nearly an
    // octave, scatter over the time that length sets.
    Buffer b = shapedNoise(0.18f, 1800.0f * p.pitch, 700.0f * p.pitch, 1.5f, 0.003f, 0.05f, rnd);
    const int n = p.count > 0 ? p.count : 6;
    for (int i = 0; i < n; ++i) {
        const float hz = rnd.range(380.0f, 900.0f) * p.pitch;
        mixInto(b, chirp(hz, hz * 1.9f, 0.07f, 0.002f, 0.025f), samples(rnd.range(0.02f, 0.5f * p.length)), 0.7f);
    }
    return b;
}

Buffer coins(const EffectParams& p, Random& rnd)
{
    Buffer b;
    const int n = p.count > 0 ? p.count : 9;
    for (int i = 0; i < n; ++i) {
        // Each coin gets its own pitch, start and loudness, so the default nine overlap as a spill
        // and not as a rhythm.
        const float hz = rnd.range(2900.0f, 4300.0f) * p.pitch;
        mixInto(b, modal(hz, {{1.0f, 1.0f, 0.12f}, {2.41f, 0.5f, 0.08f}, {3.73f, 0.3f, 0.05f}}, 0.45f),
            samples(rnd.range(0.0f, 0.7f * p.length)), rnd.range(0.5f, 1.0f));
    }
    return b;
}

Buffer shimmer(const EffectParams& p, Random& rnd)
{
    Buffer b;
    // Five rising chirps 1.2 percent apart, from 600 to 628.8 Hz at the start, beat against one
    // another; that beating is the shimmer.
    for (int i = 0; i < 5; ++i) {
        const float detune = 1.0f + 0.012f * i;
        mixInto(
            b, chirp(600.0f * p.pitch * detune, 2400.0f * p.pitch * detune, 0.55f * p.length, 0.05f, 0.25f), 0, 0.3f);
    }
    for (int i = 0; i < 6; ++i) {
        mixInto(b, modal(rnd.range(3000.0f, 5000.0f) * p.pitch, {{1.0f, 1.0f, 0.06f}}, 0.25f),
            samples(rnd.range(0.1f, 0.5f) * p.length), 0.25f);
    }
    return b;
}

Buffer score(const EffectParams& p, Random&)
{
    Buffer b;
    const int n = p.count > 0 ? p.count : 12;
    // Each tick is 3 percent above the one before, so the default twelve climb from 1600 to about
    // 2215 Hz. The closing bell takes the next slot, at 0.6 s for length 1, and moves along with
    // the count.
    for (int i = 0; i < n; ++i) {
        mixInto(b, modal(1600.0f * p.pitch * std::pow(1.03f, i), {{1.0f, 1.0f, 0.04f}, {2.41f, 0.4f, 0.03f}}, 0.15f),
            samples(i * 0.05f * p.length), 0.7f);
    }
    mixInto(b, bell(2093.0f * p.pitch, 0.9f, 0.35f), samples(n * 0.05f * p.length), 0.8f);
    return b;
}

Buffer thump(const EffectParams& p, Random& rnd)
{
    // Both the time and the decay follow length; the click at the front only marks the impact and
    // stays short.
    Buffer b = chirp(160.0f * p.pitch, 55.0f * p.pitch, 0.35f * p.length, 0.002f, 0.09f * p.length);
    mixInto(b, click(p, rnd), 0, 0.3f);
    return b;
}

// The table is built on the first call and shared from then on. A new recipe has to be listed here
// to be reachable, and the map keeps the names in alphabetical order for effectNames.
const std::map<std::string, Recipe>& recipes()
{
    static const std::map<std::string, Recipe> table = {
        {"bubbles", bubbles},
        {"beep", beep},
        {"brake", brake},
        {"cheer", cheer},
        {"chime", chime},
        {"chip", chip},
        {"clash", clash},
        {"click", click},
        {"coins", coins},
        {"deal", deal},
        {"dice", dice},
        {"engine", engine},
        {"fanfare", fanfare},
        {"flip", flip},
        {"gong", gong},
        {"hover", hover},
        {"lose", lose},
        {"reel_end", reelEnd},
        {"reel_loop", reelLoop},
        {"reel_start", reelStart},
        {"score", score},
        {"shimmer", shimmer},
        {"swap", swap},
        {"throw", throwCard},
        {"thump", thump},
        {"tick", tick},
        {"wave", wave},
        {"whoosh", whoosh},
        {"win", win},
    };
    return table;
}

} // namespace

// An unknown name leaves the output untouched. The generator is made afresh from the seed on each
// call, so a sound does not depend on what was made before it.
bool makeEffect(const std::string& recipe, const EffectParams& p, Buffer* out)
{
    auto it = recipes().find(recipe);
    if (it == recipes().end()) {
        return false;
    }
    Random rnd(p.seed);
    *out = it->second(p, rnd);
    return true;
}

std::vector<std::string> effectNames()
{
    std::vector<std::string> names;
    for (const auto& kv : recipes()) {
        names.push_back(kv.first);
    }
    return names;
}

} // namespace snd
