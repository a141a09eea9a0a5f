// Start-up and shutdown of the program: AppDelegate in this process with
// SDL's dummy video driver, and the real program under a virtual X server.
#include <SDL.h>

#include <httplib.h>
#include <png.h>

#include <elf.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "app/AppDelegate.h"
#include "audio/include/AudioEngine.h"
#include "common/AudioManager.h"
#include "common/FNHttpRequest.h"
#include "common/GameConfig.h"
#include "common/HostConfig.h"
#include "common/PlatformInfo.h"
#include "common/TextTable.h"
#include "net/CCSocketServer.h"
#include "network/HttpClient.h"
#include "platform/Device.h"
#include "platform/Image.h"
#include "platform/ImageLibrary.h"
#include "support/EngineTest.h"

extern char** environ;

USING_NS_CC;
using cocos2d::experimental::AudioEngine;

namespace {

bool noSingletonLeft()
{
    return !PlatformInfo::getExistingInstance() && !FNHttpRequest::getExistingInstance()
        && !GameConfig::getExistingInstance() && !TextTable::getExistingInstance() && !HostConfig::getExistingInstance()
        && !CCSocketServer::getExistingInstance() && !AudioManager::getExistingInstance();
}

void makeEverySingleton()
{
    PlatformInfo::getInstance();
    FNHttpRequest::getInstance();
    GameConfig::getInstance();
    TextTable::getInstance();
    HostConfig::getInstance();
    CCSocketServer::getInstance();
    AudioManager::getInstance();
}

// Runs the program object as main() does, without the frame loop: the
// director starts without a view so that the window is opened as in the
// real program; the test's headless view comes back afterwards.
class AppStartupTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        qeltest::EngineTest::SetUp();
        savedSearchPaths = FileUtils::getInstance()->getSearchPaths();
        AppDelegate::releaseSingletons();
        Director::getInstance()->setOpenGLView(nullptr);
    }
    void TearDown() override
    {
        Director* director = Director::getInstance();
        director->end();
        director->mainLoop(qeltest::kFrame);
        director->restart();
        director->setOpenGLView(nullptr);
        qeltest::installHeadlessEngine();
        AppDelegate::releaseSingletons();
        FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
        qeltest::EngineTest::TearDown();
    }

    std::vector<std::string> savedSearchPaths;
};

TEST_F(AppStartupTest, OpensTheWindowAndEndsWithEverySingletonDeleted)
{
    Director* director = Director::getInstance();
    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());

        auto* view = dynamic_cast<GLViewImpl*>(director->getOpenGLView());
        ASSERT_TRUE(view);
        ASSERT_TRUE(view->getWindow());
        EXPECT_STREQ(SDL_GetWindowTitle(view->getWindow()), "QelGame");
        const float screen = static_cast<float>(Device::getScreenWidth());
        EXPECT_FLOAT_EQ(view->getFrameSize().width, screen * 0.8f);
        EXPECT_FLOAT_EQ(view->getFrameSize().height, screen * 640 * 0.8f / 1136);
        EXPECT_EQ(view->getDesignResolutionSize(), Size(1136, 640));
        EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::SHOW_ALL);
        EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
        ASSERT_TRUE(director->getRenderer());

        const auto& paths = FileUtils::getInstance()->getSearchPaths();
        const char* const folders[] = {
            "DownLoad/", "BackGround/", "Csb/", "Csi/", "Fnt/", "Public/", "Sound/", "GameHall/", "Benz/", "Animal/"};
        ASSERT_EQ(paths.size(), 10u);
        EXPECT_EQ(paths[0], FileUtils::getInstance()->getWritablePath() + "DownLoad/");
        for (size_t i = 1; i < paths.size(); ++i) {
            EXPECT_EQ(paths[i], FileUtils::getInstance()->getDefaultResourceRootPath() + folders[i]);
        }
        EXPECT_TRUE(HostConfig::getExistingInstance());

        qeltest::runFrames(3);
        EXPECT_TRUE(director->getRunningScene());
        // Frames reach the window.
        EXPECT_GT(director->getRenderer()->getDrawCalls(), 0u);

        makeEverySingleton();
        director->end();
        director->mainLoop(qeltest::kFrame);
        EXPECT_FALSE(director->getRunningScene());
    }
    EXPECT_TRUE(noSingletonLeft());
}

