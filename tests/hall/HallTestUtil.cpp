/*
 * Runs a scripted HTTP server on its own thread and gives each hall test a clean engine. Test code
 * swaps the handler and reads the recorded requests while the server answers, so both sides meet
 * at one mutex. The fixture clears singletons and the settings file before a test and unwinds the
 * director, hooks and services after it. The free functions find widgets by tag and name and press
 * them with simulated clicks, so a popup in front can catch the press as it would for a player.
 */
#include "HallTestUtil.h"

#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/AppDelegate.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/FNHttpRequest.h"
#include "common/GameConfig.h"
#include "common/HostConfig.h"
#include "common/PlatformInfo.h"
#include "common/TextTable.h"
#include "hall/LoadingScene.h"
#include "network/HttpClient.h"
#include "support/FakeGameServer.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"
#include "widgets/UIDialog.h"
#include "widgets/UIMessageBox.h"

USING_NS_CC;

namespace halltest {

// The mutex guards handler and requests, which the server side and the test both touch. The port
// is written before the thread starts and is then just read.
struct ScriptedWebHost::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    Handler handler;
    std::vector<Request> requests;
};

ScriptedWebHost::ScriptedWebHost() : _impl(std::make_unique<Impl>())
{
    // The callbacks hold this heap pointer, which stays valid until the destructor has joined the
    // thread.
    Impl* impl = _impl.get();
    auto serve = [impl](const httplib::Request& req, httplib::Response& res) {
        Request r{req.path, req.body};
        Handler handler;
        {
            // The request is recorded before its answer exists, so a count can include one still
            // being handled. The handler is copied here and called after the lock is gone: one
            // that sleeps does not block requests() or setHandler().
            std::lock_guard<std::mutex> lock(impl->mutex);
            impl->requests.push_back(r);
            handler = impl->handler;
        }
        Reply reply;
        if (handler) {
            reply = handler(r);
        }
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType);
    };
    impl->server.Post(".*", serve);
    impl->server.Get(".*", serve);
    // Binding comes before the thread starts, so url() has its port as soon as the constructor
    // returns.
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    // A stop before the loop runs would be missed and the join would hang.
    while (!impl->server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

ScriptedWebHost::~ScriptedWebHost()
{
    // Stop makes the listening call return; the join then has to finish before the unique_ptr
    // frees what the callbacks use.
    _impl->server.stop();
    if (_impl->thread.joinable()) {
        _impl->thread.join();
    }
}

std::string ScriptedWebHost::url() const { return "http://127.0.0.1:" + std::to_string(_impl->port) + "/"; }

void ScriptedWebHost::setHandler(Handler handler)
{
    std::lock_guard<std::mutex> lock(_impl->mutex);
    _impl->handler = std::move(handler);
}

// Returns a copy, so a test can walk it while new requests are still being added.
std::vector<ScriptedWebHost::Request> ScriptedWebHost::requests() const
{
    std::lock_guard<std::mutex> lock(_impl->mutex);
    return _impl->requests;
}

size_t ScriptedWebHost::requestCount() const
{
    std::lock_guard<std::mutex> lock(_impl->mutex);
    return _impl->requests.size();
}

std::vector<ScriptedWebHost::Request> ScriptedWebHost::requestsWith(const std::string& text) const
{
    std::vector<Request> found;
    for (const Request& r : requests()) {
        if (r.body.find(text) != std::string::npos) {
            found.push_back(r);
        }
    }
    return found;
}

// Port 0 lets the kernel choose a free port, which getsockname reads back. The socket is closed
// without ever listening; a failed bind gives 0.
int deadPort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0) {
        socklen_t len = sizeof(addr);
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    close(fd);
    return port;
}

namespace {

void destroyServices()
{
    PlatformInfo::destroyInstance();
    FNHttpRequest::destroyInstance();
    GameConfig::destroyInstance();
    TextTable::destroyInstance();
    HostConfig::destroyInstance();
    AudioManager::destroyInstance();
}

} // namespace

