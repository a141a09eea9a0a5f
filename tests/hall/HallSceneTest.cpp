// The hall against a scripted web host: its requests and their replies, the
// game pages and the room list, the fixed buttons, the member pages and the
// ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "HallTestUtil.h"
#include "cocostudio/CocoStudio.h"
#include "common/HostConfig.h"
#include "common/PlatformInfo.h"
#include "common/TextTable.h"
#include "hall/GameHallScene.h"
#include "hall/HALLMainSceneLayer.h"
#include "hall/HALLWebPageLayer.h"
#include "hall/HALLWebPageNode.h"
#include "hall/HallReplies.h"
#include "hall/LoadingScene.h"
#include "hall/LoginScene.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"
#include "widgets/UIDialog.h"
#include "widgets/UIMainMenu.h"
#include "widgets/UINotice.h"
#include "widgets/UIWaiting.h"
#include "widgets/UIWarning.h"

USING_NS_CC;
using halltest::ScriptedWebHost;
using KeyCode = EventKeyboard::KeyCode;

namespace {

// The last figure has one decimal on purpose: the header must show it as 0.50, so the tests can
// tell a formatted figure from copied text.
const char kBalances[] = "{\"nick\":\"10001\",\"bank\":\"1234567.89\",\"qpcoin\":\"100000.00\",\"dwcoin\":\"0.5\"}";

std::string roomJson(int id, const std::string& name, const std::string& raceTime, int raceStatus, int port = 9095,
    int roomType = 0, const std::string& antes = "1.0")
{
    return "{\"id\":" + std::to_string(id) + ",\"name\":\"" + name + "\",\"antes\":" + antes
        + ",\"limitpoint\":50.0,\"roomtype\":" + std::to_string(roomType) + ",\"race_time\":\"" + raceTime
        + "\",\"race_status\":" + std::to_string(raceStatus) + ",\"Port\":" + std::to_string(port)
        + ",\"IP\":\"127.0.0.2\"}";
}

// The fixture holds the replies as plain members, so that a test can change what the host says at
// any moment, even with the hall already running.
class HallSceneTest : public halltest::HallTest {
protected:
    void SetUp() override
    {
        HallTest::SetUp();
        // Of these seven elements only 301, 302 and 303 become buttons. Room 304 has an integer as
        // its antes, 305 has port 0, 306 is of type 1, and 42 is no object.
        roomsBody = "([" + roomJson(301, "初级场", "", 3) + "," + roomJson(302, "中级场", "20:00", 2) + ","
            + roomJson(303, "高级场", "21:30", 1) + "," + roomJson(304, "坏场", "", 3, 9095, 0, "5") + ","
            + roomJson(305, "无端口", "", 3, 0) + "," + roomJson(306, "比赛类", "", 3, 9095, 1) + ",42])";
        // The handler copies the replies out under roomsMutex, the lock the setters take, so a
        // request never sees a half-changed body.
        host.setHandler([this](const ScriptedWebHost::Request& r) {
            ScriptedWebHost::Reply reply;
            if (r.body.rfind("action=getuserinfo", 0) == 0) {
                std::lock_guard<std::mutex> lock(roomsMutex);
                reply.status = balancesStatus;
                // The notice request carries neither account nor key, so its whole body can be
                // compared. The other two are told by their first words only.
                reply.body = balancesBody;
            } else if (r.body == "action=getnotice") {
                reply.body = "大厅公告\n欢迎";
            } else if (r.body.rfind("action=getrooms", 0) == 0) {
                std::lock_guard<std::mutex> lock(roomsMutex);
                reply.status = roomsStatus;
                reply.body = roomsBody;
                // The rooms are sent with a content type that is not JSON, so the hall has to read
                // the list whatever the header says.
                reply.contentType = "application/octet-stream";
            } else {
                reply.status = 404;
            }
            return reply;
        });
        // The second address is the backup host, a port where no server is expected. Requests have
        // to go to the first one unless a test switches over.
        useHosts(host.url(), "http://127.0.0.1:1/");
        // The key is set before a scene exists, since the hall sends it with its first request on
        // entering.
        PlatformInfo::getInstance()->setKey("SESSION");
    }

    // This starts the scene and returns once the hall is ready for input. It also sets the hall
    // member, which other helpers such as pickGame use, so it has to come first.
    HALLMainSceneLayer* startHall()
    {
        Director::getInstance()->runWithScene(GameHallScene::createScene());
        // A scene given to the Director becomes the running one when a frame is drawn, so the
        // search below needs this frame.
        qeltest::runFrames(1);
        hall = halltest::findNode<GameHallScene>(runningScene());
        EXPECT_NE(hall, nullptr);
        // The two requests are the balances and the notice. Waiting for the waiting node as well
        // makes sure that the hall has dealt with the balances and accepts keys again.
        EXPECT_TRUE(waitFor([&] { return host.requestCount() >= 2 && !hall->getChildByTag(UIWaiting::kTag); }));
        return hall ? hall->getMainLayer() : nullptr;
    }

    // This takes roomsMutex itself. A caller that already holds the lock must let go of it first,
    // because a std::mutex cannot be locked twice by one thread.
    void setRooms(const std::string& body)
    {
        std::lock_guard<std::mutex> lock(roomsMutex);
        roomsBody = body;
    }

    // The status defaults to 200, so a later call that passes only a body also ends an error set
    // before.
    void setBalances(const std::string& body, int status = 200)
    {
        std::lock_guard<std::mutex> lock(roomsMutex);
        balancesBody = body;
        balancesStatus = status;
    }

    // Presses the refresh button and waits for the message box it brings;
    // its text, and the box closed again.
    std::string refreshAndReadTheWarning(HALLMainSceneLayer* layer)
    {
        pressFixed(layer, HALLMainSceneLayer::BUTTON_REFRESH);
        if (!waitFor([&] { return layer->getChildByTag(UIWarning::kFirstTag) != nullptr; })) {
            // The text matches no real message, so the caller's comparison fails and shows in its
            // output that no box came up.
            return "<no message>";
        }
        std::string text = halltest::boxText(layer, UIWarning::kFirstTag);
        // The box has to go before the next refresh. Otherwise the next wait would find it at once
        // and read the old message.
        EXPECT_TRUE(halltest::pressWarningOk(layer));
        EXPECT_EQ(layer->getChildByTag(UIWarning::kFirstTag), nullptr);
        return text;
    }

    // The order is number id, bank, qipai and dianwan, the same as in kShownFigures, so the header
    // can be compared as a whole.
    std::vector<std::string> figures(HALLMainSceneLayer* layer)
    {
        return {panelText(layer, "Text_nickname"), panelText(layer, "Text_bankcoin"),
            panelText(layer, "Text_qipaicoin"), panelText(layer, "Text_dianwancoin")};
    }

