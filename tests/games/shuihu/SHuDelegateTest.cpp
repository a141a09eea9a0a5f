// The slot delegate: frames into records and one scene call each, and the
// requests on the wire.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/PlatformInfo.h"
#include "games/shuihu/SHuGameDelegate.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"

namespace {

using Fields = std::vector<std::string>;

// Drives a real slot delegate with hand-built frames passed through the message parser, then
// checks the records it filled and the calls that this recording scene received. Every callback
// appends a short tag to one vector, so a single comparison covers which callbacks ran, how often
// and in what order. The fixture owns the delegate and hands it to the shared socket server; the
// last test connects to a fake server instead and reads back what the static senders wrote.
class RecordingScene : public IShuihuSceneCallback {
public:
    void onEnterRoom() override { calls.push_back("enter"); }
    void onRoomInfo() override { calls.push_back("room"); }
    void onSpinResult() override { calls.push_back("spin"); }
    void onDiceResult() override { calls.push_back("dice"); }
    void onBonusStep() override { calls.push_back("bonus"); }
    void onOpenBonus() override { calls.push_back("open"); }
    void onModeChanged() override { calls.push_back("mode"); }
    void showMessage(std::string text) override { calls.push_back("message:" + text); }
    void showNotice(std::string text, int passes) override
    {
        calls.push_back("notice:" + text + "/" + std::to_string(passes));
    }
    void showMessageAndLeave(std::string text) override { calls.push_back("leave:" + text); }
    void showRankList(const std::vector<std::string>& n, const std::vector<std::string>& g,
        const std::vector<std::string>& t) override
    {
        // The columns replace those of the list before, so a test reads the latest rank list.
        calls.push_back("rank");
        names = n;
        golds = g;
        times = t;
    }
    std::vector<std::string> calls;
    std::vector<std::string> names, golds, times;
};

// Builds only the inner text, without the !^^! and $$ seen on the wire: command 12 with the field
// 2 gives 12@2.
std::string frame(int command, const Fields& fields)
{
    std::string out = std::to_string(command) + "@";
    for (size_t i = 0; i < fields.size(); ++i) {
        out += (i ? "&" : "") + fields[i];
    }
    return out;
}

class SHuDelegateTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The socket server and PlatformInfo are singletons that outlive a test, so both are reset
        // here and again in TearDown.
        qeltest::resetSocketServer();
        PlatformInfo::getInstance()->reset();
        delegate.reset(new SHuGameDelegate(&scene));
        cocos2d::CCSocketServer::getInstance()->setDelegate(delegate.get());
    }
    void TearDown() override
    {
        // The server was given a raw pointer to the delegate, so it is reset while the delegate
        // still exists.
        qeltest::resetSocketServer();
        delegate.reset();
        fake.reset();
        PlatformInfo::getInstance()->reset();
        EngineTest::TearDown();
    }
    void feed(int command, const Fields& fields)
    {
        const std::string text = frame(command, fields);
        cocos2d::CCMessage m;
        // A failed parse ends only this helper, not the calling test, and the delegate then gets
        // no message.
        ASSERT_TRUE(m.parseFrame(text.c_str(), text.size())) << text;
        delegate->onMessage(&m);
    }
    ShuihuPlayerInfo& player() { return *delegate->getPlayerInfo(); }

    // Declared before the delegate, which holds its address, so it is destroyed after it.
    RecordingScene scene;
    std::unique_ptr<SHuGameDelegate> delegate;
    std::unique_ptr<qeltest::FakeGameServer> fake;
};