TEST_F(AppStartupTest, TheLoginDrawsThePicturesDecodedWhileTheWindowOpened)
{
    TextureCache* cache = Director::getInstance()->getTextureCache();
    // Frames an earlier login left behind would still point at its textures.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    cache->removeAllTextures();
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // The notice's sheet is not asked for until the first frame is out.
    cache->waitForAsyncLoads();
    qeltest::runFrames(1);
    const std::vector<std::string> later = AppDelegate::afterFirstFrameImages();
    ASSERT_FALSE(later.empty());
    for (const std::string& image : later) {
        EXPECT_EQ(cache->getTextureForKey(image), nullptr) << image;
    }
    qeltest::runFrames(3);
    cache->waitForAsyncLoads();
    qeltest::runFrames(1);
    const std::vector<std::string> images = AppDelegate::firstScreenImages();
    ASSERT_FALSE(images.empty());
    for (const std::string& image : images) {
        EXPECT_NE(cache->getTextureForKey(image), nullptr) << image;
    }
    for (const std::string& image : later) {
        EXPECT_NE(cache->getTextureForKey(image), nullptr) << image;
    }
    // The login form's frames come from the first picture, its small sheet.
    SpriteFrame* logo = SpriteFrameCache::getInstance()->getSpriteFrameByName("Login/denglu_logo.png");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getTexture(), cache->getTextureForKey(images[0]));
    EXPECT_LE(logo->getTexture()->getPixelsWide() * logo->getTexture()->getPixelsHigh(), 1024 * 1024);
}

// The web stack loads only once the first frame is out: a request made while
// the login is set up reaches the server after that frame, not during it. A
// program that ends before its second frame leaves no hold behind.
TEST_F(AppStartupTest, RequestsMadeBeforeTheFirstFrameGoOutAfterIt)
{
    httplib::Server server;
    std::atomic<int> hits{0};
    server.Get("/hello", [&hits](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("hello", "text/plain");
    });
    server.set_keep_alive_max_count(1);
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&server] { server.listen_after_bind(); });
    while (!server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/hello";
    auto runUntil = [](const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            qeltest::runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    };
    int answers = 0;
    auto ask = [&url, &answers]() {
        auto* request = new network::HttpRequest();
        request->setUrl(url);
        request->setRequestType(network::HttpRequest::Type::GET);
        request->setResponseCallback([&answers](network::HttpClient*, network::HttpResponse* response) {
            answers += response->isSucceed() ? 1 : 100;
        });
        network::HttpClient::getInstance()->send(request);
        request->release();
    };

    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        auto* view = dynamic_cast<GLViewImpl*>(Director::getInstance()->getOpenGLView());
        ASSERT_TRUE(view);
        ask();
        qeltest::runFrames(1);
        ASSERT_TRUE(view->hasPresented());
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(hits, 0) << "the request went out before the first frame was presented";
        ASSERT_TRUE(runUntil([&answers] { return answers > 0; }));
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(hits, 1);
    }
    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
    }
    answers = 0;
    ask();
    EXPECT_TRUE(runUntil([&answers] { return answers > 0; })) << "a hold outlived its program";
    EXPECT_EQ(answers, 1);
    network::HttpClient::destroyInstance();
    server.stop();
    serving.join();
}

// A picture libpng alone does not take: 16-bit grey samples, a ramp.
std::vector<unsigned char> sixteenBitGreyPng(int width, int height)
{
    std::vector<png_uint_16> grey(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < grey.size(); ++i) {
        grey[i] = static_cast<png_uint_16>(i * 65535 / (grey.size() - 1));
    }
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_LINEAR_Y;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, grey.data(), 0, nullptr)) {
        return {};
    }
    std::vector<unsigned char> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, grey.data(), 0, nullptr)) {
        return {};
    }
    out.resize(size);
    return out;
}

