#pragma once
// The showhand table in a running scene, connected to a fake game server
// that plays server frames on cue: the table's frames are read back from the
// fake and the table is read from the scene graph.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "cocos2d.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "games/sh/SHGameDelegate.h"
#include "games/sh/SHGameScene.h"
#include "hall/LoadingScene.h"
#include "net/CCSocketServer.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"
#include "support/Input.h"

namespace shtest {

inline cocos2d::Vec2 centreOf(cocos2d::Node* node)
{
    const cocos2d::Size& s = node->getContentSize();
    return node->convertToWorldSpace(cocos2d::Vec2(s.width / 2, s.height / 2));
}

// Passes the frames on to the table's delegate and counts them, so a step
// can wait until the table has its frame.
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

class SHSceneTest : public qeltest::EngineTest {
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
        session->setGameType(GAME_SH);
        session->setServerIp("127.0.0.1");
        session->setPort(fake->port());
        session->setRoomId("201");
        session->setAccount("test01s");
        setLoadingSceneFactory([this](int type) {
            hallRequests.push_back(type);
            return cocos2d::Scene::create();
        });
    }

    void TearDown() override
    {
        table = nullptr;
        counter.target = nullptr;
        qeltest::resetSocketServer();
        fake.reset();
        setLoadingSceneFactory([](int type) { return LoadingScene::createScene(type); });
        PlatformInfo::getInstance()->reset();
        EngineTest::TearDown();
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedPaths);
    }

    // The table in a running scene, connected; the enter-room frame taken off.
    void enterTable()
    {
        cocos2d::Scene* scene = cocos2d::Scene::create();
        table = SHGameScene::create();
        ASSERT_TRUE(table);
        scene->addChild(table);
        cocos2d::Director::getInstance()->runWithScene(scene);
        ASSERT_TRUE(fake->waitForFrames(1)) << "no enter-room frame";
        ASSERT_EQ(fake->frames()[0].command, 1);
        fake->clearFrames();
        counter.target = table->getDelegate();
        cocos2d::CCSocketServer::getInstance()->setDelegate(&counter);
    }

    void uncount()
    {
        cocos2d::CCSocketServer::getInstance()->setDelegate(table->getDelegate());
        counter.target = nullptr;
    }

    void serve(const std::string& frame)
    {
        const int before = counter.messages;
        ASSERT_TRUE(fake->sendRaw(frame + std::string(1, '\0'))) << frame;
        ASSERT_TRUE(fake->waitUntil([this, before] { return counter.messages > before; })) << frame;
        qeltest::runFrames(1);
    }

    // The enter answer (base 10, limit 1000, rake 0.05) and a table of three
    // players in seats 0 to 2, the player in seat 1 with 500 gold; records
    // "user#nick#seatAmount#state#cards#roundBet#totalBet#address".
    void seatAtTable(const std::string& ownState = "1")
    {
        serve("1@x&u100&x&800&RoomA&0.05&10&1000");
        serve("10@x&y&1&500&0&11#ann#0#1#0#0#0#north;22#bob#0#" + ownState
            + "#0#0#0#south;33#cat#0#1#0#0#0#east;"
              "0#;0#");
    }

    // The hand start: antes of 10, seat 0 shows 5 (club five), seat 2 shows
    // 20 (diamond seven); the own cards (hole 13, face 40) come with 51.
    void startHand()
    {
        serve("11@3&1,1,1");
        serve("12@1#0,5#0#10;1#0,0#0#10;1#0,20#0#10");
        serve("51@13,40");
        qeltest::runSeconds(2.0f);
    }

    // The turn (16): seconds, seat, call, f3, limit, show-hand amount, flag.
    void turn(int seat, float call, float limit, float showHand = 500.0f, float seconds = 15.0f)
    {
        char text[160];
        snprintf(text, sizeof(text), "16@%g&%d&%g&0&%g&%g&1", seconds, seat, call, limit, showHand);
        serve(text);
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

    // The sent frames as "cmd@fields" texts (heartbeats left out).
    std::vector<std::string> sentTexts(size_t n = 0, double seconds = 1.0)
    {
        std::vector<std::string> out;
        for (const auto& f : sent(n, seconds)) {
            if (f.command == 250) {
                continue;
            }
            std::string t = std::to_string(f.command) + "@";
            for (size_t i = 0; i < f.fields.size(); ++i) {
                t += (i ? "&" : "") + f.fields[i];
            }
            out.push_back(t);
        }
        return out;
    }

    void clickNode(cocos2d::Node* node)
    {
        ASSERT_TRUE(node);
        qeltest::click(centreOf(node));
    }

    static bool frameIs(cocos2d::Sprite* sprite, const std::string& frame)
    {
        return sprite && sprite->getSpriteFrame()
            && sprite->getSpriteFrame() == cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    }

    std::vector<std::string> savedPaths;
    std::unique_ptr<qeltest::FakeGameServer> fake;
    SHGameScene* table = nullptr;
    std::vector<int> hallRequests;
    CountingDelegate counter;
};

} // namespace shtest
