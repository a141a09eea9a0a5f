/*
 * Tests opening a web address, and reading the machine's serial number and the screen's size, in
 * the real process environment. The openURL tests put either a hook or a script found through the
 * PATH in the browser's place; the device tests hand in files from a temporary directory or name a
 * video driver that does not exist. What they change is shared by the whole process: the fixture
 * clears the hook in TearDown, and each changed environment variable is restored or removed before
 * a failed ASSERT could leave the test early.
 */
#include <SDL.h>
#include <dirent.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Device.h"
#include "support/EngineTest.h"

USING_NS_CC;

namespace {

class TestApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// A file that cannot be opened reads as an empty string, which zombieChildren relies on.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Makes a fresh directory and deletes it with its contents at the end of the scope. An empty path
// means that it could not be made.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp writes the final name over the six X's, so this must be a writable array.
        char tmpl[] = "/tmp/qel_platform_XXXXXX";
        path = mkdtemp(tmpl) ? tmpl : "";
    }
    ~TempDir()
    {
        std::string cmd = "rm -rf '" + path + "'";
        // The empty check comes first, so rm is not run when no directory was made.
        if (!path.empty() && system(cmd.c_str()) != 0) {
            perror("rm");
        }
    }
    std::string file(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

// Children of this process that have exited and were not reaped.
int zombieChildren()
{
    int zombies = 0;
    DIR* proc = opendir("/proc");
    if (!proc) {
        return 0;
    }
    std::string self = std::to_string(getpid());
    while (dirent* e = readdir(proc)) {
        std::string stat = readAll(std::string("/proc/") + e->d_name + "/stat");
        // The command name stands in parentheses and may itself hold spaces or a ')', so the
        // fields are counted from the last one: "12 (a) b) Z 7" leaves "Z 7", the state and the
        // parent.
        size_t close = stat.rfind(')');
        if (close == std::string::npos) {
            continue;
        }
        std::istringstream fields(stat.substr(close + 2));
        std::string state, ppid;
        fields >> state >> ppid;
        zombies += state == "Z" && ppid == self;
    }
    closedir(proc);
    return zombies;
}

class OpenURLTest : public qeltest::EngineTest {
protected:
    void TearDown() override
    {
        // The hook captures a local of the test by reference, so it must not outlive the test.
        Application::setOpenURLHook(nullptr);
        EngineTest::TearDown();
    }
    TestApp app;
};

TEST_F(OpenURLTest, HookRecordsWebAddressesAndNothingElseGetsThrough)
{
    std::vector<std::string> opened;
    Application::setOpenURLHook([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const std::string member = "http://127.0.0.1:8080/member/pay.aspx?uid=user1&key=abc&opentype=2";
    EXPECT_TRUE(Application::getInstance()->openURL(member));
    EXPECT_TRUE(app.openURL("HTTPS://example.org/a b"));

    // Capturing starts after the two accepted addresses, so only the refusals are counted: six
    // addresses, six lines.
    qeltest::LogCapture logs;
    for (const std::string& bad : {std::string(), std::string("-x http://a"), std::string("file:///etc/passwd"),
             std::string("javascript:alert(1)"), std::string("http://a\nb"), std::string("http://")}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(app.openURL(bad));
    }
    EXPECT_EQ(opened, std::vector<std::string>({member, "HTTPS://example.org/a b"}));
    EXPECT_EQ(logs.lines().size(), 6u);
    for (const auto& line : logs.lines()) {
        // One of the refused addresses holds a line break, which must not reach the log as it is.
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
}

TEST_F(OpenURLTest, LaunchesTheBrowserDetachedAndLeavesNoZombie)
{
    // A stand-in "xdg-open" first on the PATH: it waits for the test's signal,
    // so openURL returning at all shows that it does not wait for the browser.
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    std::string script = dir.file("xdg-open");
    // The script gives up waiting after 100 x 0.05 s, about five seconds. It writes to out.tmp and
    // renames that, so the test cannot read a half-written "out".
    writeText(script,
        "#!/bin/sh\n"
        "i=0\n"
        "while [ ! -e \""
            + dir.file("go")
            + "\" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i+1)); done\n"
              "printf '%s|%s' \"$#\" \"$1\" > \""
            + dir.file("out.tmp")
            + "\"\n"
              "mv \""
            + dir.file("out.tmp") + "\" \"" + dir.file("out") + "\"\n");
    chmod(script.c_str(), 0755);
    const char* oldPath = getenv("PATH");
    std::string savedPath = oldPath ? oldPath : "";
    // The old PATH stays behind the new directory because the script still needs sleep and mv.
    setenv("PATH", (dir.path + ":" + savedPath).c_str(), 1);

    // Shell characters reach the browser as one plain argument.
    const std::string url = "http://127.0.0.1/p?uid=a&key=b;touch${IFS}" + dir.file("pwned") + "&x=$(id)";
    bool launched = app.openURL(url);
    // Restored before the ASSERT, which would return from the test with the changed PATH in place.
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_TRUE(launched);
    EXPECT_FALSE(std::ifstream(dir.file("out")).good());
    writeText(dir.file("go"), "");

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::ifstream(dir.file("out")).good() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The "1" is the script's argument count: the whole address came as a single argument.
    EXPECT_EQ(readAll(dir.file("out")), "1|" + url);
    // A shell would have run the touch inside the address and made this file.
    EXPECT_FALSE(std::ifstream(dir.file("pwned")).good());
    // The browser's exit and its reaping may come a little after "out" appears, so this polls up
    // to the same deadline.
    while (zombieChildren() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(zombieChildren(), 0);
}

TEST(DeviceTest, MachineSerialComesFromTheFirstReadableIdFile)
{
    TempDir dir;
    writeText(dir.file("id"), "3d1219c7c4c5404aaa1f6d2a48adfda4\n");
    writeText(dir.file("bare"), "3d1219c7c4c5404aaa1f6d2a48adfda4");
    writeText(dir.file("blank"), " \n");
    writeText(dir.file("other"), "0123456789abcdef0123456789abcdef\n");
    const uint32_t expected = Device::digest32("3d1219c7c4c5404aaa1f6d2a48adfda4");

    struct Case {
        std::vector<std::string> files;
        uint32_t serial;
    };
    // The order of the list decides; a missing or blank file is passed over for the next one.
    std::vector<Case> cases = {
        {{dir.file("id"), dir.file("other")}, expected},
        {{dir.file("bare")}, expected}, // the line end is not part of the id
        {{dir.file("none"), dir.file("id")}, expected},
        {{dir.file("blank"), dir.file("id")}, expected},
        {{dir.file("other"), dir.file("id")}, Device::digest32("0123456789abcdef0123456789abcdef")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Device::machineSerialFrom(c.files, dir.path), c.serial);
    }
    // No id file: the file system's id, the same every time.
    uint32_t fromFs = Device::machineSerialFrom({dir.file("none")}, dir.path);
    EXPECT_EQ(Device::machineSerialFrom({}, dir.path), fromFs);
}

// Run twice: in this process, and in a second run of this test binary that
// writes its answer to the file named by the environment.
TEST(DeviceTest, MachineSerialIsTheSameInAnotherRun)
{
    // The variable is set only for the second run, which writes its answer and returns before it
    // could start a third.
    const char* out = getenv("QEL_MACHINE_SERIAL_OUT");
    if (out) {
        writeText(out, std::to_string(Device::getMachineSerial()));
        return;
    }
    TempDir dir;
    std::string outFile = dir.file("serial");
    setenv("QEL_MACHINE_SERIAL_OUT", outFile.c_str(), 1);
    std::string exe = "/proc/self/exe";
    std::string filter = "--gtest_filter=DeviceTest.MachineSerialIsTheSameInAnotherRun";
    // argv takes pointers to non-const char, hence the addresses into the two strings rather than
    // c_str().
    char* argv[] = {&exe[0], &filter[0], nullptr};
    pid_t pid = -1;
    // The child gets a copy of environ, so the variable is set before this call and can be removed
    // right after it.
    int rc = posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ);
    unsetenv("QEL_MACHINE_SERIAL_OUT");
    ASSERT_EQ(rc, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(readAll(outFile), std::to_string(Device::getMachineSerial()));
    EXPECT_EQ(Device::getMachineSerial(), Device::getMachineSerial());
}

TEST(DeviceTest, ScreenWidthFromTheDesktopOrTheFallback)
{
    EXPECT_GT(Device::getScreenWidth(), 0);
    EXPECT_GT(Device::getScreenHeight(), 0);
    // SDL reads the driver's name when video starts, so changing it later would have no effect.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        GTEST_SKIP() << "video already running: the fallback cannot be provoked";
    }
    const char* old = getenv("SDL_VIDEODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "qel-no-such-driver", 1);
    qeltest::LogCapture logs;
    int width = Device::getScreenWidth();
    // A variable that was not set before is removed, not left behind as an empty one.
    if (old) {
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
    EXPECT_EQ(width, Device::kFallbackScreenWidth);
    EXPECT_EQ(logs.lines().size(), 1u);
}

} // namespace