    // Presses the icon of the game and waits for the rooms reply.
    void pickGame(HALLMainSceneLayer* layer, int type)
    {
        auto* icon = layer->getGamesScrollView()->getChildByTag(HALLMainSceneLayer::kIconTagBase + type);
        // A failed ASSERT leaves only this helper and not the test that called it, so the test
        // goes on after the failure has been recorded.
        ASSERT_NE(icon, nullptr) << type;
        // The count is taken before the click, so that a rooms request from an earlier pick does
        // not end the wait.
        size_t before = host.requestsWith("action=getrooms").size();
        halltest::clickNode(icon);
        ASSERT_TRUE(waitFor([&] { return host.requestsWith("action=getrooms").size() > before; }));
        ASSERT_TRUE(waitFor([&] { return !hall->getChildByTag(UIWaiting::kTag); }));
    }

    // The fixed buttons are found by tag within Panel_buttons. The press goes through clickNode as
    // a touch, so something lying on top can catch it.
    void pressFixed(HALLMainSceneLayer* layer, int tag)
    {
        Node* panel = layer->getRootNode()->getChildByName("Panel_buttons");
        halltest::clickNode(panel->getChildByTag(tag));
    }

    std::string panelText(HALLMainSceneLayer* layer, const char* name)
    {
        auto* text = dynamic_cast<ui::Text*>(layer->getRootNode()->getChildByName("Panel_text")->getChildByName(name));
        return text ? text->getString() : "<none>";
    }

    // It guards the two bodies and the two status codes below, which the test writes and the
    // host's handler reads.
    std::mutex roomsMutex;
    std::string roomsBody;
    std::string balancesBody = kBalances;
    int balancesStatus = 200;
    int roomsStatus = 200;
    // After what its handler reads: the host stops, and its last late request
    // is answered, before the replies it answers with are gone.
    ScriptedWebHost host;
    // A plain pointer into the running scene, which the Director keeps alive. After replaceScene
    // it no longer points at the scene shown, so a test that goes on must look the hall up again.
    GameHallScene* hall = nullptr;
};

TEST_F(HallSceneTest, EnteringAsksForBalancesThenTheNoticeAndShowsBoth)
{
    HALLMainSceneLayer* layer = startHall();
    // The request has gone out by now, but the header is filled only when the reply has been
    // handled, so the test waits for the text itself.
    ASSERT_TRUE(waitFor([&] { return panelText(layer, "Text_nickname") == "10001"; }));
    // Both go out at once; the host may see them in either order.
    ASSERT_EQ(host.requestsWith("action=getuserinfo").size(), 1u);
    EXPECT_EQ(host.requestsWith("action=getuserinfo")[0].path, "/data/client_data.ashx");
    EXPECT_EQ(host.requestsWith("action=getuserinfo")[0].body, "action=getuserinfo&uid=test01s&key=SESSION");
    EXPECT_EQ(host.requestsWith("action=getnotice").size(), 1u);
    EXPECT_EQ(panelText(layer, "Text_bankcoin"), "1234567.89");
    EXPECT_EQ(panelText(layer, "Text_qipaicoin"), "100000.00");
    // The host sent 0.5, and the header writes balances with two decimals.
    EXPECT_EQ(panelText(layer, "Text_dianwancoin"), "0.50");
    ASSERT_TRUE(waitFor([&] { return PlatformInfo::getInstance()->getNotice() == "大厅公告\n欢迎"; }));
    EXPECT_TRUE(layer->getNotice()->isScrolling());
    // The notice has just begun to scroll, so the full number of passes is still to come.
    EXPECT_EQ(layer->getNotice()->getPassesLeft(), GameHallScene::kNoticePasses);

    // The refresh button asks again.
    pressFixed(layer, HALLMainSceneLayer::BUTTON_REFRESH);
    ASSERT_TRUE(waitFor([&] { return host.requestsWith("action=getuserinfo").size() == 2; }));
}

// No game has been chosen yet, and in that case the hall opens on page 1. The rest checks where
// the icons are and how switching pages behaves.
TEST_F(HallSceneTest, AfterTheLoginPageOneShowsItsSixIconsInARow)
{
    HALLMainSceneLayer* layer = startHall();
    EXPECT_EQ(layer->getCurrentPage(), 1);
    EXPECT_FALSE(layer->isRoomsShown());
    auto* view = layer->getGamesScrollView();
    ASSERT_EQ(layer->getButtons().size(), 6);
    EXPECT_FLOAT_EQ(layer->getRowY(), view->getContentSize().height / 2);
    // Icons are drawn at 0.6 of their size and placed 0.8 of that drawn width apart. For a picture
    // 200 wide the step is 96 and the first icon is centred at 48.
    const float step = static_cast<float>(layer->getButtons().at(0)->getContentSize().width * 0.8 * 0.6);
    for (int i = 0; i < 6; ++i) {
        ui::Button* icon = layer->getButtons().at(i);
        EXPECT_EQ(icon->getTag(), HALLMainSceneLayer::kIconTagBase + HALLPageGames[1][i]);
        EXPECT_EQ(icon->getNormalFile(), getGameIcon(HALLPageGames[1][i]));
        EXPECT_FLOAT_EQ(icon->getScale(), 0.6f);
        EXPECT_FLOAT_EQ(icon->getPositionX(), (i + 0.5f) * step);
        EXPECT_FLOAT_EQ(icon->getPositionY(), layer->getRowY());
        // A readable icon: a real picture, wholly inside the view.
        EXPECT_GT(icon->getNormalTextureSize().width, 100);
        Rect box = icon->getBoundingBox();
        EXPECT_GE(box.getMinY(), 0);
        EXPECT_LE(box.getMaxY(), view->getContentSize().height);
    }
    // The scrolled area is never narrower than the view, even when the icons need less room.
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().width, std::max(6 * step, view->getContentSize().width));
    // The one pixel allows for rounding in the floating-point step.
    EXPECT_LE(6 * step, view->getContentSize().width + 1) << "six icons fit the view";

    // Page 0, then page 1 again; pressing the shown page changes nothing.
    pressFixed(layer, HALLMainSceneLayer::BUTTON_PAGE_ARCADE);
    EXPECT_EQ(layer->getCurrentPage(), 0);
    EXPECT_EQ(layer->getButtons().at(0)->getTag(), HALLMainSceneLayer::kIconTagBase + GAME_SHUIHU);
    ui::Button* first = layer->getButtons().at(0);
    pressFixed(layer, HALLMainSceneLayer::BUTTON_PAGE_ARCADE);
    // Pressing the button of the page already shown must not rebuild the row, so the first icon is
    // still the same object.
    EXPECT_EQ(layer->getButtons().at(0), first);
}