TEST_F(SHuDelegateTest, EnteringThenSpinningBeforeTheRoomInfoCountsCreditsAtOneToOne)
{
    // Field 0 is the user id, 1 the balance, 4 the room name and 5 the ratio; x and y are fillers.
    feed(1, {"77", "250.5", "x", "y", "Water Margin", "0.5"});
    EXPECT_EQ(player().getUserId(), 77);
    EXPECT_DOUBLE_EQ(player().getBalance(), 250.5);
    EXPECT_DOUBLE_EQ(player().getEntryBalance(), 250.5);
    EXPECT_DOUBLE_EQ(player().getCredit(), 0); // not recomputed by the enter reply
    EXPECT_EQ(delegate->getRoomInfo()->getRoomName(), "Water Margin");
    EXPECT_FLOAT_EQ(delegate->getRoomInfo()->getRoomValue(), 0.5f);

    feed(10, {"2,8,8,7,1,2,6,5,5,1,8,1,5,7,3", "0", "249.5", "0"});
    // At the ratio of 0.5 this would be 499 credits; 249.5 means the spin counted one to one.
    EXPECT_DOUBLE_EQ(player().getCredit(), 249.5);
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"enter", "spin"}));
    EXPECT_TRUE(delegate->getLineLogic()->winLines.empty());
}

TEST_F(SHuDelegateTest, CreditsFollowTheRoomsRatioAndWinsAddUp)
{
    feed(1, {"77", "25.5"});
    feed(5, {"3", "Hall", "0.1"});
    EXPECT_EQ(delegate->getRoomInfo()->getRoomNumber(), 3);
    // 25.5 coins at 0.1 a credit; the tolerance is there because 0.1 has no exact binary form.
    EXPECT_NEAR(player().getCredit(), 255.0, 1e-9);

    // A spin with a short icon list: the missing cells are wilds.
    feed(10, {"7,7,7,7,7", "20", "45.5", "2"});
    EXPECT_FLOAT_EQ(player().getWin(), 20.0f);
    EXPECT_EQ(player().getBonusRounds(), 2);
    EXPECT_NEAR(player().getCredit(), 455.0, 1e-9);
    // The five icons sent fill cells 0 to 4, so the last of the 15 cells must hold the wild, 0.
    EXPECT_EQ(delegate->getLineLogic()->icons[14], 0);
    EXPECT_TRUE(delegate->getLineLogic()->bonusTriggered);

    feed(12, {"2"});
    feed(11, {"1,2,3,4", "9", "17", "7.5", "0", "53", "1"});
    // The ring step adds its 7.5 to the 20 won by the spin.
    EXPECT_FLOAT_EQ(player().getWin(), 27.5f);
    EXPECT_EQ(delegate->getMaliInfo()->getTarget(), 17);
    EXPECT_EQ(delegate->getMaliInfo()->icons[3], 4);
    EXPECT_EQ(player().getBonusRounds(), 1);
    // A light outside the ring is not stored as such.
    feed(11, {"1,2,3,4", "9", "99", "0", "0", "53", "0"});
    EXPECT_EQ(delegate->getMaliInfo()->getTarget(), 0);

    // A ratio below 0.01 gives no whole credits instead of a division by zero.
    feed(5, {"3", "Hall", "0.001"});
    // The balance is still 53, which a plain division by 0.001 would turn into 53000 credits.
    EXPECT_DOUBLE_EQ(player().getCredit(), 0);
}

TEST_F(SHuDelegateTest, DoubleUpModeAndDice)
{
    feed(7, {"bibei", "100"});
    EXPECT_EQ(delegate->getRoomInfo()->getModeName(), "bibei");
    // No room info has come in this test, so 100 coins count as 100 credits.
    EXPECT_DOUBLE_EQ(player().getCredit(), 100);
    // Set away from 1 first, or the check after the throw could pass on an untouched value.
    player().setDoubleFactor(2.0f);
    feed(20, {"3,5", "2", "0", "90"});
    EXPECT_EQ(delegate->getBibeiInfo()->dice[0], 3);
    EXPECT_EQ(delegate->getBibeiInfo()->dice[1], 5);
    EXPECT_EQ(delegate->getBibeiInfo()->getResult(), 2);
    EXPECT_FLOAT_EQ(player().getWin(), 0.0f);
    EXPECT_FLOAT_EQ(player().getDoubleFactor(), 1.0f); // reset also after a loss
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"mode", "dice"}));
}