// The services and the settings store go before the settings file is removed, so the next store
// starts empty instead of from values in memory. The error_code overload keeps a failed removal
// from throwing.
void HallTest::SetUp()
{
    qeltest::EngineTest::SetUp();
    qeltest::resetSocketServer();
    network::HttpClient::destroyInstance();
    destroyServices();
    UserDefault::destroyInstance();
    auto* fu = FileUtils::getInstance();
    std::error_code ec;
    std::filesystem::remove(fu->getWritablePath() + "UserDefault.json", ec);
    fu->setSearchPaths(AppDelegate::searchPaths());
    if (!Application::getInstance()) {
        _app = std::make_unique<TestApplication>();
    }
    // The hook captures this fixture, so TearDown clears it before the object goes away.
    Application::setOpenURLHook([this](const std::string& url) {
        openedUrls.push_back(url);
        return browserStarts;
    });
}

void HallTest::TearDown()
{
    Application::setOpenURLHook({});
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1000}) {
        LoadingScene::setTargetFactory(type, {});
    }
    auto* director = Director::getInstance();
    // The director acts on end() in its next main loop pass, hence the frame run by hand.
    // Outstanding texture loads are waited for before the restart.
    director->end();
    director->mainLoop(qeltest::kFrame);
    director->getTextureCache()->waitForAsyncLoads();
    director->restart();
    director->mainLoop(qeltest::kFrame);
    network::HttpClient::destroyInstance();
    qeltest::resetSocketServer();
    destroyServices();
    UserDefault::destroyInstance();
    _app.reset();
    qeltest::EngineTest::TearDown();
}

void HallTest::useHosts(const std::string& main, const std::string& backup)
{
    GameConfig* config = GameConfig::getInstance();
    config->setPcIp(main);
    config->setBackupPcIp(backup);
    HostConfig* hosts = HostConfig::getInstance();
    hosts->setPcHost(main);
    hosts->setBackupPcHost(backup);
    // A test that failed over leaves this flag set; clearing it makes the next request start on
    // the main host.
    hosts->useBackup = false;
}

// runWithScene expects no scene to be running, so a test that shows a second screen has to end and
// restart the director first.
void HallTest::runLayer(Node* layer)
{
    Scene* scene = Scene::create();
    scene->addChild(layer);
    Director::getInstance()->runWithScene(scene);
    qeltest::runFrames(1);
}

Scene* HallTest::runningScene() const { return Director::getInstance()->getRunningScene(); }

bool HallTest::waitFor(const std::function<bool()>& pred, double seconds)
{
    return qeltest::runFramesUntil(pred, seconds);
}

// Node space starts at the lower left corner whatever the anchor, so a 100 by 40 node gives (50,
// 20) before the world transform adds position and scale.
Vec2 centreOf(const Node* node)
{
    const Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

void clickNode(const Node* node) { qeltest::click(centreOf(node)); }

// True means that the button was found and clicked, not that the dialog reacted. A null parent
// gives false.
bool pressDialogButton(Node* parent, bool ok)
{
    auto* dialog = parent ? dynamic_cast<UIDialog*>(parent->getChildByTag(UIDialog::kTag)) : nullptr;
    if (!dialog) {
        return false;
    }
    auto* button = dynamic_cast<ui::Button*>(
        LayoutLookup::seekByName(LayoutLookup::seekByName(dialog, "Node_dialog"), ok ? "Button_ok" : "Button_cancel"));
    if (!button) {
        return false;
    }
    clickNode(button);
    return true;
}

bool pressWarningOk(Node* parent, int tag)
{
    Node* box = parent ? parent->getChildByTag(tag) : nullptr;
    if (!box) {
        return false;
    }
    auto* button = dynamic_cast<ui::Button*>(
        LayoutLookup::seekByName(LayoutLookup::seekByName(box, "Node_warning"), "Button_ok"));
    if (!button) {
        return false;
    }
    clickNode(button);
    return true;
}

// An empty result can also mean a box of another type or one with no text.
std::string boxText(Node* parent, int tag)
{
    auto* box = parent ? dynamic_cast<UIMessageBox*>(parent->getChildByTag(tag)) : nullptr;
    return box ? box->getText() : std::string();
}

} // namespace halltest