// The game type left in the session decides the page. GAME_BJL is on page 0, which is not the page
// a fresh login opens on, so the default cannot pass by chance.
TEST_F(HallSceneTest, LeavingAGameComesBackToItsPage)
{
    PlatformInfo::getInstance()->setGameType(GAME_BJL);
    HALLMainSceneLayer* layer = startHall();
    EXPECT_EQ(layer->getCurrentPage(), 0);
    EXPECT_FALSE(layer->isRoomsShown());
    EXPECT_NE(layer->getGamesScrollView()->getChildByTag(HALLMainSceneLayer::kIconTagBase + GAME_BJL), nullptr);
}

// The list goes the whole way from the press on an icon, through the request and its reply, to the
// room buttons and the texts on them.
TEST_F(HallSceneTest, TheRoomsReplyBecomesRoomButtonsAndMalformedRoomsAreLeftOut)
{
    HALLMainSceneLayer* layer = startHall();
    pickGame(layer, GAME_DDZ);
    EXPECT_EQ(PlatformInfo::getInstance()->getGameType(), GAME_DDZ);
    EXPECT_EQ(host.requestsWith("action=getrooms").at(0).body, "action=getrooms&gid=dizhu&uid=test01s&key=SESSION");
    // Three rooms remain of the seven elements that SetUp put in the reply.
    ASSERT_TRUE(waitFor([&] { return layer->getRooms().size() == 3; }));
    EXPECT_TRUE(layer->isRoomsShown());

    auto* view = layer->getGamesScrollView();
    ASSERT_EQ(layer->getButtons().size(), 3);
    // Room buttons stand 0.8 of their full width apart but are drawn at 0.7, which leaves a gap of
    // a tenth of the width between them.
    const float step = layer->getButtons().at(0)->getContentSize().width * 0.8f;
    const int ids[] = {301, 302, 303};
    for (int i = 0; i < 3; ++i) {
        ui::Button* b = layer->getButtons().at(i);
        EXPECT_EQ(b->getTag(), 20000 + ids[i]);
        EXPECT_FLOAT_EQ(b->getPositionX(), (i + 0.5f) * step);
        EXPECT_FLOAT_EQ(b->getScale(), 0.7f);
    }
    // Three buttons take three steps, and half a step is added as space after the last one.
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().width, std::max(3.5f * step, view->getContentSize().width));

    // The widgets of a room belong to a node that is the button's first child, so the search by
    // name starts there.
    auto face = [&](int i, const char* name) {
        Node* node = layer->getButtons().at(i)->getChildren().at(0);
        return node->getChildByName(name);
    };
    auto text = [&](int i, const char* name) { return dynamic_cast<ui::Text*>(face(i, name))->getString(); };
    EXPECT_EQ(text(0, "Text_roomtitle"), "初级场");
    // The host sent 1.0 and 50.0. Whole amounts are shown without decimals.
    EXPECT_EQ(text(0, "Text_fenfang"), "1");
    EXPECT_EQ(text(0, "Text_incoin"), "50");
    EXPECT_EQ(text(0, "Text_time"), "无");
    // No match: white time, no mark.
    EXPECT_EQ(face(0, "Text_time")->getColor(), Color3B::WHITE);
    EXPECT_FALSE(face(0, "Sprite_sai")->isVisible());
    // A match that is over: red time and the match-over mark.
    EXPECT_EQ(dynamic_cast<ui::Text*>(face(1, "Text_time"))->getTextColor(), Color4B::RED);
    EXPECT_TRUE(face(1, "Sprite_sai")->isVisible());
    // Frames from the cache are shared objects, so comparing the pointers shows which picture the
    // mark has.
    EXPECT_EQ(dynamic_cast<Sprite*>(face(1, "Sprite_sai"))->getSpriteFrame(),
        SpriteFrameCache::getInstance()->findSpriteFrame("GameHall/dating_xs_bisaiwan.png"));
    // Room 303 has status 1: the mark is shown, and the button for entering is hidden.
    EXPECT_TRUE(face(2, "Sprite_sai")->isVisible());
    EXPECT_FALSE(face(2, "Button_ingame")->isVisible());

    // Escape goes back to the icons of the page last shown.
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    EXPECT_FALSE(layer->isRoomsShown());
    EXPECT_EQ(layer->getButtons().size(), 6);
    EXPECT_EQ(layer->getButtons().at(0)->getTag(), HALLMainSceneLayer::kIconTagBase + GAME_DDZ);
}

// A reply without a usable list leaves the icons in place and says why in a box. The text depends
// on the reply: one that cannot be read gives getRoom_bad, an empty one getRoom_error.
TEST_F(HallSceneTest, RoomsFailuresKeepWhatIsShown)
{
    HALLMainSceneLayer* layer = startHall();
    // Nothing between the wrappers: the icons stay, and a box says the list was bad.
    setRooms("()");
    pickGame(layer, GAME_DDZ);
    ASSERT_TRUE(waitFor([&] { return layer->getChildByTag(UIWarning::kFirstTag) != nullptr; }));
    EXPECT_EQ(halltest::boxText(layer, UIWarning::kFirstTag), TextTable::getInstance()->getString("getRoom_bad"));
    EXPECT_FALSE(layer->isRoomsShown());
    EXPECT_EQ(layer->getButtons().size(), 6);
    // The box is closed before the next case, because the wait there looks for the same tag and
    // would be satisfied by this one.
    ASSERT_TRUE(halltest::pressWarningOk(layer));

    setRooms("");
    pickGame(layer, GAME_DDZ);
    ASSERT_TRUE(waitFor([&] { return layer->getChildByTag(UIWarning::kFirstTag) != nullptr; }));
    EXPECT_EQ(halltest::boxText(layer, UIWarning::kFirstTag), TextTable::getInstance()->getString("getRoom_error"));
    EXPECT_EQ(layer->getButtons().size(), 6);

    // Escape closes the message box first, then nothing else moves.
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    EXPECT_EQ(layer->getChildByTag(UIWarning::kFirstTag), nullptr);
    // One Escape does one thing only. It closed the box, so the question about logging out must
    // not come up as well.
    EXPECT_EQ(layer->getChildByTag(UIDialog::kTag), nullptr);

    // An empty list is a room list all the same.
    setRooms("([])");
    pickGame(layer, GAME_DDZ);
    ASSERT_TRUE(waitFor([&] { return layer->isRoomsShown(); }));
    // The hall does switch to the room view here, although it has nothing to put in it.
    EXPECT_EQ(layer->getButtons().size(), 0);
    // Page 1 is the current page already, yet with rooms shown its button is not ignored: it
    // brings the icons back.
    pressFixed(layer, HALLMainSceneLayer::BUTTON_PAGE_CARDS);
    EXPECT_FALSE(layer->isRoomsShown());
    EXPECT_EQ(layer->getButtons().size(), 6);
}

