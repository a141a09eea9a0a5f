// What a player hears at a full showhand table when a hand starts, recorded
// through SDL's disk audio driver: the music, the start, a chip thrown for
// every seat at once and the cards dealt one after another. Nothing of it
// may reach full scale.
#include <gtest/gtest.h>

#include <vector>

#include "SHSceneFixture.h"
#include "audio/include/AudioEngine.h"
#include "common/AudioManager.h"
#include "support/DiskRecording.h"

namespace shtest {
namespace {

using cocos2d::experimental::AudioEngine;

class SHSoundTest : public SHSceneTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(recording.start());
        SHSceneTest::SetUp();
        AudioManager* audio = AudioManager::getInstance();
        audio->musicOn = true;
        audio->effectsOn = true;
        audio->active = true;
    }

    void TearDown() override
    {
        SHSceneTest::TearDown();
        recording.stop();
    }

    qeltest::DiskRecording recording;
};

TEST_F(SHSoundTest, AFullTableStartingAHandStaysUnderFullScale)
{
    enterTable();
    serve("1@x&u100&x&800&RoomA&0.05&10&1000");
    serve("10@x&y&1&500&0&11#ann#0#1#0#0#0#north;22#bob#0#1#0#0#0#south;33#cat#0#1#0#0#0#east;"
          "44#dan#0#1#0#0#0#west;55#eve#0#1#0#0#0#centre");
    ASSERT_TRUE(AudioEngine::isMixerOpen());
    ASSERT_EQ(AudioEngine::getAudioDriverName(), "disk");
    const unsigned short format = AudioEngine::getOutputFormat();
    const long perSecond = qeltest::recordingBytesPerSecond(format);
    // The music is under way when the hand starts.
    ASSERT_TRUE(recording.waitForOutput(0, perSecond / 2));
    const long mark = recording.written();

    serve("11@5&1,1,1,1,1");
    serve("12@1#0,5#0#10;1#0,0#0#10;1#0,20#0#10;1#0,33#0#10;1#0,46#0#10");
    qeltest::runSeconds(2.5f);
    ASSERT_TRUE(recording.waitForOutput(mark, 3 * perSecond));
    AudioEngine::end();

    const std::vector<double> heard = qeltest::readRecording(recording.path(), format, mark);
    EXPECT_EQ(qeltest::fullScaleSamples(heard), 0u) << "the loudest sample is " << qeltest::peakOf(heard);
    EXPECT_GT(qeltest::peakOf(heard), 0.25 * 32768.0) << "the hand start is not heard";
}

} // namespace
} // namespace shtest
