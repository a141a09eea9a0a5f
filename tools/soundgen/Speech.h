#pragma once
// Spoken call-outs: Mandarin through the espeak-ng library, resampled to the
// generator's rate and trimmed of the silence around the words.
#include <string>

#include "Dsp.h"

namespace snd {

struct SpeechParams {
    std::string voice = "male"; // "male" or "female"
    int rate = 150;             // words per minute, espeak-ng's scale
    int pitch = 50;             // 0..100, espeak-ng's scale
};

// The phrase spoken (UTF-8 Chinese text); false and a message when the
// speech engine or its Mandarin voice is missing.
bool speak(const std::string& text, const SpeechParams& p, Buffer* out, std::string* error);

} // namespace snd