// The general picture loader is not mapped for the first frame, and once the
// frame is out a picture that needs it still decodes.
TEST_F(AppStartupTest, PicturesLibpngDoesNotTakeStillDecodeAfterTheFirstFrame)
{
    const bool loadedBefore = imagelib::isLoaded();
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    auto* view = dynamic_cast<GLViewImpl*>(Director::getInstance()->getOpenGLView());
    ASSERT_TRUE(view);
    qeltest::runFrames(1);
    ASSERT_TRUE(view->hasPresented());
    if (!loadedBefore) {
        EXPECT_FALSE(imagelib::isLoaded()) << "the general picture loader was loaded for the first frame";
    }
    qeltest::runFrames(2);

    const std::vector<unsigned char> png = sixteenBitGreyPng(4, 2);
    ASSERT_FALSE(png.empty());
    ASSERT_GT(png[24], 8) << "not a picture libpng's plain path declines";
    Image image;
    ASSERT_TRUE(image.initWithImageData(png.data(), static_cast<ssize_t>(png.size())));
    EXPECT_TRUE(imagelib::isLoaded());
    ASSERT_EQ(image.getWidth(), 4);
    ASSERT_EQ(image.getHeight(), 2);
    const unsigned char* p = image.getData();
    // Black at the start of the ramp, white at its end, opaque throughout.
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[3], 255);
    EXPECT_EQ(p[7 * 4], 255);
    EXPECT_EQ(p[7 * 4 + 3], 255);
    EXPECT_LT(p[3 * 4], p[4 * 4]);
}

TEST_F(AppStartupTest, ExistingViewIsKeptAndItsTitleLeftAlone)
{
    auto* headless = GLView::create("tests");
    Director::getInstance()->setOpenGLView(headless);
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(Director::getInstance()->getOpenGLView(), headless);
    EXPECT_EQ(headless->getViewName(), "tests");
    EXPECT_EQ(headless->getDesignResolutionSize(), Size(1136, 640));
}

TEST_F(AppStartupTest, SingletonsAreDeletedInOrder)
{
    makeEverySingleton();
    const std::vector<std::string> expected
        = {"PlatformInfo", "FNHttpRequest", "GameConfig", "TextTable", "HostConfig", "CCSocketServer", "AudioManager"};
    EXPECT_EQ(AppDelegate::releaseSingletons(), expected);
    EXPECT_TRUE(noSingletonLeft());
    // Only those that exist.
    TextTable::getInstance();
    AudioManager::getInstance();
    EXPECT_EQ(AppDelegate::releaseSingletons(), (std::vector<std::string>{"TextTable", "AudioManager"}));
}

TEST_F(AppStartupTest, BackgroundPausesTheMusicAndForegroundResumesIt)
{
    const std::string wav = FileUtils::getInstance()->getWritablePath() + "app-test-bg.wav";
    {
        // A second of silence.
        const unsigned rate = 8000;
        std::string b = "RIFF";
        auto put = [&b](unsigned v, int bytes) {
            for (int i = 0; i < bytes; ++i) {
                b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
            }
        };
        put(36 + rate, 4);
        b += "WAVEfmt ";
        put(16, 4);
        put(1, 2);
        put(1, 2);
        put(rate, 4);
        put(rate, 4);
        put(1, 2);
        put(8, 2);
        b += "data";
        put(rate, 4);
        b += std::string(rate, static_cast<char>(0x80));
        std::ofstream(wav, std::ios::binary) << b;
    }
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    AudioManager* audio = AudioManager::getInstance();
    audio->playMusic(wav, true);
    const int id = audio->musicId;
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);

    app.applicationDidEnterBackground();
    EXPECT_FALSE(audio->active);
    EXPECT_EQ(AudioEngine::getState(id), cocos2d::experimental::AudioState::PAUSED);
    app.applicationWillEnterForeground();
    EXPECT_TRUE(audio->active);
    EXPECT_EQ(AudioEngine::getState(id), cocos2d::experimental::AudioState::PLAYING);

    // Stopped with its path remembered: the track starts again.
    AudioEngine::stopAll();
    audio->musicId = AudioEngine::INVALID_AUDIO_ID;
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_NE(audio->musicId, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::getState(audio->musicId), cocos2d::experimental::AudioState::PLAYING);
}

