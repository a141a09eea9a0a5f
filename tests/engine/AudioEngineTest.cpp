#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "audio/include/AudioEngine.h"
#include "support/DiskRecording.h"
#include "support/EngineTest.h"
#include "support/MixerSum.h"

USING_NS_CC;
using cocos2d::experimental::AudioEngine;
using cocos2d::experimental::AudioEvent;
using cocos2d::experimental::AudioState;

namespace {

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

void putLE16(std::vector<unsigned char>& b, unsigned v)
{
    b.push_back(static_cast<unsigned char>(v & 0xff));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}

void putLE32(std::vector<unsigned char>& b, unsigned v)
{
    putLE16(b, v & 0xffff);
    putLE16(b, v >> 16);
}

// 16-bit mono PCM of the samples.
std::vector<unsigned char> wavOf(const std::vector<int16_t>& samples, unsigned rate)
{
    const auto n = static_cast<unsigned>(samples.size());
    std::vector<unsigned char> b = {'R', 'I', 'F', 'F'};
    putLE32(b, 36 + n * 2);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLE32(b, 16);
    putLE16(b, 1);
    putLE16(b, 1);
    putLE32(b, rate);
    putLE32(b, rate * 2);
    putLE16(b, 2);
    putLE16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    putLE32(b, n * 2);
    for (int16_t v : samples) {
        putLE16(b, static_cast<uint16_t>(v));
    }
    return b;
}

// A quiet 440 Hz tone.
std::vector<unsigned char> makeWav(float seconds)
{
    const unsigned rate = 22050;
    std::vector<int16_t> tone(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < tone.size(); ++i) {
        tone[i] = static_cast<int16_t>(2000.0 * std::sin(2.0 * M_PI * 440.0 * i / rate));
    }
    return wavOf(tone, rate);
}

// MPEG-1 layer III frames (128 kbit/s, 44.1 kHz, mono) whose side information
// and main data are all zero: valid frames that decode to 1152 silent samples each.
std::vector<unsigned char> makeMp3(int frames)
{
    std::vector<unsigned char> frame(417, 0);
    frame[0] = 0xFF;
    frame[1] = 0xFB;
    frame[2] = 0x90;
    frame[3] = 0xC4;
    std::vector<unsigned char> b;
    for (int i = 0; i < frames; ++i) {
        b.insert(b.end(), frame.begin(), frame.end());
    }
    return b;
}

std::vector<std::string> describe(const std::vector<AudioEvent>& events)
{
    static const char* names[] = {"PLAY", "PAUSE", "RESUME", "STOP", "PAUSE_ALL", "RESUME_ALL", "STOP_ALL",
        "SET_VOLUME", "SET_LOOP", "FINISH", "PRELOAD", "UNCACHE", "UNCACHE_ALL"};
    std::vector<std::string> out;
    for (const auto& e : events) {
        std::string path = e.filePath;
        size_t slash = path.rfind('/');
        if (slash != std::string::npos) {
            path = path.substr(slash + 1);
        }
        out.push_back(std::string(names[static_cast<int>(e.type)]) + " " + path);
    }
    return out;
}

enum class Output { Mixer, NoMixer };

void PrintTo(Output output, std::ostream* os) { *os << (output == Output::Mixer ? "mixer" : "no mixer"); }

// Sound files in a temporary folder, and the engine opened with or without a mixer.
class AudioFixture : public qeltest::EngineTest {
protected:
    void open(bool withMixer)
    {
        EngineTest::SetUp();
        char tmpl[] = "/tmp/qel_audio_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        loopWav = dir + "/loop.wav";
        shortWav = dir + "/short.wav";
        shortMp3 = dir + "/short.mp3";
        writeFile(loopWav, makeWav(1.0f));
        writeFile(shortWav, makeWav(0.2f));
        writeFile(shortMp3, makeMp3(8)); // 8 * 1152 / 44100 = 0.209 s

        // A driver name SDL does not know leaves the engine without a mixer.
        AudioEngine::end();
        const char* driver = getenv("SDL_AUDIODRIVER");
        savedDriver = driver ? driver : "";
        hadDriver = driver != nullptr;
        if (!withMixer) {
            setenv("SDL_AUDIODRIVER", "qel-no-such-driver", 1);
        }
        AudioEngine::lazyInit();
        AudioEngine::clearRecordedEvents();
    }

