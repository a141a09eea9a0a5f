// The sound generator as the build runs it: names land where the client
// looks for them, every kind of description gives a real sound, a music
// loop decodes to exactly its bars (so it repeats without a gap), a sound
// may ask for its own level, and a bad description stops the build with a
// line naming the fault. (SoundMixTest checks the levels of the build's own
// sounds as a player hears them together.)
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kSoundGen = std::string(QEL_BUILD_DIR) + "/tools/qel_soundgen";

struct GeneratorRun {
    int status = -1;
    std::string out;
};

GeneratorRun runGenerator(const fs::path& out, const fs::path& description)
{
    GeneratorRun r;
    const std::string cmd = "'" + kSoundGen + "' --out '" + out.string() + "' '" + description.string() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
        return r;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), p)) > 0) {
        r.out.append(buf, n);
    }
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

class SoundGenTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qelsoundgen-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    void TearDown() override
    {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        fs::remove_all(root);
    }

    fs::path describe(const std::string& json)
    {
        const fs::path p = root / "d.json";
        std::ofstream(p) << json;
        return p;
    }

    // Samples of the decoded file (mono, 44.1 kHz) and its peak; -1 when it does not decode.
    long samples(const fs::path& file, int* peak = nullptr) const
    {
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) {
            return -1;
        }
        const Sint16* pcm = reinterpret_cast<const Sint16*>(chunk->abuf);
        const long n = static_cast<long>(chunk->alen / 2);
        int p = 0;
        for (long i = 0; i < n; ++i) {
            p = std::max(p, std::abs(static_cast<int>(pcm[i])));
        }
        Mix_FreeChunk(chunk);
        if (peak) {
            *peak = p;
        }
        return n;
    }

    fs::path root;
};

TEST_F(SoundGenTool, EveryKindOfSoundIsMadeUnderItsNameAndALoopKeepsItsLength)
{
    ASSERT_TRUE(fs::exists(kSoundGen)) << kSoundGen << " is not built";
    const fs::path desc = describe(R"({
        // speech, an effect, a family with a phrase each, layers and a loop
        "sounds": [
          {"name": "Sound/t/call.mp3", "say": "对三", "voice": "female"},
          {"name": "t/chip.mp3", "effect": "chip"},
          {"name": "t/Fish%02d.mp3", "from": 9, "to": 10, "effect": "bubbles", "pitchStep": 0.9},
          {"name": "t/num%d.mp3", "from": 2, "to": 3, "say": ["二点", "三点"]},
          {"name": "t/both.mp3", "layers": [{"effect": "thump"}, {"say": "炸弹", "at": 0.2, "gain": 0.8}]},
          {"name": "t/loop.mp3", "music": {"tempo": 120, "bars": 2, "seed": 3, "drums": "lively"}},
          {"name": "t/roll.mp3", "effect": "reel_loop", "loop": true}
        ]})");
    const fs::path out = root / "Sound";
    GeneratorRun r = runGenerator(out, desc);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("qel_soundgen: 9 sounds"), std::string::npos) << r.out;

    for (const char* name :
        {"t/call.mp3", "t/chip.mp3", "t/Fish09.mp3", "t/Fish10.mp3", "t/num2.mp3", "t/num3.mp3", "t/both.mp3"}) {
        int peak = 0;
        const long n = samples(out / name, &peak);
        EXPECT_GT(n, 44100 / 20) << name;
        EXPECT_LT(n, 44100 * 3) << name;
        // Levelled under the ceiling of half scale that leaves the mix its
        // headroom, and clearly there.
        EXPECT_GT(peak, 2000) << name;
        EXPECT_LT(peak, 17000) << name;
    }
    // Two bars at 120 beats a minute are four seconds to the sample; the
    // reel's loop one second.
    EXPECT_EQ(samples(out / "t/loop.mp3"), 4 * 44100);
    EXPECT_EQ(samples(out / "t/roll.mp3"), 44100);
}

TEST_F(SoundGenTool, ADescriptionMayAskForItsOwnLoudnessAndCeiling)
{
    ASSERT_TRUE(fs::exists(kSoundGen)) << kSoundGen << " is not built";
    const fs::path desc = describe(R"({"sounds": [
        {"name": "kind.mp3", "effect": "gong"},
        {"name": "softer.mp3", "effect": "gong", "loudness": -41},
        {"name": "capped.mp3", "effect": "gong", "loudness": -10, "peak": 0.1}]})");
    GeneratorRun r = runGenerator(root / "Sound", desc);
    ASSERT_EQ(r.status, 0) << r.out;
    int kind = 0;
    int softer = 0;
    int capped = 0;
    ASSERT_GT(samples(root / "Sound/kind.mp3", &kind), 0);
    ASSERT_GT(samples(root / "Sound/softer.mp3", &softer), 0);
    ASSERT_GT(samples(root / "Sound/capped.mp3", &capped), 0);
    // 12 dB under the effects' level is a quarter of the swing.
    EXPECT_NEAR(static_cast<double>(softer) / kind, 0.25, 0.02);
    // However loud it asks to be, a sound stays under its ceiling.
    EXPECT_NEAR(capped, 0.1 * 32768, 0.1 * 32768 * 0.05);
}

TEST_F(SoundGenTool, ABadDescriptionFailsWithOneLineNamingTheSound)
{
    ASSERT_TRUE(fs::exists(kSoundGen)) << kSoundGen << " is not built";
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"sounds": [ {"name": "a.mp3", "effect": "chip"} )", "JSON error"},
        {R"({"sounds": [{"name": "a.mp3", "effect": "kazoo"}]})", "a.mp3: unknown effect \"kazoo\""},
        {R"({"sounds": [{"name": "a%d.mp3", "effect": "chip"}]})", "a%d.mp3: a numbered family needs"},
        {R"({"sounds": [{"name": "a%d.mp3", "from": 1, "to": 3, "say": ["一", "二"]}]})",
            "a3.mp3: \"say\" has no phrase for index 3"},
        {R"({"sounds": [{"name": "a.mp3", "effect": "chip", "say": "一"}]})", "a.mp3: needs exactly one of"},
        {R"({"sounds": [{"name": "a.mp3", "music": {"bars": 500}}]})", "a.mp3: music: bars 1..32"},
        {R"({"sounds": [{"name": "a.mp3", "effect": "chip", "pitch": 1e9}]})", "a.mp3: effect pitch and length"},
        {R"({"sounds": [{"name": "a.mp3", "effect": "chip", "peak": 1.5}]})", "a.mp3: \"peak\" must lie in"},
        {R"({"sounds": [{"name": "a.mp3", "effect": "chip", "loudness": 3}]})", "a.mp3: \"loudness\" must lie in"},
        {R"({"sounds": [{"name": "a%s.mp3", "from": 1, "to": 1, "effect": "chip"}]})", "only one %d"},
        {R"({"noise": []})", "needs a \"sounds\" list"},
    };
    for (const Case& c : cases) {
        GeneratorRun r = runGenerator(root / "Sound", describe(c.json));
        EXPECT_EQ(r.status, 1) << c.json << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.json << "\n" << r.out;
    }
}

} // namespace
