#pragma once
// The baccarat table in a running scene, connected to a fake game server
// that plays scripted server frames: the table's requests are read back from
// the fake, and the table itself from the scene graph.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BJLDelegateFixture.h"
#include "app/AppDelegate.h"
#include "audio/include/AudioEngine.h"
#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "common/TextTable.h"
#include "games/bjl/BJLGameDelegate.h"
#include "games/bjl/BJLGameScene.h"
#include "hall/LoadingScene.h"
#include "net/CCSocketServer.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"
#include "support/Input.h"
#include "widgets/UIDialog.h"
#include "widgets/UIWarning.h"

namespace bjltest {

// Stands between the socket server and the table's delegate and counts the
// frames handed over, so a script step can wait until the table has it.
class CountingDelegate : public cocos2d::INetDelegate {
public:
    void onMessage(cocos2d::CCMessage* message) override
    {
        ++messages;
        if (target) {
            target->onMessage(message);
        }
    }
    void onConnected() override
    {
        if (target) {
            target->onConnected();
        }
    }
    void onConnectTimeout() override
    {
        if (target) {
            target->onConnectTimeout();
        }
    }
    void onDisconnected() override
    {
        if (target) {
            target->onDisconnected();
        }
    }
    void onConnectError(int error) override
    {
        if (target) {
            target->onConnectError(error);
        }
    }

