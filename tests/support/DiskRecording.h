#pragma once
// What SDL's disk audio driver wrote: the engine's output as the driver got
// it, read back on one scale whatever the output's sample format.
#include <SDL_audio.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qeltest {

// The recording's samples (every channel, interleaved) in units of a 16-bit
// sample, from byte `from` on. format: the engine's output format while it
// recorded (AudioEngine::getOutputFormat()); 32-bit floats and 16-bit
// integers are read, anything else gives nothing.
inline std::vector<double> readRecording(const std::string& path, unsigned short format, long from = 0)
{
    std::ifstream in(path, std::ios::binary);
    in.seekg(from);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<double> out;
    if (format == AUDIO_F32SYS) {
        out.resize(bytes.size() / sizeof(float));
        for (size_t i = 0; i < out.size(); ++i) {
            float v;
            std::memcpy(&v, &bytes[i * sizeof(float)], sizeof(float));
            out[i] = static_cast<double>(v) * 32768.0;
        }
    } else if (format == AUDIO_S16SYS) {
        out.resize(bytes.size() / sizeof(int16_t));
        for (size_t i = 0; i < out.size(); ++i) {
            int16_t v;
            std::memcpy(&v, &bytes[i * sizeof(int16_t)], sizeof(int16_t));
            out[i] = v;
        }
    }
    return out;
}

// Bytes per second of the output the engine opens (44.1 kHz, stereo).
inline long recordingBytesPerSecond(unsigned short format) { return 44100L * 2 * (SDL_AUDIO_BITSIZE(format) / 8); }

// The samples a 16-bit output plays at its largest value.
inline size_t fullScaleSamples(const std::vector<double>& samples)
{
    size_t n = 0;
    for (double v : samples) {
        if (v >= 32767.0 || v <= -32768.0) {
            ++n;
        }
    }
    return n;
}

inline double peakOf(const std::vector<double>& samples)
{
    double p = 0.0;
    for (double v : samples) {
        p = v > p ? v : (-v > p ? -v : p);
    }
    return p;
}

} // namespace qeltest
