// The baccarat delegate: each received command's record updates and scene
// calls, the requests' exact frames, reply codes, the heartbeat on the full
// state and the connection events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BJLDelegateFixture.h"
#include "common/TextTable.h"

using bjltest::BJLDelegateTest;
using bjltest::Fields;
using bjltest::Frames;
using bjltest::gameStateFields;

namespace {

// Drives a baccarat delegate with hand-built frames and checks the room and player records, the
// calls the recording scene noted, and the frames that reach a fake server. Many tests begin with
// enter(), which feeds an enter-room reply and a full state and then clears the scene's record; in
// a betting phase that leaves gold 1000, points [9, 8] and [1, 3] and a three-entry road. Records
// carry over from one feed to the next, so the order of feeds within a test is part of what it
// checks. Expected wording is looked up in the same text table, so rewording a text breaks nothing
// here.
std::string text(const char* key) { return TextTable::getInstance()->getString(key); }

} // namespace

// --- Entering and the full state ------------------------------------------------

TEST_F(BJLDelegateTest, EnterRoomReplyResetsTheRoundAndFillsMyRecord)
{
    // The record is filled before the enter reply arrives. Without bets, totals and chip counts
    // above zero, the zero checks at the end would pass even if nothing were reset.
    feed(5, gameStateFields(BJL_STATE_BETTING));
    Fields bets = gameStateFields(BJL_STATE_BETTING);
    bets[7] = "1,2,3,4,5,6,7";
    feed(5, bets);
    ASSERT_EQ(player().myBets[6], 7.0f);
    scene.clear();

    // The fields are name, user id, one that is skipped, gold and score. A negative score is valid
    // and keeps its sign.
    feed(1, {"nick", "u100", "ignored", "1000.5", "-20"});
    EXPECT_EQ(scene.calls, Frames{"playerInfo"});
    EXPECT_EQ(player().getName(), "nick");
    EXPECT_EQ(player().getUserId(), "u100");
    EXPECT_DOUBLE_EQ(player().getGold(), 1000.5);
    EXPECT_DOUBLE_EQ(player().getScore(), -20.0);
    for (int a = 0; a < BJL_AREA_COUNT; ++a) {
        EXPECT_EQ(player().myBets[a], 0.0f);
        EXPECT_EQ(room().areaTotals[a], 0.0);
        for (int k = 0; k < BANKER_CHIP_KINDS; ++k) {
            EXPECT_EQ(room().chipCounts[a][k], 0);
        }
    }
}

