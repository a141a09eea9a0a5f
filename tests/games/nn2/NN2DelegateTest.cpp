// The hundred-player niuniu delegate: what differs from baccarat (stake, can
// bet, four areas, the history, the five hands), the requests' exact frames,
// reply codes, the heartbeat on the full state and the connection events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NN2RecordingScene.h"
#include "common/PlatformInfo.h"
#include "common/TextTable.h"
#include "games/nn2/NN2GameDelegate.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"
#include "support/GameDelegateFixture.h"

namespace {

using Frames = std::vector<std::string>;
using Fields = std::vector<std::string>;

std::string frame(int command, const Fields& fields) { return qeltest::frameText(command, fields); }

std::string tableText(const char* key) { return TextTable::getInstance()->getString(key); }

// The parts are separated by "#", and the eighth holds the six chip values. Their order gives the
// chip indexes used below: 50 is chip 1, 100 is chip 2 and 5000 is chip 5.
constexpr const char* kRoomConfig = "room#0#0#0#0#0#0#10,50,100,500,1000,5000#100000#5000#20000#0#3000#5000";
// Hand 3 has a niu type out of range, hand 4 a card code out of range and a negative niu type.
constexpr const char* kResultRecord = "1,14,27,40,0,10,9,1;2,15,28,41,5,0,0,0;3,16,29,42,6,7,0,2;4,17,30,43,7,99,0,0;"
                                      "5,18,31,44,60,-1,0,0;-50;2.5;120;6;880;33";

// Builds the same fields for every phase and changes only the state, so a test can tell what the
// delegate skips in a phase from what the server did not send. Chip counts come as one group per
// area, split by ";", with one count per chip value, so "0,2,0,0,0,0" in the second group means
// two chips of 50 on area 1.
Fields gameStateFields(int state)
{
    return {"0", std::to_string(state), "9.9", "2001", kRoomConfig, "u5#20000#4#100", "5000.5", "0,0,0,0", "3a0",
        "10,20,30,40", "1,0,0,0,0,0;0,2,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,3", kResultRecord};
}

class NN2DelegateTest : public qeltest::GameDelegateTest<NN2GameDelegate, nn2test::RecordingScene> {
protected:
    // The enter-room reply (gold 1000, stake 500) and a full state.
    void enter(int state = BJL_STATE_BETTING)
    {
        // The player's reply goes first because the full state sets the gold only in the result
        // phase, where the record's 880 replaces the 1000 given here.
        feed(1, {"nick", "u100", "x", "1000", "50", "500"});
        feed(5, gameStateFields(state));
        // The two calls made by entering are dropped, so a test compares only the calls it causes
        // itself.
        scene.clear();
    }
};

} // namespace

// The stake is taken as sent, even when it is above the gold, as with 5000 against 1000.
TEST_F(NN2DelegateTest, EnterRoomReplyKeepsTheServersStake)
{
    struct Case {
        Fields fields;
        double gold;
        double stake;
    };
    const Case cases[] = {
        {{"nick", "u100", "x", "1000", "50", "200"}, 1000.0, 200.0},
        {{"nick", "u100", "x", "1000", "50", "5000"}, 1000.0, 5000.0},
        {{"nick", "u100", "x", "1000", "50"}, 1000.0, 0.0}, // no stake field reads as 0
    };
    // All cases go through one delegate, so the last one also shows that a missing stake field
    // writes 0 over the earlier 5000 instead of leaving it.
    for (const Case& c : cases) {
        scene.clear();
        feed(1, c.fields);
        EXPECT_EQ(scene.calls, Frames{"playerInfo"});
        EXPECT_EQ(player().getUserId(), "u100");
        EXPECT_DOUBLE_EQ(player().getGold(), c.gold);
        EXPECT_DOUBLE_EQ(player().getScore(), 50.0);
        EXPECT_DOUBLE_EQ(player().getStake(), c.stake);
        EXPECT_DOUBLE_EQ(player().getBetTotal(), 0.0);
    }
}

