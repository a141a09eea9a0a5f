// Pictures of the hall's screens for people to look at: written only when
// QEL_SHOTS_DIR names a folder, otherwise skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "HallTestUtil.h"
#include "common/GameConfig.h"
#include "common/PlatformInfo.h"
#include "games/fish/FISHGameScene.h"
#include "hall/GameHallScene.h"
#include "hall/HALLMainSceneLayer.h"
#include "hall/HALLWebPageLayer.h"
#include "hall/LoadingScene.h"
#include "hall/LoginScene.h"
#include "support/FakeGameServer.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"
#include "widgets/UIWaiting.h"

// Drives the login, the hall, the loading screen and the fishing table to a chosen state and saves
// each as a PNG. A scripted web host supplies fixed user, notice and room data, so the hall has
// the same content to show on each run. Each test waits for its screen to settle, by condition or
// by a number of frames, before calling shoot(). Apart from reaching those states, the tests check
// only that the pictures were written.
USING_NS_CC;
using halltest::ScriptedWebHost;

namespace {

class ScreenshotTest : public halltest::HallTest {
protected:
    void SetUp() override
    {
        // An empty value counts as unset. The skip returns before the folder is made or the hall
        // set up, and gtest then leaves out the test body.
        const char* dir = std::getenv("QEL_SHOTS_DIR");
        if (!dir || !*dir) {
            GTEST_SKIP() << "QEL_SHOTS_DIR is not set";
        }
        shots = dir;
        std::filesystem::create_directories(shots);
        HallTest::SetUp();
        // Replies are chosen by the request body. Requests that may carry more parameters are
        // matched by their beginning, the notice by its whole body, and anything else gets a 404.
        host.setHandler([](const ScriptedWebHost::Request& r) {
            ScriptedWebHost::Reply reply;
            if (r.body.rfind("action=getuserinfo", 0) == 0) {
                reply.body
                    = "{\"nick\":\"10001\",\"bank\":\"20000.00\",\"qpcoin\":\"1234567.89\",\"dwcoin\":\"50000.00\"}";
            } else if (r.body == "action=getnotice") {
                reply.body = "欢迎来到游戏大厅！新玩家注册即送体验金，祝您游戏愉快。";
            } else if (r.body.rfind("action=getrooms", 0) == 0) {
                // Three rooms that differ in stake, limit, race time and race status, so one
                // picture shows several kinds of row. The room test waits for exactly three, so
                // its count must change with this list.
                reply.body
                    = "([{\"id\":301,\"name\":\"斗地主初级场\",\"antes\":1.0,\"limitpoint\":50.0,\"roomtype\":0,"
                      "\"race_time\":\"\",\"race_status\":3,\"Port\":9095,\"IP\":\"127.0.0.1\"},"
                      "{\"id\":302,\"name\":\"斗地主中级场\",\"antes\":10.0,\"limitpoint\":500.0,\"roomtype\":0,"
                      "\"race_time\":\"20:00\",\"race_status\":1,\"Port\":9095,\"IP\":\"127.0.0.1\"},"
                      "{\"id\":303,\"name\":\"斗地主高级场\",\"antes\":100.0,\"limitpoint\":5000.0,\"roomtype\":0,"
                      "\"race_time\":\"19:30\",\"race_status\":2,\"Port\":9095,\"IP\":\"127.0.0.1\"}])";
            } else {
                reply.status = 404;
            }
            return reply;
        });
        useHosts(host.url(), host.url());
    }

    // A failed write is reported without ending the test, so the later pictures are still
    // attempted.
    void shoot(const std::string& name) { EXPECT_TRUE(Director::getInstance()->renderFrameToPNG(shots + "/" + name)); }

    std::string shots;
    ScriptedWebHost host;
};

TEST_F(ScreenshotTest, Login)
{
    // Set before the login scene is created, so that they are in place whenever it reads them.
    GameConfig::getInstance()->setAccount("test01s");
    GameConfig::getInstance()->setPassword("k908172");
    LoginScene* login = LoginScene::create();
    runLayer(login);
    // Waits until the waiting box is gone, as it would otherwise be in the picture and might take
    // the click.
    ASSERT_TRUE(waitFor([&] { return !login->getChildByTag(UIWaiting::kTag); }));
    halltest::clickNode(login->getUserTextField());
    qeltest::runFrames(5);
    shoot("login.png");
}

TEST_F(ScreenshotTest, HallIconsRoomsAndPages)
{
    Director::getInstance()->runWithScene(GameHallScene::createScene());
    // The scene must be running before it can be searched for the hall layer.
    qeltest::runFrames(1);
    auto* hall = halltest::findNode<GameHallScene>(runningScene());
    HALLMainSceneLayer* layer = hall->getMainLayer();
    // The count shows that requests have reached the host, the missing box that the hall is no
    // longer waiting; neither alone shows both.
    ASSERT_TRUE(waitFor([&] { return host.requestCount() >= 2 && !hall->getChildByTag(UIWaiting::kTag); }));
    qeltest::runFrames(420);
    shoot("hall_cards.png");
    halltest::clickNode(layer->getRootNode()->getChildByName("Panel_buttons")->getChildByTag(1002));
    qeltest::runFrames(2);
    shoot("hall_arcade.png");
    // Goes back from the second group of games to the first, where the icon clicked next is looked
    // up. Icons are tagged 10000 plus the game type.
    halltest::clickNode(layer->getRootNode()->getChildByName("Panel_buttons")->getChildByTag(1001));
    qeltest::runFrames(2);
    halltest::clickNode(layer->getGamesScrollView()->getChildByTag(10000 + GAME_DDZ));
    // The rooms come from the web host, so their arrival is awaited rather than a fixed number of
    // frames.
    ASSERT_TRUE(waitFor([&] { return layer->getRooms().size() == 3; }));
    qeltest::runFrames(2);
    shoot("hall_rooms.png");
    halltest::clickNode(layer->getRootNode()->getChildByName("Panel_buttons")->getChildByTag(1006));
    qeltest::runFrames(2);
    shoot("hall_account_pages.png");
}

TEST_F(ScreenshotTest, Loading)
{
    Scene* scene = LoadingScene::createScene(GAME_DDZ);
    auto* loading = halltest::findNode<LoadingScene>(scene);
    // Done before the scene runs, so that the picture does not depend on how fast the textures
    // load.
    Director::getInstance()->getTextureCache()->waitForAsyncLoads();
    Director::getInstance()->runWithScene(scene);
    qeltest::runFrames(12);
    // After 12 frames the scene must still be loading; if it had switched, the picture would show
    // the next screen, so the test ends here.
    ASSERT_FALSE(loading->hasSwitched());
    shoot("loading.png");
}

TEST_F(ScreenshotTest, FishingTableWithTheLeaveBox)
{
    // Local to this test, as the others need no game server. It stays up until the picture is
    // taken, so the table keeps its connection.
    qeltest::FakeGameServer server;
    PlatformInfo::getInstance()->setPort(server.port());
    PlatformInfo::getInstance()->setRoomId("301");
    PlatformInfo::getInstance()->setGameType(GAME_FISH);
    auto* game = FISHGameScene::create();
    runLayer(game);
    // The first frame shows that the table has connected, so Escape is pressed at a live table.
    ASSERT_TRUE(server.waitForFrames(1));
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    qeltest::runFrames(2);
    shoot("fishing_table_leave_box.png");
}

} // namespace