// Every phase is sent the same fields, so the differences checked below come from the state number
// alone.
TEST_F(BJLDelegateTest, FullStateReadsWhatItsPhaseCarries)
{
    const std::string system = text("bjl_system_is_banker");
    for (int state : {BJL_STATE_FREE, BJL_STATE_BETTING, BJL_STATE_BETTING_2, BJL_STATE_RESULT}) {
        SCOPED_TRACE(state);
        // A new scene and delegate for each phase keep chips, cards and gold of the previous phase
        // from passing for this one's.
        bjltest::RecordingScene s;
        BJLGameDelegate d(&s);
        cocos2d::CCMessage m;
        std::string f = bjltest::frame(5, gameStateFields(state));
        ASSERT_TRUE(m.parseFrame(f.c_str(), f.size()));
        d.onMessage(&m);
        const BJLRoomInfo& r = d.getRoomInfo();

        EXPECT_EQ(s.calls, Frames{"gameState"});
        EXPECT_FALSE(r.isReconnect());
        EXPECT_EQ(r.getGameState(), state);
        EXPECT_EQ(r.getTime(), 10); // 10.7 s, whole seconds
        EXPECT_EQ(r.getRoundId(), "1001");
        // The limit is the 1000 that follows the chip list in the room config.
        EXPECT_DOUBLE_EQ(r.getBankerLimit(), 1000.0);
        // The banker record starts with the id -9, which is shown as the system's name instead of
        // a player id.
        EXPECT_EQ(r.getBankerId(), system);
        EXPECT_FALSE(r.isBankerChanged()); // cleared after the first banker record
        EXPECT_EQ(r.remainingLimits[6], 700.0);
        // The points field "8391" is read in pairs, player's digit first, and turned round: 83 and
        // 91 become 9, 8 for the player and 1, 3 for the banker.
        EXPECT_EQ(r.playerPoints, (std::vector<int>{9, 8}));
        EXPECT_EQ(r.bankerPoints, (std::vector<int>{1, 3}));
        // The road is turned round by whole two-character entries, not by characters. From here on
        // the oldest entry is at the front, and the capacity is the number of entries received,
        // here 3.
        EXPECT_EQ(r.getRoad(), "i1e2a0");
        EXPECT_EQ(r.getRoadCapacity(), 3);

        // A free phase ignores the totals and chip layout even though the frame contains them.
        const bool chips = state != BJL_STATE_FREE;
        EXPECT_EQ(r.areaTotals[2], chips ? 30.0 : 0.0);
        EXPECT_EQ(r.chipCounts[0][0], chips ? 1 : 0);
        EXPECT_EQ(r.chipCounts[1][1], chips ? 2 : 0);
        EXPECT_EQ(r.chipCounts[6][5], chips ? 3 : 0);
        const bool result = state == BJL_STATE_RESULT;
        // The player's third card is 0 in the frame and is left out, so two cards remain.
        EXPECT_EQ(r.playerCards, (result ? std::vector<int>{3, 17} : std::vector<int>{}));
        EXPECT_EQ(r.bankerCards, (result ? std::vector<int>{25, 40, 51} : std::vector<int>{}));
        // Gold comes from the seventh part of the result field. In the other phases it stays 0
        // because this delegate never got an enter-room reply.
        EXPECT_DOUBLE_EQ(d.getPlayerInfo().getGold(), result ? 900.0 : 0.0);
    }

    Fields reconnect = gameStateFields(BJL_STATE_FREE);
    reconnect[0] = "1";
    feed(5, reconnect);
    EXPECT_TRUE(room().isReconnect());
}

TEST_F(BJLDelegateTest, SecondFullStateReplacesChipsPointsAndRoad)
{
    enter(BJL_STATE_BETTING);
    // enter() has already fed this same state, so adding instead of replacing would show as 4
    // chips and doubled points.
    feed(5, gameStateFields(BJL_STATE_BETTING));
    EXPECT_EQ(room().chipCounts[1][1], 2); // replaced, not added
    EXPECT_EQ(room().playerPoints, (std::vector<int>{9, 8}));
    EXPECT_EQ(room().bankerPoints, (std::vector<int>{1, 3}));
    EXPECT_EQ(room().getRoad(), "i1e2a0");

    // Empty history fields must wipe the old history, and the capacity falls to 0 with them.
    Fields empty = gameStateFields(BJL_STATE_FREE);
    empty[8] = "";
    empty[9] = "";
    feed(5, empty);
    EXPECT_TRUE(room().playerPoints.empty());
    EXPECT_EQ(room().getRoad(), "");
    EXPECT_EQ(room().getRoadCapacity(), 0);
}

// --- The round ---------------------------------------------------------------------

