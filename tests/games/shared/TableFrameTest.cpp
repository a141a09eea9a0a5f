// The table frame: the owned delegate and its one clearing, the heartbeat at
// the game's period, the waiting dots, Escape and the corner menu's way out,
// and the leave path with the game's own leave requests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "cocos2d.h"
#include "cocostudio/LayoutLookup.h"
#include "common/AudioManager.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "common/TextTable.h"
#include "games/shared/TableFrame.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "net/RecordingDelegate.h"
#include "protocol/GameList.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"
#include "widgets/UIDialog.h"
#include "widgets/UIMainMenu.h"
#include "widgets/UIWarning.h"

USING_NS_CC;
using qeltest::FakeGameServer;

namespace {

// A delegate that counts what reaches it.
class CountingDelegate : public INetDelegate {
public:
    // The counter behind deaths must outlive the delegate, which writes to it from its destructor.
    // Null means the end is not counted.
    explicit CountingDelegate(int* deaths = nullptr) : _deaths(deaths) {}
    ~CountingDelegate() override
    {
        if (_deaths) {
            ++*_deaths;
        }
    }
    void onMessage(CCMessage* /*message*/) override { ++messages; }
    // The base handler still has to run after the count, so that connecting goes on as it does for
    // a real delegate.
    void onConnected() override
    {
        ++connected;
        INetDelegate::onConnected();
    }
    // Timeout, disconnect and error share one counter, since the tests only ask whether the
    // delegate heard of any loss at all.
    void onConnectTimeout() override { ++lost; }
    void onDisconnected() override { ++lost; }
    void onConnectError(int /*error*/) override { ++lost; }

    int messages = 0;
    int connected = 0;
    int lost = 0;

private:
    int* _deaths;
};

// The smallest game: a period, its leave requests and a cursor it restores.
class TestTable : public TableFrame {
public:
    CREATE_FUNC(TestTable);

    // A plain member, so that a test can change the period on a live table. A running heartbeat
    // takes the new value with its next start or restart.
    float period = gameHeartbeatPeriod(GAME_BJL);
    std::vector<int> leaveRequests;
    std::vector<std::string> steps;
    CountingDelegate* delegate = nullptr;

    bool inHand = false;

    float heartbeatPeriod() const override { return period; }

    // The table owns the delegate from here on. The raw pointer is for reading the counters and
    // dangles once the table is deleted or adopts another delegate.
    CountingDelegate* adopt(int* deaths = nullptr)
    {
        delegate = ownDelegate(std::make_unique<CountingDelegate>(deaths));
        return delegate;
    }
    // This and the two methods below let a test call the frame's own steps from outside the class.
    void connect() { connectTable(); }
    void bind(Node* root) { bindWaitingPanel(root); }
    UIMainMenu* menu(int z) { return addCornerMenu(z); }

protected:
    bool isHandInProgress() const override { return inHand; }
    // Notes whether the heartbeat still runs at this moment, so that a test can tell if the hook
    // comes before or after it is stopped.
    void onLeaving() override { steps.push_back(isHeartbeatRunning() ? "leaving, beating" : "leaving"); }
    // Sends in the order of the list, which lets a test prove that the frame keeps the game's
    // order. An empty list sends nothing but still leaves its "requests" step.
    void sendLeaveRequests() override
    {
        steps.push_back("requests");
        for (int command : leaveRequests) {
            if (command == CMD_LEAVE_TABLE) {
                sendLeaveTable();
            } else {
                sendLeaveRoom();
            }
        }
    }
};

// "Panel_waiting" with its three dots, as the tables' layouts have it.
Node* waitingLayout()
{
    // The binding finds the panel and the dots by these names. The dots count from 1 here and from
    // 0 in getWaitingDot(), so "image_dot1" is dot 0.
    Node* root = Node::create();
    auto* panel = ui::Layout::create();
    panel->setName("Panel_waiting");
    root->addChild(panel);
    for (int i = 1; i <= 3; ++i) {
        Sprite* dot = Sprite::create();
        dot->setName("image_dot" + std::to_string(i));
        panel->addChild(dot);
    }
    return root;
}

// Takes the centre from the content size in the node's own space, so the result is right for any
// anchor point, scale or parent.
Vec2 centreOf(Node* node)
{
    const Size& s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

// Connects tables to a fake server on this machine and replaces the hall with a factory that notes
// each request. What is changed globally here, such as search paths, session and factory, is put
// back in TearDown.
class TableFrameTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        savedPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
        // Starts from an idle socket without a delegate, whatever the test before left behind.
        qeltest::resetSocketServer();
        PlatformInfo* session = PlatformInfo::getInstance();
        session->reset();
        session->setServerIp("127.0.0.1");
        // The fake server's own port goes into the session, which is where the connection takes
        // its address from.
        session->setPort(fake.port());
        session->setRoomId("501");
        session->setAccount("test01s");
        // With failHall set, the factory returns null as if the hall could not be built, but the
        // request is noted all the same.
        setLoadingSceneFactory([this](int type) {
            hallRequests.push_back(type);
            return failHall ? nullptr : Scene::create();
        });
    }