// Choosing a room writes its id and server into the session before the scene changes, since that
// is where the game finds them.
TEST_F(HallSceneTest, ARoomStoresItsServerAndStartsTheLoadingScene)
{
    HALLMainSceneLayer* layer = startHall();
    pickGame(layer, GAME_DDZ);
    ASSERT_TRUE(waitFor([&] { return layer->getRooms().size() == 3; }));
    // Index 1 is room 302, the second of the three listed.
    halltest::clickNode(layer->getButtons().at(1));
    PlatformInfo* session = PlatformInfo::getInstance();
    EXPECT_EQ(session->getRoomId(), "302");
    EXPECT_EQ(session->getPort(), 9095);
    EXPECT_EQ(session->getServerIp(), "127.0.0.2");
    // The new scene takes over with the next frame, so the loading scene cannot be found before
    // it.
    qeltest::runFrames(1);
    auto* loading = halltest::findNode<LoadingScene>(runningScene());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getTargetType(), GAME_DDZ);
}

// Escape undoes one layer at a time: first an open member page, then a room list, and only on the
// icons does it ask about logging out. The return button takes the same steps.
TEST_F(HallSceneTest, EscapeAndTheCornerMenuLeadBackAndOut)
{
    HALLMainSceneLayer* layer = startHall();
    // A navigator open: Escape only closes it.
    pressFixed(layer, HALLMainSceneLayer::BUTTON_BANK);
    ASSERT_TRUE(layer->getWebPageLayer()->hasNavigator());
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    EXPECT_FALSE(layer->getWebPageLayer()->hasNavigator());
    // The Escape that closed the navigator must not reach the hall beneath it and ask the question
    // too.
    EXPECT_EQ(layer->getChildByTag(UIDialog::kTag), nullptr);
    // The balance is asked anew; keys wait for the reply.
    ASSERT_TRUE(waitFor([&] { return !hall->getChildByTag(UIWaiting::kTag); }));

    // On the icons: the logout question; cancel keeps the hall.
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    ASSERT_NE(layer->getChildByTag(UIDialog::kTag), nullptr);
    EXPECT_EQ(halltest::boxText(layer, UIDialog::kTag), TextTable::getInstance()->getString("login_exit"));
    // The flag picks the button: false is cancel and true is confirm.
    ASSERT_TRUE(halltest::pressDialogButton(layer, false));
    EXPECT_EQ(layer->getChildByTag(UIDialog::kTag), nullptr);

    // The corner menu's return: from the rooms back to the icons, then the
    // same question as Escape; only a confirmed one logs out.
    pickGame(layer, GAME_NN);
    ASSERT_TRUE(waitFor([&] { return layer->isRoomsShown(); }));
    halltest::clickNode(layer->getMainMenu()->getReturnButton());
    EXPECT_FALSE(layer->isRoomsShown());
    // Going back to the icons starts a new request for the balances, and this waits until it is
    // done before the button is pressed again.
    ASSERT_TRUE(waitFor([&] { return !hall->getChildByTag(UIWaiting::kTag); }));
    halltest::clickNode(layer->getMainMenu()->getReturnButton());
    // A scene change would show only after a frame, so the check that nothing was left needs one
    // to mean anything.
    qeltest::runFrames(1);
    EXPECT_EQ(halltest::findNode<LoadingScene>(runningScene()), nullptr);
    ASSERT_NE(layer->getChildByTag(UIDialog::kTag), nullptr);
    EXPECT_EQ(halltest::boxText(layer, UIDialog::kTag), TextTable::getInstance()->getString("login_exit"));
    ASSERT_TRUE(halltest::pressDialogButton(layer, false));
    EXPECT_EQ(layer->getChildByTag(UIDialog::kTag), nullptr);
    halltest::clickNode(layer->getMainMenu()->getReturnButton());
    ASSERT_TRUE(halltest::pressDialogButton(layer, true));
    qeltest::runFrames(1);
    auto* loading = halltest::findNode<LoadingScene>(runningScene());
    ASSERT_NE(loading, nullptr);
    // Logging out passes through the same loading scene as a game does, with the login as its
    // target.
    EXPECT_EQ(loading->getTargetType(), GAME_LOGIN);
}

// The test follows the running total of balance requests: 1 on entering, 2 after the close button,
// 3 after Escape on a member page, 4 after leaving the rooms, and 5 with a new scene.
TEST_F(HallSceneTest, TheHallShownAgainAsksForTheBalanceAnew)
{
    HALLMainSceneLayer* layer = startHall();
    ASSERT_TRUE(waitFor([&] { return host.requestsWith("action=getuserinfo").size() == 1; }));

    // Back from a member page (the bank moves money): asked again, however it closed.
    pressFixed(layer, HALLMainSceneLayer::BUTTON_BANK);
    halltest::clickNode(layer->getWebPageLayer()->getNavigator()->getCloseButton());
    ASSERT_TRUE(waitFor([&] { return host.requestsWith("action=getuserinfo").size() == 2; }));
    // The next press has to wait for the reply, as the hall does not take keys while the request
    // is open.
    ASSERT_TRUE(waitFor([&] { return !hall->getChildByTag(UIWaiting::kTag); }));
    pressFixed(layer, HALLMainSceneLayer::BUTTON_RECHARGE);
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    ASSERT_TRUE(waitFor([&] { return host.requestsWith("action=getuserinfo").size() == 3; }));
    ASSERT_TRUE(waitFor([&] { return !hall->getChildByTag(UIWaiting::kTag); }));

    // Back from a room list to the games: asked again.
    pickGame(layer, GAME_DDZ);
    ASSERT_TRUE(waitFor([&] { return layer->isRoomsShown(); }));
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    ASSERT_TRUE(waitFor([&] { return host.requestsWith("action=getuserinfo").size() == 4; }));
    ASSERT_TRUE(waitFor([&] { return !hall->getChildByTag(UIWaiting::kTag); }));

    // A new hall after a table (the game type is set) asks on entering.
    PlatformInfo::getInstance()->setGameType(GAME_DDZ);
    Director::getInstance()->replaceScene(GameHallScene::createScene());
    // From here on the layer and hall pointers belong to the replaced scene, so only the host is
    // asked.
    ASSERT_TRUE(waitFor([&] { return host.requestsWith("action=getuserinfo").size() == 5; }));
}

TEST_F(HallSceneTest, TheHallKeepsTheLogFreeOfDebugNoise)
{
    // The capture begins before the hall is made, so that lines written while it is being built
    // are caught too.
    qeltest::LogCapture log;
    HALLMainSceneLayer* layer = startHall();
    pickGame(layer, GAME_DDZ);
    ASSERT_TRUE(waitFor([&] { return layer->isRoomsShown(); }));
    pressFixed(layer, HALLMainSceneLayer::BUTTON_PAGE_CARDS);
    for (const char* noise : {"Init()", "clicked !!", "touch end"}) {
        EXPECT_FALSE(log.contains(noise)) << noise;
    }
}

