#pragma once
// A few bars of table music composed from a seed: a pentatonic melody over a
// bass line, an accompaniment and light percussion. The result loops without
// a seam: every note's tail that runs past the end is carried round into the
// first bar, so the last sample leads straight into the first.
#include <cstdint>
#include <string>

#include "Dsp.h"

namespace snd {

struct MusicParams {
    int root = 62;             // MIDI note of the tonic (62: D)
    std::string mode = "gong"; // "gong" (major pentatonic) or "yu" (its minor)
    float tempo = 96.0f;       // beats per minute, four beats a bar
    int bars = 8;
    uint32_t seed = 1;
    std::string lead = "pluck";             // "pluck", "bell", "flute", "marimba"
    std::string drums = "soft";             // "none", "soft", "lively", "waves"
    std::string accompaniment = "arpeggio"; // "arpeggio", "pad", "none"
};

// False (and a message) for a value out of range or an unknown name.
bool composeMusic(const MusicParams& p, Buffer* out, std::string* error);

} // namespace snd
