// The landlord table heard through SDL's disk audio driver: the mixer's real
// output goes to a file, so a played card must leave sound in it, and with
// the effects switch off the same kind of play must leave silence.
#include <gtest/gtest.h>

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
        ASSERT_TRUE(recording.start());
        SceneTest::SetUp();
        AudioManager* audio = AudioManager::getInstance();
        audio->musicOn = false; // only the effects are listened to
        audio->effectsOn = true;
        audio->active = true;
    }

    void TearDown() override
    {
        SceneTest::TearDown();
        recording.stop();
        AudioManager* audio = AudioManager::getInstance();
        audio->musicOn = true;
        audio->effectsOn = true;
    }

    // The loudest sample written from `from` on, in 16-bit units.
    double peakFrom(long from) const
    {
        return qeltest::peakOf(qeltest::readRecording(recording.path(), AudioEngine::getOutputFormat(), from));
    }

    // Stops what plays and returns a position in the file past every byte
    // mixed before.
    long quietMark() const
    {
        AudioEngine::stopAll();
        const long now = recording.written();
        // The buffer in flight when the sounds stopped may still hold them.
        EXPECT_TRUE(recording.waitForOutput(now, bytesPerSecond() / 5));
        return recording.written();
    }

    static long bytesPerSecond() { return qeltest::recordingBytesPerSecond(AudioEngine::getOutputFormat()); }
    qeltest::DiskRecording recording;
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
    ASSERT_TRUE(recording.waitForOutput(mark, bytesPerSecond() / 2));
    EXPECT_GT(peakFrom(mark), 3000) << "the play is not heard";

    // Effects off: seat 2's rocket, and the warning voice a second later, are silent.
    mark = quietMark();
    AudioManager::getInstance()->effectsOn = false;
    serve("24@20&2&1&3,4,5,6,7&4&5&7&0");
    serve("25@1&2&53,54&41&2&17&0&2&0&4");
    qeltest::runSeconds(1.2f);
    ASSERT_TRUE(recording.waitForOutput(mark, bytesPerSecond() / 2));
    EXPECT_EQ(peakFrom(mark), 0) << "an effect played with the effects switch off";
}

} // namespace
