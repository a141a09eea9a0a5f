/*
 * Checks AudioManager through the calls it makes on AudioEngine, which keeps a record of them.
 * Each test sets the manager's public switches, calls it, and compares engineCalls() with a list
 * of expected texts. Reading the record also empties it, so a comparison covers just the calls
 * since the previous one, and an extra or missing read shifts what the next one sees. The fixture
 * supplies short silent sounds and starts with an empty record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommonTest.h"
#include "audio/include/AudioEngine.h"
#include "common/AudioManager.h"

namespace {

using cocos2d::experimental::AudioEngine;
using cocos2d::experimental::AudioEvent;

// The engine's record of calls, compact: "PLAY path loop volume", "RESUME id", ...
std::vector<std::string> engineCalls()
{
    std::vector<std::string> calls;
    for (const AudioEvent& e : AudioEngine::getRecordedEvents()) {
        // snprintf cuts a longer line to fit, so a very long path would show up shortened in the
        // comparison.
        char line[256];
        switch (e.type) {
        case AudioEvent::Type::PLAY:
            // One decimal is enough to tell the volumes apart and hides float rounding: 0.4f
            // prints as 0.4.
            snprintf(line, sizeof(line), "PLAY %s %d %.1f", e.filePath.c_str(), e.loop ? 1 : 0, e.volume);
            break;
        case AudioEvent::Type::PAUSE: snprintf(line, sizeof(line), "PAUSE %d", e.audioID); break;
        case AudioEvent::Type::RESUME: snprintf(line, sizeof(line), "RESUME %d", e.audioID); break;
        case AudioEvent::Type::STOP_ALL: snprintf(line, sizeof(line), "STOP_ALL"); break;
        // Other event types are left out, so a test does not notice them.
        default: continue;
        }
        calls.push_back(line);
    }
    // Emptying the record here makes the next call report only what happens after this one.
    AudioEngine::clearRecordedEvents();
    return calls;
}

// Silent sounds under the scratch resource root.
class AudioManagerTest : public commontest::ServiceTest {
protected:
    void SetUp() override
    {
        // The base class sets the resource root that writeResource() writes under, so it has to
        // run first.
        commontest::ServiceTest::SetUp();
        writeResource("Sound/bg.wav", wav());
        writeResource("Sound/other.wav", wav());
        writeResource("Sound/hit.wav", wav());
        // stopAll() can itself leave a STOP_ALL event, so the record is cleared after it and not
        // before.
        AudioEngine::stopAll();
        AudioEngine::clearRecordedEvents();
    }
    void TearDown() override
    {
        // The engine ends while the services and FileUtils still exist; the base class destroys
        // them next.
        AudioEngine::end();
        commontest::ServiceTest::TearDown();
    }

    // One second of 8-bit mono silence.
    static std::string wav()
    {
        // With one byte per sample and one channel, this number is also the byte rate and the size
        // of the data.
        const unsigned rate = 8000;
        std::string b = "RIFF";
        // WAV numbers are little-endian: 8000 is 0x1F40 and goes out as 40 1F 00 00.
        auto put32 = [&b](unsigned v) {
            for (int i = 0; i < 4; ++i) {
                b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
            }
        };
        auto put16 = [&b](unsigned v) {
            b.push_back(static_cast<char>(v & 0xff));
            b.push_back(static_cast<char>((v >> 8) & 0xff));
        };
        // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk, 8 of
        // the data header, then the samples, 8036 in all.
        put32(36 + rate);
        b += "WAVEfmt ";
        // The format chunk has 16 bytes: PCM, one channel, sample rate, byte rate, one byte per
        // frame, 8 bits per sample.
        put32(16);
        put16(1);
        put16(1);
        put32(rate);
        put32(rate);
        put16(1);
        put16(8);
        b += "data";
        put32(rate);
        // 8-bit WAV samples are unsigned, so silence is the midpoint 0x80 and not 0.
        b += std::string(rate, static_cast<char>(0x80));
        return b;
    }
};

TEST_F(AudioManagerTest, StartsWithBothSwitchesOnAndNoTrack)
{
    AudioManager* audio = AudioManager::getInstance();
    EXPECT_TRUE(audio->musicOn);
    EXPECT_TRUE(audio->effectsOn);
    EXPECT_TRUE(audio->active);
    EXPECT_TRUE(audio->musicLoop);
    EXPECT_EQ(audio->musicId, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(audio->musicPath, "");
}

TEST_F(AudioManagerTest, MusicFollowsTheMusicSwitch)
{
    AudioManager* audio = AudioManager::getInstance();
    audio->playMusic("Sound/bg.wav", true);
    EXPECT_NE(audio->musicId, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(engineCalls(), std::vector<std::string>{"PLAY Sound/bg.wav 1 0.4"});

    // Music off: the track is remembered but not started.
    audio->stopAll();
    // stopAll() has just emptied the path, so the path checked below can only come from the next
    // playMusic().
    audio->musicOn = false;
    audio->playMusic("Sound/other.wav", false);
    EXPECT_EQ(audio->musicId, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(audio->musicPath, "Sound/other.wav");
    // The lone STOP_ALL shows that playMusic() with the switch off made no PLAY call.
    EXPECT_EQ(engineCalls(), std::vector<std::string>{"STOP_ALL"});
    audio->resumeMusic();
    EXPECT_TRUE(engineCalls().empty());

    // Music on again: the remembered track starts from the top with its loop flag.
    audio->musicOn = true;
    audio->resumeMusic();
    EXPECT_NE(audio->musicId, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(engineCalls(), std::vector<std::string>{"PLAY Sound/other.wav 0 0.4"});

    // A playing track is resumed, not started again.
    const int id = audio->musicId;
    AudioEngine::pause(id);
    audio->resumeMusic();
    EXPECT_EQ(audio->musicId, id);
    EXPECT_EQ(engineCalls(), (std::vector<std::string>{"PAUSE " + std::to_string(id), "RESUME " + std::to_string(id)}));
}

TEST_F(AudioManagerTest, StopAllForgetsTheTrack)
{
    AudioManager* audio = AudioManager::getInstance();
    audio->playMusic("Sound/bg.wav", true);
    audio->stopAll();
    EXPECT_EQ(audio->musicId, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(audio->musicPath, "");
    // Drops the PLAY and STOP_ALL events so that the next check sees resumeMusic() alone.
    engineCalls();
    audio->resumeMusic();
    // With the music on and no path left, the call goes to the engine with the invalid id, -1, and
    // starts nothing.
    EXPECT_EQ(engineCalls(), std::vector<std::string>{"RESUME -1"});
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
}

TEST_F(AudioManagerTest, KeepsItsOwnCopyOfTheMusicPath)
{
    AudioManager* audio = AudioManager::getInstance();
    // With the music off the path is only stored, which puts time between handing it over and
    // using it.
    audio->musicOn = false;
    {
        std::string path = "Sound/bg.wav";
        audio->playMusic(path, true);
        // Overwrites the caller's string, whose life then ends with the block. A manager that kept
        // a reference or pointer to it could not play bg.wav below.
        path.assign("Sound/zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz.wav");
    }
    audio->musicOn = true;
    audio->resumeMusic();
    EXPECT_EQ(engineCalls(), std::vector<std::string>{"PLAY Sound/bg.wav 1 0.4"});
}

TEST_F(AudioManagerTest, EffectsPlayOnlyWhileOnAndActive)
{
    struct Case {
        bool effectsOn;
        bool active;
        bool plays;
    };
    // All four combinations of the two flags; an effect needs both.
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    AudioManager* audio = AudioManager::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "effects " << c.effectsOn << " active " << c.active);
        audio->effectsOn = c.effectsOn;
        audio->active = c.active;
        audio->playEffect("Sound/hit.wav");
        const std::vector<std::string> expected
            = c.plays ? std::vector<std::string>{"PLAY Sound/hit.wav 0 1.0"} : std::vector<std::string>{};
        EXPECT_EQ(engineCalls(), expected);
    }
    // The effect switch and the active flag leave the music alone.
    audio->effectsOn = false;
    audio->active = false;
    audio->playMusic("Sound/bg.wav", true);
    EXPECT_EQ(engineCalls(), std::vector<std::string>{"PLAY Sound/bg.wav 1 0.4"});
}

// Background and foreground as the application drives them.
TEST_F(AudioManagerTest, BackgroundPausesAndForegroundResumes)
{
    AudioManager* audio = AudioManager::getInstance();
    audio->playMusic("Sound/bg.wav", true);
    const int id = audio->musicId;
    engineCalls();

    // The pause goes straight to the engine, so its event comes first in the record.
    AudioEngine::pause(audio->musicId);
    audio->active = false;
    audio->playEffect("Sound/hit.wav");
    // Called while active is still false: the RESUME below shows that resuming music does not wait
    // for the flag, while the effect before it left no event.
    audio->resumeMusic();
    audio->active = true;
    EXPECT_EQ(engineCalls(), (std::vector<std::string>{"PAUSE " + std::to_string(id), "RESUME " + std::to_string(id)}));
}

} // namespace
