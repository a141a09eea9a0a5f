#pragma once
// The player's two sound switches (music, effects) and the one background
// track, over the engine's sound engine. The switches and the active flag are
// read and written directly by the corner menu and the application; they are
// not kept between runs.
#include <string>

class AudioManager {
public:
    static constexpr float kMusicVolume = 0.4f;
    static constexpr float kEffectVolume = 1.0f;

    // Made on first use with both switches on, no track and active set.
    static AudioManager* getInstance();
    // Null when no instance exists.
    static AudioManager* getExistingInstance();
    // Deleted last by the application on shutdown; tests recreate it.
    static void destroyInstance();

    // Remembers the track (a copy of path) and its loop flag; starts it when
    // music is on, otherwise leaves musicId invalid so that resumeMusic()
    // starts it later. A track already playing is not stopped.
    void playMusic(const std::string& path, bool loop = true);
    // Plays an effect at full volume only while effects are on and the
    // application is active.
    void playEffect(const std::string& path, bool loop = false);
    // With music on: starts the remembered track again when none is playing,
    // otherwise resumes the current one.
    void resumeMusic();
    // Forgets the track and stops every sound, effects included.
    void stopAll();

    bool effectsOn;
    bool musicOn;
    bool musicLoop;
    // The engine's id of the current track; INVALID_AUDIO_ID (-1) when none.
    int musicId;
    // The current track's path; empty when none.
    std::string musicPath;
    // False while the application is in the background.
    bool active;

private:
    AudioManager();
    ~AudioManager() = default;
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;
};