    void TearDown() override
    {
        AudioEngine::end();
        AudioEngine::setMaxAudioInstance(AudioEngine::DEFAULT_MAX_INSTANCES);
        if (hadDriver) {
            setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
        for (const auto& f : {loopWav, shortWav, shortMp3}) {
            unlink(f.c_str());
        }
        rmdir(dir.c_str());
        EngineTest::TearDown();
    }

    std::string dir, loopWav, shortWav, shortMp3, savedDriver;
    bool hadDriver = false;
};

// The same bookkeeping with either output.
class AudioEngineTest : public AudioFixture, public ::testing::WithParamInterface<Output> {
protected:
    void SetUp() override { open(mixer()); }
    bool mixer() const { return GetParam() == Output::Mixer; }
};

TEST_P(AudioEngineTest, OutputMatchesTheDriverAvailable)
{
    if (mixer()) {
        // There is always the silent driver to fall back on.
        EXPECT_TRUE(AudioEngine::isMixerOpen());
        EXPECT_FALSE(AudioEngine::getAudioDriverName().empty());
    } else {
        EXPECT_FALSE(AudioEngine::isMixerOpen());
        EXPECT_EQ(AudioEngine::getAudioDriverName(), "");
    }
}

TEST_P(AudioEngineTest, StateTableAndRecordedCalls)
{
    int a = AudioEngine::play2d(loopWav, true, 0.4f);
    int b = AudioEngine::play2d(loopWav, true);
    ASSERT_NE(a, AudioEngine::INVALID_AUDIO_ID);
    ASSERT_NE(b, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_NE(a, b);
    EXPECT_EQ(AudioEngine::getState(a), AudioState::PLAYING);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(a), 0.4f);
    EXPECT_TRUE(AudioEngine::isLoop(a));

    AudioEngine::pause(a);
    EXPECT_EQ(AudioEngine::getState(a), AudioState::PAUSED);
    EXPECT_EQ(AudioEngine::getState(b), AudioState::PLAYING);
    AudioEngine::pause(a); // pausing twice changes nothing
    EXPECT_EQ(AudioEngine::getState(a), AudioState::PAUSED);
    AudioEngine::resume(a);
    EXPECT_EQ(AudioEngine::getState(a), AudioState::PLAYING);
    AudioEngine::resume(b); // resuming a playing sound changes nothing
    EXPECT_EQ(AudioEngine::getState(b), AudioState::PLAYING);

    AudioEngine::stop(a);
    EXPECT_EQ(AudioEngine::getState(a), AudioState::ERROR);
    AudioEngine::stop(a); // a stopped id is unknown: harmless

    // Unknown ids, the invalid one included, are harmless everywhere.
    for (int id : {AudioEngine::INVALID_AUDIO_ID, 987654}) {
        AudioEngine::resume(id);
        AudioEngine::pause(id);
        AudioEngine::setVolume(id, 0.5f);
        AudioEngine::setLoop(id, false);
        AudioEngine::setFinishCallback(id, [](int, const std::string&) { FAIL(); });
        EXPECT_EQ(AudioEngine::getState(id), AudioState::ERROR);
        AudioEngine::stop(id);
    }

    AudioEngine::pauseAll();
    EXPECT_EQ(AudioEngine::getState(b), AudioState::PAUSED);
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::getState(b), AudioState::PLAYING);
    int c = AudioEngine::play2d(loopWav, true);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 2);
    AudioEngine::stopAll();
    EXPECT_EQ(AudioEngine::getState(b), AudioState::ERROR);
    EXPECT_EQ(AudioEngine::getState(c), AudioState::ERROR);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);

    // Stopped sounds never report a finish.
    qeltest::runFrames(3);
    auto events = AudioEngine::getRecordedEvents();
    std::vector<std::string> expected
        = {"PLAY loop.wav", "PLAY loop.wav", "PAUSE loop.wav", "PAUSE loop.wav", "RESUME loop.wav", "RESUME loop.wav",
            "STOP loop.wav", "STOP ", "RESUME ", "PAUSE ", "SET_VOLUME ", "SET_LOOP ", "STOP ", "RESUME ", "PAUSE ",
            "SET_VOLUME ", "SET_LOOP ", "STOP ", "PAUSE_ALL ", "RESUME_ALL ", "PLAY loop.wav", "STOP_ALL "};
    EXPECT_EQ(describe(events), expected);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].audioID, a);
    EXPECT_TRUE(events[0].loop);
    EXPECT_FLOAT_EQ(events[0].volume, 0.4f);
    EXPECT_EQ(events[8].audioID, AudioEngine::INVALID_AUDIO_ID);
}

