#pragma once
// The hold'em table in a running scene, connected to a fake game server that
// plays a script of server frames: the table's frames are read back from the
// fake, the table from the scene graph.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "cocos2d.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "games/dz/DZGameDelegate.h"
#include "games/dz/DZGameScene.h"
#include "hall/LoadingScene.h"
#include "net/CCSocketServer.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"
#include "support/Input.h"

namespace dzscenetest {

inline cocos2d::Vec2 centreOf(cocos2d::Node* node)
{
    const cocos2d::Size& s = node->getContentSize();
    return node->convertToWorldSpace(cocos2d::Vec2(s.width / 2, s.height / 2));
}

// A seat record of the table message: "user#nick#seatAmount#state#field4#roundBet#field6#address".
inline std::string seatRecord(
    const std::string& user, const std::string& nick, int state, float roundBet, float gold, const std::string& address)
{
    char buffer[256];
    snprintf(buffer, sizeof(buffer), "%s#%s#0#%d#0#%g#%g#%s", user.c_str(), nick.c_str(), state, roundBet, gold,
        address.c_str());
    return buffer;
}

// Counts the frames handed to the table, so a script step can wait for them.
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
        session->setGameType(GAME_DZ);
        session->setServerIp("127.0.0.1");
        session->setPort(fake->port());
        session->setRoomId("101");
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

    // The table in a running scene, connected; its enter-room frame is taken off.
    void enterTable()
    {
        cocos2d::Scene* scene = cocos2d::Scene::create();
        table = DZGameScene::create();
        ASSERT_TRUE(table);
        scene->addChild(table);
        cocos2d::Director::getInstance()->runWithScene(scene);
        ASSERT_TRUE(fake->waitForFrames(1)) << "no enter-room frame";
        ASSERT_EQ(fake->frames()[0].command, 1);
        ASSERT_EQ(fake->frames()[0].fields.size(), 3u);
        EXPECT_EQ(fake->frames()[0].fields[0], "101");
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

    // The enter-room reply and a table of three players in seats 0 to 2, the
    // own seat being ownSeat; base bet 10; no hand running unless roles are given.
    void seatAtTable(int ownSeat = 2, int dealer = -1, int small = -1, int big = -1, int ownState = 1)
    {
        serve("1@1000&u100&x&RoomA&0.05");
        const int states[3] = {1, 1, 1};
        std::string records;
        const char* nicks[3] = {"ann", "bob", "cat"};
        const char* places[3] = {"north", "south", "east"};
        for (int s = 0; s < 3; ++s) {
            const int state = s == ownSeat ? ownState : states[s];
            records += seatRecord(std::to_string(11 * (s + 1)), nicks[s], state, 5.0f * static_cast<float>(s + 1),
                           900.0f - 100.0f * static_cast<float>(s), places[s])
                + ";";
        }
        records += "0;0";
        serve("10@x&y&" + std::to_string(ownSeat) + "&&&10&&" + std::to_string(dealer) + "&" + std::to_string(small)
            + "&" + std::to_string(big) + "&&&" + records);
    }

    // A hand start of three players with the deal on (seat status 9), the
    // dealer at 'dealer', small and big blinds after it.
    void startHand(int dealer = 2)
    {
        serve("11@3&9,9,9");
        const int small = (dealer + 1) % 3;
        const int big = (dealer + 2) % 3;
        std::string records;
        for (int s = 0; s < 3; ++s) {
            const float blind = s == small ? 10.0f : (s == big ? 20.0f : 0.0f);
            char record[64];
            snprintf(record, sizeof(record), "1#500#%g;", blind);
            records += record;
        }
        serve("12@" + std::to_string(dealer) + "&" + std::to_string(small) + "&" + std::to_string(big) + "&" + records);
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

    static std::vector<std::string> raws(const std::vector<qeltest::FakeGameServer::Frame>& frames)
    {
        std::vector<std::string> out;
        for (const auto& f : frames) {
            out.push_back(f.raw);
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
    DZGameScene* table = nullptr;
    std::vector<int> hallRequests;
    CountingDelegate counter;
};

} // namespace dzscenetest
