// The sound checker as CI runs it: clean over the sources and the built
// sounds, and loud (non-zero exit) over a tree where a played name has no
// sound, a described sound was not made, or a sound is silent or clips.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kSoundCheck = std::string(QEL_BUILD_DIR) + "/tools/qel_soundcheck";

struct SoundCheckRun {
    // Keeps -1 if the shell cannot be started or the run ends by a signal, which no expected
    // status equals.
    int status = -1;
    std::string out;
};

SoundCheckRun runSoundCheck(const std::string& args)
{
    SoundCheckRun r;
    const std::string cmd = "'" + kSoundCheck + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
        return r;
    }
    char buf[4096];
    size_t n;
    // Reads until the tool closes its output, so that pclose() does not wait on a tool blocked by
    // a full pipe.
    while ((n = fread(buf, 1, sizeof(buf), p)) > 0) {
        r.out.append(buf, n);
    }
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A mono 16-bit WAV of the samples.
std::string wav(const std::vector<int16_t>& samples)
{
    // WAV numbers are little-endian; writing them byte by byte gives the same file on every host.
    // 44100 is 0xAC44 and comes out as 44 AC 00 00.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    // The RIFF size counts everything after itself: 36 bytes of header plus the data. For 4410
    // samples that is 8820 bytes of data and a size of 8856. The 88200 is the byte rate, 44100
    // samples of two bytes.
    std::string out = "RIFF" + u32(36 + data) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(44100) + u32(88200)
        + u16(2) + u16(16) + "data" + u32(data);
    for (int16_t s : samples) {
        out += u16(static_cast<uint16_t>(s));
    }
    return out;
}

// Makes the path one shell argument even with spaces in it; a single quote inside the path would
// end it early.
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

TEST(SoundCheckTool, EverySoundTheCodePlaysIsMadeByTheBuild)
{
    ASSERT_TRUE(fs::exists(kSoundCheck)) << kSoundCheck << " is not built";
    const fs::path src = QEL_SOURCE_DIR;
    SoundCheckRun r
        = runSoundCheck(quoted(src) + " " + quoted(src / "res/sound") + " " + quoted(fs::path(QEL_BUILD_DIR) / "res"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(" 0 problems"), std::string::npos) << r.out;
}

TEST(SoundCheckTool, MissingUndescribedSilentAndClippingSoundsAreListed)
{
    ASSERT_TRUE(fs::exists(kSoundCheck)) << kSoundCheck << " is not built";
    char pattern[] = "/tmp/qelsoundcheck-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    const fs::path src = root / "src";
    const fs::path desc = root / "desc";
    const fs::path res = root / "res";

    writeFile(src / "games/x/XScene.cpp",
        "void play(const char*);\n"
        "void f(char c) {\n"
        "    play(\"Sound/x/ok.wav\"); if (c == '\"') play(\"x/num%d.wav\");\n"
        "    play(\"Bare%02d.wav\");\n"
        "    play(\"x/stray.wav\");\n"
        "    play(\"x/other%d.wav\");\n"
        "}\n");
    // Six entries describe seven files, since the num family covers 1 and 2. Names with and
    // without the leading "Sound/" both refer to files under res/Sound.
    writeFile(desc / "x.json", R"({"sounds": [
        {"name": "Sound/x/ok.wav", "effect": "click"},
        {"name": "Sound/x/gone.wav", "effect": "click"},
        {"name": "x/num%d.wav", "from": 1, "to": 2, "effect": "click"},
        {"name": "x/deep/Bare%02d.wav", "from": 1, "to": 1, "effect": "click"},
        {"name": "Sound/x/quiet.wav", "effect": "click"},
        {"name": "Sound/x/loud.wav", "effect": "click"}]})");
    std::vector<int16_t> tone(4410);
    for (size_t i = 0; i < tone.size(); ++i) {
        // A square wave of 100 samples a period, well above silence and well below full scale, so
        // the tone itself raises no problem.
        tone[i] = static_cast<int16_t>(i % 100 < 50 ? 12000 : -12000);
    }
    std::vector<int16_t> clipped(tone);
    // One sample at the 16-bit maximum is enough for the file to be listed as clipping.
    clipped[100] = 32767;
    writeFile(res / "Sound/x/ok.wav", wav(tone));
    // num2.wav is left out on purpose, so the family is only half made.
    writeFile(res / "Sound/x/num1.wav", wav(tone));
    writeFile(res / "Sound/x/deep/Bare01.wav", wav(tone));
    writeFile(res / "Sound/x/stray.wav", wav(tone)); // exists, but no description makes it
    // The samples are 3, not 0: a sound this faint has to count as silent too.
    writeFile(res / "Sound/x/quiet.wav", wav(std::vector<int16_t>(4410, 3)));
    writeFile(res / "Sound/x/loud.wav", wav(clipped));

    SoundCheckRun r = runSoundCheck(quoted(src) + " " + quoted(desc) + " " + quoted(res));
    EXPECT_EQ(r.status, 1) << r.out;
    // The last entry is the summary, whose total of 6 equals the problem lines above it, so an
    // extra, unexpected problem would fail the test as well.
    for (const char* line : {
             "x.json: \"Sound/x/gone.wav\" was not generated",
             "x.json: \"x/num2.wav\" was not generated",
             "x.json: \"Sound/x/quiet.wav\" is silent",
             "x.json: \"Sound/x/loud.wav\" clips",
             "games/x/XScene.cpp:5: \"x/stray.wav\" is played but no description makes it",
             "games/x/XScene.cpp:6: \"x/other%d.wav\" is played but no description makes it",
             "5 names in the code, 7 files described, 6 problems",
         }) {
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    }

    // Usage errors.
    EXPECT_EQ(runSoundCheck("").status, 2);
    // A description directory that does not exist is a usage error with status 2, not a list of
    // missing sounds.
    EXPECT_EQ(runSoundCheck(quoted(src) + " " + quoted(root / "none") + " " + quoted(res)).status, 2);
    fs::remove_all(root);
}

} // namespace
