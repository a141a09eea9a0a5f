/*
 * Puts a table test's surroundings in place and takes them down again: file search paths, the
 * in-process server, the PlatformInfo session that points at it, and the loading scene factory.
 * SetUp has to finish before a table is run, since runTable steps the server made there.
 */
#include "support/ModuleTableFixture.h"

#include "app/AppDelegate.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "hall/LoadingScene.h"
#include "protocol/GameProtocol.h"
#include "support/FakeGameServer.h"
#include "widgets/UIWarning.h"

namespace qeltest {

void ModuleTableBase::SetUp()
{
    EngineTest::SetUp();
    // Kept before the next line replaces them, so that TearDown can put them back.
    savedPaths = cocos2d::FileUtils::getInstance()->getSearchPaths();
    cocos2d::FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
    resetSocketServer();
    // Built before the session is filled in, because the session needs this server's port.
    server = std::make_unique<ModuleGameServer>(gameType(), roomId(), makeModule(), seed());
    PlatformInfo* session = PlatformInfo::getInstance();
    session->reset();
    session->setGameType(static_cast<PLATFORM_GAMELIST>(gameType()));
    session->setServerIp("127.0.0.1");
    session->setPort(server->port());
    session->setRoomId(std::to_string(roomId()));
    session->setAccount("test01s");
    // The way out leads to a stand-in hall that records the request.
    setLoadingSceneFactory([this](int type) {
        hallRequests.push_back(type);
        return cocos2d::Scene::create();
    });
}

void ModuleTableBase::TearDown()
{
    resetSocketServer();
    server.reset();
    // The factory set in SetUp captures this fixture, so it must be replaced before the fixture is
    // destroyed.
    setLoadingSceneFactory([](int type) { return LoadingScene::createScene(type); });
    PlatformInfo::getInstance()->reset();
    EngineTest::TearDown();
    cocos2d::FileUtils::getInstance()->setSearchPaths(savedPaths);
}

void ModuleTableBase::runTable(cocos2d::Node* layer)
{
    cocos2d::Scene* scene = cocos2d::Scene::create();
    scene->addChild(layer);
    cocos2d::Director::getInstance()->runWithScene(scene);
    // The 10 seconds are game time, about 600 frames. A failed assertion returns from this
    // function only, so callers check HasFatalFailure before going on.
    ASSERT_TRUE(server->runUntil([this] { return !server->deliveredToClient(CMD_ENTER_ROOM).empty(); }, 10.0f))
        << "no answer to the enter request";
}

std::string ModuleTableBase::openBoxText(cocos2d::Node* node)
{
    // A null node gives the same empty text as no open box.
    UIWarning* box = node ? UIWarning::topOf(node) : nullptr;
    return box ? box->getText() : std::string();
}

} // namespace qeltest
