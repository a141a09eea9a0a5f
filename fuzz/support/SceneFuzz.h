#pragma once
// What the game scenes' fuzz targets share: a real table built headless, its
// own delegate fed server frames made from the input, and the engine's
// fixed-step loop run between them, so that whatever the server sends
// reaches the nodes that draw it: countdowns, chips flying, cards dealt,
// labels, progress bars.
//
// Each input gets a fresh table. The table connects, as it does in the game,
// to a listening socket the harness owns (nothing is read from it): the
// delegate sees its connection made and sends what it sends then. At the end
// of the input the connection is dropped without telling the table, its
// sounds stop, the director is purged and the table goes.
//
// What carries over from one input to the next is what the game keeps
// between two visits to a table: decoded textures and sprite frames, parsed
// layouts, opened fonts and found file paths. The audio engine's log of
// calls is emptied after each input (it only grows until it is full, and an
// input that ends with more allocations than it freed is rerun by libFuzzer
// and the whole heap scanned for a leak).
//
// Two kinds of input:
// - Text (the first byte a digit or '+'): one server frame a line,
//   "cmd@field&field", as the tests write them; a line "+N" lets N frames
//   of time pass (up to 600), a line "+" 30. Seeds are the tests'
//   frame scripts.
// - A program (any other first byte): each step takes an opcode byte, then
//   the bytes its step needs; most steps build a frame of one of the game's
//   commands whose fields are small integers, hostile numbers (huge,
//   negative, inf, nan, past the int range), texts and ','/'#'/';' lists.
//
// Header only: every .cpp under fuzz/ is a target of its own.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "audio/include/AudioEngine.h"
#include "cocos2d.h"
#include "common/AudioManager.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "fuzz/support/DelegateFuzz.h"
#include "fuzz/support/ScratchFolder.h"
#include "hall/GameRegistry.h"
#include "net/CCSocketServer.h"