TEST_F(SHuDelegateTest, TextsNoticesPrizesAndRanks)
{
    // Makes 77 the own user id, which the prize frames below carry in field 1.
    feed(1, {"77", "10"});
    scene.calls.clear();
    feed(91, {"Welcome#3"});
    feed(254, {"hello"});
    feed(255, {"bye"});
    feed(66, {"a", "77", "b", "c"}); // the own prize shows nothing
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"notice:Welcome/3", "message:hello", "leave:bye"}));

    // Another player's prize, composed safely whatever the fields hold.
    scene.calls.clear();
    // A name of 304 characters with printf conversions in it must come out as plain data, in a
    // text under 64 bytes.
    feed(66, {"5000", "12", std::string(300, 'n') + "%n%s", "x"});
    ASSERT_EQ(scene.calls.size(), 1u);
    EXPECT_LT(scene.calls[0].size() - std::string("message:").size(), 64u);

    // Rows are split at semicolons and columns at hashes. Bob's row has no time, yet the times
    // still get an entry, so the three columns stay the same length.
    feed(30, {"ann#100#0;bob#50"});
    ASSERT_EQ(scene.names, (std::vector<std::string>{"ann", "bob"}));
    EXPECT_EQ(scene.golds, (std::vector<std::string>{"100", "50"}));
    ASSERT_EQ(scene.times.size(), 2u);
    EXPECT_NE(scene.times[0].find(":"), std::string::npos);
    EXPECT_EQ(scene.times[0].size() - scene.times[0].find(':'), 3u); // two-digit minutes
    // Time 0 falls on the last day of 1969 in zones west of Greenwich, so both dates pass.
    EXPECT_TRUE(scene.times[0].rfind("1970-1-1", 0) == 0 || scene.times[0].rfind("1969-12-31", 0) == 0)
        << scene.times[0];
    feed(30, {""});
    // An empty list still gives one row, and the two earlier rows are gone.
    EXPECT_EQ(scene.names.size(), 1u);
    // A time far beyond what a calendar date can hold gives an empty text.
    EXPECT_EQ(shuihuRankTime(1e300), "");
}

TEST_F(SHuDelegateTest, ConnectionFailuresLeaveExceptOnTheOwnLeaving)
{
    delegate->onConnectTimeout();
    delegate->onConnectError(3);
    delegate->onDisconnected();
    ASSERT_EQ(scene.calls.size(), 3u);
    for (const auto& c : scene.calls) {
        EXPECT_EQ(c.rfind("leave:", 0), 0u) << c;
    }
    scene.calls.clear();
    // Announces the own exit, so the disconnect that follows, which asked to leave above, now
    // reports nothing.
    delegate->disconnectForLeave();
    delegate->onDisconnected();
    EXPECT_TRUE(scene.calls.empty());
}

TEST_F(SHuDelegateTest, RequestsOnTheWire)
{
    fake.reset(new qeltest::FakeGameServer());
    // The fake server's port has to be set before connecting.
    PlatformInfo::getInstance()->setPort(fake->port());
    ASSERT_TRUE(connectGameServer());
    // Connecting sends a frame by itself; it is awaited and cleared so that the comparison below
    // sees only the requests.
    ASSERT_TRUE(fake->waitForFrames(1));
    fake->clearFrames();

    SHuGameDelegate::sendSpin(3);
    SHuGameDelegate::sendSpin(6); // outside 1 to 5: not sent
    SHuGameDelegate::sendEnterBibei();
    SHuGameDelegate::sendBibeiBet(2.5f, 1);
    SHuGameDelegate::sendBibeiBet(2.5f, 7); // no such choice: not sent
    SHuGameDelegate::sendMaliStep();
    SHuGameDelegate::sendRankRequest();
    // Seven calls, two of them refused, leave five frames.
    ASSERT_TRUE(fake->waitForFrames(5, 2.0));
    // Runs on a little after the fifth frame, so that a request that should have been refused
    // would still turn up in the list.
    qeltest::runFrames(3);
    fake->pump();
    std::vector<std::string> raw;
    for (const auto& f : fake->frames()) {
        raw.push_back(f.raw);
    }
    // A spin carries the bet and the 9 lines, a stake is written with two decimals, and a request
    // without fields keeps its @.
    EXPECT_EQ(
        raw, (std::vector<std::string>{"!^^!10@3&9$$", "!^^!7@bibei$$", "!^^!20@2.50&1$$", "!^^!11@$$", "!^^!30@$$"}));
}

} // namespace
