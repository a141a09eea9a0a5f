// What a player hears where a table starts several sounds together, worked
// out from the files the build made and the volumes the tables play them at,
// added the way the mixer adds its channels (support/MixerSum.h; tests/engine
// records the engine's output and checks it against the same sum).
//
// No sample may reach full scale, however the sounds that keep their own
// time (the crowd's cheer every four seconds, the music loop) fall against
// the ones the table starts together; a call must stand above what plays
// under it; and the sounds of one kind are equally loud.
#include <SDL.h>
#include <SDL_mixer.h>
#include <ebur128.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/AudioManager.h"
#include "games/bjl/BJLGameScene.h"
#include "games/ddz/DDZGameScene.h"
#include "rules/DDZCardDefs.h"
#include "support/MixerSum.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;

// A sound as it reaches the output: its samples at its channel's volume.
using Samples = std::vector<int>;

// The landlord table picks one of these at random when it opens.
const char* const kLandlordMusic[] = {
    "dizhu/dizhubgm.mp3",
    "dizhu/MusicEx_Exciting.mp3",
    "dizhu/MusicEx_Normal.mp3",
    "dizhu/MusicEx_Normal2.mp3",
    "dizhu/MusicEx_Welcome.mp3",
};
// The landlord table says "one card left" or "two cards left" a second after
// the play, give or take a frame and a mixer buffer.
const double kWarningDelays[] = {0.9, 0.95, 1.0, 1.05, 1.1};

size_t at(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

int peakOf(const Samples& s)
{
    int p = 0;
    for (int v : s) {
        p = std::max(p, std::abs(v));
    }
    return p;
}

// K-weighted loudness (LUFS) of the samples in [from, to), gated in blocks of
// 400 ms as libebur128 measures a programme: how loud a span of at least
// 400 ms sounds, or a music loop sits. -inf for silence.
double loudness(const Samples& s, size_t from, size_t to)
{
    std::vector<float> pcm;
    for (size_t i = from; i < std::min(to, s.size()); ++i) {
        pcm.push_back(static_cast<float>(s[i]) / 32768.0f);
    }
    ebur128_state* st = ebur128_init(1, kRate, EBUR128_MODE_I);
    double out = -HUGE_VAL;
    if (st && ebur128_add_frames_float(st, pcm.data(), pcm.size()) == EBUR128_SUCCESS) {
        ebur128_loudness_global(st, &out);
    }
    ebur128_destroy(&st);
    return out;
}

double loudness(const Samples& s) { return loudness(s, 0, s.size()); }

// The loudness of the sound's loudest 400 ms, in steps of 10 ms (a shorter
// sound counts the silence after it): how loud a call or an effect comes
// across.
double loudestMoment(const Samples& s)
{
    ebur128_state* st = ebur128_init(1, kRate, EBUR128_MODE_M);
    double loudest = -HUGE_VAL;
    std::vector<float> step;
    for (size_t from = 0; st && from < s.size(); from += at(0.01)) {
        step.clear();
        for (size_t i = from; i < std::min(s.size(), from + at(0.01)); ++i) {
            step.push_back(static_cast<float>(s[i]) / 32768.0f);
        }
        double now = -HUGE_VAL;
        if (ebur128_add_frames_float(st, step.data(), step.size()) == EBUR128_SUCCESS
            && ebur128_loudness_momentary(st, &now) == EBUR128_SUCCESS) {
            loudest = std::max(loudest, now);
        }
    }
    ebur128_destroy(&st);
    return loudest;
}

// The largest output the sounds can reach: the sounds the table starts at
// moments it fixes, every sample's swing counted in one direction (so the
// order the mixer adds them in cannot matter), plus the peaks of the sounds
// that keep their own time, wherever they fall.
class Swing {
public:
    void start(const Samples& sound, double seconds)
    {
        const size_t first = at(seconds);
        _swing.resize(std::max(_swing.size(), first + sound.size()), 0);
        for (size_t i = 0; i < sound.size(); ++i) {
            _swing[first + i] += std::abs(sound[i]);
        }
    }
    void anytime(const Samples& sound) { _anytime += peakOf(sound); }
    int worst() const { return (_swing.empty() ? 0 : *std::max_element(_swing.begin(), _swing.end())) + _anytime; }

private:
    std::vector<int> _swing;
    int _anytime = 0;
};

// The samples of a with those of b added, b from its sample `offset` on and
// wrapping round when `loop`; the sum is as long as a.
Samples plus(const Samples& a, const Samples& b, size_t offset, bool loop)
{
    Samples sum(a);
    for (size_t i = 0; i < sum.size() && !b.empty(); ++i) {
        const size_t j = offset + i;
        if (loop) {
            sum[i] += b[j % b.size()];
        } else if (j < b.size()) {
            sum[i] += b[j];
        }
    }
    return sum;
}

double dbfs(int sample) { return 20.0 * std::log10(std::max(sample, 1) / 32768.0); }

class SoundMix : public ::testing::Test {
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        // Opened as the engine opens it, so that the files decode to what it plays.
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048), 0) << Mix_GetError();
    }
    void TearDown() override
    {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // The sound the client plays under that name, at the volume it plays it.
    static Samples load(const std::string& name, float volume)
    {
        const fs::path file
            = fs::path(QEL_BUILD_DIR) / "res/Sound" / (name.rfind("Sound/", 0) == 0 ? name.substr(6) : name);
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        EXPECT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
        Samples out;
        if (!chunk) {
            return out;
        }
        const int v = qeltest::mixerVolume(volume);
        const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
        // Stereo with both sides the same: the left one is the sound.
        for (size_t i = 0; i + 1 < chunk->alen / 2; i += 2) {
            out.push_back(qeltest::atVolume(pcm[i], v));
        }
        Mix_FreeChunk(chunk);
        return out;
    }
    static Samples effect(const std::string& name) { return load(name, AudioManager::kEffectVolume); }
    static Samples music(const std::string& name) { return load(name, AudioManager::kMusicVolume); }
};

