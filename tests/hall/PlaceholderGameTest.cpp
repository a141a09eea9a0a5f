// The stand-in game scenes: connecting to the room, the heartbeat, the state
// shown, and the way back to the hall.
#include <gtest/gtest.h>

#include "HallTestUtil.h"
#include "common/AudioManager.h"
#include "common/PlatformInfo.h"
#include "common/TextTable.h"
#include "common/UIDialog.h"
#include "games/benz/BenzGameScene.h"
#include "games/animal/AnimalGameScene.h"
#include "hall/GameHallScene.h"
#include "hall/LoadingScene.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "support/FakeGameServer.h"
#include "support/Input.h"

USING_NS_CC;
using qeltest::FakeGameServer;

namespace {

class PlaceholderGameTest : public halltest::HallTest {
protected:
    void SetUp() override
    {
        HallTest::SetUp();
        // The web hosts are a loopback port too, so a request made by the hall on the way back
        // stays on this machine.
        useHosts("http://127.0.0.1:1/", "http://127.0.0.1:1/");
        PlatformInfo* session = PlatformInfo::getInstance();
        session->setServerIp("127.0.0.1");
        session->setPort(server.port());
        session->setRoomId("301");
        session->setAccount("test01s");
        session->setKey("SESSION");
        session->setGameType(GAME_BENZ);
    }

    // Built with the fixture, before SetUp() runs, so port() can already be read there; each test
    // gets a fresh server.
    FakeGameServer server;
};

TEST_F(PlaceholderGameTest, ConnectsEntersTheRoomAndKeepsTheConnectionAlive)
{
    auto* game = Benz::BenzGameScene::create();
    runLayer(game);
    ASSERT_TRUE(server.waitForFrames(1));
    auto enter = server.framesWithCommand(CMD_ENTER_ROOM);
    ASSERT_EQ(enter.size(), 1u);
    // The fields go out as room id, account and key, with the values put into the session by
    // SetUp().
    EXPECT_EQ(enter[0].fields, (std::vector<std::string>{"301", "test01s", "SESSION"}));
    EXPECT_EQ(game->getConnectionState(), PlaceholderGameLayer::ConnectionState::CONNECTED);
    EXPECT_EQ(game->getStateLabel()->getString(), TextTable::getInstance()->getString("placeholder_connected"));
    EXPECT_EQ(game->getTitleLabel()->getString(), "奔驰宝马");

    server.sendFrame(1, {"10001", "test01s"});
    ASSERT_TRUE(server.waitUntil([&] { return game->getReceivedMessages() == 1; }));

    // The car wheel's period is 10 s.
    server.clearFrames();
    // 19 frames of 0.5 s make 9.5 s, still short of the period; two more make 10.5 s, past one
    // beat but far from a second.
    qeltest::runFrames(19, 0.5f);
    // Reads whatever has already arrived, so that an early beat could not go unnoticed.
    server.pump();
    EXPECT_TRUE(server.framesWithCommand(CMD_HEARTBEAT).empty());
    qeltest::runFrames(2, 0.5f);
    ASSERT_TRUE(server.waitForFrames(1));
    EXPECT_EQ(server.framesWithCommand(CMD_HEARTBEAT).size(), 1u);
}

TEST_F(PlaceholderGameTest, EachGameBeatsAtItsOwnPeriod)
{
    // The layers are not run: the period must be right from creation, without a connection.
    const std::vector<std::pair<PlaceholderGameLayer*, float>> cases = {
        {Benz::BenzGameScene::create(), HEARTBEAT_PERIOD_BENZ},
        {Animal::AnimalGameScene::create(), HEARTBEAT_PERIOD_ANIMAL},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(c.first->getHeartbeatPeriod(), c.second);
    }
}

TEST_F(PlaceholderGameTest, ALostConnectionIsShownAndTheHeartbeatStops)
{
    auto* game = Animal::AnimalGameScene::create();
    runLayer(game);
    ASSERT_TRUE(server.waitForFrames(1));
    // Checked while connected, so that the false at the end proves a stop and not a heartbeat that
    // never ran.
    EXPECT_TRUE(game->isHeartbeatRunning());
    server.closeClient();
    ASSERT_TRUE(server.waitUntil(
        [&] { return game->getConnectionState() == PlaceholderGameLayer::ConnectionState::DISCONNECTED; }));
    EXPECT_EQ(game->getStateLabel()->getString(), TextTable::getInstance()->getString("Disconnect"));
    EXPECT_FALSE(game->isHeartbeatRunning());
}

TEST_F(PlaceholderGameTest, EscapeAsksAndOkLeavesForTheHall)
{
    auto* game = Benz::BenzGameScene::create();
    runLayer(game);
    ASSERT_TRUE(server.waitForFrames(1));
    // Gives musicPath a value, so that finding it empty later shows that leaving cleared it.
    AudioManager::getInstance()->playMusic("Sound/none.mp3", true);

    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    ASSERT_NE(game->getChildByTag(UIDialog::kTag), nullptr);
    EXPECT_EQ(halltest::boxText(game, UIDialog::kTag), TextTable::getInstance()->getString("WantToExitGame"));
    // Cancel stays.
    ASSERT_TRUE(halltest::pressDialogButton(game, false));
    EXPECT_EQ(game->getChildByTag(UIDialog::kTag), nullptr);
    EXPECT_EQ(CCSocketServer::getInstance()->getState(), SOCKET_CONNECTED);

    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    ASSERT_TRUE(halltest::pressDialogButton(game, true));
    EXPECT_TRUE(game->isLeaving());
    // The socket is idle as soon as the press is handled, while the server sees the close later
    // and has to be waited for.
    EXPECT_EQ(CCSocketServer::getInstance()->getState(), SOCKET_IDLE);
    EXPECT_TRUE(AudioManager::getInstance()->musicPath.empty());
    EXPECT_TRUE(server.waitForClientClosed());
    // A replaced scene becomes the running one on the director's next frame.
    qeltest::runFrames(1);
    auto* loading = halltest::findNode<LoadingScene>(runningScene());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getTargetType(), GAME_HALL);
    ASSERT_TRUE(waitFor([&] { return halltest::findNode<GameHallScene>(runningScene()) != nullptr; }));
    // The dead game is no longer the connection's delegate.
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr);
}

} // namespace
