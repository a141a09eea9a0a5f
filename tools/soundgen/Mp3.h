#pragma once
// MP3 encoding through libmp3lame, with the LAME tag that tells a decoder the
// encoder's delay and padding: the decoded sound has exactly the samples
// given, so music loops stay seamless.
#include <string>
#include <vector>

#include "Dsp.h"

namespace snd {

// Mono at the generator's rate; quality is LAME's VBR scale (0 best .. 9).
bool encodeMp3(const Buffer& pcm, float quality, std::vector<unsigned char>* out, std::string* error);

} // namespace snd
