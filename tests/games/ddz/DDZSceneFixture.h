#pragma once
// The landlord table in a running scene, connected to a fake game server
// that plays a script of server frames: the scene's frames are read back
// from the fake, and the table is read from the scene graph.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "cocos2d.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "games/ddz/DDZCardDefs.h"
#include "games/ddz/DDZGameDelegate.h"
#include "games/ddz/DDZGameScene.h"
#include "hall/LoadingScene.h"
#include "net/CCSocketServer.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"
#include "support/Input.h"

namespace ddztest {

// The centre of a node's content, in the window's design points.
inline cocos2d::Vec2 centreOf(cocos2d::Node* node)
{
    const cocos2d::Size& s = node->getContentSize();
    return node->convertToWorldSpace(cocos2d::Vec2(s.width / 2, s.height / 2));
}

// The server's numbers of the card bytes, joined by ','.
inline std::string numbersOf(const std::vector<unsigned char>& cards)
{
    std::string out;
    for (unsigned char c : cards) {
        out += (out.empty() ? "" : ",") + std::to_string(DDZCardToServerNumber(c));
    }
    return out;
}

// A seat record of the snapshot.
inline std::string seatRecord(const std::string& id, const std::string& address, bool hosting = false,
    bool hostButton = false, const std::string& tableCards = "0", bool doubled = false, int handCount = 0)
{
    return "nick#" + id + "#" + (hosting ? "1" : "0") + "#" + (hostButton ? "1" : "0") + "#" + tableCards + "#0#"
        + (doubled ? "1" : "0") + "#0#" + std::to_string(handCount) + "#0#" + address;
}

// Stands between the socket server and the table's delegate and counts the
// frames handed over, so a script step can wait until the table has its
// frame (the fake server's small writes may wait for an acknowledgement).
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
    // The own hand of the script: suit 0 from 'A' to 'K' and suit 1's 'A', '2', '3', '4'.
    static std::string ownHandNumbers() { return "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17"; }

    void SetUp() override
    {
        EngineTest::SetUp();
        savedPaths = cocos2d::FileUtils::getInstance()->getSearchPaths();
        cocos2d::FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
        qeltest::resetSocketServer();
        PlatformInfo* session = PlatformInfo::getInstance();
        session->reset();
        fake.reset(new qeltest::FakeGameServer());
        session->setGameType(GAME_DDZ);
        session->setServerIp("127.0.0.1");
        session->setPort(fake->port());
        session->setRoomId("301");
        session->setAccount("test01s");
        // The way out leads to a stand-in hall that records the request.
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
        table = DDZ::DDZGameScene::create();
        ASSERT_TRUE(table);
        scene->addChild(table);
        cocos2d::Director::getInstance()->runWithScene(scene);
        ASSERT_TRUE(fake->waitForFrames(1)) << "no enter-room frame";
        ASSERT_EQ(fake->frames()[0].command, 1);
        ASSERT_EQ(fake->frames()[0].fields.size(), 3u);
        EXPECT_EQ(fake->frames()[0].fields[0], "301");
        EXPECT_EQ(fake->frames()[0].fields[1], "test01s");
        fake->clearFrames();
        counter.target = table->getDelegate();
        cocos2d::CCSocketServer::getInstance()->setDelegate(&counter);
    }

    // The table's own delegate back on the socket server (to see it cleared).
    void uncount()
    {
        cocos2d::CCSocketServer::getInstance()->setDelegate(table->getDelegate());
        counter.target = nullptr;
    }

    // Sends one server frame ("cmd@f1&f2") and runs a few frames so the scene has it.
    void serve(const std::string& frame)
    {
        const int before = counter.messages;
        ASSERT_TRUE(fake->sendRaw(frame + std::string(1, '\0'))) << frame;
        ASSERT_TRUE(fake->waitUntil([this, before] { return counter.messages > before; })) << frame;
        qeltest::runFrames(1);
    }

    // The enter answer and the snapshot of a fresh table at server seat 0.
    void seatAtFreshTable()
    {
        serve("1@1001&test01s&&1234567&RoomA&0.05&2&0");
        serve("10@RoomA&T1&0&1234567&10&-1&0&1&2&&0&1&" + seatRecord("test01s", "本地") + ";"
            + seatRecord("robot_1", "杭州") + ";" + seatRecord("robot_2", "成都"));
    }

    // The start of a game as the server sends it: the own hand before the deal.
    void startGame(int firstCardSeat = 1)
    {
        serve("11@1&1001,2001,2002");
        serve("23@1,0,0");
        serve("51@0&17&" + ownHandNumbers());
        serve("12@20&" + std::to_string(firstCardSeat) + "&0#17;1#17;2#17");
    }

    // The frames the scene sent since the last clear (waiting for at least n).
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

    void clickNode(cocos2d::Node* node)
    {
        ASSERT_TRUE(node);
        qeltest::click(centreOf(node));
    }

    bool frameIs(cocos2d::Sprite* sprite, const std::string& frame) const
    {
        return sprite && sprite->getSpriteFrame()
            && sprite->getSpriteFrame() == cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    }

    // The sprites of the scene (its own children) showing the frame.
    int spritesShowing(const std::string& frame) const
    {
        int n = 0;
        for (cocos2d::Node* child : table->getChildren()) {
            n += frameIs(dynamic_cast<cocos2d::Sprite*>(child), frame) ? 1 : 0;
        }
        return n;
    }

    cocos2d::Vec2 marker(const std::string& name) const
    {
        cocos2d::Vec2 at;
        EXPECT_TRUE(table->markerPosition(name, &at)) << name;
        return at;
    }

    std::vector<std::string> savedPaths;
    std::unique_ptr<qeltest::FakeGameServer> fake;
    DDZ::DDZGameScene* table = nullptr;
    std::vector<int> hallRequests;
    CountingDelegate counter;
};

} // namespace ddztest
