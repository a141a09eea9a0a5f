#include "Speech.h"

#include <espeak-ng/speak_lib.h>

#include <cstring>

namespace snd {

namespace {

// Debian's plain "cmn" voice reads much of its dictionary as pinyin spelt out
// in English; the pinyin variant of the same language speaks the characters
// with their tones.
const char* const kVoice = "cmn-latn-pinyin";

int s_engineRate = 0;
std::vector<short>* s_sink = nullptr;

int collect(short* wav, int count, espeak_EVENT*)
{
    if (wav && count > 0 && s_sink) {
        s_sink->insert(s_sink->end(), wav, wav + count);
    }
    return 0;
}

bool start(std::string* error)
{
    if (s_engineRate > 0) {
        return true;
    }
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        *error = "espeak-ng cannot start (is espeak-ng-data installed?)";
        return false;
    }
    espeak_SetSynthCallback(collect);
    s_engineRate = rate;
    return true;
}

} // namespace

bool speak(const std::string& text, const SpeechParams& p, Buffer* out, std::string* error)
{
    if (!start(error)) {
        return false;
    }
    // Variants f2 and m3 are espeak-ng's own; f2 is a clear, not too high voice.
    const std::string voice = std::string(kVoice) + (p.voice == "female" ? "+f2" : "+m3");
    if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) {
        *error = "espeak-ng has no voice \"" + voice + "\"";
        return false;
    }
    espeak_SetParameter(espeakRATE, p.rate, 0);
    espeak_SetParameter(espeakPITCH, p.pitch, 0);
    std::vector<short> pcm;
    s_sink = &pcm;
    const espeak_ERROR e
        = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
    s_sink = nullptr;
    if (e != EE_OK || pcm.empty()) {
        *error = "espeak-ng said nothing for \"" + text + "\"";
        return false;
    }
    // Linear resampling is plenty for a voice whose energy sits far below
    // both Nyquist limits.
    const double step = static_cast<double>(s_engineRate) / kRate;
    const size_t n = static_cast<size_t>((pcm.size() - 1) / step);
    out->assign(n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        const double x = i * step;
        const size_t k = static_cast<size_t>(x);
        const double f = x - k;
        const double a = pcm[k];
        const double b = k + 1 < pcm.size() ? pcm[k + 1] : a;
        (*out)[i] = static_cast<float>((a + (b - a) * f) / 32768.0);
    }
    // Takes off the images of the upsampling above the voice's band.
    lowPass(*out, 9000.0f);
    lowPass(*out, 9000.0f);
    trimSilence(*out, 0.01f, 0.02f);
    return !out->empty();
}

} // namespace snd
