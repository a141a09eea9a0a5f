#pragma once
// Synthesised sound effects by recipe name. Every recipe takes the same few
// knobs, so that one recipe gives a family of distinct sounds (the fish of
// each kind, the four line flashes) and two tables never share a file.
#include <cstdint>
#include <string>
#include <vector>

#include "Dsp.h"

namespace snd {

struct EffectParams {
    float pitch = 1.0f;  // multiplies every frequency of the recipe
    float length = 1.0f; // stretches the recipe's time
    uint32_t seed = 1;   // picks the random details (noise, scatter, order)
    int count = 0;       // repetitions where the recipe has any (0: its own)
};

// The recipe's sound, not yet normalised; false for an unknown name.
bool makeEffect(const std::string& recipe, const EffectParams& p, Buffer* out);
// The recipe names, for the usage text and error messages.
std::vector<std::string> effectNames();

} // namespace snd
