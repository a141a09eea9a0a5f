/*
 * Composes a seeded music loop and renders it to samples. composeMusic checks the parameters,
 * draws a chord progression and rhythms, writes the melody as notes in beats, then renders lead
 * and backing into two buffers of exactly the loop's length. mixWrapped carries tails that pass
 * the end round to the start, which makes the loop seamless. One Random serves both composing and
 * rendering, so an added draw alters what follows for the same seed.
 */
#include "Music.h"

#include <vector>

namespace snd {

namespace {

// Times are in beats, so the tempo matters only when the notes are rendered.
struct Note {
    double beat;  // start, in beats from the start of the loop
    double beats; // length
    float midi;
    float gain;
};

// The release is added to the requested time, so the buffer is 0.12 s longer than the note and
// overlaps whatever follows. Vibrato waits 0.2 s, which leaves short notes plain.
Buffer flute(float hz, float seconds, Random& rnd)
{
    const float release = 0.12f;
    Buffer b(samples(seconds + release));
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float vibrato = t > 0.2f ? 0.006f * std::sin(2.0f * kPi * 5.2f * t) : 0.0f;
        phase += hz * (1.0f + vibrato) / kRate;
        const float env
            = std::min(1.0f, t / 0.06f) * (t < seconds ? 1.0f : std::max(0.0f, 1.0f - (t - seconds) / release));
        const double w = 2.0 * kPi * phase;
        b[i] = env * static_cast<float>(std::sin(w) + 0.22 * std::sin(2.0 * w) + 0.08 * std::sin(3.0 * w));
        b[i] += env * 0.04f * rnd.noise();
    }
    return b;
}

// Only the flute heeds the length; the others ring for their own time. A name not listed ends up
// as a pluck, and bass is meant for the backing alone.
Buffer instrument(const std::string& name, float hz, float seconds, Random& rnd)
{
    if (name == "bell") {
        return fm(hz, 3.5f, 1.5f, 1.6f, 0.002f, 0.45f, 0.2f);
    }
    if (name == "flute") {
        return flute(hz, seconds, rnd);
    }
    if (name == "marimba") {
        return modal(hz, {{1.0f, 1.0f, 0.28f}, {3.93f, 0.35f, 0.06f}, {9.8f, 0.1f, 0.02f}}, 1.2f, 0.002f);
    }
    if (name == "bass") {
        Buffer b = modal(hz, {{1.0f, 1.0f, 0.5f}, {2.0f, 0.35f, 0.25f}, {3.0f, 0.1f, 0.12f}}, 1.4f, 0.006f);
        return b;
    }
    return pluck(hz, 1.6f, 0.75f, rnd);
}

// Guards against that silent fallback to pluck, so a new lead must be added both here and in
// instrument.
bool knownLead(const std::string& name)
{
    return name == "pluck" || name == "bell" || name == "flute" || name == "marimba";
}

// Pentatonic degree d (any integer, 5 a step per octave) to semitones above the tonic.
int degreeSemitones(const std::vector<int>& scale, int d)
{
    // C++ division rounds towards zero, so negative degrees need the shift by 4 to round down.
    // Degree -1 gives octave -1 and index 4, which in the gong scale is -12 + 9 = -3 semitones;
    // degree 7 gives 12 + 4 = 16. The scale must have five entries.
    const int octave = (d >= 0 ? d / 5 : (d - 4) / 5);
    const int idx = d - octave * 5;
    return octave * 12 + scale[idx];
}

} // namespace