TEST_F(HallSceneTest, AFailedRequestSaysSoInsteadOfNothing)
{
    // The web host answers every request with an HTTP error, then is gone.
    host.setHandler([](const ScriptedWebHost::Request&) {
        ScriptedWebHost::Reply reply;
        reply.status = 500;
        return reply;
    });
    // The scene is started after the handler has been changed, so the very first requests already
    // fail.
    Director::getInstance()->runWithScene(GameHallScene::createScene());
    qeltest::runFrames(1);
    hall = halltest::findNode<GameHallScene>(runningScene());
    ASSERT_NE(hall, nullptr);
    HALLMainSceneLayer* layer = hall->getMainLayer();
    // On entering, the balances cannot be fetched.
    ASSERT_TRUE(waitFor([&] { return layer->getChildByTag(UIWarning::kFirstTag) != nullptr; }));
    EXPECT_EQ(halltest::boxText(layer, UIWarning::kFirstTag), TextTable::getInstance()->getString("getCoins_error"));
    ASSERT_TRUE(waitFor([&] { return !hall->getChildByTag(UIWaiting::kTag); }));
    // Both requests made on entering get status 500, so more than one box may be up. Escape is
    // pressed until the first one is gone, however many there are.
    while (layer->getChildByTag(UIWarning::kFirstTag)) {
        qeltest::pressKey(KeyCode::KEY_ESCAPE);
    }

    auto* icon = layer->getGamesScrollView()->getChildByTag(HALLMainSceneLayer::kIconTagBase + GAME_NN);
    ASSERT_NE(icon, nullptr);
    halltest::clickNode(icon);
    ASSERT_TRUE(waitFor([&] { return layer->getChildByTag(UIWarning::kFirstTag) != nullptr; }));
    // The message now names the rooms, so each kind of request has its own text for a failure.
    EXPECT_EQ(halltest::boxText(layer, UIWarning::kFirstTag), TextTable::getInstance()->getString("getRoom_error"));
    EXPECT_FALSE(layer->isRoomsShown());
    while (layer->getChildByTag(UIWarning::kFirstTag)) {
        qeltest::pressKey(KeyCode::KEY_ESCAPE);
    }

    // The host down: the refresh button says so too.
    useHosts("http://127.0.0.1:1/", "http://127.0.0.1:1/");
    pressFixed(layer, HALLMainSceneLayer::BUTTON_REFRESH);
    ASSERT_TRUE(waitFor([&] { return layer->getChildByTag(UIWarning::kFirstTag) != nullptr; }));
    // A failed request has to take the waiting node away too, or the hall would go on refusing
    // keys.
    EXPECT_FALSE(hall->getChildByTag(UIWaiting::kTag));
}

// The two sets stand for the two kinds of navigator: the account has a list of pages, and the
// sign-in has a single page without a list.
TEST_F(HallSceneTest, AMemberPageTheBrowserCouldNotOpenIsNotCalledOpen)
{
    HALLMainSceneLayer* layer = startHall();
    const std::string failed = TextTable::getInstance()->getString("webpage_open_error");
    // Without this check a text missing from the table could match an empty hint, and the test
    // would prove nothing.
    ASSERT_FALSE(failed.empty());
    for (int set : {HALLMainSceneLayer::BUTTON_ACCOUNT, HALLMainSceneLayer::BUTTON_SIGNIN}) {
        browserStarts = false;
        pressFixed(layer, set);
        HALLWebPageNode* nav = layer->getWebPageLayer()->getNavigator();
        ASSERT_NE(nav, nullptr) << set;
        auto* hint = cocos2d::LayoutLookup::find<ui::Text>(nav, "Text_hint");
        ASSERT_NE(hint, nullptr) << set;
        EXPECT_FALSE(nav->isPageOpened()) << set;
        EXPECT_EQ(hint->getString(), failed) << set;

        // Once the browser starts, the hint says the page is open again.
        browserStarts = true;
        if (nav->getPageList()) {
            // The list is laid out at once, because the click needs the final position of the
            // entry.
            nav->getPageList()->refreshView();
            halltest::clickNode(nav->getPageEntries()[1].button);
        } else {
            // A set of one page has no list, so its only way to try again is the group button.
            halltest::clickNode(nav->getGroupEntries()[0].button);
        }
        EXPECT_TRUE(nav->isPageOpened()) << set;
        EXPECT_EQ(hint->getString(), "页面已在系统浏览器中打开") << set;
        layer->getWebPageLayer()->closeNavigator();
        // Closing the navigator asks for the balances, and this reply must be in before the next
        // set is opened.
        ASSERT_TRUE(waitFor([&] { return !hall->getChildByTag(UIWaiting::kTag); }));
    }
}

TEST_F(HallSceneTest, ConfirmingTheLogoutGoesToTheLogin)
{
    HALLMainSceneLayer* layer = startHall();
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    ASSERT_TRUE(halltest::pressDialogButton(layer, true));
    // The loading scene comes in between, so the test waits for the login itself and not just for
    // one frame.
    ASSERT_TRUE(waitFor([&] { return halltest::findNode<LoginScene>(runningScene()) != nullptr; }));
}

// The web host answers a session key it does not know with 403, whichever
// request carried it: one box says to log in again (not that the rooms or the
// balances failed), and its OK, or Escape, goes to the login.
class HallRefusedKeyTest : public HallSceneTest {
protected:
    // The first flag chooses which request is refused, the second how the player answers the box.
    // Both ways must lead to the login.
    void refuseAndLeave(bool roomsRefused, bool escape)
    {
        HALLMainSceneLayer* layer = startHall();
        ASSERT_NE(layer, nullptr);
        if (roomsRefused) {
            {
                // The inner block ends the lock before setRooms takes the same mutex. Without the
                // block the test would lock it twice and hang.
                std::lock_guard<std::mutex> lock(roomsMutex);
                roomsStatus = 403;
            }
            // With status 200 an empty body would give the message for rooms that could not be
            // fetched, so here the 403 has to decide and not the body.
            setRooms("");
            pickGame(layer, GAME_DDZ);
        } else {
            setBalances("{\"success\":false,\"msg\":\"登录已失效，请重新登录\"}", 403);
            pressFixed(layer, HALLMainSceneLayer::BUTTON_REFRESH);
        }
        ASSERT_TRUE(waitFor([&] { return layer->getChildByTag(UIWarning::kFirstTag) != nullptr; }));
        ASSERT_TRUE(waitFor([&] { return !hall->getChildByTag(UIWaiting::kTag); }));
        EXPECT_EQ(
            halltest::boxText(layer, UIWarning::kFirstTag), TextTable::getInstance()->getString("session_refused"));
        // Boxes take their tags downwards from kFirstTag. With exactly one box up, the next free
        // tag is the one just below it.
        EXPECT_EQ(UIWarning::nextFreeTag(layer), UIWarning::kFirstTag - 1) << "more than one box";
        EXPECT_FALSE(layer->isRoomsShown());

        if (escape) {
            qeltest::pressKey(KeyCode::KEY_ESCAPE);
        } else {
            ASSERT_TRUE(halltest::pressWarningOk(layer));
        }
        ASSERT_TRUE(waitFor([&] { return halltest::findNode<LoginScene>(runningScene()) != nullptr; }));
    }
};

