/*
 * Plays sounds through AudioEngine around one remembered track, whose path, loop flag and id are
 * the state the methods share. playMusic() records the track even while music is off, and
 * resumeMusic() works from that record.
 */
#include "common/AudioManager.h"

#include "audio/include/AudioEngine.h"

using cocos2d::experimental::AudioEngine;

namespace {
AudioManager* s_audioManager = nullptr;
}

AudioManager* AudioManager::getInstance()
{
    if (!s_audioManager) {
        s_audioManager = new AudioManager();
    }
    return s_audioManager;
}

AudioManager* AudioManager::getExistingInstance() { return s_audioManager; }

void AudioManager::destroyInstance()
{
    delete s_audioManager;
    s_audioManager = nullptr;
}

AudioManager::AudioManager()
    : effectsOn(true)
    , musicOn(true)
    , musicLoop(true)
    , musicId(AudioEngine::INVALID_AUDIO_ID)
    , active(true)
{
}

void AudioManager::playMusic(const std::string& path, bool loop)
{
    musicPath = path;
    musicLoop = loop;
    if (musicOn) {
        musicId = AudioEngine::play2d(musicPath, musicLoop, kMusicVolume);
    } else {
        musicId = AudioEngine::INVALID_AUDIO_ID;
    }
}

void AudioManager::playEffect(const std::string& path, bool loop)
{
    // The id play2d returns is not kept, so this class can end a looping effect only through
    // stopAll().
    if (effectsOn && active) {
        AudioEngine::play2d(path, loop, kEffectVolume);
    }
}

void AudioManager::resumeMusic()
{
    if (!musicOn) {
        return;
    }
    // An invalid id beside a path means the track was requested while music was off, or the engine
    // could not start it.
    if (musicId == AudioEngine::INVALID_AUDIO_ID && !musicPath.empty()) {
        musicId = AudioEngine::play2d(musicPath, musicLoop, kMusicVolume);
    } else {
        AudioEngine::resume(musicId);
    }
}

void AudioManager::stopAll()
{
    musicId = AudioEngine::INVALID_AUDIO_ID;
    musicPath.clear();
    AudioEngine::stopAll();
}