    void TearDown() override
    {
        // Releases the table only when enterTable() retained it. Tests that create one themselves
        // leave it to the autorelease pool, and a release here would be one too many.
        if (table && kept) {
            table->release();
        }
        table = nullptr;
        qeltest::resetSocketServer();
        // The factory captures this fixture, so it must be gone before the fixture is.
        setLoadingSceneFactory(nullptr);
        PlatformInfo::getInstance()->reset();
        EngineTest::TearDown();
        FileUtils::getInstance()->setSearchPaths(savedPaths);
    }

    // The table in a running scene with its delegate, connected, the enter
    // frame taken off.
    void enterTable()
    {
        Scene* scene = Scene::create();
        table = TestTable::create();
        // The delegate has to be in place before connect(), because a table without one logs and
        // opens no connection.
        table->adopt();
        // Kept past its scene, so that a test reads it after leaving.
        table->retain();
        kept = true;
        scene->addChild(table);
        Director::getInstance()->runWithScene(scene);
        qeltest::runFrames(1);
        table->connect();
        // Waits for the first frame and drops it, so that the tests count just what the table
        // sends later.
        ASSERT_TRUE(fake.waitForFrames(1));
        fake.clearFrames();
        qeltest::runFrames(1);
    }

    // Null when no box is open, which the tests use to check that it has closed.
    UIDialog* dialog() const { return dynamic_cast<UIDialog*>(table->getChildByTag(UIDialog::kTag)); }

    // The confirm box keeps its buttons under "Node_dialog".
    void clickOk(Node* box, const char* panelName = nullptr)
    {
        // A failed assertion in this helper leaves the helper, not the test that called it.
        ASSERT_TRUE(box);
        // With a panel name the search for the button is limited to that panel, otherwise it
        // covers the whole box.
        Node* panel = panelName ? LayoutLookup::seekByName(box, panelName) : box;
        Node* ok = LayoutLookup::seekByName(panel, "Button_ok");
        ASSERT_TRUE(ok);
        qeltest::click(centreOf(ok));
        qeltest::runFrames(1);
    }

    std::vector<int> commandsSent()
    {
        // Reads in what has arrived before copying. The frames stay in the fake, so a later call
        // returns the earlier commands again unless clearFrames() comes between.
        fake.pump();
        std::vector<int> out;
        for (const auto& f : fake.frames()) {
            out.push_back(f.command);
        }
        return out;
    }

    FakeGameServer fake;
    TestTable* table = nullptr;
    std::vector<int> hallRequests;
    bool failHall = false;
    // True once enterTable() has taken its extra reference, which TearDown then has to give back.
    bool kept = false;
    std::vector<std::string> savedPaths;
};