TEST_F(BJLDelegateTest, FreeBetStartAndBetUpdates)
{
    // Starting from a result state loads 3 chips at [6][5]. The free frames below leave them in
    // place, which the total of 7 further down depends on.
    enter(BJL_STATE_RESULT);
    feed(12, {"5", "1002", bjltest::kRoomConfig, "u9#5000#1#0", "1,2,3,4,5,6,7"});
    EXPECT_EQ(room().getGameState(), BJL_STATE_FREE);
    EXPECT_EQ(room().getTime(), 5);
    EXPECT_EQ(room().getRoundId(), "1002");
    EXPECT_EQ(room().getBankerId(), "u9");
    EXPECT_TRUE(room().isBankerChanged()); // kept for the scene's banker tip
    EXPECT_EQ(room().remainingLimits[3], 4.0);
    // The same banker id again clears the changed flag, although another value in the banker
    // record went from 1 to 2.
    feed(12, {"5", "1003", bjltest::kRoomConfig, "u9#5000#2#0", "1,2,3,4,5,6,7"});
    EXPECT_FALSE(room().isBankerChanged());

    feed(15, {"20"});
    EXPECT_EQ(room().getGameState(), BJL_STATE_BETTING);
    EXPECT_EQ(room().getTime(), 20);

    const int before = room().chipCounts[1][1];
    // The limits in field 0 replace the old ones, while the chip layout in field 2 is added to the
    // counts. Sending the frame twice tells the two apart.
    feed(16, {"9,8,7,6,5,4,3", "ignored", "0,0,0,0,0,0;0,1,0,0,0,0"});
    feed(16, {"9,8,7,6,5,4,3", "ignored", "0,0,0,0,0,0;0,1,0,0,0,0"});
    EXPECT_EQ(room().chipCounts[1][1], before + 2); // added, twice
    EXPECT_EQ(room().remainingLimits[0], 9.0);
    EXPECT_EQ(room().getGameState(), BJL_STATE_BETTING); // an update keeps the phase

    // Areas with an empty layout add nothing but still hold their place, so the last group is
    // counted for area 6.
    feed(17, {"1,1,1,1,1,1,1", "", ";;;;;;0,0,0,0,0,4"});
    EXPECT_EQ(room().getGameState(), BJL_STATE_BETTING_2);
    EXPECT_EQ(room().chipCounts[6][5], 7); // 3 from the full state, 4 added
    EXPECT_EQ(room().remainingLimits[6], 1.0);

    EXPECT_EQ(scene.calls, (Frames{"free", "free", "betStart", "betUpdate", "betUpdate", "betting2"}));
}

