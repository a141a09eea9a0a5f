/*
 * Encodes a mono float buffer to MP3 in memory. It sets up a LAME encoder, feeds it the samples in
 * chunks, flushes what it still holds and then writes the finished tag over the first frame. Each
 * return after a successful lame_init closes the encoder first, and a new one must do the same.
 */
#include "Mp3.h"

#include <lame/lame.h>

namespace snd {

bool encodeMp3(const Buffer& pcm, float quality, std::vector<unsigned char>* out, std::string* error)
{
    lame_t lame = lame_init();
    if (!lame) {
        *error = "libmp3lame cannot start";
        return false;
    }
    lame_set_in_samplerate(lame, kRate);
    // Set outright because LAME may otherwise choose a lower rate for low qualities.
    lame_set_out_samplerate(lame, kRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_VBR(lame, vbr_default);
    lame_set_VBR_quality(lame, quality);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        *error = "libmp3lame refused the parameters";
        return false;
    }
    out->clear();
    const int chunk = 8192;
    // Room for the worst case of one chunk: 17440 bytes for 8192 samples.
    std::vector<unsigned char> buf(static_cast<size_t>(1.25 * chunk + 7200));
    for (size_t at = 0; at < pcm.size(); at += chunk) {
        const int n = static_cast<int>(std::min<size_t>(chunk, pcm.size() - at));
        const int got = lame_encode_buffer_ieee_float(
            lame, pcm.data() + at, nullptr, n, buf.data(), static_cast<int>(buf.size()));
        if (got < 0) {
            lame_close(lame);
            *error = "libmp3lame failed to encode";
            return false;
        }
        out->insert(out->end(), buf.begin(), buf.begin() + got);
    }
    const int tail = lame_encode_flush(lame, buf.data(), static_cast<int>(buf.size()));
    if (tail > 0) {
        out->insert(out->end(), buf.begin(), buf.begin() + tail);
    }
    // The first frame was left empty for the tag.
    const size_t tagSize = lame_get_lametag_frame(lame, buf.data(), buf.size());
    // LAME reports the size it needs when the buffer is too small, so the size is checked before
    // copying.
    if (tagSize > 0 && tagSize <= buf.size() && tagSize <= out->size()) {
        std::copy(buf.begin(), buf.begin() + tagSize, out->begin());
    }
    lame_close(lame);
    return !out->empty();
}

} // namespace snd