TEST_F(TableFrameTest, HeartbeatGoesOutOnTheGamesPeriodUntilStoppedOrTheTableGoes)
{
    enterTable();
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), table->delegate);
    EXPECT_EQ(table->delegate->connected, 1);

    table->startHeartbeat();
    EXPECT_TRUE(table->isHeartbeatRunning());
    // The steps stop half a second short of the period and then pass it by half a second, so the
    // exact frame of the beat does not matter.
    qeltest::runFrames(15, 0.5f); // 7.5 s
    EXPECT_TRUE(commandsSent().empty());
    qeltest::runFrames(2, 0.5f); // past 8 s
    EXPECT_EQ(commandsSent(), (std::vector<int>{CMD_HEARTBEAT}));
    qeltest::runFrames(16, 0.5f); // past 16 s
    fake.pump();
    EXPECT_EQ(fake.framesWithCommand(CMD_HEARTBEAT).size(), 2u);

    // A restart sends one at once and counts the period from there.
    fake.clearFrames();
    // Setting the period alone does not touch the running timer. The restart below takes it up.
    table->period = gameHeartbeatPeriod(GAME_DZ);
    table->restartHeartbeat();
    qeltest::runFrames(1);
    EXPECT_EQ(commandsSent(), (std::vector<int>{CMD_HEARTBEAT}));
    qeltest::runFrames(11, 0.5f); // 5.5 s
    fake.pump();
    // Still the one sent by the restart. The next is due 6 s after it, so the two frames below
    // bring the count to 2.
    EXPECT_EQ(fake.framesWithCommand(CMD_HEARTBEAT).size(), 1u);
    qeltest::runFrames(2, 0.5f); // past 6 s
    fake.pump();
    EXPECT_EQ(fake.framesWithCommand(CMD_HEARTBEAT).size(), 2u);

    table->stopHeartbeat();
    EXPECT_FALSE(table->isHeartbeatRunning());
    // These 15 s would hold two more beats at the 6 s period, so an unchanged count proves the
    // stop.
    qeltest::runFrames(30, 0.5f);
    fake.pump();
    EXPECT_EQ(fake.framesWithCommand(CMD_HEARTBEAT).size(), 2u);

    // Leaving the stage stops it too.
    table->startHeartbeat();
    // The fixture's reference keeps the table alive, so this tests leaving the stage and not the
    // destructor.
    table->removeFromParent();
    qeltest::runFrames(40, 0.5f);
    fake.pump();
    EXPECT_EQ(fake.framesWithCommand(CMD_HEARTBEAT).size(), 2u);
}

TEST_F(TableFrameTest, WithoutAConnectionTheHeartbeatGoesNowhere)
{
    table = TestTable::create();
    table->startHeartbeat();
    EXPECT_TRUE(table->isHeartbeatRunning());
    // Calls the timer's method by hand, since this table is on no stage. The idle state checked at
    // the end shows that a beat does not open a connection.
    table->heartbeat(0.0f);
    table->restartHeartbeat();
    EXPECT_TRUE(table->isHeartbeatRunning());
    EXPECT_EQ(CCSocketServer::getInstance()->getState(), SOCKET_IDLE);
}

TEST_F(TableFrameTest, WaitingDotsLightOneByOneAndGoTogetherEachSecond)
{
    enterTable();
    Node* root = waitingLayout();
    table->addChild(root);
    table->bind(root);
    ASSERT_TRUE(table->getWaitingPanel());
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(table->getWaitingDot(i)) << i;
    }
    EXPECT_EQ(table->getWaitingDot(3), nullptr);
    EXPECT_EQ(table->getWaitingDot(-1), nullptr);

    // Lit by hand, to show that showWaiting() begins with every dot dark even if one was left on.
    table->getWaitingDot(1)->setVisible(true);
    table->showWaiting();
    EXPECT_TRUE(table->isWaiting());
    EXPECT_TRUE(table->getWaitingPanel()->isVisible());
    EXPECT_FALSE(table->getWaitingDot(1)->isVisible());

    // The times lie between the changes, not on them, so that frame rounding cannot tip a check.
    struct Step {
        float seconds;
        bool dots[3];
    };
    // Times from showWaiting; each row runs up to its time.
    const Step steps[] = {
        {0.20f, {false, false, false}},
        {0.30f, {true, false, false}},
        {0.55f, {true, true, false}},
        {0.80f, {true, true, true}},
        {1.10f, {false, false, false}},
        {1.40f, {true, false, false}},
    };
    float now = 0.0f;
    for (const Step& step : steps) {
        // Runs just the difference to the row before. From 0.20 to 0.30 that is 0.1 s, within
        // which the first dot must light.
        qeltest::runSeconds(step.seconds - now);
        now = step.seconds;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(table->getWaitingDot(i)->isVisible(), step.dots[i]) << "dot " << i << " at " << now;
        }
    }

    table->stopWaiting();
    EXPECT_FALSE(table->isWaiting());
    EXPECT_FALSE(table->getWaitingPanel()->isVisible());
}

TEST_F(TableFrameTest, ALayoutWithoutTheWaitingPanelOnlyLogs)
{
    enterTable();
    qeltest::LogCapture log;
    table->bind(Node::create());
    EXPECT_TRUE(log.contains("Panel_waiting"));
    EXPECT_EQ(table->getWaitingPanel(), nullptr);
    EXPECT_EQ(table->getWaitingDot(0), nullptr);
    // The waiting state does not depend on the panel. 1.5 s is longer than the one-second round,
    // so the timer passes lighting and clearing with no dots there.
    table->showWaiting();
    qeltest::runSeconds(1.5f);
    EXPECT_TRUE(table->isWaiting());
    table->stopWaiting();
    EXPECT_FALSE(table->isWaiting());
}

