#include "support/BackEndEndToEnd.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/AppDelegate.h"
#include "network/HttpClient.h"
#include "support/FakeGameServer.h"
#include "support/Input.h"
#include "support/ServerLogin.h"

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
    std::filesystem::remove(fu->getWritablePath() + "UserDefault.json", ec);
    savedPaths = fu->getSearchPaths();
    fu->setSearchPaths(AppDelegate::searchPaths());
    if (!cocos2d::Application::getInstance()) {
        app = std::make_unique<EndToEndApplication>();
    }

    qelserver::BackEndConfig config;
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
}

void BackEndEndToEndTest::TearDown()
{
    auto* director = cocos2d::Director::getInstance();
    director->end();
    director->mainLoop(kFrame);
    director->getTextureCache()->waitForAsyncLoads();
    director->restart();
    director->mainLoop(kFrame);
    resetSocketServer();
    if (backEnd) {
        backEnd->stop();
    }
    cocos2d::network::HttpClient::destroyInstance();
    destroyHallServices();
    cocos2d::UserDefault::destroyInstance();
    app.reset();
    cocos2d::FileUtils::getInstance()->setSearchPaths(savedPaths);
    EngineTest::TearDown();
}

void BackEndEndToEndTest::tick()
{
    runFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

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

void BackEndEndToEndTest::click(cocos2d::Node* node)
{
    ASSERT_TRUE(node);
    qeltest::click(worldCentreOf(node));
}

} // namespace qeltest
