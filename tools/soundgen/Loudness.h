#pragma once
// Loudness as a listener hears it (K-weighted, in LUFS, through libebur128),
// so that sounds of one kind are made equally loud whatever their peaks: a
// sustained engine and a struck gong of the same peak differ by many dB.
#include "Dsp.h"

namespace snd {

// The loudness of the loudest 400 ms of the sound: how loud a call or an
// effect comes across when it plays. A shorter sound is measured over 400 ms
// with the silence after it, so a click counts as the short thing it is.
// -inf for silence.
double loudestMoment(const Buffer& b);
// The gated loudness of the whole sound: how loud a music loop sits under
// the table over its length. -inf for silence.
double integratedLoudness(const Buffer& b);

} // namespace snd