    cocos2d::INetDelegate* target = nullptr;
    int messages = 0;
};

// The centre of a node's content, in design points.
inline cocos2d::Vec2 centreOf(cocos2d::Node* node)
{
    const cocos2d::Size& s = node->getContentSize();
    return node->convertToWorldSpace(cocos2d::Vec2(s.width / 2, s.height / 2));
}

// The result field (3) of 20: cards, then banker win and fee, my win and
// fee, my gold and score after the round.
inline std::string resultRecord(
    const std::string& playerCards, const std::string& bankerCards, const std::string& amounts = "-100;5;200;10;900;12")
{
    return playerCards + ";" + bankerCards + ";" + amounts;
}

class BJLSceneTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        savedPaths = cocos2d::FileUtils::getInstance()->getSearchPaths();
        cocos2d::FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
        cocos2d::LayoutLookup::resetReportedMisses();
        qeltest::resetSocketServer();
        cocos2d::RandomHelper::seed(7);
        PlatformInfo* session = PlatformInfo::getInstance();
        session->reset();
        fake.reset(new qeltest::FakeGameServer());
        session->setGameType(GAME_BJL);
        session->setServerIp("127.0.0.1");
        session->setPort(fake->port());
        session->setRoomId("701");
        session->setAccount("test01s");
        setLoadingSceneFactory([this](int type) {
            hallRequests.push_back(type);
            return cocos2d::Scene::create();
        });
        AudioManager::getInstance()->effectsOn = true;
        AudioManager::getInstance()->active = true;
        cocos2d::experimental::AudioEngine::clearRecordedEvents();
    }

    void TearDown() override
    {
        table = nullptr;
        counter.target = nullptr;
        qeltest::resetSocketServer();
        fake.reset();
        setLoadingSceneFactory([](int type) { return LoadingScene::createScene(type); });
        PlatformInfo::getInstance()->reset();
        if (auto* view = cocos2d::Director::getInstance()->getOpenGLView()) {
            view->setCursorVisible(true);
        }
        EngineTest::TearDown();
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedPaths);
    }

    // The table in a running scene, connected; its enter-room frame is taken off.
    void enterTable()
    {
        cocos2d::Scene* scene = cocos2d::Scene::create();
        table = BJLGameScene::create();
        ASSERT_TRUE(table);
        scene->addChild(table);
        cocos2d::Director::getInstance()->runWithScene(scene);
        ASSERT_TRUE(fake->waitForFrames(1)) << "no enter-room frame";
        ASSERT_EQ(fake->frames()[0].command, 1);
        EXPECT_EQ(fake->frames()[0].fields[0], "701");
        fake->clearFrames();
        counter.target = table->getDelegate();
        cocos2d::CCSocketServer::getInstance()->setDelegate(&counter);
    }

    // Sends one server frame ("cmd@f1&f2") and runs a frame so the table has it.
    void serve(const std::string& text)
    {
        const int before = counter.messages;
        ASSERT_TRUE(fake->sendRaw(text + std::string(1, '\0'))) << text;
        ASSERT_TRUE(fake->waitUntil([this, before] { return counter.messages > before; })) << text;
        qeltest::runFrames(1);
    }
    void serve(int command, const Fields& fields) { serve(frame(command, fields)); }

    // The enter answer (gold 1000, score 50) and a full state.
    void seat(int state = BJL_STATE_BETTING, Fields fields = Fields())
    {
        serve(1, {"nick", "test01s", "x", "1000", "50"});
        if (fields.empty()) {
            fields = gameStateFields(state);
        }
        serve(5, fields);
    }

    // The frames the table sent since the last clear (waiting for at least n).
    std::vector<qeltest::FakeGameServer::Frame> sent(size_t n = 0, double seconds = 1.0)
    {
        if (n > 0) {
            fake->waitForFrames(n, seconds);
        }
        qeltest::runFrames(2);
        fake->pump();
        std::vector<qeltest::FakeGameServer::Frame> out = fake->frames();
        fake->clearFrames();
        return out;
    }

    std::vector<qeltest::FakeGameServer::Frame> sentWithCommand(int command, size_t n = 0)
    {
        std::vector<qeltest::FakeGameServer::Frame> out;
        for (const auto& f : sent(n)) {
            if (f.command == command) {
                out.push_back(f);
            }
        }
        return out;
    }

    // Chips drawn on an area (the chip sprites carry their area as tag).
    int chipsOn(int area) const
    {
        int n = 0;
        for (cocos2d::Node* chip : table->getChipLayer()->getChildren()) {
            n += chip->getTag() == area ? 1 : 0;
        }
        return n;
    }

    bool frameIs(cocos2d::Sprite* sprite, const std::string& name) const
    {
        return sprite && sprite->getSpriteFrame()
            && sprite->getSpriteFrame() == cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }

    // How often an effect was played since the last clear.
    static int played(const std::string& path)
    {
        int n = 0;
        for (const auto& e : cocos2d::experimental::AudioEngine::getRecordedEvents()) {
            n += e.type == cocos2d::experimental::AudioEvent::Type::PLAY && e.filePath == path ? 1 : 0;
        }
        return n;
    }

    // The open message boxes of the table.
    std::vector<UIWarning*> warnings() const
    {
        std::vector<UIWarning*> out;
        for (cocos2d::Node* child : table->getChildren()) {
            if (auto* w = dynamic_cast<UIWarning*>(child)) {
                out.push_back(w);
            }
        }
        return out;
    }

    // Presses a button of a box (Node_warning or Node_dialog).
    void pressBox(cocos2d::Node* box, const char* node, const char* button)
    {
        ASSERT_TRUE(box);
        cocos2d::Node* holder = cocos2d::LayoutLookup::seekByName(box, node);
        ASSERT_TRUE(holder);
        cocos2d::Node* b = cocos2d::LayoutLookup::seekByName(holder, button);
        ASSERT_TRUE(b);
        qeltest::click(centreOf(b));
        qeltest::runFrames(1);
    }

    void clickNode(cocos2d::Node* node)
    {
        ASSERT_TRUE(node);
        qeltest::click(centreOf(node));
        qeltest::runFrames(1);
    }

    // The centre of an area's hit rectangle.
    cocos2d::Vec2 areaCentre(int area) const
    {
        const cocos2d::Rect& r = table->getAreaRect(area);
        return cocos2d::Vec2(r.getMidX(), r.getMidY());
    }

    std::vector<std::string> savedPaths;
    std::unique_ptr<qeltest::FakeGameServer> fake;
    BJLGameScene* table = nullptr;
    std::vector<int> hallRequests;
    CountingDelegate counter;
};

} // namespace bjltest