TEST_F(NN2DelegateTest, FullStateReadsWhatItsPhaseCarries)
{
    for (int state : {BJL_STATE_FREE, BJL_STATE_BETTING, BJL_STATE_BETTING_2, BJL_STATE_RESULT}) {
        SCOPED_TRACE(state);
        // A new scene and delegate for each phase keep values read in one phase from passing for
        // values read in the next.
        nn2test::RecordingScene s;
        NN2GameDelegate d(&s);
        cocos2d::CCMessage m;
        std::string f = frame(5, gameStateFields(state));
        ASSERT_TRUE(m.parseFrame(f.c_str(), f.size()));
        d.onMessage(&m);
        const NN2RoomInfo& r = d.getRoomInfo();

        EXPECT_EQ(s.calls, Frames{"gameState"});
        EXPECT_EQ(r.getGameState(), state);
        // The wire carries "9.9" and the time keeps only the whole part.
        EXPECT_EQ(r.getTime(), 9);
        EXPECT_EQ(r.getRoundId(), "2001");
        EXPECT_FLOAT_EQ(r.chipValues[5], 5000.0f);
        EXPECT_EQ(r.getBankerId(), "u5");
        EXPECT_FALSE(r.isBankerChanged());
        EXPECT_EQ(r.getBankerRounds(), 4);
        EXPECT_DOUBLE_EQ(r.getCanBet(), 5000.5);
        EXPECT_EQ(r.getRoad(), "0a3"); // newest first on the wire
        EXPECT_EQ(r.getRoadCapacity(), 3);

        // Area totals and chip counts are read in every phase but the free one, and the hands and
        // the gold only in the result phase. Elsewhere they keep their starting 0, though the
        // frame carries them.
        const bool chips = state != BJL_STATE_FREE;
        EXPECT_EQ(r.areaTotals[3], chips ? 40.0 : 0.0);
        EXPECT_EQ(r.chipCounts[1][1], chips ? 2 : 0);
        EXPECT_EQ(r.chipCounts[3][5], chips ? 3 : 0);
        const bool result = state == BJL_STATE_RESULT;
        EXPECT_EQ(r.hands[0][1], result ? 14 : 0);
        EXPECT_EQ(r.niuTypes[0], result ? 10 : 0);
        EXPECT_DOUBLE_EQ(d.getPlayerInfo().getGold(), result ? 880.0 : 0.0);
    }
}

// Each hand is five cards, then the niu type, with the win mark as the eighth item. A card code or
// type out of range is logged and stored as 0 while the rest of that hand is still read: in the
// fifth hand the card 60 and the type -1 become 0 but 5, 18, 31 and 44 stay. The third hand's mark
// of 2 counts as a win just as 1 does.
TEST_F(NN2DelegateTest, ResultRecordFillsTheFiveHands)
{
    qeltest::LogCapture log;
    delegate->parseResultRecord(kResultRecord);
    const int hands[5][5]
        = {{1, 14, 27, 40, 0}, {2, 15, 28, 41, 5}, {3, 16, 29, 42, 6}, {4, 17, 30, 43, 7}, {5, 18, 31, 44, 0}};
    const int types[5] = {10, 0, 7, 0, 0};
    const bool wins[5] = {true, false, true, false, false};
    for (int h = 0; h < 5; ++h) {
        SCOPED_TRACE(h);
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(room().hands[h][c], hands[h][c]); // zeros kept as they are
        }
        EXPECT_EQ(room().niuTypes[h], types[h]);
        EXPECT_EQ(room().handWins[h], wins[h]);
    }
    EXPECT_TRUE(log.contains("niu type 99 is out of range"));
    EXPECT_TRUE(log.contains("card code 60 is out of range"));
    EXPECT_TRUE(log.contains("niu type -1 is out of range"));
    EXPECT_DOUBLE_EQ(room().getBankerWin(), -50.0);
    EXPECT_DOUBLE_EQ(room().getBankerFee(), 2.5);
    EXPECT_DOUBLE_EQ(room().getMyWin(), 120.0);
    EXPECT_DOUBLE_EQ(room().getMyFee(), 6.0);
    EXPECT_DOUBLE_EQ(player().getGold(), 880.0);
    // The record has no stake of its own; 440 is half of the 880 gold it carries.
    EXPECT_DOUBLE_EQ(player().getStake(), 440.0);
    EXPECT_DOUBLE_EQ(player().getScore(), 33.0);

    // Missing hands and items read as 0.
    delegate->parseResultRecord("9,9");
    EXPECT_EQ(room().hands[0][0], 9);
    EXPECT_EQ(room().hands[0][2], 0);
    EXPECT_EQ(room().hands[3][1], 0);
    EXPECT_EQ(room().niuTypes[2], 0);
    EXPECT_DOUBLE_EQ(player().getStake(), 0.0);
}

