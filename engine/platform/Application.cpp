#include "platform/Application.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "base/BigBlocks.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/ReadableWatch.h"
#include "base/Scheduler.h"
#include "platform/GLView.h"

namespace cocos2d {

Application* Application::s_sharedApplication = nullptr;

Application::Application() { s_sharedApplication = this; }

Application::~Application()
{
    if (s_sharedApplication == this) {
        s_sharedApplication = nullptr;
    }
}

Application* Application::getInstance() { return s_sharedApplication; }

void Application::setAnimationInterval(float interval) { Director::getInstance()->setAnimationInterval(interval); }

namespace {

std::function<bool(const std::string&)>& openURLHook()
{
    static std::function<bool(const std::string&)> hook;
    return hook;
}

bool startsWithNoCase(const std::string& text, const char* prefix)
{
    size_t n = strlen(prefix);
    return text.size() > n && strncasecmp(text.c_str(), prefix, n) == 0;
}

// Only web pages go to the browser: a URL from the network must not reach a
// file, a mail client or the launcher's own options.
bool isWebURL(const std::string& url)
{
    if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://")) {
        return false;
    }
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

// Starts "xdg-open url" detached from the program: own session, no terminal
// input or output, default signal handling. A small thread waits for it so
// that no zombie is left, whenever it exits.
bool launchBrowser(const std::string& url)
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#ifdef POSIX_SPAWN_SETSID
    flags |= POSIX_SPAWN_SETSID;
#endif
    posix_spawnattr_setflags(&attr, flags);

    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {&program[0], &argument[0], nullptr};
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        log("openURL: cannot start xdg-open (%s)", strerror(rc));
        return false;
    }
    std::thread([pid]() {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return true;
}

} // namespace

void Application::setOpenURLHook(std::function<bool(const std::string&)> hook) { openURLHook() = std::move(hook); }

bool Application::openURL(const std::string& url)
{
    if (!isWebURL(url)) {
        std::string shown = url.substr(0, 200);
        for (char& c : shown) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                c = '?';
            }
        }
        log("openURL: not a web address, nothing opened: \"%s\"", shown.c_str());
        return false;
    }
    if (openURLHook()) {
        return openURLHook()(url);
    }
    return launchBrowser(url);
}

namespace {
// The longest a still screen sleeps between two frames.
constexpr double kMaxIdleWait = 0.1;
} // namespace

int Application::run()
{
    // Before SDL starts: its surfaces (textures, the window's pixels) then
    // come from the big-block store too.
    bigblocks::installForSdl();
    initGLContextAttrs();
    if (!applicationDidFinishLaunching()) {
        return 1;
    }
    Director* director = Director::getInstance();
    GLView* glview = director->getOpenGLView();
    if (glview) {
        glview->retain();
    }

    if (glview) {
        director->getScheduler()->setWakeHandler(glview->getWakeHandler());
    }
    using clock = std::chrono::steady_clock;
    auto nextFrame = clock::now();
    while (!director->isEnded()) {
        if (glview && glview->windowShouldClose()) {
            director->end();
        }
        if (glview) {
            glview->pollEvents();
        }
        director->mainLoop();

        const double frameSeconds = director->getAnimationInterval();
        auto interval = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(frameSeconds));
        nextFrame += interval;
        // A still screen with nothing due soon waits for input or for its
        // next timer instead of ticking at the frame rate. The wait is kept
        // short so that anything changing the picture by other means (a
        // thread that does not queue through the scheduler) shows promptly.
        const double idle = glview ? director->getIdleTime(kMaxIdleWait) : 0.0;
        if (idle > frameSeconds) {
            // A watched connection that has something to read, or turns
            // readable during the wait, ends it.
            ReadableWatch& readable = ReadableWatch::getInstance();
            if (!readable.beginWait(glview->getWakeHandler())) {
                glview->waitEvents(idle);
            }
            readable.endWait();
            nextFrame = clock::now();
            continue;
        }
        auto now = clock::now();
        if (nextFrame > now) {
            std::this_thread::sleep_until(nextFrame);
        } else {
            nextFrame = now;
        }
    }

    if (glview) {
        director->getScheduler()->setWakeHandler(nullptr);
        glview->end();
        glview->release();
    }
    return 0;
}

} // namespace cocos2d
