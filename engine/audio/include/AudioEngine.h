#pragma once
// Sound playback: every sound is a short "2d" clip played on its own mixer
// channel and known by the id play2d returns. All calls are main-thread only;
// finish callbacks also run on the main thread, at the start of a frame.
//
// Output: SDL2_mixer on the audio device, mixed in floating point and kept
// under full scale by a limiter (audio/OutputLimiter.h). When no device can be opened the
// mixer runs on SDL's silent "dummy" driver, so sounds still start, pause and
// finish in real time without being heard. When even that is impossible the
// engine keeps its bookkeeping alone: ids and states behave the same, and a
// sound that does not loop finishes at the start of the next frame.
//
// Missing or undecodable files log one line per path and play nothing
// (play2d returns INVALID_AUDIO_ID). Calls with an unknown id, including
// INVALID_AUDIO_ID, do nothing.
//
// For tests, every call is also recorded (see getRecordedEvents).
#include <functional>
#include <string>
#include <vector>

namespace cocos2d {
namespace experimental {

class AudioProfile {
public:
    std::string name;
    unsigned int maxInstances = 0;
    double minDelay = 0.0;
};

enum class AudioState {
    ERROR = -1,
    INITIALIZING,
    PLAYING,
    PAUSED,
};

// One call the engine received, or one finish it delivered.
struct AudioEvent {
    enum class Type {
        PLAY, // audioID is the id returned (INVALID_AUDIO_ID when nothing plays)
        PAUSE,
        RESUME,
        STOP,
        PAUSE_ALL,
        RESUME_ALL,
        STOP_ALL,
        SET_VOLUME,
        SET_LOOP,
        FINISH, // a sound ended by itself and its finish callback ran
        PRELOAD,
        UNCACHE,
        UNCACHE_ALL,
    };
    Type type;
    int audioID;
    // The path as the caller gave it: the argument of play2d, preload and
    // uncache, the playing sound's path for calls with an id ("" for an
    // unknown id and for the *_ALL calls).
    std::string filePath;
    bool loop;
    float volume;
};

class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    static constexpr float TIME_UNKNOWN = -1.0f;
    static constexpr int DEFAULT_MAX_INSTANCES = 32;

    // Opens the output; the other calls do it on first use.
    static bool lazyInit();
    // Starts opening the mixer library on a worker thread, ahead of the
    // first sound (a program calls it early in its start-up); optional.
    static void preloadLibrary();
    // Stops everything, frees every cached sound and closes the output. The
    // next call opens it again. Finish callbacks of stopped sounds never run.
    static void end();

    // Plays a sound file (MP3, OGG, WAV), resolved through the search paths.
    // volume is clamped to 0..1. Returns the new sound's id, or
    // INVALID_AUDIO_ID when the file is missing or cannot be decoded, or
    // when getMaxAudioInstance() sounds are already playing.
    static int play2d(
        const std::string& filePath, bool loop = false, float volume = 1.0f, const AudioProfile* profile = nullptr);

    static void setLoop(int audioID, bool loop);
    static bool isLoop(int audioID);
    static void setVolume(int audioID, float volume);
    static float getVolume(int audioID);

    static void pause(int audioID);
    static void pauseAll();
    static void resume(int audioID);
    static void resumeAll();
    // Stopped sounds are forgotten at once; their finish callbacks never run.
    static void stop(int audioID);
    static void stopAll();

    // Length in seconds of one pass of the sound, TIME_UNKNOWN when not known.
    static float getDuration(int audioID);
    // PLAYING or PAUSED for a live sound; ERROR for an unknown id.
    static AudioState getState(int audioID);
    // Runs once on the main thread when the sound ends by itself (not when stopped).
    static void setFinishCallback(int audioID, const std::function<void(int, const std::string&)>& callback);

    static int getMaxAudioInstance();
    // 1..256; sounds beyond a lowered limit are stopped. False when out of range.
    static bool setMaxAudioInstance(int maxInstances);
    // Number of live (playing or paused) sounds.
    static int getPlayingAudioCount();

    // Decodes a file into the cache ahead of its first play. The callback,
    // when given, runs on the main thread at the next frame with the result.
    static void preload(const std::string& filePath) { preload(filePath, nullptr); }
    static void preload(const std::string& filePath, std::function<void(bool isSuccess)> callback);
    // Stops the sounds of a file and frees its decoded data.
    static void uncache(const std::string& filePath);
    static void uncacheAll();

    // --- diagnostics and tests ---

    // True when the mixer is running (on a device or on the silent driver).
    static bool isMixerOpen();
    // SDL's name of the audio driver in use ("pulseaudio", "alsa", "dummy"),
    // or "" when there is no mixer.
    static std::string getAudioDriverName();
    // SDL's code of the samples the driver is given (AUDIO_F32SYS: the mix
    // is limited under full scale), or 0 when there is no mixer.
    static unsigned short getOutputFormat();
    // Every call since the last clearRecordedEvents(), oldest first; the
    // newest 1024 are kept. Recorded with every output, also with no mixer.
    static std::vector<AudioEvent> getRecordedEvents();
    static void clearRecordedEvents();
};

} // namespace experimental
} // namespace cocos2d
