#pragma once
// The slot scene running against a fake game server: frames are served to
// it, its requests read back, and its modes, reels and panel read from the
// scene graph.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "cocos2d.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "games/shuihu/RollNode.h"
#include "games/shuihu/SHuGameDelegate.h"
#include "games/shuihu/ShuihuGameScene.h"
#include "games/shuihu/ShuihuLayer.h"
#include "games/shuihu/UIShuihuNode.h"
#include "hall/LoadingScene.h"
#include "net/CCSocketServer.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"

namespace shuihutest {

inline cocos2d::Vec2 centreOf(cocos2d::Node* node)
{
    const cocos2d::Size& s = node->getContentSize();
    return node->convertToWorldSpace(cocos2d::Vec2(s.width / 2, s.height / 2));
}

// Counts the messages handed to the scene's delegate.
class CountingDelegate : public cocos2d::INetDelegate {
public:
    void onMessage(cocos2d::CCMessage* m) override
    {
        ++messages;
        if (target)
            target->onMessage(m);
    }
    void onConnected() override
    {
        if (target)
            target->onConnected();
    }
    void onConnectTimeout() override
    {
        if (target)
            target->onConnectTimeout();
    }
    void onDisconnected() override
    {
        if (target)
            target->onDisconnected();
    }
    void onConnectError(int e) override
    {
        if (target)
            target->onConnectError(e);
    }
    cocos2d::INetDelegate* target = nullptr;
    int messages = 0;
};

class SlotSceneTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        savedPaths = cocos2d::FileUtils::getInstance()->getSearchPaths();
        cocos2d::FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
        qeltest::resetSocketServer();
        PlatformInfo* session = PlatformInfo::getInstance();
        session->reset();
        fake.reset(new qeltest::FakeGameServer());
        session->setGameType(GAME_SHUIHU);
        session->setServerIp("127.0.0.1");
        session->setPort(fake->port());
        session->setRoomId("801");
        session->setAccount("test01s");
        setLoadingSceneFactory([this](int type) {
            hallRequests.push_back(type);
            return cocos2d::Scene::create();
        });
    }

    void TearDown() override
    {
        scene = nullptr;
        counter.target = nullptr;
        qeltest::resetSocketServer();
        fake.reset();
        setLoadingSceneFactory([](int type) { return LoadingScene::createScene(type); });
        PlatformInfo::getInstance()->reset();
        EngineTest::TearDown();
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedPaths);
    }

    void enterScene()
    {
        cocos2d::Scene* s = cocos2d::Scene::create();
        scene = ShuihuGameScene::create();
        ASSERT_TRUE(scene);
        s->addChild(scene);
        cocos2d::Director::getInstance()->runWithScene(s);
        ASSERT_TRUE(fake->waitForFrames(1)) << "no enter-room frame";
        ASSERT_EQ(fake->frames()[0].command, 1);
        EXPECT_EQ(fake->frames()[0].fields[0], "801");
        fake->clearFrames();
        counter.target = scene->getDelegate();
        cocos2d::CCSocketServer::getInstance()->setDelegate(&counter);
    }

    void serve(const std::string& frame)
    {
        const int before = counter.messages;
        ASSERT_TRUE(fake->sendRaw(frame + std::string(1, '\0'))) << frame;
        ASSERT_TRUE(fake->waitUntil([this, before] { return counter.messages > before; })) << frame;
        qeltest::runFrames(1);
    }

    // The enter answer and the room: 1000 coins at 0.1 coin a credit.
    void enterRoom()
    {
        serve("1@10001&1000.00&&&水浒传初级场&0.1");
        serve("5@801&水浒传初级场&0.1");
    }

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

    static std::vector<int> commands(const std::vector<qeltest::FakeGameServer::Frame>& frames)
    {
        std::vector<int> out;
        for (const auto& f : frames) {
            out.push_back(f.command);
        }
        return out;
    }

    ShuihuLayer* slot() const { return scene->getSlotLayer(); }
    UIShuihuNode* panel() const { return slot() ? slot()->getPanel() : nullptr; }
    std::string panelText(const char* name) const
    {
        cocos2d::ui::Text* t = panel() ? panel()->getText(name) : nullptr;
        return t ? t->getString() : "<none>";
    }
    void press(cocos2d::Node* node)
    {
        ASSERT_TRUE(node);
        ASSERT_TRUE(node->isVisible());
        qeltest::click(centreOf(node));
        qeltest::runFrames(1);
    }
    void pressOp(int i) { press(panel()->getButton(i)); }

    bool frameIs(cocos2d::Sprite* sprite, const std::string& frame) const
    {
        return sprite && sprite->getSpriteFrame()
            && sprite->getSpriteFrame() == cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    }

    // Runs frames until pred holds, at most the given seconds of game time.
    bool runUntil(const std::function<bool()>& pred, float seconds)
    {
        for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
            if (pred()) {
                return true;
            }
            qeltest::runFrames(1);
            fake->pump();
        }
        return pred();
    }

    // Runs fixed frames of 1/60 s for the given seconds.
    void runSeconds(float seconds) { qeltest::runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    std::unique_ptr<qeltest::FakeGameServer> fake;
    ShuihuGameScene* scene = nullptr;
    CountingDelegate counter;
    std::vector<int> hallRequests;
    std::vector<std::string> savedPaths;
};

} // namespace shuihutest