TEST_F(SoundMix, BaccaratSettlementStaysUnderFullScaleAndTheWinnerCallStandsAboveTheGong)
{
    const Samples gong = effect(BJLGameScene::kGameOverSound);
    const Samples cheer = effect(BJLGameScene::kCheerSound);
    const Samples loop = music(BJLGameScene::kMusic);
    ASSERT_FALSE(gong.empty() || cheer.empty() || loop.empty());
    for (const char* name : BJLWinnerSounds) {
        SCOPED_TRACE(name);
        const Samples call = effect(name);
        ASSERT_FALSE(call.empty());
        // The result calls the winner and strikes the gong in one frame; the
        // crowd cheers every four seconds and the music loops, at any moment.
        Swing settlement;
        settlement.start(call, 0.0);
        settlement.start(gong, 0.0);
        settlement.anytime(cheer);
        settlement.anytime(loop);
        const int worst = settlement.worst();
        EXPECT_LT(worst, qeltest::kFullScale) << "the settlement can reach " << dbfs(worst) << " dBFS";

        const double said = loudness(call);
        const double struck = loudness(gong, 0, call.size());
        EXPECT_GE(said - struck, 4.0) << "the call " << said << " LUFS, the gong under it " << struck;
        // And above the gong, the crowd and the music together, the crowd at
        // any point of its cheer and the music at any point of its loop.
        const Samples struckAlone = plus(Samples(call.size(), 0), gong, 0, false);
        double loudestUnder = -HUGE_VAL;
        for (size_t c = 0; c < cheer.size(); c += at(0.25)) {
            const Samples withCheer = plus(struckAlone, cheer, c, false);
            for (size_t m = 0; m < loop.size(); m += at(2.0)) {
                loudestUnder = std::max(loudestUnder, loudness(plus(withCheer, loop, m, true)));
            }
        }
        EXPECT_GE(said - loudestUnder, 3.0) << "the call " << said << " LUFS, under it up to " << loudestUnder;
    }
}