TEST_F(BJLDelegateTest, HostilePhaseTimesAreHeldWithinTheClock)
{
    // The clock counts the phase's time down a second a tick: a time past
    // it or below 0 is held within 0 to 999 s and logged; no number reads 0.
    struct Case {
        // The time as the server's text, before any conversion.
        const char* seconds;
        int time;
        // Whether holding the value in range writes a log line. Text that yields no finite number
        // becomes 0 without one.
        bool logged;
    };
    const Case cases[] = {
        {"9.2e18", 999, true},
        {"2147483648", 999, true},
        {"1000", 999, true},
        {"-1", 0, true},
        {"-9.2e18", 0, true},
        {"nan", 0, false},
        {"1e999", 0, false},
        {"20.7", 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Entering again sets the clock to 10, so an expected 0 cannot be left over from the
        // previous case.
        enter(BJL_STATE_RESULT);
        qeltest::LogCapture log;
        feed(12, {c.seconds, "1002", bjltest::kRoomConfig, "u9#5000#1#0", "1,2,3,4,5,6,7"});
        EXPECT_EQ(room().getTime(), c.time);
        feed(15, {c.seconds});
        EXPECT_EQ(room().getTime(), c.time);
        EXPECT_EQ(log.contains("time '"), c.logged);
    }
}

TEST_F(BJLDelegateTest, AcceptedBetsCountAndFindTheirChip)
{
    enter();
    ASSERT_DOUBLE_EQ(player().getGold(), 1000.0);
    // The fields are reply code, area and amount; 1 means accepted. The bet raises the area's own
    // total and lowers the gold from 1000 to 900. Chip 100 is at index 4 of 1, 5, 10, 50, 100,
    // 500, hence "betPlaced 3 4".
    feed(14, {"1", "3", "100"});
    EXPECT_EQ(player().myBets[3], 100.0f);
    EXPECT_DOUBLE_EQ(player().getGold(), 900.0);
    // An amount that is no chip value counts, but draws nothing.
    feed(14, {"1", "3", "7"});
    EXPECT_EQ(player().myBets[3], 107.0f);
    EXPECT_DOUBLE_EQ(player().getGold(), 893.0);
    EXPECT_EQ(scene.calls, Frames{"betPlaced 3 4"});

    // Equal chip values: the lower index. Chips that are not whole numbers
    // count at their value.
    scene.clear();
    // A new room config replaces the chip values with 2.5, 5, 5, 10, 50, 100. The scene's record
    // is cleared again afterwards to drop the "free" call.
    feed(12, {"5", "1002", "r#0#0#0#0#0#0#2.5,5,5,10,50,100#0#0#0#0#0#0", "u9#0#0#0", ""});
    scene.clear();
    // "5.00" is matched by value, not by text, and finds index 1 rather than the equal chip at
    // index 2.
    feed(14, {"1", "0", "5.00"});
    feed(14, {"1", "6", "2.5"});
    EXPECT_EQ(scene.calls, (Frames{"betPlaced 0 1", "betPlaced 6 0"}));
    EXPECT_EQ(player().myBets[6], 2.5f);
    // 893 less 5 and 2.5.
    EXPECT_DOUBLE_EQ(player().getGold(), 885.5);
}

TEST_F(BJLDelegateTest, AcceptedBetOutsideTheAreasChangesNothing)
{
    enter();
    qeltest::LogCapture log;
    feed(14, {"1", "7", "100"});
    feed(14, {"1", "-1", "100"});
    feed(14, {"1", "x", "100"}); // reads as area 0: a real area
    // Only the third frame counts, so 100 is taken from the gold once.
    EXPECT_EQ(scene.calls, Frames{"betPlaced 0 4"});
    EXPECT_DOUBLE_EQ(player().getGold(), 900.0);
    EXPECT_TRUE(log.contains("area 7 is out of range"));
    EXPECT_TRUE(log.contains("area -1 is out of range"));
}

TEST_F(BJLDelegateTest, RefusalsShowTheirReplyCodesText)
{
    enter();
    // Codes 51 to 63 have their own text; 0 and 200 fall back to the general error. The 0 at the
    // end of each recorded message is the flag that only command 255 sets to 1 in these tests.
    feed(14, {"52"});
    feed(14, {"0"});
    feed(24, {"57"});
    feed(24, {"200"});
    feed(93, {"0", "63"}); // the player list carries its code in field 1
    feed(94, {"0", "63"}); // a refused addition says nothing
    EXPECT_EQ(scene.calls,
        (Frames{"message " + text("bjl_nomoney") + " 0", "message " + text("bjl_other_error") + " 0",
            "message " + text("bjl_nomoney_apply_banker") + " 0", "message " + text("bjl_other_error") + " 0",
            "message " + text("bjl_upspeed_apply_playerlist") + " 0"}));
    // A refusal must leave the records alone: no gold is taken and nobody joins the banker queue.
    EXPECT_DOUBLE_EQ(player().getGold(), 1000.0);
    EXPECT_TRUE(room().applicantIds.empty());
}

TEST_F(BJLDelegateTest, EveryReplyCodeHasItsKeyAndText)
{
    const char* keys[] = {"bjl_other_error", "bjl_nomoney", "bjl_up_common_can_chip", "bjl_up_area_can_chip",
        "bjl_up_zxp_can_chip", "bjl_applying_or_in_banker", "bjl_nomoney_apply_banker", "bjl_bankerlist_is_full",
        "bjl_chip_paijushu_error", "bjl_notin_xiazhu", "bjl_banker_cannot_chip", "bjl_upspeed_apply_banker",
        "bjl_upspeed_apply_playerlist"};
    std::vector<std::string> texts;
    for (int code = 51; code <= 63; ++code) {
        SCOPED_TRACE(code);
        // The table is indexed by code less 51, so 51 reads entry 0 and 63 reads entry 12. A key
        // inserted in the middle would shift the text of every later code.
        EXPECT_STREQ(BJLReplyCodeKeys[code - 51], keys[code - 51]);
        std::string t = BJLGameDelegate::replyCodeText(code);
        EXPECT_FALSE(t.empty());
        EXPECT_EQ(t, text(keys[code - 51]));
        texts.push_back(t);
    }
    // The codes next to the range and the ends of int must fall back too. For the lowest int,
    // subtracting 51 before checking the range would overflow.
    for (int code : {0, 1, 50, 64, -1, 2147483647, -2147483647 - 1}) {
        EXPECT_EQ(BJLGameDelegate::replyCodeText(code), text("bjl_other_error")) << code;
    }
    EXPECT_FALSE(text("bjl_system_is_banker").empty());
}

// Two leading digits of the points decide the winner, player's first: "91" is a player win and
// "190" counts as 1 to 9. Without two digits the entry's letter decides, and with neither the
// winner is unknown.
TEST_F(BJLDelegateTest, ResultUpdatesRoadPointsAndWinner)
{
    struct Case {
        const char* entry;
        const char* points;
        const char* road; // the road before; capacity = its entries at the full state
        const char* roadAfter;
        int winner;
        std::vector<int> playerPoints; // added to the full state's [9, 8]
    };
    const Case cases[] = {
        {"i1", "55", "a0e2i1", "e2a0i1", BJL_WINNER_TIE, {9, 8, 5}}, // full: the oldest is dropped
        {"b0", "91", "a0e2i1", "e2a0b0", BJL_WINNER_PLAYER, {9, 8, 9}},
        {"f3", "190", "a0e2i1", "e2a0f3", BJL_WINNER_BANKER, {9, 8, 1}},
        {"a0", "64", "", "a0", BJL_WINNER_PLAYER, {9, 8, 6}}, // capacity 0 grows
        // An entry that is not two characters keeps the road; points still count.
        {"a", "64", "a0e2i1", "i1e2a0", BJL_WINNER_PLAYER, {9, 8, 6}},
        {"a0x", "19", "a0e2i1", "i1e2a0", BJL_WINNER_BANKER, {9, 8, 1}},
        // Points that are not two digits: the entry tells the winner.
        {"e1", "x", "a0e2i1", "e2a0e1", BJL_WINNER_BANKER, {9, 8}},
        {"k1", "5", "a0e2i1", "e2a0k1", BJL_WINNER_TIE, {9, 8}},
        {"", "", "a0e2i1", "i1e2a0", BJL_WINNER_UNKNOWN, {9, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + c.points);
        scene.clear();
        Fields state = gameStateFields(BJL_STATE_BETTING);
        state[9] = c.road;
        // The full state puts road, points and capacity back before each case, so the cases do not
        // depend on their order.
        feed(5, state);
        qeltest::LogCapture log;
        feed(20, {"12", c.entry, c.points, "3,17;25,40,51;-100;5;200;10;900;12"});
        EXPECT_EQ(scene.calls, (Frames{"gameState", "result"}));
        EXPECT_EQ(room().getGameState(), BJL_STATE_RESULT);
        EXPECT_EQ(room().getTime(), 12);
        EXPECT_EQ(room().getRoad(), c.roadAfter);
        // A malformed entry leaves the last entry empty instead of keeping an older one.
        EXPECT_EQ(room().getLastEntry(), std::string(c.entry).size() == 2 ? c.entry : "");
        EXPECT_EQ(room().getWinner(), c.winner);
        EXPECT_EQ(room().playerPoints, c.playerPoints);
        EXPECT_EQ(room().bankerPoints.size(), room().playerPoints.size());
        EXPECT_EQ(room().bankerCards, (std::vector<int>{25, 40, 51}));
        EXPECT_DOUBLE_EQ(player().getGold(), 900.0);
    }

    // With capacity 0 the road grows one entry a round, up to what the client keeps.
    Fields state = gameStateFields(BJL_STATE_BETTING);
    state[9] = "";
    feed(5, state);
    // Only the first entry is e2. After three rounds more than the maximum it must have dropped
    // off the front, so the road starts with a0a0.
    for (int i = 0; i < BJL_MAX_ROAD_ENTRIES + 3; ++i) {
        feed(20, {"12", i == 0 ? "e2" : "a0", "55", ""});
    }
    // Each entry takes two characters, so the string is twice as long as the number of entries
    // kept.
    EXPECT_EQ(room().getRoad().size(), 2u * BJL_MAX_ROAD_ENTRIES);
    EXPECT_EQ(room().getRoad().substr(0, 4), "a0a0");
    EXPECT_EQ(room().playerPoints.size(), static_cast<size_t>(BJL_MAX_ROAD_ENTRIES));
}

TEST_F(BJLDelegateTest, RoadHistoryReplacesTheRoadAndKeepsTheCapacity)
{
    enter();
    // The new road has two entries, yet the capacity stays at the 3 set by the full state.
    feed(92, {"a0e1"});
    EXPECT_EQ(room().getRoad(), "e1a0");
    EXPECT_EQ(room().getRoadCapacity(), 3);
    EXPECT_EQ(scene.calls, Frames{"roadHistory"});
}

TEST_F(BJLDelegateTest, AcceptedBankerApplicationJoinsTheQueue)
{
    enter();
    // One applicant is already waiting, which shows that the accepted application goes to the end.
    // The reply carries only its code; the id u100 and gold 1000 come from the player's own
    // record.
    feed(29, {"1", "a1,500"});
    feed(24, {"1"});
    EXPECT_EQ(room().applicantIds, (std::vector<std::string>{"a1", "u100"}));
    EXPECT_EQ(room().applicantGold, (std::vector<double>{500.0, 1000.0}));
    EXPECT_EQ(scene.calls, (Frames{"bankerList 1", "applyBanker"}));
}

TEST_F(BJLDelegateTest, ServerTextsAndIgnoredCommands)
{
    enter();
    // This is a copy, not a reference, so it keeps the values from before the frames below.
    const BJLRoomInfo before = room();
    feed(91, {"notice"});
    feed(250, {});
    feed(77, {"1", "2"});
    // This text has no "@" separator and must be passed over without a scene call.
    feed("abc");
    feed(254, {"hello"});
    feed(255, {"bye"});
    EXPECT_EQ(scene.calls, (Frames{"message hello 0", "message bye 1"}));
    EXPECT_EQ(room().getRoad(), before.getRoad());
    EXPECT_EQ(room().getGameState(), before.getGameState());
    // A null message must return without being read; the test passes by not crashing.
    delegate->onMessage(nullptr);
}

TEST_F(BJLDelegateTest, ResetRoundAndClearBetsZeroTheRoundsBets)
{
    enter(BJL_STATE_BETTING);
    // The bet makes the player's own stake non-zero and takes the gold to 990, so the checks below
    // show that the stake is cleared but not paid back.
    feed(14, {"1", "2", "10"});
    delegate->clearBets();
    EXPECT_EQ(player().myBets[2], 0.0f);
    EXPECT_EQ(room().areaTotals[0], 0.0);
    EXPECT_EQ(room().chipCounts[1][1], 0);
    EXPECT_DOUBLE_EQ(player().getGold(), 990.0); // the gold is the server's to change
    // The remaining limits also stay as the full state set them.
    EXPECT_EQ(room().remainingLimits[0], 100.0);
}

TEST_F(BJLDelegateTest, NoSceneIsNeverCalled)
{
    // With no scene to record calls, the test relies on not crashing, and on the last check to
    // show that the records are still updated.
    BJLGameDelegate lone(nullptr);
    for (const std::string& f :
        {bjltest::frame(1, {"n", "u", "", "10", "0"}), bjltest::frame(5, gameStateFields(BJL_STATE_RESULT)),
            std::string("12@5&1&&&"), std::string("14@1&0&1"), std::string("14@52"), std::string("15@3"),
            std::string("16@&&"), std::string("17@&&"), std::string("20@1&a0&11&"), std::string("24@1"),
            std::string("24@60"), std::string("29@1&a,1"), std::string("92@a0"), std::string("93@1&p,t"),
            std::string("93@0&63"), std::string("94@1&q,t"), std::string("254@x"), std::string("255@y")}) {
        cocos2d::CCMessage m;
        ASSERT_TRUE(m.parseFrame(f.c_str(), f.size()));
        lone.onMessage(&m);
    }
    lone.onConnectTimeout();
    lone.onDisconnected();
    lone.onConnectError(cocos2d::SOCKET_CONNECT_ERROR);
    // p comes from the player list and q from the later addition. The refused list between them
    // must not empty it.
    EXPECT_EQ(lone.getRoomInfo().playerIds, (std::vector<std::string>{"p", "q"}));
}

// --- Requests and the connection ------------------------------------------------------

TEST_F(BJLDelegateTest, RequestsSendTheirExactFrames)
{
    // The connection has to be up before the full state is fed, because that state sends the
    // heartbeat taken out two lines below.
    connect();
    enter(BJL_STATE_BETTING); // round 1001; the full state's heartbeat
    ASSERT_EQ(sent(1), Frames{"!^^!250@$$"});

    // The round id comes from the record, not the caller. Amounts go out with two decimals and no
    // exponent, even for 1234567.
    delegate->sendBet(BJL_AREA_PLAYER_NATURAL, 100.0f);
    delegate->sendBet(BJL_AREA_PLAYER, 2.5f);
    delegate->sendBet(BJL_AREA_BANKER_PAIR, 1234567.0f);
    BJLGameDelegate::sendApplyBanker();
    BJLGameDelegate::sendPlayerListRequest();
    qeltest::LogCapture log;
    // Areas outside 0 to 6 are stopped before the socket, so five frames go out for seven calls.
    delegate->sendBet(7, 100.0f);
    delegate->sendBet(-1, 100.0f);
    EXPECT_EQ(sent(5),
        (Frames{
            "!^^!14@1001&3&100.00$$", "!^^!14@1001&0&2.50$$", "!^^!14@1001&6&1234567.00$$", "!^^!24@$$", "!^^!93@$$"}));
    EXPECT_TRUE(log.contains("not sent"));
    // Sending a bet changes nothing until the answer.
    EXPECT_DOUBLE_EQ(player().getGold(), 1000.0);
    EXPECT_EQ(player().myBets[3], 0.0f);
}

TEST_F(BJLDelegateTest, TheFullStateThroughTheSocketSendsOneHeartbeat)
{
    connect();
    ASSERT_TRUE(fake->sendFrame(1, {"nick", "u100", "x", "1000", "50"}));
    ASSERT_TRUE(fake->waitUntil([this] { return !scene.calls.empty(); }));
    EXPECT_TRUE(sent(0).empty()); // the enter reply sends nothing

    // A full state cut in two writes is one full state.
    std::string state = qeltest::FakeGameServer::frame(5, gameStateFields(BJL_STATE_BETTING));
    // The cut after 40 bytes falls well before the chip layout, so the 3 chips checked at the end
    // can only come from the joined pieces.
    ASSERT_TRUE(fake->sendSplit(state, {40}));
    // The record is not cleared after the enter reply, so the full state's call is the second one.
    ASSERT_TRUE(fake->waitUntil([this] { return scene.calls.size() >= 2; }));
    EXPECT_EQ(scene.calls, (Frames{"playerInfo", "gameState"}));
    EXPECT_EQ(sent(1), Frames{"!^^!250@$$"});
    EXPECT_EQ(room().chipCounts[6][5], 3);
}

TEST_F(BJLDelegateTest, ConnectionEventsShowTheirTextsAndLeave)
{
    // Both helpers are inherited from the shared delegate fixture, so a change to them reaches
    // beyond this test.
    expectConnectionEventsShowTheirTexts();
    // The server closing the connection reaches the scene the same way.
    expectServerCloseShowsDisconnect();
}
