// The layout checker as the build runs it: clean over the built resource
// tree, and loud (non-zero exit) over a tree with broken layouts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kLayoutCheck = std::string(QEL_BUILD_DIR) + "/tools/qel_layoutcheck";

struct CheckerRun {
    // Stays -1 when the checker cannot be started or is ended by a signal, so it never passes for
    // one of the exit codes expected below.
    int status = -1;
    std::string out;
};

CheckerRun runChecker(const std::string& args)
{
    CheckerRun r;
    // The dummy drivers let the tool run without a display or sound device. popen() reads only
    // standard output, so errors are merged into it. The shell parses args, which is why callers
    // quote their paths.
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + kLayoutCheck + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
        return r;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), p)) > 0) {
        r.out.append(buf, n);
    }
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

void write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // checker reads it.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(LayoutCheckTool, EveryLayoutOfTheBuiltResourcesPasses)
{
    ASSERT_TRUE(fs::exists(kLayoutCheck)) << kLayoutCheck << " is not built";
    CheckerRun r = runChecker("'" + std::string(QEL_BUILD_DIR) + "/res'");
    EXPECT_EQ(r.status, 0) << r.out;
    // The leading space keeps a count such as "10 problems" from matching.
    EXPECT_NE(r.out.find(" 0 problems"), std::string::npos) << r.out;
}

TEST(LayoutCheckTool, ProblemsAreListedAndFailTheRun)
{
    ASSERT_TRUE(fs::exists(kLayoutCheck)) << kLayoutCheck << " is not built";
    // mkdtemp() writes the final name into this array, so it cannot be a string literal.
    char pattern[] = "/tmp/qellayoutcheck-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    fs::path res = pattern;
    write(res / "Csb/UIGood.csb", R"({"root": {"name": "Root", "children": [{"name": "A"}]}})");
    // Three problems in one layout: a missing image, an unknown key and two children with one
    // name.
    write(res / "Csb/UIBad.csb", R"({"root": {"name": "Root", "size": [10, 10], "children": [
        {"type": "Sprite", "name": "Sprite_x", "image": "Public/none.png", "colour": "#ffffff"},
        {"name": "Twin"}, {"name": "Twin"}]}})");
    // Valid in itself, but its file name repeats that of Csb/UIGood.csb, which is the fourth
    // problem.
    write(res / "Other/UIGood.csb", R"({"root": {}})");

    CheckerRun r = runChecker("'" + res.string() + "'");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("Csb/UIBad.csb: Root/Sprite_x: \"image\": image file \"Public/none.png\" not found"),
        std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Csb/UIBad.csb: Root/Sprite_x: unknown key \"colour\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Csb/UIBad.csb: Root: two children are named \"Twin\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Other/UIGood.csb: another layout has the same file name: Csb/UIGood.csb"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("3 layouts, 4 problems"), std::string::npos) << r.out;

    // One named layout only; a clean one passes.
    r = runChecker("'" + res.string() + "' Csb/UIGood.csb");
    EXPECT_EQ(r.status, 0) << r.out;

    // Status 2 marks a run that could not check anything, here for want of arguments or of the
    // directory, as opposed to 1 for problems found.
    EXPECT_EQ(runChecker("").status, 2);
    EXPECT_EQ(runChecker("'" + (res / "nowhere").string() + "'").status, 2);
    fs::remove_all(res);
}

} // namespace