TEST_P(AudioEngineTest, MissingFileLogsOnceAndPlaysNothing)
{
    qeltest::LogCapture logs;
    std::string missing = dir + "/missing.mp3";
    EXPECT_EQ(AudioEngine::play2d(missing), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d(missing, true, 0.4f), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d(""), AudioEngine::INVALID_AUDIO_ID);
    int mentions = 0;
    for (const auto& line : logs.lines()) {
        mentions += line.find("missing.mp3") != std::string::npos;
    }
    EXPECT_EQ(mentions, 1);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);

    // The attempts are still recorded, with what the caller asked for.
    auto events = AudioEngine::getRecordedEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].type, AudioEvent::Type::PLAY);
    EXPECT_EQ(events[1].filePath, missing);
    EXPECT_EQ(events[1].audioID, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_TRUE(events[1].loop);

    int results = 0;
    bool loaded = true;
    AudioEngine::preload(missing, [&](bool ok) {
        ++results;
        loaded = ok;
    });
    EXPECT_EQ(results, 0);
    qeltest::runFrames(1);
    EXPECT_EQ(results, 1);
    EXPECT_FALSE(loaded);
}

TEST_P(AudioEngineTest, RelativeNamesAreFoundThroughTheSearchPaths)
{
    auto* files = FileUtils::getInstance();
    std::vector<std::string> saved = files->getSearchPaths();
    files->addSearchPath(dir);
    int id = AudioEngine::play2d("loop.wav", true);
    files->setSearchPaths(saved);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::PLAYING);
    auto events = AudioEngine::getRecordedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].filePath, "loop.wav"); // as the caller named it
}

TEST_P(AudioEngineTest, InstanceLimit)
{
    ASSERT_TRUE(AudioEngine::setMaxAudioInstance(2));
    int a = AudioEngine::play2d(loopWav, true);
    int b = AudioEngine::play2d(loopWav, true);
    EXPECT_EQ(AudioEngine::play2d(loopWav, true), AudioEngine::INVALID_AUDIO_ID);
    // Lowering the limit stops what no longer fits, and nothing else.
    ASSERT_TRUE(AudioEngine::setMaxAudioInstance(1));
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 1);
    EXPECT_EQ(AudioEngine::getState(a), AudioState::PLAYING);
    EXPECT_EQ(AudioEngine::getState(b), AudioState::ERROR);
    EXPECT_FALSE(AudioEngine::setMaxAudioInstance(0));
    EXPECT_FALSE(AudioEngine::setMaxAudioInstance(100000));
    EXPECT_EQ(AudioEngine::getMaxAudioInstance(), 1);
}

TEST_P(AudioEngineTest, UncacheStopsTheSoundsOfThatFile)
{
    int a = AudioEngine::play2d(loopWav, true);
    int b = AudioEngine::play2d(shortWav, true);
    AudioEngine::uncache(loopWav);
    EXPECT_EQ(AudioEngine::getState(a), AudioState::ERROR);
    EXPECT_EQ(AudioEngine::getState(b), AudioState::PLAYING);
    // A sound plays again after its data was dropped.
    int c = AudioEngine::play2d(loopWav, true);
    EXPECT_EQ(AudioEngine::getState(c), AudioState::PLAYING);
    AudioEngine::uncacheAll();
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
}

TEST_P(AudioEngineTest, AnEndedSoundIsForgottenWhenTheFrameQueueIsDropped)
{
    bool finished = false;
    int id = AudioEngine::play2d(shortWav);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    if (mixer()) {
        // It ends in real time; its notice then waits for a frame.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
    }
    auto* director = Director::getInstance();
    director->end();
    qeltest::runFrames(1); // purges the frame queue
    director->restart();
    if (mixer()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    qeltest::runFrames(2);
    // Otherwise the sound would hold its place among the instances for good.
    EXPECT_EQ(AudioEngine::getState(id), AudioState::ERROR);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
    qeltest::runFrames(1);
    EXPECT_TRUE(finished);
}

class AudioNoMixerTest : public AudioFixture {
protected:
    void SetUp() override { open(false); }
};

TEST_F(AudioNoMixerTest, ASingleSoundFinishesAtTheNextFrame)
{
    std::vector<std::pair<int, std::string>> finished;
    auto onFinish = [&](int id, const std::string& path) { finished.emplace_back(id, path); };
    int a = AudioEngine::play2d(shortMp3);
    int b = AudioEngine::play2d(shortMp3);
    AudioEngine::setFinishCallback(a, onFinish);
    AudioEngine::setFinishCallback(b, onFinish);
    AudioEngine::pause(b);
    EXPECT_TRUE(finished.empty());
    qeltest::runFrames(1);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].first, a);
    EXPECT_EQ(finished[0].second, shortMp3);
    EXPECT_EQ(AudioEngine::getState(a), AudioState::ERROR);
    // A paused sound waits for its resume.
    qeltest::runFrames(2);
    EXPECT_EQ(AudioEngine::getState(b), AudioState::PAUSED);
    AudioEngine::resume(b);
    qeltest::runFrames(1);
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[1].first, b);
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioEngineTest, ::testing::Values(Output::Mixer, Output::NoMixer),
    [](const ::testing::TestParamInfo<Output>& info) {
        return info.param == Output::Mixer ? std::string("Mixer") : std::string("NoMixer");
    });