namespace qelfuzz {

constexpr float kSceneFrame = 1.0f / 60.0f;

// What a scene target tells the harness.
struct SceneGame {
    const char* subject; // "landlord scene"
    int gameType;        // GAME_DDZ, ...
    std::vector<int> commands;
    // Builds the scene to run; null when the table could not be made.
    std::function<cocos2d::Scene*()> make;
    // The table's delegate in the running scene (some tables make it on entering).
    std::function<cocos2d::INetDelegate*(cocos2d::Scene*)> delegateOf;
};

// A number as a hostile server writes one: in range, huge, negative, past
// the int and the long range, fractions, inf and nan.
inline std::string hostileNumber(Input& in)
{
    switch (in.byte() % 10) {
    case 0: return std::to_string(static_cast<int>(in.byte()) * 37 - 500) + "." + std::to_string(in.byte() % 100);
    case 1: return std::to_string(in.byte() % 64);
    case 2: return "1e" + std::to_string(in.byte() % 40);
    case 3: return "-1e" + std::to_string(in.byte() % 40);
    case 4: return in.byte() & 1 ? "inf" : "nan";
    case 5: return in.byte() & 1 ? "9.2e18" : "-2147483649";
    case 6: return "2147483648";
    case 7: return "-0." + std::to_string(in.byte());
    default: return std::to_string(static_cast<long long>(in.byte()) << (in.byte() % 40));
    }
}

namespace scene_detail {

// The port of the harness's listening socket, made once.
inline int listenerFd()
{
    static int fd = [] {
        int s = socket(AF_INET, SOCK_STREAM, 0);
        if (s < 0) {
            return -1;
        }
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || listen(s, 64) != 0) {
            close(s);
            return -1;
        }
        fcntl(s, F_SETFL, fcntl(s, F_GETFL, 0) | O_NONBLOCK);
        return s;
    }();
    return fd;
}

inline int listenerPort()
{
    sockaddr_in addr{};
    socklen_t len = sizeof(addr);
    if (listenerFd() < 0 || getsockname(listenerFd(), reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        return 0;
    }
    return ntohs(addr.sin_port);
}

// Takes the connections the tables made off the listening socket and closes them.
inline void drainListener()
{
    for (;;) {
        int c = accept(listenerFd(), nullptr, nullptr);
        if (c < 0) {
            return;
        }
        close(c);
    }
}

inline void setUpOnce(const SceneGame& game)
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    auto* director = cocos2d::Director::getInstance();
    if (!director->getOpenGLView()) {
        auto* view = cocos2d::GLView::create("fuzz");
        view->setFrameSize(1136, 640);
        view->setDesignResolutionSize(1136, 640, cocos2d::ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
    }
    director->setAnimationInterval(1.0 / 60.0);
    cocos2d::FileUtils::getInstance()->setWritablePath(scratchFolder("qelfuzz-scene"));
    cocos2d::FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
    // What the loading scene would have loaded before the table.
    if (const LoadingResEntry* list = findLoadingResList(game.gameType)) {
        auto* frames = cocos2d::SpriteFrameCache::getInstance();
        auto* files = cocos2d::FileUtils::getInstance();
        for (int i = 0; i < list->count; ++i) {
            const std::string plist = std::string(list->sheets[i]) + ".plist";
            if (files->isFileExist(plist) && !frames->isSpriteFramesWithFileLoaded(plist)) {
                frames->addSpriteFramesWithFile(plist);
            }
        }
    }
    // The way out leads to an empty scene: the input ends there.
    setLoadingSceneFactory([](int) { return cocos2d::Scene::create(); });
}

// One input over one table.
class Run {
public:
    explicit Run(const SceneGame& game)
    {
        PlatformInfo* session = PlatformInfo::getInstance();
        session->reset();
        session->setGameType(static_cast<PLATFORM_GAMELIST>(game.gameType));
        session->setServerIp("127.0.0.1");
        session->setPort(listenerPort());
        session->setRoomId("301");
        session->setAccount("fuzz01");
        // The same input plays the same way.
        cocos2d::RandomHelper::seed(11);
        cocos2d::Director::getInstance()->restart();
        _scene = game.make();
        if (!_scene) {
            fail("table not made");
        }
        _scene->retain();
        // The scene enters on the first frame (some tables make their
        // delegate then) and connects.
        cocos2d::Director::getInstance()->runWithScene(_scene);
        cocos2d::Director::getInstance()->mainLoop(kSceneFrame);
        step(1);
        _delegate = game.delegateOf(_scene);
        if (!_delegate) {
            fail("table without a delegate");
        }
    }

    ~Run()
    {
        if (cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getExistingInstance()) {
            server->setDelegate(nullptr);
            server->disconnect();
            cocos2d::CCSocketServer::destroyInstance();
        }
        // Leaving a table stops its sounds; without this every input would
        // leave its music playing (and allocated) into the next.
        AudioManager::getInstance()->stopAll();
        auto* director = cocos2d::Director::getInstance();
        director->end();
        director->mainLoop(kSceneFrame);
        director->restart();
        _scene->release();
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
        drainListener();
        // The audio engine keeps its last calls for tests to read; left to
        // grow, every input would end with more allocations than it freed
        // and libFuzzer would rerun it and scan the heap for a leak.
        cocos2d::experimental::AudioEngine::clearRecordedEvents();
    }

    // The table is still the running scene: frames may go to its delegate.
    bool alive() const
    {
        auto* director = cocos2d::Director::getInstance();
        return director->getRunningScene() == _scene;
    }

    void step(int frames, float dt = kSceneFrame)
    {
        for (int i = 0; i < frames && alive(); ++i) {
            cocos2d::Director::getInstance()->mainLoop(dt);
        }
    }

    // Lets time pass between frames: the first ten frames one by one (what a
    // frame schedules, the first steps of actions), the rest in quarter-second
    // frames, so countdowns run out and actions finish for a fifteenth of the
    // frames: each frame walks the whole table, and a table with its road
    // board or a few thousand chips costs most of an input in those walks.
    // An input waits at most kWaitBudget frames in all (in long waits, over
    // a minute of the table's time; its countdowns are shorter): a mutated
    // script of "+600" lines would otherwise run the loop a hundred thousand
    // times, and the fishing sea costs more the longer it swims.
    void wait(int frames, float dt = kSceneFrame)
    {
        int now = std::min(frames, std::min(10, _waitBudget));
        step(now, dt);
        _waitBudget -= now;
        int rest = std::min(frames - now, _waitBudget * 15);
        if (rest > 0) {
            int coarse = (rest + 14) / 15;
            step(coarse, dt * static_cast<float>(rest) / static_cast<float>(coarse));
            _waitBudget -= coarse;
        }
    }

    void feed(const std::string& frame)
    {
        if (!alive()) {
            return;
        }
        cocos2d::CCMessage m;
        if (m.parseFrame(frame.c_str(), frame.size())) {
            _delegate->onMessage(&m);
        }
        step(1);
    }

    void connectionEvent(uint8_t which)
    {
        if (!alive()) {
            return;
        }
        switch (which % 3) {
        case 0: _delegate->onDisconnected(); break;
        case 1: _delegate->onConnectTimeout(); break;
        default: _delegate->onConnectError(cocos2d::SOCKET_CONNECT_ERROR); break;
        }
        step(1);
    }

private:
    static constexpr int kWaitBudget = 300;

    cocos2d::Scene* _scene = nullptr;
    cocos2d::INetDelegate* _delegate = nullptr;
    int _waitBudget = kWaitBudget;
};

inline void runText(Run& run, const uint8_t* data, size_t size)
{
    std::string all(reinterpret_cast<const char*>(data), size);
    size_t pos = 0;
    for (int lines = 0; pos <= all.size() && lines < 256 && run.alive(); ++lines) {
        size_t end = all.find('\n', pos);
        if (end == std::string::npos) {
            end = all.size();
        }
        std::string line = all.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        if (line[0] == '+') {
            int n = line.size() > 1 ? atoi(line.c_str() + 1) : 30;
            run.wait(n < 1 ? 1 : (n > 600 ? 600 : n));
        } else {
            run.feed(line);
        }
    }
    run.step(2);
}

template <class Field>
void runProgram(Run& run, const SceneGame& game, Input& in, Field field)
{
    for (int steps = 0; !in.done() && steps < 48 && run.alive(); ++steps) {
        uint8_t op = in.byte();
        if (op < 200) {
            int command = game.commands[op % game.commands.size()];
            int fields = in.byte() % 16;
            std::string frame = std::to_string(command) + "@";
            for (int i = 0; i < fields; ++i) {
                frame += (i ? "&" : "") + field(in);
            }
            run.feed(frame);
        } else if (op < 225) {
            run.wait(1 + in.byte() % 60);
        } else if (op < 240) {
            // Long frames: countdowns run out, actions finish.
            run.wait(1 + in.byte() % 8, 0.5f);
        } else if (op < 250) {
            run.feed(text(in) + text(in));
        } else {
            run.connectionEvent(in.byte());
        }
    }
    run.step(2);
}

} // namespace scene_detail

// The whole input over a fresh table.
inline int runSceneInput(const SceneGame& game, const uint8_t* data, size_t size)
{
    scene_detail::setUpOnce(game);
    scene_detail::Run run(game);
    if (size > 0 && ((data[0] >= '0' && data[0] <= '9') || data[0] == '+')) {
        scene_detail::runText(run, data, size);
    } else {
        Input in(data, size);
        scene_detail::runProgram(run, game, in, [](Input& i) { return seatedField(i, 0, hostileNumber); });
    }
    return 0;
}

// For LLVMFuzzerInitialize: names the subject and silences the log.
inline void initializeScene(const SceneGame& game) { initialize(game.subject); }

// Finds the first node of type T under root (root included).
template <class T>
T* findNode(cocos2d::Node* root)
{
    if (!root) {
        return nullptr;
    }
    if (auto* t = dynamic_cast<T*>(root)) {
        return t;
    }
    for (cocos2d::Node* child : root->getChildren()) {
        if (T* t = findNode<T>(child)) {
            return t;
        }
    }
    return nullptr;
}

// A scene holding a fresh table made by T::create().
template <class T>
cocos2d::Scene* sceneWithTable()
{
    T* table = T::create();
    if (!table) {
        return nullptr;
    }
    cocos2d::Scene* scene = cocos2d::Scene::create();
    scene->addChild(table);
    return scene;
}

// The delegate of the first T in the scene.
template <class T>
cocos2d::INetDelegate* delegateOfTable(cocos2d::Scene* scene)
{
    T* table = findNode<T>(scene);
    return table ? table->getDelegate() : nullptr;
}

// What most tables give the harness: T::create() in a scene, T's delegate.
template <class T>
SceneGame tableGame(const char* subject, int gameType, std::vector<int> commands)
{
    return SceneGame{subject, gameType, std::move(commands), [] { return sceneWithTable<T>(); },
        [](cocos2d::Scene* s) { return delegateOfTable<T>(s); }};
}

} // namespace qelfuzz

// The two libFuzzer entry points of a scene target, given the function that
// returns its SceneGame (built once, on first use).
#define QEL_SCENE_FUZZ_TARGET(gameFunction)                                                                            \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                                                 \
    {                                                                                                                  \
        qelfuzz::initializeScene(gameFunction());                                                                      \
        return 0;                                                                                                      \
    }                                                                                                                  \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)                                            \
    {                                                                                                                  \
        return qelfuzz::runSceneInput(gameFunction(), data, size);                                                     \
    }
