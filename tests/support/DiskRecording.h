#pragma once
// What SDL's disk audio driver wrote: the engine's output as the driver got
// it, read back on one scale whatever the output's sample format.
#include <SDL_audio.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "audio/include/AudioEngine.h"

namespace qeltest {

// The engine's output on SDL's disk driver, into a fresh file, between
// start() and stop(); the driver variables are as before afterwards.
class DiskRecording {
public:
    // Closes the engine's output, so that the next sound opens it again on
    // the disk driver. False when no file could be made. Ahead of time, the
    // driver takes a millisecond for each buffer instead of the time a
    // device plays it: what the file holds is the same, only sooner.
    bool start(bool aheadOfTime = false)
    {
        for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"}) {
            const char* v = std::getenv(name);
            _saved.push_back({name, v ? v : "", v != nullptr});
        }
        char pattern[] = "/tmp/qelsound-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0) {
            return false;
        }
        close(fd);
        _path = pattern;
        cocos2d::experimental::AudioEngine::end();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", _path.c_str(), 1);
        if (aheadOfTime) {
            setenv("SDL_DISKAUDIODELAY", "1", 1);
        }
        return true;
    }

    // Closes the output and the file, puts the variables back.
    void stop()
    {
        cocos2d::experimental::AudioEngine::end();
        for (const Saved& s : _saved) {
            if (s.had) {
                setenv(s.name, s.value.c_str(), 1);
            } else {
                unsetenv(s.name);
            }
        }
        _saved.clear();
        if (!_path.empty()) {
            std::remove(_path.c_str());
        }
    }

    const std::string& path() const { return _path; }

    // Bytes in the file so far.
    long written() const
    {
        std::ifstream f(_path, std::ios::binary | std::ios::ate);
        return f ? static_cast<long>(f.tellg()) : 0;
    }

    // Waits until `bytes` more than `from` are in the file; false after 20 s.
    // The driver writes at the pace a device plays, and the engine gives no
    // way to mix ahead of it, so this waits on the clock.
    bool waitForOutput(long from, long bytes) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (written() < from + bytes) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

private:
    struct Saved {
        const char* name;
        std::string value;
        bool had;
    };
    std::vector<Saved> _saved;
    std::string _path;
};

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
