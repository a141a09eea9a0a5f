// From the login to a game and back, headless, against the local back end
// started in this process on free ports: typing and pressing as a player
// does, and waiting for the web replies and the game server.
#include <gtest/gtest.h>

#include "HallEndToEnd.h"
#include "HallTestUtil.h"
#include "common/HostConfig.h"
#include "common/PlatformInfo.h"
#include "common/TextTable.h"
#include "games/ddz/DDZGameScene.h"
#include "games/ddz/DDZPlayerNode.h"
#include "hall/GameHallScene.h"
#include "hall/HALLMainSceneLayer.h"
#include "hall/LoadingScene.h"
#include "hall/LoginScene.h"
#include "net/CCSocketServer.h"
#include "server/BackEnd.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"
#include "widgets/UIDialog.h"
#include "widgets/UIGonggao.h"
#include "widgets/UIWaiting.h"
#include "widgets/UIWarning.h"

USING_NS_CC;
using KeyCode = EventKeyboard::KeyCode;

namespace {

// Every game on the back end's own timings.
class EndToEndTest : public halltest::HallEndToEndTest {};

TEST_F(EndToEndTest, LoginHallLandlordRoomGameAndBackToTheLogin)
{
    useHosts(backEnd.baseUrl(), "http://127.0.0.1:" + std::to_string(halltest::deadPort()) + "/");
    runLayer(LoginScene::create());
    logIn(shown<LoginScene>());

    // The hall with the balances the back end holds.
    ASSERT_TRUE(waitFor([&] { return shown<GameHallScene>() != nullptr; }));
    HALLMainSceneLayer* layer = shown<GameHallScene>()->getMainLayer();
    qelserver::AccountInfo info;
    ASSERT_TRUE(backEnd.accounts().get("test01s", &info));
    ASSERT_TRUE(waitFor([&] { return balance(layer, "Text_nickname") == std::to_string(info.userId); }));
    EXPECT_EQ(balance(layer, "Text_bankcoin"), qelserver::formatCents(info.bankCents));
    EXPECT_EQ(balance(layer, "Text_qipaicoin"), qelserver::formatCents(info.cardCents));
    EXPECT_EQ(balance(layer, "Text_dianwancoin"), qelserver::formatCents(info.arcadeCents));
    EXPECT_FALSE(HostConfig::getInstance()->useBackup);

    // The landlord icon gives its rooms.
    halltest::clickNode(layer->getGamesScrollView()->getChildByTag(HALLMainSceneLayer::kIconTagBase + GAME_DDZ));
    ASSERT_TRUE(waitFor([&] { return layer->getRooms().size() == 3; }));
    EXPECT_EQ(layer->getRooms()[0].id, 301);
    EXPECT_EQ(layer->getRooms()[0].port, backEnd.gamePort(GAME_DDZ));

    // A room: the loading scene, then the game connected to that room.
    halltest::clickNode(layer->getButtons().at(0));
    ASSERT_TRUE(waitFor([&] { return shown<LoadingScene>() != nullptr; }));
    ASSERT_TRUE(waitFor([&] { return shown<DDZ::DDZGameScene>() != nullptr; }));
    auto* game = shown<DDZ::DDZGameScene>();
    ASSERT_TRUE(waitFor([&] { return CCSocketServer::getInstance()->getState() == SOCKET_CONNECTED; }));
    // The landlord server answers the enter request and seats the player.
    ASSERT_TRUE(waitFor([&] { return game->getPlayerNode(0)->isVisible(); }));

    // Escape and the confirm box lead back to the hall, on the landlord's page.
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    ASSERT_TRUE(halltest::pressDialogButton(game, true));
    ASSERT_TRUE(waitFor([&] { return shown<GameHallScene>() != nullptr; }));
    EXPECT_EQ(CCSocketServer::getInstance()->getState(), SOCKET_IDLE);
    layer = shown<GameHallScene>()->getMainLayer();
    EXPECT_EQ(layer->getCurrentPage(), 1);
    // The last balances show at once; keys wait for the new ones.
    EXPECT_EQ(balance(layer, "Text_nickname"), std::to_string(info.userId));
    ASSERT_TRUE(waitFor([&] { return !shown<GameHallScene>()->getChildByTag(UIWaiting::kTag); }));

    // Logging out goes to the login.
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    ASSERT_TRUE(halltest::pressDialogButton(layer, true));
    ASSERT_TRUE(waitFor([&] { return shown<LoginScene>() != nullptr; }));
    EXPECT_EQ(PlatformInfo::getInstance()->getGameType(), GAME_NONE);
    EXPECT_EQ(shown<LoginScene>()->getUserTextField()->getString(), "test01s");
}

TEST_F(EndToEndTest, WithTheMainHostDownTheLoginSucceedsOnTheBackup)
{
    const std::string dead = "http://127.0.0.1:" + std::to_string(halltest::deadPort()) + "/";
    useHosts(dead, backEnd.baseUrl());
    // The notice asked on entry goes to the dead host and brings no board.
    runLayer(LoginScene::create());
    auto* login = shown<LoginScene>();
    ASSERT_TRUE(waitFor([&] { return !login->getChildByTag(UIWaiting::kTag); }));
    EXPECT_EQ(login->getChildByTag(UIGonggao::kTag), nullptr);
    halltest::clickNode(login->getUserTextField());
    qeltest::typeText("test01s");
    qeltest::pressKey(KeyCode::KEY_TAB);
    qeltest::typeText("k908172");
    qeltest::pressKey(KeyCode::KEY_ENTER);

    ASSERT_TRUE(waitFor([&] { return shown<GameHallScene>() != nullptr; }));
    EXPECT_TRUE(HostConfig::getInstance()->useBackup);
    EXPECT_FALSE(PlatformInfo::getInstance()->getKey().empty());
    EXPECT_NE(PlatformInfo::getInstance()->getKey(), "7A0C55E1B39D42F08C6E1D7B94A3F260");
    // The back end named itself as the main host; the hall's requests reach it.
    EXPECT_EQ(HostConfig::getInstance()->getPcHost(), backEnd.baseUrl());
    HALLMainSceneLayer* layer = shown<GameHallScene>()->getMainLayer();
    qelserver::AccountInfo info;
    ASSERT_TRUE(backEnd.accounts().get("test01s", &info));
    ASSERT_TRUE(waitFor([&] { return balance(layer, "Text_bankcoin") == qelserver::formatCents(info.bankCents); }));
}

// The back end restarts while the player is in the hall, on the same
// address: the session key it gave is gone with it. The hall says to log in
// again instead of "no rooms", and takes the player to the login, where a new
// login brings the rooms back.
TEST_F(EndToEndTest, AfterTheBackEndRestartsTheHallSendsThePlayerToLogInAgain)
{
    useHosts(backEnd.baseUrl(), "http://127.0.0.1:" + std::to_string(halltest::deadPort()) + "/");
    runLayer(LoginScene::create());
    logIn(shown<LoginScene>());
    ASSERT_TRUE(waitFor([&] { return shown<GameHallScene>() != nullptr; }));
    ASSERT_TRUE(waitFor([&] { return !shown<GameHallScene>()->getChildByTag(UIWaiting::kTag); }));
    HALLMainSceneLayer* layer = shown<GameHallScene>()->getMainLayer();

    qelserver::BackEndConfig config;
    config.web.port = backEnd.webPort();
    config.games.ports = qelserver::ephemeralGamePorts();
    backEnd.stop();
    std::string error;
    ASSERT_TRUE(backEnd.start(config, &error)) << error;

    auto pickLandlord = [&layer] {
        halltest::clickNode(layer->getGamesScrollView()->getChildByTag(HALLMainSceneLayer::kIconTagBase + GAME_DDZ));
    };
    pickLandlord();
    ASSERT_TRUE(waitFor([&] { return layer->getChildByTag(UIWarning::kFirstTag) != nullptr; }));
    EXPECT_EQ(halltest::boxText(layer, UIWarning::kFirstTag), TextTable::getInstance()->getString("session_refused"));
    EXPECT_FALSE(layer->isRoomsShown());
    ASSERT_TRUE(halltest::pressWarningOk(layer));
    ASSERT_TRUE(waitFor([&] { return shown<LoginScene>() != nullptr; }));

    // The form keeps what was typed; the player types the password anew.
    shown<LoginScene>()->getPasswordTextField()->setString("");
    logIn(shown<LoginScene>());
    ASSERT_TRUE(waitFor([&] { return shown<GameHallScene>() != nullptr; }));
    ASSERT_TRUE(waitFor([&] { return !shown<GameHallScene>()->getChildByTag(UIWaiting::kTag); }));
    layer = shown<GameHallScene>()->getMainLayer();
    pickLandlord();
    ASSERT_TRUE(waitFor([&] { return layer->getRooms().size() == 3; }));
    EXPECT_EQ(layer->getChildByTag(UIWarning::kFirstTag), nullptr);
}

} // namespace