// An accepted bet carries 1, the area and the amount. It adds to the bet total and comes off the
// stake, 500 - 100 - 50 = 350, while the gold stays at 1000.
TEST_F(NN2DelegateTest, BetsLowerTheStakeNotTheGold)
{
    enter();
    feed(14, {"1", "0", "100"});
    feed(14, {"1", "3", "50"});
    EXPECT_DOUBLE_EQ(player().getGold(), 1000.0);
    EXPECT_DOUBLE_EQ(player().getBetTotal(), 150.0);
    EXPECT_DOUBLE_EQ(player().getStake(), 350.0);
    EXPECT_EQ(player().myBets[0], 100.0f);
    EXPECT_EQ(player().myBets[3], 50.0f);
    // The second number given to the scene is the index of the chip with that value: 2 for 100 and
    // 1 for 50.
    EXPECT_EQ(scene.calls, (Frames{"betPlaced 0 2", "betPlaced 3 1"}));

    // A refused bet for want of money shows the stake right after the text;
    // other refusals show the text alone.
    scene.clear();
    // Code 52 adds the current stake only when it answers a bet; the same code answering command
    // 24 shows the bare text.
    feed(14, {"52"});
    feed(14, {"55"});
    feed(24, {"52"});
    feed(93, {"0", "62"});
    EXPECT_EQ(scene.calls,
        (Frames{"message " + tableText("niuniu2_nomoney") + "350 0",
            "message " + tableText("niuniu2_up_can_chip") + " 0", "message " + tableText("niuniu2_nomoney") + " 0",
            "message " + tableText("bjl_upspeed_apply_banker") + " 0"}));

    // An area outside the four changes nothing.
    scene.clear();
    qeltest::LogCapture log;
    feed(14, {"1", "4", "100"});
    feed(14, {"1", "-1", "100"});
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_DOUBLE_EQ(player().getBetTotal(), 150.0);
    EXPECT_TRUE(log.contains("area 4 is out of range"));

    // A fractional stake is written as the stream writes it.
    scene.clear();
    // Entering again clears the bet total and sets the stake back to 500, so the half bet leaves
    // 499.5 rather than a sum that includes the earlier bets.
    feed(1, {"nick", "u100", "x", "1000", "50", "500"});
    feed(14, {"1", "1", "0.5"});
    feed(14, {"52"});
    EXPECT_EQ(scene.last(), "message " + tableText("niuniu2_nomoney") + "499.5 0");
}

// The stake returns to the 500 it had before the bet of 100, and the bets, chip counts and area
// totals go to 0. The amount that can still be bet is not part of the reset and keeps its 5000.5.
TEST_F(NN2DelegateTest, ResetRoundStartsTheStakeAgain)
{
    enter();
    feed(14, {"1", "2", "100"});
    delegate->resetRound();
    EXPECT_DOUBLE_EQ(player().getStake(), 500.0);
    EXPECT_DOUBLE_EQ(player().getBetTotal(), 0.0);
    EXPECT_EQ(player().myBets[2], 0.0f);
    EXPECT_EQ(room().chipCounts[1][1], 0);
    EXPECT_EQ(room().areaTotals[3], 0.0);
    EXPECT_DOUBLE_EQ(room().getCanBet(), 5000.5);
}

