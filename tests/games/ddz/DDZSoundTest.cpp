// The landlord table heard through SDL's disk audio driver: the mixer's real
// output goes to a file, so a played card must leave sound in it, and with
// the effects switch off the same kind of play must leave silence.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "DDZSceneFixture.h"
#include "audio/include/AudioEngine.h"
#include "common/AudioManager.h"
#include "support/DiskRecording.h"

namespace {

using cocos2d::experimental::AudioEngine;

class DDZSoundTest : public ddztest::SceneTest {
protected:
    void SetUp() override
    {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        savedDriver = driver ? driver : "";
        hadDriver = driver != nullptr;
        char pattern[] = "/tmp/qelddzsound-XXXXXX";
        const int fd = mkstemp(pattern);
        ASSERT_GE(fd, 0);
        close(fd);
        outputFile = pattern;
        // The next sound opens the output again, on the disk driver.
        AudioEngine::end();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", outputFile.c_str(), 1);
        SceneTest::SetUp();
        AudioManager* audio = AudioManager::getInstance();
        audio->musicOn = false; // only the effects are listened to
        audio->effectsOn = true;
        audio->active = true;
    }

    void TearDown() override
    {
        SceneTest::TearDown();
        AudioEngine::end();
        AudioManager* audio = AudioManager::getInstance();
        audio->musicOn = true;
        audio->effectsOn = true;
        unsetenv("SDL_DISKAUDIOFILE");
        if (hadDriver) {
            setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
        std::remove(outputFile.c_str());
    }

    long written() const
    {
        std::ifstream f(outputFile, std::ios::binary | std::ios::ate);
        return f ? static_cast<long>(f.tellg()) : 0;
    }

    // Waits (in real time: the driver writes at the output's pace) until at
    // least `bytes` more than `from` are in the file; false after 10 s.
    bool waitForOutput(long from, long bytes) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (written() < from + bytes) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // The loudest sample written from `from` on, in 16-bit units.
    double peakFrom(long from) const
    {
        return qeltest::peakOf(qeltest::readRecording(outputFile, AudioEngine::getOutputFormat(), from));
    }

    // Stops what plays and returns a position in the file past every byte
    // mixed before.
    long quietMark() const
    {
        AudioEngine::stopAll();
        const long now = written();
        // The buffer in flight when the sounds stopped may still hold them.
        EXPECT_TRUE(waitForOutput(now, bytesPerSecond() / 5));
        return written();
    }

    static long bytesPerSecond() { return qeltest::recordingBytesPerSecond(AudioEngine::getOutputFormat()); }
    std::string outputFile;
    std::string savedDriver;
    bool hadDriver = false;
};

TEST_F(DDZSoundTest, APlayedCardIsHeardAndNothingIsWithTheEffectsSwitchOff)
{
    enterTable();
    seatAtFreshTable();
    startGame();
    qeltest::runSeconds(4.0f);
    serve("15@15&0&0&0");
    serve("16@0&6");
    serve("19@0#26,53,54");
    sent();
    ASSERT_TRUE(AudioEngine::isMixerOpen());
    ASSERT_EQ(AudioEngine::getAudioDriverName(), "disk");

    // Seat 1 plays a straight: the card thrown and the pattern called.
    long mark = quietMark();
    serve("24@20&1&0");
    serve("25@1&1&3,4,5,6,7&4&5&7&0&12&0&2");
    ASSERT_TRUE(waitForOutput(mark, bytesPerSecond() / 2));
    EXPECT_GT(peakFrom(mark), 3000) << "the play is not heard";

    // Effects off: seat 2's rocket, and the warning voice a second later, are silent.
    mark = quietMark();
    AudioManager::getInstance()->effectsOn = false;
    serve("24@20&2&1&3,4,5,6,7&4&5&7&0");
    serve("25@1&2&53,54&41&2&17&0&2&0&4");
    qeltest::runSeconds(1.2f);
    ASSERT_TRUE(waitForOutput(mark, bytesPerSecond() / 2));
    EXPECT_EQ(peakFrom(mark), 0) << "an effect played with the effects switch off";
}

} // namespace