TEST_F(TableFrameTest, EscapeAsksOnceAndOkSendsTheGamesLeaveRequestsInItsOrderThenLeavesQuietly)
{
    enterTable();
    table->leaveRequests = {CMD_LEAVE_ROOM, CMD_LEAVE_TABLE};
    table->startHeartbeat();
    // Music has to be playing for the empty path after leaving to mean that it was stopped.
    AudioManager::getInstance()->playMusic("Sound/niuniu/nn_bg.mp3", true);

    // Another key must not bring up the question.
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_SPACE);
    qeltest::runFrames(1);
    EXPECT_EQ(dialog(), nullptr);
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    qeltest::runFrames(1);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->getText(), TextTable::getInstance()->getString("WantToExitGame"));
    // A second Escape answers "no"; a third asks again, with one box.
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    qeltest::runFrames(1);
    EXPECT_EQ(dialog(), nullptr);
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    qeltest::runFrames(1);
    ASSERT_TRUE(dialog());
    int boxes = 0;
    // dialog() finds one box by its tag and would not notice a second, so the children are
    // counted.
    for (Node* child : table->getChildren()) {
        boxes += dynamic_cast<UIDialog*>(child) ? 1 : 0;
    }
    EXPECT_EQ(boxes, 1);
    // Asking alone must neither send a request nor load the hall.
    EXPECT_TRUE(commandsSent().empty());
    EXPECT_TRUE(hallRequests.empty());

    clickOk(dialog(), "Node_dialog");
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL}));
    EXPECT_TRUE(table->isLeaving());
    // The order of leaving: the hook runs while the heartbeat still beats, then the requests go
    // out. By the next check the heartbeat has stopped.
    EXPECT_EQ(table->steps, (std::vector<std::string>{"leaving, beating", "requests"}));
    EXPECT_FALSE(table->isHeartbeatRunning());
    EXPECT_TRUE(AudioManager::getInstance()->musicPath.empty());
    // Waits for the close before reading the commands. Both requests must have reached the server
    // although the table closed the connection right after sending them.
    ASSERT_TRUE(fake.waitForClientClosed());
    EXPECT_EQ(commandsSent(), (std::vector<int>{CMD_LEAVE_ROOM, CMD_LEAVE_TABLE}));
    EXPECT_EQ(CCSocketServer::getInstance()->getState(), SOCKET_IDLE);
    // Closed on purpose: the delegate heard nothing of it and is off the server.
    EXPECT_EQ(table->delegate->lost, 0);
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr);

    // Once only, and no more boxes on the way out.
    table->leaveToHall();
    table->promptExit();
    EXPECT_EQ(hallRequests.size(), 1u);
    EXPECT_EQ(table->steps.size(), 2u);
}

TEST_F(TableFrameTest, EscapeClosesWhatIsOpenBeforeItAsksToLeave)
{
    struct Case {
        const char* name;
        bool settingsOpen;
        bool dialogOpen;
        bool settingsAfter;
        bool dialogAfter;
    };
    // The exit question is the top box and goes first; the sound switches
    // next; with nothing open Escape asks.
    const Case cases[] = {
        {"nothing open", false, false, false, true},
        {"settings open", true, false, false, false},
        {"exit question open", false, true, false, false},
        {"both open", true, true, true, false},
    };
    // One table serves all the cases, so each must end with nothing open, or the next would start
    // from the wrong state.
    enterTable();
    UIMainMenu* menu = table->menu(2000);
    ASSERT_TRUE(menu);
    EXPECT_EQ(table->getCornerMenu(), menu);
    for (const Case& c : cases) {
        if (c.settingsOpen) {
            // Opened with a real click on the menu's button, before the exit question is put up.
            qeltest::click(centreOf(menu->getSettingButton()));
            qeltest::runFrames(1);
            ASSERT_TRUE(menu->isSettingsOpen()) << c.name;
        }
        if (c.dialogOpen) {
            table->promptExit();
            qeltest::runFrames(1);
        }
        qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
        qeltest::runFrames(1);
        EXPECT_EQ(menu->isSettingsOpen(), c.settingsAfter) << c.name;
        // The sound buttons must follow the state, not just the flag that isSettingsOpen()
        // returns.
        EXPECT_EQ(menu->getMusicButton()->isVisible(), c.settingsAfter) << c.name;
        EXPECT_EQ(dialog() != nullptr, c.dialogAfter) << c.name;
        // The frame's own record of the open box has to agree with what is really among its
        // children.
        EXPECT_EQ(table->getOpenDialog() != nullptr, c.dialogAfter) << c.name;
        // Back to nothing open for the next case.
        if (dialog()) {
            dialog()->removeFromParent();
        }
        // Needed after the case with both open, where Escape took the question and left the
        // settings.
        menu->closeSettings();
        qeltest::runFrames(1);
    }
    EXPECT_TRUE(hallRequests.empty());
    EXPECT_FALSE(table->isLeaving());
}

