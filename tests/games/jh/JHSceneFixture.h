#pragma once
// The zha jin hua table in a running scene, connected to a fake game server
// that plays a script of server frames: the table's frames are read back
// from the fake, and the table is read from the scene graph.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "cocos2d.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "games/jh/JHGameDelegate.h"
#include "games/jh/JHGameScene.h"
#include "hall/LoadingScene.h"
#include "net/CCSocketServer.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"
#include "support/Input.h"

namespace jhtest {

inline cocos2d::Vec2 centreOf(cocos2d::Node* node)
{
    const cocos2d::Size& s = node->getContentSize();
    return node->convertToWorldSpace(cocos2d::Vec2(s.width / 2, s.height / 2));
}

// A seat record of the table info: user id, nick, amount, state, cards and
// type, round bet, total bet, looked, place.
inline std::string tableSeat(const std::string& nick, int state, const std::string& cards = "0,0,0,-1",
    const std::string& total = "0", bool looked = false, const std::string& place = "杭州")
{
    return "7" + std::to_string(nick.size()) + "#" + nick + "#0#" + std::to_string(state) + "#" + cards + "#" + total
        + "#" + total + "#" + (looked ? "1" : "0") + "#" + place;
}

// Counts the frames handed to the table's delegate, so a step can wait
// until the table has its frame.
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

class SceneTest : public qeltest::EngineTest {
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
        session->setGameType(GAME_JH);
        session->setServerIp("127.0.0.1");
        session->setPort(fake->port());
        session->setRoomId("401");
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

    // The table in a running scene, connected; its enter-room frame taken off.
    void enterTable()
    {
        cocos2d::Scene* scene = cocos2d::Scene::create();
        table = JHGameScene::create();
        ASSERT_TRUE(table);
        scene->addChild(table);
        cocos2d::Director::getInstance()->runWithScene(scene);
        ASSERT_TRUE(fake->waitForFrames(1)) << "no enter-room frame";
        ASSERT_EQ(fake->frames()[0].command, 1);
        ASSERT_EQ(fake->frames()[0].fields.size(), 3u);
        EXPECT_EQ(fake->frames()[0].fields[0], "401");
        fake->clearFrames();
        counter.target = table->getDelegate();
        cocos2d::CCSocketServer::getInstance()->setDelegate(&counter);
    }

    void serve(const std::string& frame)
    {
        const int before = counter.messages;
        ASSERT_TRUE(fake->sendRaw(frame + std::string(1, '\0'))) << frame;
        ASSERT_TRUE(fake->waitUntil([this, before] { return counter.messages > before; })) << frame;
        qeltest::runFrames(1);
    }

    // The room (base bet 1, upper limit 200, top stake 10) and a table of
    // four players with the own seat at `own`, the banker at `banker`.
    void seatAtTable(int own = 0, int banker = 1, const std::string& base = "1")
    {
        serve("1@0&1001&&500.00&RoomA&0.05&" + base + "&200&10");
        std::string records;
        const char* nicks[5] = {"alice", "bob", "carol", "dave", ""};
        for (int s = 0; s < 5; ++s) {
            records += (s ? ";" : "") + (s < 4 ? tableSeat(nicks[s], 1) : std::string("0##0#0#0,0,0,-1#0#0#0#"));
        }
        serve("10@1&1&" + std::to_string(own) + "&500.00&1&" + std::to_string(banker) + "&0&10&0&" + records);
        serve("11@4&1,1,1,1");
    }

    // Antes of one each from the four seats, stake 1, limit 10, pot 4.
    void ante(int banker = 1)
    {
        serve("12@" + std::to_string(banker) + "&1&10&4&0#1#499#1;1#1#499#1;2#1#499#1;3#1#499#1");
    }

    // A turn: seconds, seat, stake, limit, balance, may compare, looked, may look.
    void turn(int seat, const std::string& stake = "1", const std::string& limit = "10", bool compare = false,
        bool looked = false, float seconds = 15.0f)
    {
        char secs[16];
        snprintf(secs, sizeof(secs), "%g", static_cast<double>(seconds));
        serve(std::string("17@") + secs + "&" + std::to_string(seat) + "&" + stake + "&" + limit + "&499&"
            + (compare ? "1" : "0") + "&" + (looked ? "1" : "0") + "&" + (looked ? "0" : "1"));
    }

    // The frames the table sent since the last call (waiting for at least
    // n); heartbeats are left out unless asked for, as they come with time.
    std::vector<qeltest::FakeGameServer::Frame> sent(size_t n = 0, double seconds = 1.0, bool heartbeats = false)
    {
        if (n > 0) {
            fake->waitForFrames(n, seconds);
        }
        qeltest::runFrames(2);
        fake->pump();
        std::vector<qeltest::FakeGameServer::Frame> out;
        for (const auto& f : fake->frames()) {
            if (heartbeats || f.command != 250) {
                out.push_back(f);
            }
        }
        fake->clearFrames();
        return out;
    }

    static std::vector<std::string> summary(const std::vector<qeltest::FakeGameServer::Frame>& frames)
    {
        std::vector<std::string> out;
        for (const auto& f : frames) {
            std::string line = std::to_string(f.command);
            for (const auto& field : f.fields) {
                line += " " + field;
            }
            out.push_back(line);
        }
        return out;
    }

    void clickNode(cocos2d::Node* node)
    {
        ASSERT_TRUE(node);
        qeltest::click(centreOf(node));
        qeltest::runFrames(1);
    }

    static bool frameIs(cocos2d::Sprite* sprite, const std::string& frame)
    {
        return sprite && sprite->getSpriteFrame()
            && sprite->getSpriteFrame() == cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    }

    std::vector<std::string> savedPaths;
    std::unique_ptr<qeltest::FakeGameServer> fake;
    JHGameScene* table = nullptr;
    std::vector<int> hallRequests;
    CountingDelegate counter;
};

} // namespace jhtest