bool composeMusic(const MusicParams& p, Buffer* out, std::string* error)
{
    if (p.bars < 1 || p.bars > 32 || p.tempo < 40.0f || p.tempo > 220.0f || p.root < 36 || p.root > 84) {
        *error = "music: bars 1..32, tempo 40..220 and root 36..84";
        return false;
    }
    if (!knownLead(p.lead) || (p.mode != "gong" && p.mode != "yu")
        || (p.drums != "none" && p.drums != "soft" && p.drums != "lively" && p.drums != "waves")
        || (p.accompaniment != "arpeggio" && p.accompaniment != "pad" && p.accompaniment != "none")) {
        *error = "music: unknown lead, mode, drums or accompaniment";
        return false;
    }
    const std::vector<int> scale
        = p.mode == "gong" ? std::vector<int>{0, 2, 4, 7, 9} : std::vector<int>{0, 3, 5, 7, 10};
    Random rnd(p.seed);

    // Chord roots, as pentatonic degrees, one a bar; a phrase of four bars
    // that comes home on the tonic so the loop point resolves.
    const std::vector<std::vector<int>> progressions = {{0, 4, 3, 0}, {0, 3, 4, 0}, {0, 2, 3, 0}, {0, 4, 2, 3}};
    const std::vector<int>& prog = progressions[rnd.below(static_cast<int>(progressions.size()))];
    std::vector<int> chord(p.bars);
    for (int bar = 0; bar < p.bars; ++bar) {
        chord[bar] = prog[bar % 4];
    }
    // Brings the loop home even when the progression does not: one of them ends on 3, and six bars
    // of {0, 4, 3, 0} would stop on 4. It relies on there being at least one bar.
    chord[p.bars - 1] = 0;

    // Melody rhythms in eighths; each bar sums to 8.
    const std::vector<std::vector<int>> rhythms
        = {{2, 2, 2, 2}, {1, 1, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 4}, {4, 2, 2}, {1, 1, 1, 1, 2, 2}, {2, 2, 1, 1, 2}};
    std::vector<int> motif(p.bars);
    for (int bar = 0; bar < p.bars; ++bar) {
        // Bars 5 and 6 echo bars 1 and 2: a phrase and its answer.
        motif[bar] = (bar % 8 >= 4 && bar % 8 < 6) ? motif[bar - 4] : rnd.below(static_cast<int>(rhythms.size()));
    }

    std::vector<Note> notes;
    int degree = 5; // the tonic an octave up
    for (int bar = 0; bar < p.bars; ++bar) {
        const bool phraseEnd = bar % 4 == 3;
        // One arm is a temporary, so the choice yields a copy, which the const reference keeps
        // alive for the bar.
        const std::vector<int>& r = phraseEnd ? std::vector<int>{2, 2, 4} : rhythms[motif[bar]];
        double beat = bar * 4.0;
        for (size_t k = 0; k < r.size(); ++k) {
            const bool last = k + 1 == r.size();
            // Counts in eighths, rounded: the first and third beats of a bar are strong. Beat 6.0
            // is eighth 12 and strong, 6.5 is eighth 13 and weak.
            const bool strong = static_cast<int>(beat * 2 + 0.5) % 4 == 0;
            if (phraseEnd && last) {
                degree = 5 + chord[bar];
            } else if (strong) {
                // Land on a chord tone: root, third step or fifth step.
                const int options[] = {0, 2, 3};
                int target = 5 + chord[bar] + options[rnd.below(3)];
                // Moves the tone by octaves to within three degrees of the last note, to avoid
                // wide leaps. From degree 5, a target of 12 becomes 7. The window is wider than an
                // octave's five degrees, so the two loops cannot undo each other.
                while (target > degree + 3) {
                    target -= 5;
                }
                while (target < degree - 3) {
                    target += 5;
                }
                degree = target;
            } else {
                const int steps[] = {-2, -1, -1, 1, 1, 2};
                degree += steps[rnd.below(6)];
            }
            // Bounds the tune's range: in the gong scale, 4 to 24 semitones above the root.
            degree = std::max(2, std::min(10, degree));
            // Strong beats and the last note of a bar never rest, which keeps the pulse and the
            // phrase endings. The beat still advances below, so a rest leaves a gap.
            const bool rest = !strong && !last && rnd.uniform() < 0.08f;
            if (!rest) {
                notes.push_back({beat, r[k] * 0.5,
                    static_cast<float>(p.root + 12 + degreeSemitones(scale, degree) - 12), strong ? 0.9f : 0.75f});
            }
            beat += r[k] * 0.5;
        }
    }

    const double secondsPerBeat = 60.0 / p.tempo;
    const int loopSamples = static_cast<int>(p.bars * 4 * secondsPerBeat * kRate + 0.5);
    Buffer lead(loopSamples, 0.0f);
    Buffer backing(loopSamples, 0.0f);
    // Each position is rounded from the beat itself, so rounding errors do not add up along the
    // loop.
    auto at = [&](double beat) { return static_cast<int>(beat * secondsPerBeat * kRate + 0.5); };

    for (const Note& n : notes) {
        mixWrapped(lead, instrument(p.lead, midiHz(n.midi), static_cast<float>(n.beats * secondsPerBeat) * 0.95f, rnd),
            at(n.beat), n.gain);
    }

    for (int bar = 0; bar < p.bars; ++bar) {
        const float rootMidi = static_cast<float>(p.root - 12 + degreeSemitones(scale, chord[bar]));
        mixWrapped(backing, instrument("bass", midiHz(rootMidi), 1.0f, rnd), at(bar * 4.0), 0.9f);
        // The second bass note of the bar repeats the root, or goes a fifth up for lively drums.
        mixWrapped(backing, instrument("bass", midiHz(rootMidi + (p.drums == "lively" ? 7 : 0)), 1.0f, rnd),
            at(bar * 4.0 + 2.0), 0.7f);
        if (p.accompaniment == "arpeggio") {
            // Degrees above the chord root, one per eighth: up to the octave and back.
            const int arp[] = {0, 2, 3, 5, 3, 2, 0, 2};
            for (int e = 0; e < 8; ++e) {
                const float m = static_cast<float>(p.root + degreeSemitones(scale, chord[bar] + arp[e]));
                mixWrapped(backing, pluck(midiHz(m), 0.9f, 0.45f, rnd), at(bar * 4.0 + e * 0.5), 0.32f);
            }
        } else if (p.accompaniment == "pad") {
            for (int d : {0, 2, 3}) {
                const float m = static_cast<float>(p.root + degreeSemitones(scale, chord[bar] + d));
                mixWrapped(
                    backing, flute(midiHz(m), static_cast<float>(4.0 * secondsPerBeat), rnd), at(bar * 4.0), 0.12f);
            }
        }
        if (p.drums == "soft" || p.drums == "lively") {
            mixWrapped(backing, chirp(110.0f, 55.0f, 0.4f, 0.002f, 0.12f), at(bar * 4.0), 0.8f);
            mixWrapped(
                backing, modal(1250.0f, {{1.0f, 1.0f, 0.03f}, {2.6f, 0.4f, 0.01f}}, 0.15f), at(bar * 4.0 + 2.5), 0.25f);
        }
        if (p.drums == "lively") {
            mixWrapped(backing, chirp(110.0f, 55.0f, 0.4f, 0.002f, 0.12f), at(bar * 4.0 + 2.0), 0.6f);
            // Odd eighths are the off-beats. The fifth falls on the tap already laid at 2.5, so
            // that one comes out stronger.
            for (int e = 1; e < 8; e += 2) {
                mixWrapped(backing, modal(1250.0f, {{1.0f, 1.0f, 0.03f}, {2.6f, 0.4f, 0.01f}}, 0.15f),
                    at(bar * 4.0 + e * 0.5), 0.22f);
            }
            for (int beat : {1, 3}) {
                Buffer hat = noise(0.08f, rnd);
                highPass(hat, 6000.0f);
                for (size_t i = 0; i < hat.size(); ++i) {
                    hat[i] *= adEnv(static_cast<float>(i) / kRate, 0.001f, 0.02f);
                }
                mixWrapped(backing, hat, at(bar * 4.0 + beat), 0.3f);
            }
        }
        // A wave lasts eight beats, or two bars, so starting one every other bar makes them follow
        // on. The half sine below is zero where they meet.
        if (p.drums == "waves" && bar % 2 == 0) {
            const float len = static_cast<float>(8.0 * secondsPerBeat);
            Buffer sea = noise(len, rnd);
            lowPass(sea, 700.0f);
            lowPass(sea, 700.0f);
            for (size_t i = 0; i < sea.size(); ++i) {
                const float x = static_cast<float>(i) / sea.size();
                sea[i] *= std::sin(kPi * x) * 2.5f;
            }
            mixWrapped(backing, sea, at(bar * 4.0), 0.5f);
        }
    }

    // Each part is normalised before mixing, so the balance of 0.6 to 0.45 holds however many
    // layers the backing has.
    normalise(lead, 1.0f);
    normalise(backing, 1.0f);
    Buffer mix(loopSamples, 0.0f);
    mixInto(mix, lead, 0, 0.6f);
    mixInto(mix, backing, 0, 0.45f);
    *out = std::move(mix);
    return true;
}

} // namespace snd