// Two of the four combinations are run, and between them they cover both requests and both ways of
// closing the box.
TEST_F(HallRefusedKeyTest, RoomsRefusedThenOk) { refuseAndLeave(true, false); }

TEST_F(HallRefusedKeyTest, BalancesRefusedThenEscape) { refuseAndLeave(false, true); }

// The match is on the whole account name: the second account begins with the reduced one and has
// one digit more, and it must see both buttons.
TEST_F(HallSceneTest, TheReducedAccountSeesNeitherRechargeNorExchange)
{
    for (const char* account : {"wkd483", "wkd4830", "test01s"}) {
        PlatformInfo::getInstance()->setAccount(account);
        // The account is read while the layer is being built, so it is set first and each account
        // gets a layer of its own.
        auto* layer = HALLMainSceneLayer::create();
        Node* panel = layer->getRootNode()->getChildByName("Panel_buttons");
        bool reduced = std::string(account) == "wkd483";
        for (int tag : {HALLMainSceneLayer::BUTTON_RECHARGE, HALLMainSceneLayer::BUTTON_EXCHANGE}) {
            auto* b = dynamic_cast<ui::Button*>(panel->getChildByTag(tag));
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->isVisible(), !reduced) << account;
            // Being invisible is not enough, the buttons must be disabled as well.
            EXPECT_EQ(b->isEnabled(), !reduced) << account;
        }
        EXPECT_TRUE(panel->getChildByTag(HALLMainSceneLayer::BUTTON_BANK)->isVisible());
    }
}

// Opening a set sends its first page to the browser at once. The navigator stays in the hall and
// offers the other pages of the set.
TEST_F(HallSceneTest, MemberPagesOpenInTheBrowserWithTheSession)
{
    HALLMainSceneLayer* layer = startHall();
    pressFixed(layer, HALLMainSceneLayer::BUTTON_ACCOUNT);
    ASSERT_EQ(openedUrls.size(), 1u);
    EXPECT_EQ(openedUrls[0], host.url() + "user_info.aspx?uid=test01s&key=SESSION&opentype=2");

    HALLWebPageNode* nav = layer->getWebPageLayer()->getNavigator();
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->getTag(), HALLWebPageLayer::kNavigatorTag);
    EXPECT_EQ(nav->getPosition(), Vec2(568, 320));
    EXPECT_EQ(nav->getMode(), 1);
    ASSERT_EQ(nav->getGroupEntries().size(), 1u);
    EXPECT_FLOAT_EQ(nav->getGroupEntries()[0].button->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(nav->getGroupEntries()[0].button->getPositionY(), 280.0f);
    ASSERT_EQ(nav->getPageList()->getItems().size(), 8);
    // The picture ending in 01 marks the page that is open and the one ending in 02 the others.
    // After the third page is picked below, the two change places.
    EXPECT_EQ(nav->getPageEntries()[0].button->getNormalFile(), "GameHall/dating_btn_xuanzekuang_01.png");
    EXPECT_EQ(nav->getPageEntries()[2].button->getTitleText(), " 棋牌财务记录 ");

    // Another page of the set; a touch outside the buttons reaches nothing below.
    nav->getPageList()->refreshView();
    halltest::clickNode(nav->getPageEntries()[2].button);
    ASSERT_EQ(openedUrls.size(), 2u);
    EXPECT_EQ(openedUrls[1], host.url() + "finance.aspx?uid=test01s&key=SESSION&opentype=2");
    EXPECT_EQ(nav->getPageEntries()[2].button->getNormalFile(), "GameHall/dating_btn_xuanzekuang_01.png");
    EXPECT_EQ(nav->getPageEntries()[0].button->getNormalFile(), "GameHall/dating_btn_xuanzekuang_02.png");
    pressFixed(layer, HALLMainSceneLayer::BUTTON_BANK);
    // The press on the bank button landed on the open navigator, which keeps touches from the hall
    // below, so no third page was opened.
    EXPECT_EQ(openedUrls.size(), 2u);

    // The close button takes the navigator away.
    halltest::clickNode(nav->getCloseButton());
    EXPECT_FALSE(layer->getWebPageLayer()->hasNavigator());
    ASSERT_TRUE(waitFor([&] { return !hall->getChildByTag(UIWaiting::kTag); }));

    // While the backup host is in use, the pages open there; the set of one page.
    HostConfig::getInstance()->useBackup = true;
    pressFixed(layer, HALLMainSceneLayer::BUTTON_SIGNIN);
    ASSERT_EQ(openedUrls.size(), 3u);
    // Only the host differs from the earlier addresses: the account, the key and opentype are
    // passed in the same way.
    EXPECT_EQ(openedUrls[2], "http://127.0.0.1:1/lottery_SignIn.aspx?uid=test01s&key=SESSION&opentype=2");
    // The first navigator is gone, so the pointer has to be fetched again before it is used.
    nav = layer->getWebPageLayer()->getNavigator();
    ASSERT_EQ(nav->getGroupEntries().size(), 1u);
    halltest::clickNode(nav->getGroupEntries()[0].button);
    // On a set of one page the group button opens the same page once more.
    EXPECT_EQ(openedUrls.size(), 4u);
}

// This ties each button to the first page of its set, so a wrong order in either table would show
// up here.
TEST_F(HallSceneTest, EveryFixedButtonOpensItsSet)
{
    HALLMainSceneLayer* layer = startHall();
    const std::vector<std::pair<int, std::string>> cases = {
        {HALLMainSceneLayer::BUTTON_RECHARGE, "stored_value.aspx"},
        {HALLMainSceneLayer::BUTTON_EXCHANGE, "bank_Exchange.aspx"},
        {HALLMainSceneLayer::BUTTON_BANK, "bank.aspx"},
        {HALLMainSceneLayer::BUTTON_ACCOUNT, "user_info.aspx"},
        {HALLMainSceneLayer::BUTTON_MATCH, "match_info.aspx"},
        {HALLMainSceneLayer::BUTTON_PROMOTION, "lottery.aspx"},
        {HALLMainSceneLayer::BUTTON_SERVICE, "customer.aspx"},
        {HALLMainSceneLayer::BUTTON_SIGNIN, "lottery_SignIn.aspx"},
        {HALLMainSceneLayer::BUTTON_PROMOTION_SYS, "promotion_sys.aspx"},
    };
    for (const auto& c : cases) {
        // The list is emptied in each round, so a count of one belongs to this button alone.
        openedUrls.clear();
        pressFixed(layer, c.first);
        ASSERT_EQ(openedUrls.size(), 1u) << c.first;
        // The comparison ends with the question mark. That makes sure the page name is complete
        // and leaves the query to the test above.
        EXPECT_EQ(openedUrls[0].substr(0, host.url().size() + c.second.size() + 1), host.url() + c.second + "?")
            << c.first;
        // An open navigator would catch the press on the next button, so it is closed first.
        qeltest::pressKey(KeyCode::KEY_ESCAPE);
        EXPECT_FALSE(layer->getWebPageLayer()->hasNavigator());
        ASSERT_TRUE(waitFor([&] { return !hall->getChildByTag(UIWaiting::kTag); }));
    }
}

} // namespace

