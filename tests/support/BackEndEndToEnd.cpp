/*
 * Drives the real client scenes against a back end started inside the test process. SetUp clears
 * the client's singletons and saved settings, starts the back end and gives the client the address
 * it came up on; a test then moves through login, hall, room and table by clicking nodes. Replies
 * arrive while frames run, so the helpers poll a condition between ticks instead of blocking.
 * Those that return a scene or layer report a failure and return null, and the next one accepts
 * that null, so a broken chain ends in messages rather than a crash.
 */
#include "support/BackEndEndToEnd.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/AppDelegate.h"
#include "cocostudio/CocoStudio.h"
#include "common/SceneRoute.h"
#include "hall/GameHallScene.h"
#include "hall/HALLMainSceneLayer.h"
#include "hall/LoadingScene.h"
#include "hall/LoginScene.h"
#include "net/CCSocketServer.h"
#include "network/HttpClient.h"
#include "support/FakeGameServer.h"
#include "support/Input.h"
#include "support/ServerLogin.h"
#include "support/Wait.h"
#include "widgets/UIDialog.h"
#include "widgets/UIWaiting.h"

namespace qeltest {

void BackEndEndToEndTest::SetUp()
{
    EngineTest::SetUp();
    resetSocketServer();
    cocos2d::network::HttpClient::destroyInstance();
    destroyHallServices();
    cocos2d::UserDefault::destroyInstance();
    auto* fu = cocos2d::FileUtils::getInstance();
    std::error_code ec;
    // The error_code overload keeps a missing file, the usual case on a first run, from throwing.
    std::filesystem::remove(fu->getWritablePath() + "UserDefault.json", ec);
    savedPaths = fu->getSearchPaths();
    fu->setSearchPaths(AppDelegate::searchPaths());
    if (!cocos2d::Application::getInstance()) {
        app = std::make_unique<EndToEndApplication>();
    }

    qelserver::BackEndConfig config;
    // Port 0 lets the system pick a free port, so the hosts can be set only from baseUrl() after
    // the start. configureBackEnd runs after this line and may override it.
    config.web.port = 0;
    configureBackEnd(config);
    backEnd = std::make_unique<qelserver::BackEnd>();
    std::string error;
    ASSERT_TRUE(backEnd->start(config, &error)) << error;
    ASSERT_TRUE(logInToBackEnd(*backEnd));

    GameConfig::getInstance()->setPcIp(backEnd->baseUrl());
    GameConfig::getInstance()->setBackupPcIp(backEnd->baseUrl());
    HostConfig* hosts = HostConfig::getInstance();
    hosts->setPcHost(backEnd->baseUrl());
    hosts->setBackupPcHost(backEnd->baseUrl());
    hosts->useBackup = false;
    // A non-empty room id is the sign that startAtTable was called. enterRoom asks the back end
    // for the game's port, so this has to follow the start.
    if (!_tableRoom.empty()) {
        enterRoom(_tableGame, _tableRoom);
        recordHallRequests();
    }
}

void BackEndEndToEndTest::TearDown()
{
    auto* director = cocos2d::Director::getInstance();
    // end() and restart() only set a flag in the director; the mainLoop call after each is what
    // carries it out, so neither frame can be dropped.
    director->end();
    director->mainLoop(kFrame);
    director->getTextureCache()->waitForAsyncLoads();
    director->restart();
    director->mainLoop(kFrame);
    resetSocketServer();
    if (backEnd) {
        backEnd->stop();
    }
    // The recording factory holds a pointer to this test object, so the normal one must be back
    // before the object is destroyed.
    if (_recordingScenes) {
        setLoadingSceneFactory([](int type) { return LoadingScene::createScene(type); });
        _recordingScenes = false;
    }
    cocos2d::network::HttpClient::destroyInstance();
    destroyHallServices();
    cocos2d::UserDefault::destroyInstance();
    app.reset();
    // A table may hide the cursor or change the design size; the next test
    // starts from the headless engine's own.
    if (auto* view = director->getOpenGLView()) {
        view->setCursorVisible(true);
        view->setDesignResolutionSize(1136, 640, cocos2d::ResolutionPolicy::SHOW_ALL);
    }
    cocos2d::FileUtils::getInstance()->setSearchPaths(savedPaths);
    EngineTest::TearDown();
}

void BackEndEndToEndTest::tick()
{
    runFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The condition is tested before the clock, so one that already holds costs no frame, and one that
// comes true during the last tick still counts.
bool BackEndEndToEndTest::waitFor(const std::function<bool()>& pred, double seconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        tick();
    }
    return true;
}

bool BackEndEndToEndTest::runUntil(const std::function<bool()>& pred, float gameSeconds)
{
    return runGameTimeUntil(pred, gameSeconds);
}

void BackEndEndToEndTest::click(cocos2d::Node* node)
{
    // A null node fails the test but returns only from this function; the caller carries on with
    // its next line.
    ASSERT_TRUE(node);
    // The qualified name is needed: inside the class, plain click would find this member and not
    // the function that takes a point.
    qeltest::click(worldCentreOf(node));
}

LoginScene* BackEndEndToEndTest::openLogin()
{
    cocos2d::Scene* first = cocos2d::Scene::create();
    LoginScene* login = LoginScene::create();
    EXPECT_TRUE(login);
    if (!login) {
        return nullptr;
    }
    first->addChild(login);
    // runWithScene expects that no scene is running yet, so this helper serves once per test, as
    // its opening step.
    cocos2d::Director::getInstance()->runWithScene(first);
    tick();
    EXPECT_TRUE(waitFor([&] { return !login->getChildByTag(UIWaiting::kTag); }));
    // The back end's login notice comes up on its board; closed first.
    if (cocos2d::Node* board = login->getChildByTag(45000)) {
        click(cocos2d::LayoutLookup::seekByName(board, "Button_close"));
        tick();
    }
    EXPECT_EQ(login->getChildByTag(45000), nullptr);
    return login;
}

GameHallScene* BackEndEndToEndTest::logIn(LoginScene* login)
{
    if (!login) {
        ADD_FAILURE() << "no login screen";
        return nullptr;
    }
    login->getUserTextField()->setString("test01s");
    login->getPasswordTextField()->setString("k908172");
    click(login->getLoginNode()->getChildByName("Panel_loginkuang")->getChildByTag(LoginScene::BUTTON_LOGIN));
    GameHallScene* hall = nullptr;
    // The condition also stores what it finds, so the hall is at hand once the wait ends. findNode
    // takes a null root, so a moment without a running scene is harmless.
    if (!waitFor([&] { return (hall = findNode<GameHallScene>(running())) != nullptr; })) {
        ADD_FAILURE() << "no hall";
        return nullptr;
    }
    return hall;
}

HALLMainSceneLayer* BackEndEndToEndTest::openRooms(GameHallScene* hall, int game)
{
    if (!hall) {
        ADD_FAILURE() << "no hall";
        return nullptr;
    }
    HALLMainSceneLayer* layer = hall->getMainLayer();
    EXPECT_TRUE(waitFor([&] { return !hall->getChildByTag(UIWaiting::kTag); }));
    cocos2d::Node* icon = layer->getGamesScrollView()->getChildByTag(HALLMainSceneLayer::kIconTagBase + game);
    if (!icon) {
        ADD_FAILURE() << "no icon for game " << game;
        return nullptr;
    }
    click(icon);
    // Waiting for a button as well as for the room view is what lets enterFirstRoom take the
    // button at index 0.
    if (!waitFor([&] { return layer->isRoomsShown() && !layer->getButtons().empty(); })) {
        ADD_FAILURE() << "no rooms for game " << game;
        return nullptr;
    }
    return layer;
}

LoadingScene* BackEndEndToEndTest::enterFirstRoom(HALLMainSceneLayer* layer, int game)
{
    if (!layer) {
        ADD_FAILURE() << "no hall";
        return nullptr;
    }
    click(layer->getButtons().at(0));
    // Checked before the tick: the click itself must have put the room's port in the session,
    // ahead of the loading scene coming up.
    EXPECT_EQ(PlatformInfo::getInstance()->getPort(), backEnd->gamePort(game));
    tick();
    LoadingScene* loading = findNode<LoadingScene>(running());
    if (!loading) {
        ADD_FAILURE() << "no loading scene";
        return nullptr;
    }
    EXPECT_EQ(loading->getTargetType(), game);
    return loading;
}

void BackEndEndToEndTest::enterRoom(int game, const std::string& roomId)
{
    PlatformInfo* session = PlatformInfo::getInstance();
    session->setAccount("test01s");
    session->setGameType(static_cast<PLATFORM_GAMELIST>(game));
    session->setServerIp("127.0.0.1");
    session->setPort(backEnd->gamePort(game));
    session->setRoomId(roomId);
}

void BackEndEndToEndTest::recordHallRequests()
{
    _recordingScenes = true;
    setLoadingSceneFactory([this](int type) {
        hallRequests.push_back(type);
        // An empty scene gives the caller something valid to switch to, while the test reads the
        // requested type from hallRequests.
        return cocos2d::Scene::create();
    });
}

void BackEndEndToEndTest::leaveByEscape(cocos2d::Node* table)
{
    ASSERT_TRUE(table);
    pressKey(cocos2d::EventKeyboard::KeyCode::KEY_ESCAPE);
    tick();
    auto* dialog = dynamic_cast<UIDialog*>(table->getChildByTag(UIDialog::kTag));
    ASSERT_TRUE(dialog);
    click(cocos2d::LayoutLookup::seekByName(cocos2d::LayoutLookup::seekByName(dialog, "Node_dialog"), "Button_ok"));
}

// Needs the normal scene factory. After recordHallRequests or startAtTable the way out leads to an
// empty scene, and the search for a LoadingScene fails.
void BackEndEndToEndTest::expectLoadingTheHall()
{
    tick();
    LoadingScene* loading = findNode<LoadingScene>(running());
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->getTargetType(), GAME_HALL);
    EXPECT_EQ(cocos2d::CCSocketServer::getInstance()->getState(), cocos2d::SOCKET_IDLE);
    ASSERT_TRUE(waitFor([&] { return findNode<GameHallScene>(running()) != nullptr; }));
}

int64_t BackEndEndToEndTest::cardCents()
{
    qelserver::AccountInfo info;
    // A failed lookup is reported without stopping the test, and the balance returned is then the
    // one a fresh AccountInfo holds.
    EXPECT_TRUE(backEnd->accounts().get("test01s", &info));
    return info.cardCents;
}

int64_t BackEndEndToEndTest::arcadeCents()
{
    qelserver::AccountInfo info;
    EXPECT_TRUE(backEnd->accounts().get("test01s", &info));
    return info.arcadeCents;
}

std::string BackEndEndToEndTest::centsText(int64_t cents)
{
    char buffer[64];
    // 12345 gives "123.45" and 5 gives "0.05".
    snprintf(buffer, sizeof(buffer), "%.02f", static_cast<double>(cents) / 100.0);
    return buffer;
}

void BackEndEndToEndTest::saveFrame(const std::string& fileName) { saveFrameIfAsked(fileName); }

} // namespace qeltest