TEST_F(NN2DelegateTest, RoundMessagesReadTheCanBetAndFourAreas)
{
    enter(BJL_STATE_RESULT);
    // The banker changes from u5 to the id -9, which is replaced by the text for the system as
    // banker. This message leaves the chip counts alone, so those from the full state are still
    // there for the additions below.
    feed(12, {"5", "2002", kRoomConfig, "-9#0#0#0", "7000"});
    EXPECT_EQ(room().getGameState(), BJL_STATE_FREE);
    EXPECT_EQ(room().getRoundId(), "2002");
    EXPECT_DOUBLE_EQ(room().getCanBet(), 7000.0);
    EXPECT_TRUE(room().isBankerChanged());
    EXPECT_EQ(room().getBankerId(), tableText("bjl_system_is_banker"));

    feed(15, {"15"});
    // Counts are added to what is already there. An empty group leaves its area unchanged, and the
    // fifth group is ignored because there are four areas. Area 3 therefore goes from 3 to 4 chips
    // of 5000.
    feed(16, {"6000", "ignored", "1,0,0,0,0,0;;;0,0,0,0,0,1;9,9,9,9,9,9"});
    EXPECT_DOUBLE_EQ(room().getCanBet(), 6000.0);
    EXPECT_EQ(room().chipCounts[0][0], 2); // 1 from the full state, 1 added
    EXPECT_EQ(room().chipCounts[3][5], 4);
    // A list with fewer than six counts touches only the chips it names, here one more chip of 50
    // on area 0.
    feed(17, {"5500", "", "0,1"});
    EXPECT_EQ(room().getGameState(), BJL_STATE_BETTING_2);
    EXPECT_DOUBLE_EQ(room().getCanBet(), 5500.0);
    EXPECT_EQ(room().chipCounts[0][1], 1);

    // The result's digit is kept apart as the last entry and not added to the stored history,
    // which the full state had set.
    feed(20, {"8", "a", kResultRecord});
    EXPECT_EQ(room().getGameState(), BJL_STATE_RESULT);
    EXPECT_EQ(room().getTime(), 8);
    EXPECT_EQ(room().getLastEntry(), "a");
    EXPECT_EQ(room().getRoad(), "0a3"); // the scene adds the digit to its display
    EXPECT_EQ(room().getRoadCapacity(), 3);
    EXPECT_EQ(room().niuTypes[0], 10);
    EXPECT_DOUBLE_EQ(player().getStake(), 440.0);

    // The history message replaces the whole history, turned round from newest first to oldest
    // first, and sets the capacity to its length.
    feed(92, {"fed"});
    EXPECT_EQ(room().getRoad(), "def");
    EXPECT_EQ(room().getRoadCapacity(), 3);

    EXPECT_EQ(scene.calls, (Frames{"free", "betStart", "betUpdate", "betting2", "result", "roadHistory"}));
}

TEST_F(NN2DelegateTest, HistoryIsStoredOldestFirstAndBounded)
{
    delegate->parseHistory("3a0");
    EXPECT_EQ(room().getRoad(), "0a3");
    delegate->parseHistory("");
    EXPECT_EQ(room().getRoad(), "");
    qeltest::LogCapture log;
    // One digit more than the limit. The newest comes first on the wire, so "f" ends up at the
    // back of the stored text, and the cut has to come from the other end.
    delegate->parseHistory("f" + std::string(NN2_MAX_HISTORY_DIGITS, '1'));
    EXPECT_EQ(room().getRoad().size(), static_cast<size_t>(NN2_MAX_HISTORY_DIGITS));
    EXPECT_EQ(room().getRoad().back(), 'f'); // the newest is kept
    EXPECT_TRUE(log.contains("newest"));
}

TEST_F(NN2DelegateTest, SharedCommandsWorkAsInBaccarat)
{
    enter();
    // The accepted request has no player data in its reply, so the new applicant is built from the
    // player's own id and gold.
    feed(24, {"1"});
    EXPECT_EQ(room().applicantIds, std::vector<std::string>{"u100"});
    EXPECT_EQ(room().applicantGold, std::vector<double>{1000.0});
    // The scene gets the reply's first field, 2, and not the number of entries, which is 1 here.
    feed(29, {"2", "a1,rich"});
    EXPECT_EQ(room().applicantTexts, std::vector<std::string>{"rich"});
    feed(93, {"1", "p1,x"});
    feed(94, {"1", "p2,y"});
    // A refused follow-up page changes neither the list nor the scene, and commands 91 and 250
    // make no call either, which is why the list of calls below is shorter than the list of
    // messages.
    feed(94, {"0", "63"});
    EXPECT_EQ(room().playerIds, (std::vector<std::string>{"p1", "p2"}));
    feed(91, {"notice"});
    feed(250, {});
    feed(254, {"hi"});
    feed(255, {"bye"});
    EXPECT_EQ(scene.calls,
        (Frames{"applyBanker", "bankerList 2", "playerList", "playerListAdd", "message hi 0", "message bye 1"}));
}

TEST_F(NN2DelegateTest, EveryReplyCodeHasItsKeyAndText)
{
    // The key table starts at code 51, so a code's place in it is the code minus 51: code 63 is
    // entry 12.
    for (int code = 51; code <= 63; ++code) {
        SCOPED_TRACE(code);
        std::string t = NN2GameDelegate::replyCodeText(code);
        EXPECT_FALSE(t.empty());
        EXPECT_EQ(t, tableText(NN2ReplyCodeKeys[code - 51]));
    }
    EXPECT_STREQ(NN2ReplyCodeKeys[52 - 51], "niuniu2_nomoney");
    EXPECT_STREQ(NN2ReplyCodeKeys[55 - 51], "niuniu2_up_can_chip");
    EXPECT_STREQ(NN2ReplyCodeKeys[63 - 51], "bjl_upspeed_apply_playerlist");
    // The codes just outside the range and the smallest int all fall back to the general error
    // text. For the smallest int, subtracting 51 before checking the range would overflow.
    for (int code : {0, 50, 64, -2147483647 - 1}) {
        EXPECT_EQ(NN2GameDelegate::replyCodeText(code), tableText("bjl_other_error")) << code;
    }
}