namespace {

// These are the values of kBalances as the header writes them, with 0.5 turned into 0.50.
const std::vector<std::string> kShownFigures = {"10001", "1234567.89", "100000.00", "0.50"};

// A failed request never clears the header. The last good figures stay, and they even outlive the
// scene, since a new hall shows them before its own reply has come.
TEST_F(HallSceneTest, ABalanceThatCannotBeFetchedKeepsTheFiguresShownAndSaysSo)
{
    HALLMainSceneLayer* layer = startHall();
    ASSERT_TRUE(waitFor([&] { return figures(layer) == kShownFigures; }));
    const std::string cannotFetch = TextTable::getInstance()->getString("getCoins_error");
    ASSERT_FALSE(cannotFetch.empty());

    // An HTTP error, then the host gone: the figures stay, the box says why.
    setBalances("", 500);
    EXPECT_EQ(refreshAndReadTheWarning(layer), cannotFetch);
    EXPECT_EQ(figures(layer), kShownFigures);
    // The host's address now leads to a port with no server and the backup is dead too, so this
    // time there is no reply at all, where before there was an error status.
    useHosts("http://127.0.0.1:" + std::to_string(halltest::deadPort()) + "/", "http://127.0.0.1:1/");
    EXPECT_EQ(refreshAndReadTheWarning(layer), cannotFetch);
    EXPECT_EQ(figures(layer), kShownFigures);

    // The hall shown again after a table shows the last figures at once, and
    // keeps them when its own request fails.
    useHosts(host.url(), "http://127.0.0.1:1/");
    PlatformInfo::getInstance()->setGameType(GAME_DDZ);
    Director::getInstance()->replaceScene(GameHallScene::createScene());
    qeltest::runFrames(1);
    hall = halltest::findNode<GameHallScene>(runningScene());
    ASSERT_NE(hall, nullptr);
    layer = hall->getMainLayer();
    // The new layer has had only one frame, and the host still answers with status 500, so these
    // figures can only be the ones kept from before.
    EXPECT_EQ(figures(layer), kShownFigures);
    ASSERT_TRUE(waitFor([&] { return layer->getChildByTag(UIWarning::kFirstTag) != nullptr; }));
    EXPECT_EQ(halltest::boxText(layer, UIWarning::kFirstTag), cannotFetch);
    EXPECT_EQ(figures(layer), kShownFigures);
    qeltest::savePicture("hall_balances_not_fetched.png");
}

// The requests themselves succeed with status 200, so the message is getCoins_bad and not the one
// for a failed request. An empty body counts as bad here, unlike an empty rooms reply.
TEST_F(HallSceneTest, ABalancesReplyThatIsNoBalanceSaysSoAndKeepsTheFigures)
{
    HALLMainSceneLayer* layer = startHall();
    ASSERT_TRUE(waitFor([&] { return figures(layer) == kShownFigures; }));
    const std::string bad = TextTable::getInstance()->getString("getCoins_bad");
    ASSERT_FALSE(bad.empty());
    auto balances = [](const std::string& bank) {
        // The other two balances are valid and differ from those shown. If the good members of a
        // bad reply were taken over, the header would change to 5.00.
        return "{\"nick\":\"10001\",\"bank\":\"" + bank + "\",\"qpcoin\":\"5\",\"dwcoin\":\"5\"}";
    };
    for (const std::string& body : {std::string("<html>busy</html>"), std::string("{\"nick\":\"10001\"}"),
             std::string("{\"nick\":\"10001\",\"bank\":2.0,\"qpcoin\":\"5\",\"dwcoin\":\"5\"}"), std::string(),
             balances("NaN"), balances("nan"), balances("inf"), balances("-Infinity"), balances("-25.00"),
             balances("1e308"), balances("12abc"), balances("")}) {
        setBalances(body);
        EXPECT_EQ(refreshAndReadTheWarning(layer), bad) << body;
        EXPECT_EQ(figures(layer), kShownFigures) << body;
    }
}

// The number id is the largest int and each balance the largest amount the reply parser accepts,
// so no figure in the header can get any wider from a greater value.
TEST_F(HallSceneTest, TheLargestBalanceFitsItsPlaceInTheHeader)
{
    setBalances("{\"nick\":\"2147483647\",\"bank\":\"9999999999999.99\",\"qpcoin\":\"9999999999999.99\","
                "\"dwcoin\":\"9999999999999.99\"}");
    HALLMainSceneLayer* layer = startHall();
    ASSERT_TRUE(waitFor([&] { return panelText(layer, "Text_bankcoin") == "9999999999999.99"; }));
    EXPECT_EQ(panelText(layer, "Text_qipaicoin"), "9999999999999.99");
    // Each figure ends before what stands to its right: the next column's
    // label, or the panel's edge.
    Node* panel = layer->getRootNode()->getChildByName("Panel_text");
    // The boxes are measured in the coordinates of their parent. The labels and figures share one
    // panel, so their edges can be compared directly.
    auto right = [&](const char* name) { return panel->getChildByName(name)->getBoundingBox().getMaxX(); };
    auto left = [&](const char* name) { return panel->getChildByName(name)->getBoundingBox().getMinX(); };
    EXPECT_LT(right("Text_nickname"), left("Text_bankcoin_label"));
    EXPECT_LT(right("Text_qipaicoin"), left("Text_dianwancoin_label"));
    EXPECT_LE(right("Text_bankcoin"), panel->getContentSize().width);
    EXPECT_LE(right("Text_dianwancoin"), panel->getContentSize().width);
    qeltest::savePicture("hall_largest_balances.png");
}

TEST_F(HallSceneTest, ARoomsReplyWithNothingUsableSaysSo)
{
    HALLMainSceneLayer* layer = startHall();
    const std::string bad = TextTable::getInstance()->getString("getRoom_bad");
    ASSERT_FALSE(bad.empty());

    // Every element malformed: the list is empty, and the box says why.
    setRooms("([1,\"x\",{\"id\":4}," + roomJson(304, "坏场", "", 3, 9095, 0, "5") + "])");
    pickGame(layer, GAME_DDZ);
    ASSERT_TRUE(waitFor([&] { return layer->getChildByTag(UIWarning::kFirstTag) != nullptr; }));
    EXPECT_EQ(halltest::boxText(layer, UIWarning::kFirstTag), bad);
    // The reply was a list, so the hall shows the room view, empty, together with the box.
    EXPECT_TRUE(layer->isRoomsShown());
    EXPECT_TRUE(layer->getRooms().empty());
    ASSERT_TRUE(halltest::pressWarningOk(layer));
    // The next pick needs a game icon to press, so the hall goes back to the icons first.
    pressFixed(layer, HALLMainSceneLayer::BUTTON_PAGE_CARDS);

    // No list at all: the icons stay, and the box says why.
    setRooms("(<html>)");
    pickGame(layer, GAME_DDZ);
    ASSERT_TRUE(waitFor([&] { return layer->getChildByTag(UIWarning::kFirstTag) != nullptr; }));
    EXPECT_EQ(halltest::boxText(layer, UIWarning::kFirstTag), bad);
    EXPECT_FALSE(layer->isRoomsShown());
    ASSERT_TRUE(halltest::pressWarningOk(layer));

    // A game without rooms is no fault: an empty list, no box.
    setRooms("([" + roomJson(306, "比赛类", "", 3, 9095, 1) + "])");
    pickGame(layer, GAME_DDZ);
    ASSERT_TRUE(waitFor([&] { return layer->isRoomsShown(); }));
    // A box could come up a frame late, so two more frames pass before its absence is checked.
    qeltest::runFrames(2);
    // Room 306 was left out for its type and is not malformed. Only malformed elements lead to the
    // message.
    EXPECT_EQ(layer->getChildByTag(UIWarning::kFirstTag), nullptr);
}

// Two limits work together here: the parser keeps at most kMaxRoomElements rooms, and of those the
// layer makes buttons only for the part of the row that can be seen.
TEST_F(HallSceneTest, AHundredThousandRoomsBuildOnlyTheButtonsInView)
{
    std::string body = "([";
    for (int id = 1; id <= 100000; ++id) {
        body += (id > 1 ? "," : "") + roomJson(id, "房间" + std::to_string(id), "", 3);
    }
    setRooms(body + "])");
    HALLMainSceneLayer* layer = startHall();
    pickGame(layer, GAME_DDZ);
    // Nineteen megabytes take their time under the sanitizers.
    ASSERT_TRUE(waitFor([&] { return layer->isRoomsShown(); }, 60.0));
    ASSERT_EQ(layer->getRooms().size(), kMaxRoomElements);

    // The buttons are those of the rooms in view, one more each side at most.
    auto* view = layer->getGamesScrollView();
    const float step = layer->getButtons().at(0)->getContentSize().width * 0.8f;
    // The 3 is one button for a view that starts in the middle of a step and one spare on each
    // side. A view five steps wide may thus have up to 8 buttons.
    const size_t inView = static_cast<size_t>(std::ceil(view->getContentSize().width / step)) + 3;
    auto checkButtons = [&](size_t firstRoom) {
        SCOPED_TRACE(firstRoom);
        ASSERT_FALSE(layer->getButtons().empty());
        EXPECT_LE(layer->getButtons().size(), inView);
        EXPECT_EQ(layer->getFirstRoomButton(), firstRoom);
        // Buttons that have scrolled out of view must be removed from the container as well, not
        // just dropped from the layer's list.
        EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), static_cast<size_t>(layer->getButtons().size()));
        for (ssize_t i = 0; i < layer->getButtons().size(); ++i) {
            // The button list starts at the first room in view, so a position in it has to be
            // shifted by that number to find the room.
            const size_t room = layer->getFirstRoomButton() + static_cast<size_t>(i);
            ui::Button* b = layer->getButtons().at(i);
            EXPECT_EQ(b->getTag(), HALLMainSceneLayer::kRoomTagBase + layer->getRooms()[room].id);
            EXPECT_FLOAT_EQ(b->getPositionX(), (static_cast<float>(room) + 0.5f) * step);
        }
    };
    checkButtons(0);
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().width, (kMaxRoomElements + 0.5f) * step);

    // Scrolled to the end, the last rooms have buttons and the first none.
    view->jumpToRight();
    // The exact first room depends on the width of the view, so it is read here and then checked
    // against a bound.
    const size_t lastFirst = layer->getFirstRoomButton();
    checkButtons(lastFirst);
    EXPECT_GT(lastFirst, kMaxRoomElements - inView);
    EXPECT_EQ(
        layer->getButtons().back()->getTag(), HALLMainSceneLayer::kRoomTagBase + static_cast<int>(kMaxRoomElements));
    qeltest::savePicture("hall_rooms_at_the_end.png");
    // Dragged back a little: the buttons follow.
    const Vec2 middle = halltest::centreOf(view);
    // Dragging to the right by two and a half steps brings earlier rooms into view, so the first
    // button's number must fall.
    qeltest::drag(middle, middle + Vec2(2.5f * step, 0), 8);
    // The view may glide on after the finger is lifted, so it gets time to come to rest before the
    // buttons are counted.
    qeltest::runSeconds(2.0f);
    EXPECT_LT(layer->getFirstRoomButton(), lastFirst);
    checkButtons(layer->getFirstRoomButton());

    // The last room is entered like any other.
    view->jumpToRight();
    halltest::clickNode(layer->getButtons().back());
    // The ids were handed out from 1 upwards, so the last room kept has the cap itself as its id.
    EXPECT_EQ(PlatformInfo::getInstance()->getRoomId(), std::to_string(kMaxRoomElements));
    qeltest::runFrames(1);
    ASSERT_NE(halltest::findNode<LoadingScene>(runningScene()), nullptr);
}

// Escape on the open question means cancel. Pressing it again and again therefore opens and closes
// the question and never logs the player out.
TEST_F(HallSceneTest, EscapeAnswersTheLogoutQuestion)
{
    HALLMainSceneLayer* layer = startHall();
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    ASSERT_NE(layer->getChildByTag(UIDialog::kTag), nullptr);
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    EXPECT_EQ(layer->getChildByTag(UIDialog::kTag), nullptr);
    // If the second Escape had confirmed the question, the loading scene would be there after this
    // frame.
    qeltest::runFrames(1);
    EXPECT_EQ(halltest::findNode<LoadingScene>(runningScene()), nullptr);
    // And the next Escape asks again.
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    EXPECT_NE(layer->getChildByTag(UIDialog::kTag), nullptr);
}

} // namespace