TEST_F(TableFrameTest, TheExitQuestionDuringAHandSaysTheHandIsFinishedForThePlayer)
{
    enterTable();
    TextTable* texts = TextTable::getInstance();
    // Both texts must exist and differ, or the comparisons below would pass without telling which
    // question was asked.
    EXPECT_FALSE(texts->getString("WantToExitGameInHand").empty());
    EXPECT_NE(texts->getString("WantToExitGameInHand"), texts->getString("WantToExitGame"));
    table->inHand = true;
    table->promptExit();
    qeltest::runFrames(1);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->getText(), texts->getString("WantToExitGameInHand"));
    // Asked again after the hand: the open box takes the plain question.
    table->inHand = false;
    // The first box is still open here, so the call has to change its text, not just find that a
    // question is already showing.
    table->promptExit();
    qeltest::runFrames(1);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->getText(), texts->getString("WantToExitGame"));
}

TEST_F(TableFrameTest, TheCornerMenuAndALeavingWarningTakeTheSamePath)
{
    enterTable();
    UIMainMenu* menu = table->menu(2000);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->getParent(), table);
    EXPECT_EQ(menu->getLocalZOrder(), 2000);
    // The menu's return button goes through the same question as Escape, and cancelling it leaves
    // the table where it was.
    qeltest::click(centreOf(menu->getReturnButton()));
    qeltest::runFrames(1);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->getText(), TextTable::getInstance()->getString("WantToExitGame"));
    qeltest::click(centreOf(LayoutLookup::seekByName(dialog(), "Button_cancel")));
    qeltest::runFrames(1);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(hallRequests.empty());

    // The warning asks nothing: its OK button leads straight to the hall.
    table->showLeaveWarning("gone");
    qeltest::runFrames(1);
    auto* warning = dynamic_cast<UIWarning*>(table->getChildByTag(UIWarning::kFirstTag));
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->getText(), "gone");
    clickOk(warning);
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL}));
    // No leave requests declared: none sent.
    ASSERT_TRUE(fake.waitForClientClosed());
    EXPECT_TRUE(commandsSent().empty());
}

TEST_F(TableFrameTest, WhenTheHallCannotBeLoadedTheTableStaysAndCanLeaveAgain)
{
    enterTable();
    table->leaveRequests = {CMD_LEAVE_TABLE};
    failHall = true;
    // Leaves without the question, so that the failure of the hall is the only thing tested here.
    table->leaveToHall();
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL}));
    // The failed attempt is undone: the table may leave again, its delegate is back on the server,
    // and it heard of no loss.
    EXPECT_FALSE(table->isLeaving());
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), table->delegate);
    EXPECT_EQ(table->delegate->lost, 0);

    failHall = false;
    table->promptExit();
    qeltest::runFrames(1);
    clickOk(dialog(), "Node_dialog");
    EXPECT_EQ(hallRequests, (std::vector<int>{GAME_HALL, GAME_HALL}));
    // "leaving" without "beating", since no heartbeat was started here. The second attempt runs
    // the whole path again, requests included.
    EXPECT_EQ(table->steps, (std::vector<std::string>{"leaving", "requests", "leaving", "requests"}));
}