// Real playback through SDL2_mixer, on the sound card or the silent driver.
class AudioPlaybackTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        char tmpl[] = "/tmp/qel_audio_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        AudioEngine::end();
        if (!AudioEngine::lazyInit() || !AudioEngine::isMixerOpen()) {
            GTEST_SKIP() << "no audio output can be opened here, not even SDL's silent driver";
        }
    }
    void TearDown() override
    {
        AudioEngine::end();
        for (const auto& f : files) {
            unlink(f.c_str());
        }
        rmdir(dir.c_str());
        EngineTest::TearDown();
    }

    std::string add(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        std::string path = dir + "/" + name;
        writeFile(path, bytes);
        files.push_back(path);
        return path;
    }

    // Runs frames in real time until done() or the time is up.
    static bool runUntil(const std::function<bool()>& done, double seconds)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            qeltest::runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    std::string dir;
    std::vector<std::string> files;
};

TEST_F(AudioPlaybackTest, Mp3AndWavPlayToTheEndAndFinishOnTheMainThread)
{
    struct Case {
        std::string name;
        std::vector<unsigned char> bytes;
        float seconds;
    };
    std::vector<Case> cases = {{"tone.mp3", makeMp3(8), 8 * 1152 / 44100.0f}, {"tone.wav", makeWav(0.2f), 0.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = add(c.name, c.bytes);
        int finishedId = AudioEngine::INVALID_AUDIO_ID;
        std::thread::id finishedOn;
        int id = AudioEngine::play2d(path, false, 0.5f);
        ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
        EXPECT_NEAR(AudioEngine::getDuration(id), c.seconds, 0.02f);
        EXPECT_EQ(AudioEngine::getState(id), AudioState::PLAYING);
        AudioEngine::setFinishCallback(id, [&](int which, const std::string&) {
            finishedId = which;
            finishedOn = std::this_thread::get_id();
        });
        ASSERT_TRUE(runUntil([&] { return finishedId != AudioEngine::INVALID_AUDIO_ID; }, 5.0));
        EXPECT_EQ(finishedId, id);
        EXPECT_EQ(finishedOn, std::this_thread::get_id());
        EXPECT_EQ(AudioEngine::getState(id), AudioState::ERROR);
    }
}

TEST_F(AudioPlaybackTest, LoopEndsAfterTheCurrentPassWhenSwitchedOff)
{
    std::string path = add("loop.wav", makeWav(0.15f));
    bool finished = false;
    int id = AudioEngine::play2d(path, true);
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    // Longer than one pass: a looping sound keeps playing.
    EXPECT_FALSE(runUntil([&] { return finished; }, 0.4));
    EXPECT_EQ(AudioEngine::getState(id), AudioState::PLAYING);
    AudioEngine::setLoop(id, false);
    EXPECT_TRUE(runUntil([&] { return finished; }, 5.0));
}

TEST_F(AudioPlaybackTest, PausedSoundDoesNotFinish)
{
    std::string path = add("short.wav", makeWav(0.1f));
    bool finished = false;
    int id = AudioEngine::play2d(path);
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    AudioEngine::pause(id);
    EXPECT_FALSE(runUntil([&] { return finished; }, 0.3));
    EXPECT_EQ(AudioEngine::getState(id), AudioState::PAUSED);
    AudioEngine::resume(id);
    EXPECT_TRUE(runUntil([&] { return finished; }, 5.0));
}

TEST_F(AudioPlaybackTest, UndecodableFileLogsOnceAndPlaysNothing)
{
    std::string junk = add("junk.mp3", std::vector<unsigned char>(100, 'x'));
    qeltest::LogCapture logs;
    EXPECT_EQ(AudioEngine::play2d(junk), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d(junk), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(logs.lines().size(), 1u);
}

// What the engine plays is what a player hears: recorded through SDL's disk
// driver, a sound comes out as its samples at its channel's volume, the sum
// the checks of the generated sounds (tests/tools/SoundMixTest.cpp) work out
// without playing.
class AudioRecordingTest : public AudioPlaybackTest {
protected:
    void SetUp() override
    {
        // The recording runs ahead of real time, and what it holds does not
        // depend on how fast.
        ASSERT_TRUE(disk.start(true));
        AudioPlaybackTest::SetUp();
        if (!IsSkipped() && AudioEngine::getAudioDriverName() != "disk") {
            GTEST_SKIP() << "SDL has no disk audio driver here";
        }
    }
    void TearDown() override
    {
        AudioPlaybackTest::TearDown();
        disk.stop();
    }

    // The recording's left and right samples in 16-bit units, once the
    // engine has closed it; format as the engine reported it while open.
    std::vector<double> recorded(unsigned short format) const { return qeltest::readRecording(disk.path(), format); }

    qeltest::DiskRecording disk;
};

TEST_F(AudioRecordingTest, ASoundComesOutAsItsSamplesAtItsVolume)
{
    // A ramp that never reaches zero, so that where it starts and ends in the
    // recording is plain; at the output's own rate, so nothing resamples it;
    // under the limiter's ceiling, so nothing turns it down.
    std::vector<int16_t> ramp(2205);
    for (size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = static_cast<int16_t>(1000 + 11 * i);
    }
    const std::string path = add("ramp.wav", wavOf(ramp, 44100));
    const float volumes[] = {1.0f, 0.4f};
    const unsigned short format = AudioEngine::getOutputFormat();
    for (float volume : volumes) {
        bool finished = false;
        const int id = AudioEngine::play2d(path, false, volume);
        ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
        AudioEngine::setFinishCallback(id, [&](int, const std::string&) { finished = true; });
        ASSERT_TRUE(runUntil([&] { return finished; }, 5.0));
    }
    AudioEngine::end();

    const std::vector<double> out = recorded(format);
    ASSERT_EQ(AudioEngine::getAudioDriverName(), "");
    size_t at = 0;
    for (float volume : volumes) {
        SCOPED_TRACE(volume);
        while (at + 1 < out.size() && out[at] == 0) {
            at += 2;
        }
        ASSERT_GE(out.size(), at + 2 * ramp.size()) << "the sound is missing from the recording";
        const int v = qeltest::mixerVolume(volume);
        double worst = 0;
        for (size_t i = 0; i < ramp.size(); ++i) {
            const int want = qeltest::atVolume(ramp[i], v);
            worst = std::max({worst, std::fabs(out[at + 2 * i] - want), std::fabs(out[at + 2 * i + 1] - want)});
        }
        // Within the rounding of the mixer's conversion from one side to two.
        EXPECT_LE(worst, 1.0);
        at += 2 * ramp.size();
        EXPECT_EQ(out[at], 0) << "the sound runs on past its end";
    }
}

// Sounds that start together add up past full scale; what comes out is
// turned down under it, and still loud.
TEST_F(AudioRecordingTest, SoundsThatStartTogetherStayUnderFullScale)
{
    // Each at half scale, the ceiling a sound is made to; a quarter of a
    // second of a 440 Hz tone at the output's own rate.
    std::vector<int16_t> tone(11025);
    for (size_t i = 0; i < tone.size(); ++i) {
        tone[i] = static_cast<int16_t>(16384.0 * std::sin(2.0 * M_PI * 440.0 * i / 44100.0));
    }
    const std::string path = add("tone.wav", wavOf(tone, 44100));
    AudioEngine::preload(path);
    const unsigned short format = AudioEngine::getOutputFormat();
    int finished = 0;
    for (int k = 0; k < 6; ++k) {
        const int id = AudioEngine::play2d(path);
        ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
        AudioEngine::setFinishCallback(id, [&](int, const std::string&) { ++finished; });
    }
    ASSERT_TRUE(runUntil([&] { return finished == 6; }, 5.0));
    AudioEngine::end();

    const std::vector<double> out = recorded(format);
    EXPECT_EQ(qeltest::fullScaleSamples(out), 0u) << "the loudest sample is " << qeltest::peakOf(out);
    EXPECT_GE(qeltest::peakOf(out), 0.8 * 32768.0);
}

} // namespace