// Replies, refusals, state changes and connection events all go through a delegate without a
// scene. The messages must still be read, which the player ids at the end prove: "p" from command
// 93 survives the refusal, and "q" is added by command 94.
TEST_F(NN2DelegateTest, NoSceneIsNeverCalled)
{
    NN2GameDelegate lone(nullptr);
    for (const std::string& f : {frame(1, {"n", "u", "", "10", "0", "5"}), frame(5, gameStateFields(BJL_STATE_RESULT)),
             std::string("12@5&1&&&"), std::string("14@1&0&10"), std::string("14@52"), std::string("15@3"),
             std::string("16@&&"), std::string("17@&&"), std::string("20@1&a&"), std::string("24@1"),
             std::string("24@60"), std::string("29@1&a,1"), std::string("92@a0"), std::string("93@1&p,t"),
             std::string("93@0&63"), std::string("94@1&q,t"), std::string("254@x"), std::string("255@y")}) {
        cocos2d::CCMessage m;
        ASSERT_TRUE(m.parseFrame(f.c_str(), f.size()));
        lone.onMessage(&m);
    }
    lone.onConnectTimeout();
    lone.onDisconnected();
    lone.onConnectError(cocos2d::SOCKET_CONNECT_ERROR);
    lone.onMessage(nullptr);
    EXPECT_EQ(lone.getRoomInfo().playerIds, (std::vector<std::string>{"p", "q"}));
}

TEST_F(NN2DelegateTest, RequestsSendTheirExactFrames)
{
    connect();
    // Because the connection is already up, handling the full state also sends a heartbeat, which
    // is taken off first so that it does not mix with the requests.
    enter(); // round 2001; the full state's heartbeat
    ASSERT_EQ(sent(1), Frames{"!^^!250@$$"});
    delegate->sendBet(NN2_AREA_XUAN, 100.0f);
    delegate->sendBet(NN2_AREA_TIAN, 0.5f);
    NN2GameDelegate::sendApplyBanker();
    NN2GameDelegate::sendPlayerListRequest();
    // Areas outside 0 to 3 send nothing, so the four frames are those of the calls before. A bet
    // frame carries the round id, the area and the amount with two decimals, so 0.5 goes out as
    // "0.50".
    delegate->sendBet(4, 100.0f);
    delegate->sendBet(-1, 100.0f);
    EXPECT_EQ(sent(4), (Frames{"!^^!14@2001&2&100.00$$", "!^^!14@2001&0&0.50$$", "!^^!24@$$", "!^^!93@$$"}));
    // Sending a bet leaves the stake as it is; only the server's accepting reply lowers it.
    EXPECT_DOUBLE_EQ(player().getStake(), 500.0);
}

TEST_F(NN2DelegateTest, TheFullStateThroughTheSocketSendsOneHeartbeat)
{
    connect();
    // Both frames go out in one send, so they must be split again and handled in order, the
    // player's reply before the state.
    ASSERT_TRUE(fake->sendFrames({qeltest::FakeGameServer::frame(1, {"nick", "u100", "x", "1000", "50", "500"}),
        qeltest::FakeGameServer::frame(5, gameStateFields(BJL_STATE_BETTING))}));
    // The frames arrive over a socket, so the test waits for both scene calls before it compares
    // them.
    ASSERT_TRUE(fake->waitUntil([this] { return scene.calls.size() >= 2; }));
    EXPECT_EQ(scene.calls, (Frames{"playerInfo", "gameState"}));
    EXPECT_EQ(sent(1), Frames{"!^^!250@$$"});
}

TEST_F(NN2DelegateTest, ConnectionEventsShowTheirTextsAndLeave)
{
    // Both checks come from the fixture's base class, which takes the delegate and scene types as
    // parameters.
    expectConnectionEventsShowTheirTexts();
    // The server closing the connection reaches the scene the same way.
    expectServerCloseShowsDisconnect();
}