TEST_F(TableFrameTest, TheTableDeletesItsDelegateAndClearsItFromTheServerOnlyWhenStillItsOwn)
{
    // Each table lives until the frame's autorelease pool drains.
    int deaths = 0;
    // Has no parent and is not retained, so the next frame deletes it together with its delegate.
    // Neither pointer may be used after that.
    TestTable* own = TestTable::create();
    CountingDelegate* delegate = own->adopt(&deaths);
    EXPECT_EQ(own->getNetDelegate(), delegate);
    CCSocketServer::getInstance()->setDelegate(delegate);
    qeltest::runFrames(1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr);

    // Stands for the delegate of a table that has already taken over. The old table's end must
    // leave it on the server.
    CountingDelegate other;
    TestTable::create()->adopt(&deaths);
    CCSocketServer::getInstance()->setDelegate(&other);
    qeltest::runFrames(1);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), &other);
    // This delegate lives on the stack, so it has to go off the server before the test ends.
    CCSocketServer::getInstance()->clearDelegate(&other);

    // A second delegate replaces the first, which goes off the server.
    own = TestTable::create();
    CountingDelegate* first = own->adopt(&deaths);
    CCSocketServer::getInstance()->setDelegate(first);
    // The first delegate dies at once, with no frame in between, which is why the count is 3 here.
    // The second dies with its table and makes it 4.
    own->adopt(&deaths);
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr);
    qeltest::runFrames(1);
    EXPECT_EQ(deaths, 4);
}

TEST_F(TableFrameTest, ConnectingWithoutADelegateLogsAndConnectsNothing)
{
    table = TestTable::create();
    qeltest::LogCapture log;
    // The fixture has set up a server that could be reached, so the idle state comes from the
    // missing delegate alone.
    table->connect();
    EXPECT_TRUE(log.contains("no delegate"));
    EXPECT_EQ(CCSocketServer::getInstance()->getState(), SOCKET_IDLE);
}

} // namespace

namespace {

// The heartbeat on its own, against a recording delegate the table does not own.
class TableFrameHeartbeatTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        qeltest::resetSocketServer();
        PlatformInfo::getInstance()->reset();
        // Set on the server directly, without going through a table, so no table deletes it or
        // takes it off.
        CCSocketServer::getInstance()->setDelegate(&delegate);
    }
    void TearDown() override
    {
        // Takes the delegate off the server before the fixture's member is destroyed.
        qeltest::resetSocketServer();
        EngineTest::TearDown();
    }
    qeltest::RecordingDelegate delegate;
};

TEST_F(TableFrameHeartbeatTest, HeartbeatGoesOutOnItsPeriod)
{
    FakeGameServer fake;
    PlatformInfo::getInstance()->setPort(fake.port());
    auto* scene = Scene::create();
    auto* layer = TestTable::create();
    scene->addChild(layer);
    Director::getInstance()->runWithScene(scene);
    connectGameServer();
    ASSERT_TRUE(fake.waitForFrames(1));
    fake.clearFrames();

    // Scheduled by hand instead of through startHeartbeat(). isHeartbeatRunning() must still say
    // yes, so it has to go by the timer itself and not by a note made at the start.
    layer->schedule(CC_SCHEDULE_SELECTOR(TestTable::heartbeat), gameHeartbeatPeriod(GAME_BJL));
    EXPECT_TRUE(layer->isHeartbeatRunning());
    qeltest::runFrames(15, 0.5f); // 7.5 s
    fake.pump();
    EXPECT_TRUE(fake.frames().empty());
    qeltest::runFrames(2, 0.5f); // past 8 s
    fake.pump();
    ASSERT_EQ(fake.frames().size(), 1u);
    // A heartbeat is command 250 alone, with no fields between the frame's marks.
    EXPECT_EQ(fake.frames()[0].raw, "!^^!250@$$");
    qeltest::runFrames(16, 0.5f); // past 16 s
    fake.pump();
    EXPECT_EQ(fake.framesWithCommand(250).size(), 2u);

    // Leaving the scene stops it.
    layer->removeFromParent();
    qeltest::runFrames(40, 0.5f);
    fake.pump();
    EXPECT_EQ(fake.framesWithCommand(250).size(), 2u);
}

TEST_F(TableFrameHeartbeatTest, StartAndStopHeartbeat)
{
    auto* layer = TestTable::create();
    layer->period = gameHeartbeatPeriod(GAME_DDZ);
    layer->startHeartbeat();
    EXPECT_TRUE(layer->isHeartbeatRunning());
    layer->stopHeartbeat();
    EXPECT_FALSE(layer->isHeartbeatRunning());
    // With no connection the heartbeat goes nowhere and fails nothing.
    layer->heartbeat(0.0f);
    // The delegate is on the server, so a connection event or an error caused by the beat would
    // have been recorded.
    EXPECT_EQ(delegate.calls(), 0);
}

} // namespace