TEST_F(AppStartupTest, DownloadedFilesComeFirst)
{
    auto* files = FileUtils::getInstance();
    const std::string savedRoot = files->getDefaultResourceRootPath();
    char pattern[] = "/tmp/qelapp-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    const std::string root = std::string(pattern) + "/";
    std::filesystem::create_directories(root + "Public");
    std::filesystem::create_directories(files->getWritablePath() + "DownLoad");
    std::ofstream(root + "Public/same.txt") << "public";
    std::ofstream(root + "Public/only.txt") << "only public";
    std::ofstream(files->getWritablePath() + "DownLoad/same.txt") << "download";
    files->setDefaultResourceRootPath(root);
    files->setSearchPaths(AppDelegate::searchPaths());
    files->purgeCachedEntries();
    EXPECT_EQ(files->getStringFromFile("same.txt"), "download");
    EXPECT_EQ(files->getStringFromFile("only.txt"), "only public");
    files->setDefaultResourceRootPath(savedRoot);
    files->purgeCachedEntries();
    std::filesystem::remove_all(root);
}

// --- the real program ---

std::string readAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string runAndCapture(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof(buf), p)) > 0) {
            out.append(buf, n);
        }
        pclose(p);
    }
    return out;
}

// Waits for a child with a deadline; true with its status when it ended.
bool waitFor(pid_t pid, int seconds, int& status)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Kills and reaps a child still running when the test leaves early.
struct ChildGuard {
    pid_t pid = -1;
    ~ChildGuard()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }
};