TEST_F(SoundMix, LandlordPlayWithMusicStaysUnderFullScaleAndTheCallStandsAboveTheMusic)
{
    std::vector<Samples> tracks;
    const Samples* loudestPeak = nullptr;
    for (const char* name : kLandlordMusic) {
        tracks.push_back(music(name));
        ASSERT_FALSE(tracks.back().empty()) << name;
    }
    for (const Samples& t : tracks) {
        if (!loudestPeak || peakOf(t) > peakOf(*loudestPeak)) {
            loudestPeak = &t;
        }
    }
    std::vector<double> trackLoudness;
    for (const Samples& t : tracks) {
        trackLoudness.push_back(loudness(t));
    }
    const Samples card = effect("dizhu/outcard.mp3");
    const Samples alert = effect("dizhu/Special_alert.mp3");
    const Samples lastCards[] = {effect("dizhu/jiu1pai.mp3"), effect("dizhu/jiu2pai.mp3")};
    std::set<std::string> calls;
    for (int type = DDZ_TYPE_INVALID; type <= DDZ_TYPE_ROCKET; ++type) {
        for (int value = 0; value <= 17; ++value) {
            const std::string name = DDZ::DDZGameScene::cardTypeSoundName(type, value);
            if (!name.empty()) {
                calls.insert(name);
            }
        }
    }
    ASSERT_GE(calls.size(), 45u);
    for (const std::string& name : calls) {
        SCOPED_TRACE(name);
        const Samples call = effect(name);
        ASSERT_FALSE(call.empty());
        // The cards land with their call; when the player is down to one or
        // two cards, the warning and its voice follow; the music plays on.
        Swing play;
        play.start(card, 0.0);
        play.start(call, 0.0);
        play.anytime(*loudestPeak);
        int worst = play.worst();
        for (const Samples& voice : lastCards) {
            for (double delay : kWarningDelays) {
                Swing warned(play);
                warned.start(alert, delay);
                warned.start(voice, delay);
                worst = std::max(worst, warned.worst());
            }
        }
        EXPECT_LT(worst, qeltest::kFullScale) << "the play can reach " << dbfs(worst) << " dBFS";
        const double said = loudestMoment(call);
        for (double sits : trackLoudness) {
            EXPECT_GE(said - sits, 8.0) << "the call " << said << " LUFS, the music " << sits;
        }
    }
}

// Balanced by loudness, not by peak: a sustained engine and a struck bell of
// one peak differ by many dB, and so did the table's tracks.
TEST_F(SoundMix, SoundsOfOneKindAreEquallyLoud)
{
    struct Group {
        const char* what;
        std::vector<std::string> names;
        bool loops;
    };
    const Group groups[] = {
        {"the car wheel's effects",
            {"Sound/benz/Benz_run.mp3", "Sound/benz/Benz_stop.mp3", "Sound/benz/Benz_Win.mp3",
                "Sound/benz/Benz_Lose.mp3"},
            false},
        {"the baccarat calls",
            {"Sound/baccarat/BJL_Banker_Win.mp3", "Sound/baccarat/BJL_Xian_Win.mp3", "Sound/baccarat/BJL_HeJu.mp3"},
            false},
        {"the landlord's music", {std::begin(kLandlordMusic), std::end(kLandlordMusic)}, true},
    };
    for (const Group& g : groups) {
        std::map<std::string, double> levels;
        for (const std::string& name : g.names) {
            const Samples s = g.loops ? music(name) : effect(name);
            ASSERT_FALSE(s.empty()) << name;
            levels[name] = g.loops ? loudness(s) : loudestMoment(s);
        }
        const auto range = std::minmax_element(
            levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        EXPECT_LE(range.second->second - range.first->second, 2.0)
            << g.what << ": " << range.first->first << " at " << range.first->second << " LUFS, " << range.second->first
            << " at " << range.second->second << " LUFS";
    }
}

} // namespace