// The real program in a window on a virtual screen of its own.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (access("/usr/bin/Xvfb", X_OK) != 0 || access("/usr/bin/xwininfo", X_OK) != 0) {
            GTEST_SKIP() << "Xvfb or xwininfo is not installed";
        }
        ASSERT_TRUE(mkdtemp(_dataFolder));
        _madeFolder = true;
        _errPath = std::string(_dataFolder) + "/stderr.txt";
    }

    void TearDown() override
    {
        if (xvfb.pid > 0) {
            kill(xvfb.pid, SIGTERM);
            int status = 0;
            if (waitFor(xvfb.pid, 10, status)) {
                xvfb.pid = -1;
            }
        }
        if (_madeFolder) {
            std::filesystem::remove_all(_dataFolder);
        }
    }

    // A virtual screen 1920 pixels wide on a free display number.
    void startScreen()
    {
        int displayPipe[2];
        ASSERT_EQ(pipe(displayPipe), 0);
        const std::string fd = std::to_string(displayPipe[1]);
        const char* xvfbArgs[]
            = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp", nullptr};
        posix_spawn_file_actions_t xvfbActions;
        posix_spawn_file_actions_init(&xvfbActions);
        posix_spawn_file_actions_addopen(&xvfbActions, 2, "/dev/null", O_WRONLY, 0);
        ASSERT_EQ(
            posix_spawn(&xvfb.pid, "/usr/bin/Xvfb", &xvfbActions, nullptr, const_cast<char**>(xvfbArgs), environ), 0);
        posix_spawn_file_actions_destroy(&xvfbActions);
        close(displayPipe[1]);
        char c;
        while (read(displayPipe[0], &c, 1) == 1 && c != '\n') {
            display += c;
        }
        close(displayPipe[0]);
        ASSERT_FALSE(display.empty());
        display = ":" + display;
    }

    // The program with the X display and a data folder of its own; its leak
    // check at exit where it ends of its own accord.
    void startProgram(bool checkLeaks = true)
    {
        const std::string program = std::string(QEL_BUILD_DIR) + "/proj.linux/qelgame";
        ASSERT_EQ(access(program.c_str(), X_OK), 0) << program;
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            bool replaced = false;
            for (const char* name : {"SDL_VIDEODRIVER=", "DISPLAY=", "XDG_DATA_HOME=", "ASAN_OPTIONS=", "LD_PRELOAD=",
                     "DBUS_SESSION_BUS_ADDRESS="}) {
                replaced = replaced || v.rfind(name, 0) == 0;
            }
            if (!replaced) {
                env.push_back(v);
            }
        }
        env.push_back("DISPLAY=" + display);
        env.push_back("XDG_DATA_HOME=" + std::string(_dataFolder));
        env.push_back("SDL_AUDIODRIVER=dummy");
        // The libraries SDL unloads at exit stay mapped for the leak check (see
        // KeepModules.c), which then speaks about the client's own memory.
        env.push_back(std::string("LD_PRELOAD=") + QEL_KEEP_MODULES);
        env.push_back(
            std::string("ASAN_OPTIONS=detect_leaks=") + (checkLeaks ? "1" : "0") + ":verify_asan_link_order=0");
        // No session bus here: without this, libdbus tries to start one through
        // the X server and loses a buffer when that fails.
        env.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + std::string(_dataFolder) + "/no-bus");
        std::vector<char*> envp;
        for (auto& v : env) {
            envp.push_back(&v[0]);
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, _errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::string programArg = program;
        char* args[] = {&programArg[0], nullptr};
        ASSERT_EQ(posix_spawn(&client.pid, program.c_str(), &actions, nullptr, args, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
    }

    // The window tree once the program's window is up (or the program ended).
    std::string waitForWindow()
    {
        std::string tree;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            tree = runAndCapture("xwininfo -display " + display + " -root -tree 2>/dev/null");
            if (tree.find("\"QelGame\"") != std::string::npos && tree.find("1536x865") != std::string::npos) {
                break;
            }
            int status = 0;
            if (waitpid(client.pid, &status, WNOHANG) == client.pid) {
                client.pid = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return tree;
    }

    // The program's end within a minute: its exit status, or -1.
    int waitForExit()
    {
        int status = 0;
        if (client.pid <= 0 || !waitFor(client.pid, 60, status)) {
            ADD_FAILURE() << "the program did not end";
            return -1;
        }
        client.pid = -1;
        EXPECT_TRUE(WIFEXITED(status)) << programErrors();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string programErrors() const { return readAll(_errPath); }

    // Members go in reverse: the program is killed before its screen.
    ChildGuard xvfb;
    ChildGuard client;
    std::string display;

private:
    char _dataFolder[32] = "/tmp/qelprogram-XXXXXX";
    bool _madeFolder = false;
    std::string _errPath;
};

// The libraries a program names to be mapped before its main (DT_NEEDED);
// empty when the file is no 64-bit ELF program with a dynamic section.
std::vector<std::string> neededLibraries(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    auto readAt = [&in](uint64_t offset, void* out, size_t n) {
        in.seekg(static_cast<std::streamoff>(offset));
        return static_cast<bool>(in.read(static_cast<char*>(out), static_cast<std::streamsize>(n)));
    };
    Elf64_Ehdr header{};
    if (!readAt(0, &header, sizeof(header)) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0
        || header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_phentsize != sizeof(Elf64_Phdr)) {
        return {};
    }
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    if (!readAt(header.e_phoff, segments.data(), segments.size() * sizeof(Elf64_Phdr))) {
        return {};
    }
    // The string table is named by its address once loaded.
    auto fileOffset = [&segments](uint64_t address) -> uint64_t {
        for (const Elf64_Phdr& s : segments) {
            if (s.p_type == PT_LOAD && address >= s.p_vaddr && address < s.p_vaddr + s.p_filesz) {
                return address - s.p_vaddr + s.p_offset;
            }
        }
        return 0;
    };
    std::vector<std::string> needed;
    for (const Elf64_Phdr& s : segments) {
        if (s.p_type != PT_DYNAMIC) {
            continue;
        }
        std::vector<Elf64_Dyn> entries(s.p_filesz / sizeof(Elf64_Dyn));
        if (!readAt(s.p_offset, entries.data(), entries.size() * sizeof(Elf64_Dyn))) {
            return {};
        }
        uint64_t strings = 0;
        for (const Elf64_Dyn& d : entries) {
            if (d.d_tag == DT_STRTAB) {
                strings = fileOffset(d.d_un.d_ptr);
            }
        }
        for (const Elf64_Dyn& d : entries) {
            if (d.d_tag == DT_NEEDED && strings != 0) {
                char name[256] = {};
                readAt(strings + d.d_un.d_val, name, sizeof(name) - 1);
                in.clear();
                needed.push_back(name);
            }
        }
    }
    return needed;
}

// What the program opens once its first frame is out (the web, sound and
// general picture stacks) is not mapped before main, however it is built.
TEST(ProgramLinks, NoneOfTheStacksItOpensAfterTheFirstFrame)
{
    const std::vector<std::string> needed = neededLibraries(std::string(QEL_BUILD_DIR) + "/proj.linux/qelgame");
    ASSERT_FALSE(needed.empty()) << "cannot read the program's dynamic section";
    bool sdl = false;
    for (const std::string& name : needed) {
        sdl = sdl || name.rfind("libSDL2-2.0.so", 0) == 0;
        for (const char* later : {"libcurl", "libSDL2_mixer", "libSDL2_image"}) {
            EXPECT_NE(name.rfind(later, 0), 0u) << name << " is mapped before main";
        }
    }
    EXPECT_TRUE(sdl) << "the reading found no SDL among the program's libraries";
}

TEST_F(ProgramTest, StartsUnderXvfbWithItsWindowAndExitsCleanly)
{
    ASSERT_NO_FATAL_FAILURE(startScreen());
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // The window appears with its title, 0.8 of the screen wide at the design aspect.
    const std::string tree = waitForWindow();
    EXPECT_NE(tree.find("\"QelGame\""), std::string::npos) << tree << programErrors();
    EXPECT_NE(tree.find("1536x865"), std::string::npos) << tree;

    // Closing it the way the desktop does (SDL turns the signal into a quit).
    if (client.pid > 0) {
        kill(client.pid, SIGTERM);
        EXPECT_EQ(waitForExit(), 0) << programErrors();
    }
    const std::string err = programErrors();
    EXPECT_EQ(err.find("LeakSanitizer"), std::string::npos) << err;
    EXPECT_EQ(err.find("ERROR: AddressSanitizer"), std::string::npos) << err;
}

TEST_F(ProgramTest, EndsWhenItsDisplayGoesAway)
{
    ASSERT_NO_FATAL_FAILURE(startScreen());
    // Ended by the display library, the program leaves SDL's memory to the
    // system: touching SDL then is what must not happen.
    ASSERT_NO_FATAL_FAILURE(startProgram(false));
    const std::string tree = waitForWindow();
    ASSERT_NE(tree.find("\"QelGame\""), std::string::npos) << tree << programErrors();

    // The X server ends under the program (a session closing, a lost remote
    // display): it ends too, with one line saying why, rather than wait on
    // the dead connection at full load.
    kill(xvfb.pid, SIGKILL);
    int status = 0;
    waitpid(xvfb.pid, &status, 0);
    xvfb.pid = -1;
    EXPECT_EQ(waitForExit(), 1) << programErrors();
    const std::string err = programErrors();
    EXPECT_NE(err.find("the connection to the display was lost"), std::string::npos) << err;
    EXPECT_EQ(err.find("ERROR: AddressSanitizer"), std::string::npos) << err;
}

} // namespace
