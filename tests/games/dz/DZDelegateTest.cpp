// The hold'em delegate: each received command's record updates and scene
// calls, malformed records, the requests' exact frames, the heartbeat on the
// table message and the connection events.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "DZDelegateFixture.h"
#include "protocol/GameList.h"

using dztest::DZDelegateTest;
using dztest::Fields;
using dztest::Lines;
using dztest::tableFields;
using dztest::text;

// --- Entering, the table and the seat status ---------------------------------------

TEST_F(DZDelegateTest, EnterRoomReplyResetsEverythingButTheRoomSettings)
{
    enter();
    // The flop and the result give the board cards, the known marks and the result sign values
    // that a reset has to change; the own seat 2 wins 10, so the sign is 1 before the reply
    // arrives.
    feed(13, {"4,17,30"});
    feed(25, {"2#33#10"});
    ASSERT_TRUE(delegate->isHandRunning());
    ASSERT_TRUE(delegate->isResultShown());
    scene.clear();

    // The second reply carries a new gold, id and room name, so the checks below tell values taken
    // from it apart from values left over from the first.
    feed(1, {"1234.5", "u7", "unread", "Room A", "0.05"});
    EXPECT_EQ(scene.calls, Lines{"roomInfo"});
    EXPECT_FLOAT_EQ(room().getMyGold(), 1234.5f);
    EXPECT_EQ(room().getSelfIdText(), "u7");
    EXPECT_EQ(room().getRoomName(), "Room A");
    EXPECT_FLOAT_EQ(room().getRakeRate(), 0.05f);
    EXPECT_FALSE(delegate->isHandRunning());
    EXPECT_FALSE(delegate->isResultShown());
    EXPECT_EQ(room().getPot(), 0.0f);
    EXPECT_EQ(room().getDealerSeat(), -1);
    EXPECT_EQ(room().getBigBlindSeat(), -1);
    EXPECT_EQ(room().getResultSign(), 0);
    for (int i = 0; i < DZ_BOARD_CARD_COUNT; ++i) {
        EXPECT_EQ(room().boardCards[i], 0);
        EXPECT_FALSE(room().boardKnown[i]);
    }
    // The seats' texts go, their gold stays; the table values stay.
    EXPECT_EQ(seat(0).getNickName(), "");
    EXPECT_EQ(seat(0).getState(), 0);
    // The table gave seat 0 a seat amount of 100 and a field 6 of 900, and that sum outlives the
    // reset even though the nickname and the state are blanked.
    EXPECT_EQ(seat(0).getGold(), 1000.0f);
    EXPECT_EQ(room().getMySeat(), 2);
    EXPECT_EQ(room().getPlayerCount(), 3);
    EXPECT_EQ(room().getBaseBet(), 10.0f);

    // The reset message does the same without a call.
    feed(10, tableFields());
    // The table was fed again because the reply had already blanked the seats. Its own "tableInfo"
    // call is dropped here, so an empty record after command 9 really means the reset made no
    // call.
    scene.clear();
    feed(9, {});
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_FALSE(delegate->isHandRunning());
    EXPECT_EQ(seat(1).getNickName(), "");
    EXPECT_EQ(room().getRoomName(), "Room A");
}

// The table is fed without an enter-room reply before it, so every value checked comes from this
// one message. Field 2 is the own seat, field 5 the base bet, fields 7 to 9 the dealer and blind
// seats, and field 12 the seat records, one per seat from seat 0.
TEST_F(DZDelegateTest, TableInfoFillsTheTable)
{
    feed(10, tableFields());
    EXPECT_EQ(scene.calls, Lines{"tableInfo"});
    EXPECT_EQ(room().getMySeat(), 2);
    EXPECT_TRUE(seat(2).isSelf());
    EXPECT_FALSE(seat(0).isSelf());
    EXPECT_EQ(delegate->getOwnPlayerInfo().getNickName(), "cat");
    EXPECT_EQ(room().getDealerSeat(), 0);
    EXPECT_EQ(room().getSmallBlindSeat(), 1);
    EXPECT_EQ(room().getBigBlindSeat(), 2);
    // The table message has no field for a running hand: the flag follows from a big blind sitting
    // on a real seat, here seat 2.
    EXPECT_TRUE(delegate->isHandRunning());
    EXPECT_EQ(room().getBaseBet(), 10.0f);
    EXPECT_EQ(room().getPlayerCount(), 3);
    EXPECT_EQ(room().getPot(), 35.0f); // 5 + 10 + 20
    EXPECT_EQ(seat(1).getUserId(), "22");
    EXPECT_EQ(seat(1).getNickName(), "bob");
    EXPECT_EQ(seat(1).getSeatAmount(), 200.0f);
    EXPECT_EQ(seat(1).getState(), DZ_STATE_PLAYING);
    EXPECT_EQ(seat(1).getRoundBet(), 10.0f);
    EXPECT_EQ(seat(1).getGold(), 1000.0f); // seat amount + field 6
    EXPECT_EQ(seat(1).getAddress(), "south");
    // The last record is just "0". The user id is kept as that text, and the state it lacks reads
    // as an empty seat.
    EXPECT_EQ(seat(4).getUserId(), "0");
    EXPECT_EQ(seat(4).getState(), DZ_STATE_EMPTY);
}

// The player count and the pot follow different rules. Counting stops at the first record whose
// user id reads as 0, while the pot adds the round bet of each stored record, so the first case
// counts 1 player but sums 1 + 2 + 4 = 7. Records past the fifth are dropped before either rule
// applies.
TEST_F(DZDelegateTest, TableInfoCountsTheLeadingPlayersAndSumsEveryBet)
{
    struct Case {
        const char* records;
        int count;
        float pot;
    };
    const Case cases[] = {
        {"5#a#0#1#0#1;0#b#0#0#0#2;7#c#0#1#0#4", 1, 7.0f}, // the third is stored, not counted
        {"1#a;2#b;3#c;4#d;5#e", 5, 0.0f},
        {"1#a;2#b;3#c;4#d;5#e;6#f#0#0#0#100", 5, 0.0f}, // a sixth record is left out
        {"", 0, 0.0f},
        {"x#a#0#1#0#3", 0, 3.0f}, // a user id that reads as 0
        {"1#a#1e40#1#0#1e39;2#b#0#1#0#1e39", 2, std::numeric_limits<float>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        Fields f = tableFields();
        f[12] = c.records;
        feed(10, f);
        EXPECT_EQ(room().getPlayerCount(), c.count);
        EXPECT_EQ(room().getPot(), c.pot);
    }
    // The cases share one delegate, so these checks see the last case: seat 0 got a seat amount of
    // 1e40 and round bets of 1e39, both above the float limit of about 3.4e38.
    EXPECT_EQ(seat(1).getUserId(), "2");
    // Amounts that do not fit a float are held at its limit, never infinite.
    EXPECT_EQ(seat(0).getGold(), std::numeric_limits<float>::max());
    Fields f = tableFields();
    // A user id of 0 in the middle ends the count but not the storing, so the record after it must
    // still land in seat 2 and not move up a place.
    f[12] = "5#a;0#b;7#c";
    feed(10, f);
    EXPECT_EQ(seat(2).getUserId(), "7");
    EXPECT_EQ(seat(2).getNickName(), "c");
}

// With fewer than two items the board stays as it was. Otherwise each item is judged by itself: a
// card from 1 to 52 is stored and marked known, 0 is stored without touching the mark, and a
// number out of range leaves its position alone. So "1,53,3" over 4, 17, 30 gives 1, 17, 3, and
// "8,0" leaves the 30 in the third place.
TEST_F(DZDelegateTest, TableInfoBoardNeedsTwoItemsAndRealCards)
{
    struct Case {
        const char* board;
        std::vector<int> cards;
        std::vector<bool> known;
        const char* log;
    };
    // Before each case the flop 4, 17, 30 is known.
    const Case cases[] = {
        {"", {4, 17, 30, 0, 0}, {true, true, true, false, false}, nullptr},
        {"9", {4, 17, 30, 0, 0}, {true, true, true, false, false}, nullptr},
        {"8,0", {8, 0, 30, 0, 0}, {true, true, true, false, false}, nullptr}, // 0 keeps the mark
        {"1,2,3,4,5", {1, 2, 3, 4, 5}, {true, true, true, true, true}, nullptr},
        {"1,2,3,4,5,6", {1, 2, 3, 4, 5}, {true, true, true, true, true}, "6 community cards"},
        {"1,53,3", {1, 17, 3, 0, 0}, {true, true, true, false, false}, "card number 53 is out of range"},
        {"1,-2,3", {1, 17, 3, 0, 0}, {true, true, true, false, false}, "card number -2 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        // The enter-room reply clears the board between cases. Without it the 4 and 5 of the
        // five-card case would still lie in the last two places when the next cases run.
        feed(1, {"0", "", "", "r", "0"});
        feed(13, {"4,17,30"});
        qeltest::LogCapture log;
        Fields f = tableFields();
        f[10] = c.board;
        feed(10, f);
        for (int i = 0; i < DZ_BOARD_CARD_COUNT; ++i) {
            EXPECT_EQ(room().boardCards[i], c.cards[i]) << i;
            EXPECT_EQ(room().boardKnown[i], c.known[i]) << i;
        }
        // A null log text means the case expects no particular message; it does not check that
        // nothing was logged.
        if (c.log) {
            EXPECT_TRUE(log.contains(c.log));
        }
    }
}

// An own seat outside 0 to 4 refuses the whole table message, not just that field. The last value
// also exceeds 32 bits and must not wrap round to a valid seat.
TEST_F(DZDelegateTest, TableInfoWithAnOwnSeatOffTheTableIsIgnored)
{
    enter();
    // This is a copy, since a reference into the delegate would change along with the record and
    // could hide a wrongly stored own seat.
    const DZRoomInfo before = room();
    for (const char* own : {"5", "-1", "99999999999"}) {
        SCOPED_TRACE(own);
        qeltest::LogCapture log;
        Fields f = tableFields();
        f[2] = own;
        // If the frame were used in part, "zed" would replace "ann" in seat 0; the nickname check
        // below would show it.
        f[12] = "1#zed#0#1";
        feed(10, f);
        EXPECT_TRUE(scene.calls.empty());
        EXPECT_TRUE(log.contains("is out of range"));
        EXPECT_EQ(room().getMySeat(), before.getMySeat());
        EXPECT_EQ(seat(0).getNickName(), "ann");
    }
}

// Unlike a bad own seat, a bad dealer or blind seat does not refuse the table: each one is
// replaced by -1 and the rest of the message is still used.
TEST_F(DZDelegateTest, RoleSeatsOffTheTableReadAsNone)
{
    Fields f = tableFields();
    f[7] = "5";
    f[8] = "-7";
    f[9] = "-1";
    qeltest::LogCapture log;
    feed(10, f);
    EXPECT_EQ(room().getDealerSeat(), -1);
    EXPECT_EQ(room().getSmallBlindSeat(), -1);
    EXPECT_EQ(room().getBigBlindSeat(), -1);
    // No table with a big blind has reached this delegate yet, so the flag still has its starting
    // value.
    EXPECT_FALSE(delegate->isHandRunning());
    EXPECT_TRUE(log.contains("dealer seat 5"));
    EXPECT_TRUE(log.contains("small-blind seat -7"));
    EXPECT_FALSE(log.contains("big-blind")); // -1 is "nobody", not an error

    // Seat 0 is the lowest real seat, so it must count as a big blind and not be mistaken for
    // "none".
    f[9] = "0";
    feed(10, f);
    EXPECT_TRUE(delegate->isHandRunning());
    f[9] = "-1";
    feed(10, f);
    EXPECT_TRUE(delegate->isHandRunning()); // only a reset clears it
}

// Field 0 is the player count, accepted from 0 to 5, and field 1 lists one status per seat. Only
// as many seats as the count says are written, and a refused count leaves both the old count and
// the old statuses in place.
TEST_F(DZDelegateTest, SeatStatusSetsTheCountAndRefusesCountsBeyondTheTable)
{
    enter();
    feed(11, {"4", "9,1,2"});
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_EQ(room().getPlayerCount(), 4);
    EXPECT_EQ(seat(0).getSeatStatus(), 9);
    EXPECT_EQ(seat(2).getSeatStatus(), 2);
    EXPECT_EQ(seat(3).getSeatStatus(), 0); // a missing item reads as 0

    // The values lie just outside the range on both sides, and 2147483648 is one more than a
    // signed 32-bit integer holds.
    for (const char* count : {"6", "-1", "2147483648"}) {
        qeltest::LogCapture log;
        feed(11, {count, "7,7,7,7,7,7"});
        EXPECT_EQ(room().getPlayerCount(), 4) << count;
        EXPECT_EQ(seat(0).getSeatStatus(), 9) << count;
        EXPECT_TRUE(log.contains("player count")) << count;
    }
    // A count of 0 is valid, but it covers no seat, so the 5 is not written and seat 0 keeps its
    // 9.
    feed(11, {"0", "5"});
    EXPECT_EQ(room().getPlayerCount(), 0);
    EXPECT_EQ(seat(0).getSeatStatus(), 9);
}

// --- The hand -------------------------------------------------------------------------

TEST_F(DZDelegateTest, HandStartTakesRolesAndBlindsOfThePlayers)
{
    enter();
    // Fields 0 to 2 are the dealer, small-blind and big-blind seats. Each record in field 3 is
    // state, seat amount and round bet, matched to seats by position. The round bet is taken from
    // the gold the seat already had: seat 0 goes from 1000 to 995, whatever its new seat amount of
    // 500.
    feed(12, {"1", "2", "0", "1#500#5;1#600#10;2#700#0;1#1#1"});
    EXPECT_EQ(scene.calls, Lines{"handStart"});
    EXPECT_EQ(room().getDealerSeat(), 1);
    EXPECT_EQ(room().getSmallBlindSeat(), 2);
    EXPECT_EQ(room().getBigBlindSeat(), 0);
    EXPECT_EQ(seat(0).getSeatAmount(), 500.0f);
    EXPECT_EQ(seat(0).getRoundBet(), 5.0f);
    EXPECT_EQ(seat(0).getGold(), 995.0f);
    EXPECT_EQ(seat(1).getGold(), 990.0f);
    EXPECT_EQ(seat(2).getState(), DZ_STATE_FOLDED);
    EXPECT_EQ(seat(2).getGold(), 1000.0f);
    EXPECT_EQ(seat(3).getState(), DZ_STATE_EMPTY); // beyond the player count
    EXPECT_EQ(seat(3).getSeatAmount(), 0.0f);
    EXPECT_EQ(room().getPot(), 65.0f); // 35 + 3 x base bet 10

    // A hand start with a dealer off the table still goes through, with that role read as none.
    qeltest::LogCapture log;
    feed(12, {"7", "1", "2", ""});
    EXPECT_EQ(room().getDealerSeat(), -1);
    EXPECT_TRUE(log.contains("dealer seat 7"));
}

// Command 13 fills places 0 to 2 of the board, 14 fills place 3 and 15 fills place 4. The number
// in each scene call is the stage, not a card.
TEST_F(DZDelegateTest, CommunityCardsOfEachStage)
{
    enter();
    feed(13, {"4,17,30"});
    feed(14, {"43"});
    feed(15, {"52"});
    EXPECT_EQ(scene.calls, (Lines{"boardCards 0", "boardCards 1", "boardCards 2"}));
    const int expected[] = {4, 17, 30, 43, 52};
    for (int i = 0; i < DZ_BOARD_CARD_COUNT; ++i) {
        EXPECT_EQ(room().boardCards[i], expected[i]);
        EXPECT_TRUE(room().boardKnown[i]);
    }

    // A stage holding a number that is no card shows nothing and stores nothing.
    struct Bad {
        int command;
        const char* field;
    };
    // This is stricter than the board of a table message, where the valid items around a bad one
    // are still stored: here "1,2,53" must leave 4, 17, 30 whole. The bad number is tried both
    // first and last, so a check made while storing would be noticed.
    for (const Bad& b : {Bad{13, "1,2,53"}, Bad{13, "99,2,3"}, Bad{14, "-1"}, Bad{15, "1000"}}) {
        SCOPED_TRACE(b.field);
        scene.clear();
        qeltest::LogCapture log;
        feed(b.command, {b.field});
        EXPECT_TRUE(scene.calls.empty());
        EXPECT_TRUE(log.contains("is out of range"));
        for (int i = 0; i < DZ_BOARD_CARD_COUNT; ++i) {
            EXPECT_EQ(room().boardCards[i], expected[i]);
        }
    }

    // A face-down 0 is a card: stored, the known mark left as it was.
    feed(1, {"0", "", "", "r", "0"});
    // The reply just before this cleared the known marks. Without it the second and third places
    // would still be marked from the first flop, and the checks below would fail.
    feed(13, {"4,0"});
    EXPECT_EQ(room().boardCards[0], 4);
    EXPECT_TRUE(room().boardKnown[0]);
    EXPECT_FALSE(room().boardKnown[1]);
    EXPECT_FALSE(room().boardKnown[2]); // the missing third reads as 0
}

// The seat is checked before anything is stored. A turn for seat 5 or -1 must leave the earlier
// turn complete, including its time of 15.5, and must not start a turn in the scene.
TEST_F(DZDelegateTest, TurnFillsTheTurnAndNeedsASeat)
{
    enter();
    feed(16, {"15.5", "1", "20", "3", "400", "1"});
    EXPECT_EQ(scene.calls, Lines{"turn"});
    EXPECT_EQ(room().getTurnTime(), 15.5f);
    EXPECT_EQ(room().getTurnSeat(), 1);
    EXPECT_EQ(room().getCallAmount(), 20.0f);
    EXPECT_EQ(room().getTurnField3(), 3.0f);
    EXPECT_EQ(room().getMaxBet(), 400.0f);
    EXPECT_TRUE(room().isTurnFlag());

    scene.clear();
    qeltest::LogCapture log;
    feed(16, {"9", "5", "1", "1", "1", "0"});
    feed(16, {"9", "-1", "1", "1", "1", "0"});
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_EQ(room().getTurnSeat(), 1);
    EXPECT_EQ(room().getTurnTime(), 15.5f);
    EXPECT_TRUE(log.contains("seat 5 is out of range"));
}

// The fields are the action code, the seat, the amount, two further values and the round bet. Only
// the amount moves chips, out of the seat's gold and into the pot; the round bet is just recorded.
TEST_F(DZDelegateTest, ActionsMoveChipsOfAnySeatAndFoldsMoveNone)
{
    enter();
    // The pot starts at 35 from the table, so a bet of 50 makes it 85 and takes seat 1 from 1000
    // to 950; the round bet of 60 plays no part in either sum.
    feed(17, {"3", "1", "50", "7", "8", "60"});
    EXPECT_EQ(room().getActionCode(), POKER_ACTION_BET);
    EXPECT_EQ(room().getActionSeat(), 1);
    EXPECT_EQ(room().getActionAmount(), 50.0f);
    EXPECT_EQ(room().getActionField3(), 7.0f);
    EXPECT_EQ(room().getActionField4(), 8.0f);
    EXPECT_EQ(room().getActionRoundBet(), 60.0f);
    EXPECT_EQ(room().getPot(), 85.0f);
    EXPECT_EQ(seat(1).getGold(), 950.0f);

    // A fold may still carry an amount. The 50 sent here is recorded as 0, so neither the pot nor
    // the gold moves, while the round bet of 3 is kept.
    feed(17, {"0", "0", "50", "1", "2", "3"});
    EXPECT_EQ(room().getActionCode(), POKER_ACTION_FOLD);
    EXPECT_EQ(room().getActionAmount(), 0.0f);
    EXPECT_EQ(room().getActionRoundBet(), 3.0f);
    EXPECT_EQ(seat(0).getState(), DZ_STATE_FOLDED);
    EXPECT_EQ(seat(0).getGold(), 1000.0f);
    EXPECT_EQ(room().getPot(), 85.0f);

    // Seat 2 is the own seat and pays by the same rule as the others: 1000 - 980 = 20, and 85 +
    // 980 = 1065.
    feed(17, {"5", "2", "980", "0", "0", "1000"});
    EXPECT_EQ(seat(2).getGold(), 20.0f);
    EXPECT_EQ(room().getPot(), 1065.0f);
    EXPECT_EQ(scene.calls, (Lines{"playerAction", "playerAction", "playerAction"}));

    scene.clear();
    qeltest::LogCapture log;
    feed(17, {"2", "5", "10"});
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_EQ(room().getPot(), 1065.0f);
    EXPECT_EQ(room().getActionSeat(), 2);
}

TEST_F(DZDelegateTest, GoldChangesOfAnySeat)
{
    enter();
    feed(19, {"1", "unread", "25.5"});
    // Seat 4 is empty and lies beyond the three players, yet it takes the change: the limit is the
    // table's five seats, not the player count.
    feed(19, {"4", "", "5"});
    EXPECT_EQ(seat(1).getGold(), 1025.5f);
    EXPECT_EQ(seat(4).getGold(), 5.0f);
    qeltest::LogCapture log;
    feed(19, {"-1", "", "5"});
    feed(19, {"5", "", "5"});
    EXPECT_EQ(scene.calls, (Lines{"goldChanged 1", "goldChanged 4"}));
    EXPECT_TRUE(log.contains("seat -1 is out of range"));
}

// The pairs are matched to seats by position, up to the player count. A pair is stored whole or
// not at all, so the valid 5 beside the 99 is not stored either, and the message still makes its
// scene call.
TEST_F(DZDelegateTest, HoleCardsOfThePlayersAndBadOnesLeftOut)
{
    enter();
    qeltest::LogCapture log;
    feed(21, {"1,2;3,4;5,99;7,8"});
    EXPECT_EQ(scene.calls, Lines{"holeCards"});
    EXPECT_EQ(seat(0).holeCards[0], 1);
    EXPECT_EQ(seat(0).holeCards[1], 2);
    EXPECT_EQ(seat(1).holeCards[1], 4);
    EXPECT_EQ(seat(2).holeCards[0], 0); // 99 is no card: the seat keeps its cards
    EXPECT_EQ(seat(3).holeCards[0], 0); // beyond the player count
    EXPECT_TRUE(log.contains("card number 99"));
}

// A showdown record is seat, two cards, two card flags, one further value, an own-player mark and
// the win. The records name their seat, so they need not come in seat order, and a 0 among the
// cards ends the list.
TEST_F(DZDelegateTest, ShowdownTakesRecordsUntilOneWithoutBothCards)
{
    enter();
    // Seat 1 gets 44 and 45 beforehand, so the checks at the end can tell that the third showdown
    // record, with its 14 and win of 99, was not applied.
    feed(21, {";44,45;41,42"});
    scene.clear();
    feed(22, {"x", "x", "7", "x", "1,0,1,1,0", "2#10,11#1,0#3#1#150;0#12,13#0,1#4#0#-50;1#0,14#1,1#5#1#99"});
    EXPECT_EQ(scene.calls, Lines{"showdown"});
    EXPECT_EQ(room().getCardType(), 7);
    const bool board[] = {true, false, true, true, false};
    for (int i = 0; i < DZ_BOARD_CARD_COUNT; ++i) {
        EXPECT_EQ(room().winningBoard[i], board[i]) << i;
    }
    EXPECT_EQ(seat(2).holeCards[0], 10);
    EXPECT_EQ(seat(2).holeCards[1], 11);
    EXPECT_TRUE(seat(2).holeCardFlags[0]);
    EXPECT_FALSE(seat(2).holeCardFlags[1]);
    EXPECT_EQ(seat(2).getShowdownField3(), 3);
    EXPECT_TRUE(seat(2).isSelf());
    EXPECT_EQ(seat(2).getWin(), 150.0f);
    EXPECT_EQ(seat(2).getGold(), 1150.0f);
    EXPECT_EQ(seat(0).holeCards[0], 12);
    EXPECT_FALSE(seat(0).isSelf());
    EXPECT_EQ(seat(0).getGold(), 950.0f); // any seat's gold moves
    // The third record has a 0 card: the list ended before it.
    EXPECT_EQ(seat(1).holeCards[0], 44);
    EXPECT_EQ(seat(1).getWin(), 0.0f);
    EXPECT_EQ(seat(1).getGold(), 1000.0f);
}

// A bad seat skips just its own record, where a 0 card would end the list. Bad cards skip just the
// cards, and a hand type out of range becomes "none" without stopping the rest.
TEST_F(DZDelegateTest, ShowdownLeavesOutBadSeatsCardsAndHandTypes)
{
    enter();
    qeltest::LogCapture log;
    feed(22, {"", "", "10", "", "", "7#1,2#1,1#0#0#500;0#60,3#1,1#0#0#20;1#5,6#0#0#0#30"});
    EXPECT_EQ(room().getCardType(), DZ_CARD_TYPE_NONE);
    EXPECT_TRUE(log.contains("hand type 10"));
    EXPECT_TRUE(log.contains("seat 7 is out of range"));
    EXPECT_TRUE(log.contains("card number 60"));
    // Seat 0's cards were bad: its cards stay, its win counts.
    EXPECT_EQ(seat(0).holeCards[0], 0);
    EXPECT_TRUE(seat(0).holeCardFlags[0]);
    // The win of 20 is added to the 1000 from the table, although the pair "60,3" was refused.
    EXPECT_EQ(seat(0).getGold(), 1020.0f);
    // The record after the bad seat is taken.
    EXPECT_EQ(seat(1).holeCards[0], 5);
    EXPECT_EQ(seat(1).getGold(), 1030.0f);
}

// Field 0 is the seat, field 2 the win, field 4 the new pot and field 5 the cards.
TEST_F(DZDelegateTest, WinPaysAnySeatAndSetsThePot)
{
    enter();
    feed(24, {"1", "x", "300", "x", "0", "20,21"});
    EXPECT_EQ(scene.calls, Lines{"playerWin 1"});
    EXPECT_EQ(seat(1).getWin(), 300.0f);
    EXPECT_EQ(seat(1).getGold(), 1300.0f);
    // The pot is replaced by field 4 and not lowered by the win: it was 35, and the win is 300.
    EXPECT_EQ(room().getPot(), 0.0f);
    EXPECT_EQ(seat(1).holeCards[0], 20);
    EXPECT_EQ(seat(1).holeCards[1], 21);

    scene.clear();
    qeltest::LogCapture log;
    feed(24, {"0", "", "5", "", "12", "7,77"}); // the cards are bad, the win counts
    feed(24, {"6", "", "5", "", "12", "7,8"});  // no such seat
    EXPECT_EQ(scene.calls, Lines{"playerWin 0"});
    EXPECT_EQ(seat(0).getGold(), 1005.0f);
    // The 7 was a valid card, but its partner 77 was not, so the pair is refused and the place
    // keeps its 0.
    EXPECT_EQ(seat(0).holeCards[0], 0);
    EXPECT_EQ(room().getPot(), 12.0f);
}

// Each record is seat, user id and win. The own row goes first whatever it won, the others follow
// from the highest win down, and the sign is that of the own win, or 0 when there is no own row.
// In the first case seat 2 with 25 stands before seat 1 with 40.
TEST_F(DZDelegateTest, ResultListsTheOwnRowFirstThenTheOthersByWin)
{
    struct Case {
        const char* records;
        // The call holds three comma-separated lists: seats, user ids and wins. With no rows all
        // three are empty, which leaves "result" followed by three spaces.
        const char* call;
        int sign;
    };
    // Own seat 2, three players; each case follows a result the own seat won.
    const Case cases[] = {
        {"0#11#-10;2#33#25;1#22#40", "result 2,1,0 33,22,11 25,40,-10", 1},
        {"2#33#-5;0#11#3;1#22#3", "result 2,0,1 33,11,22 -5,3,3", -1},     // equal wins keep their order
        {"2#33#0;0#11#1", "result 2,0 33,11 0,1", 0},                      // no win, no loss: no sound
        {"0#11#5;1#0#7;2#33#9", "result 0 11 5", 0},                       // user id 0 ends the list
        {"0#11#-5;1#22#8", "result 1,0 22,11 8,-5", 0},                    // no own row: all by win
        {"9#44#100;0#11#5;2#33#1", "result 2,0 33,11 1,5", 1},             // a seat off the table is left out
        {"0#11#1;1#22#2;2#33#3;3#44#4", "result 2,1,0 33,22,11 3,2,1", 1}, // only the players' records
        {"", "result   ", 0},
    };
    // Entering sets the own seat to 2 and the player count to 3, which is why the record of seat 3
    // is left out although that seat exists.
    enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        // A won result first sets the sign to 1, so a case that expects 0 shows that the sign is
        // written anew and not just left unset.
        feed(25, {"2#33#1"});
        ASSERT_EQ(room().getResultSign(), 1);
        scene.clear();
        feed(25, {c.records});
        EXPECT_EQ(scene.calls, Lines{c.call});
        EXPECT_EQ(room().getResultSign(), c.sign);
        EXPECT_TRUE(delegate->isResultShown());
    }
}

// The pair goes to the own seat, so it needs a table message first. After that it is stored in any
// case, but the scene is told only if a hand is running.
TEST_F(DZDelegateTest, OwnHoleCardsReachTheSceneOnlyWhileAHandRuns)
{
    qeltest::LogCapture log;
    feed(30, {"5,6"});
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_TRUE(log.contains("before the own seat is known"));

    Fields idle = tableFields();
    // Without a big blind the table does not start a hand, so the cards below are stored in seat 2
    // without a scene call.
    idle[9] = "-1";
    feed(10, idle);
    scene.clear();
    feed(30, {"5,6"});
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_EQ(seat(2).holeCards[0], 5);
    EXPECT_EQ(seat(2).holeCards[1], 6);

    feed(10, tableFields());
    scene.clear();
    feed(30, {"7,8"});
    // The second pair is refused for its 55. It makes no further call, and the 8 of the first pair
    // stays.
    feed(30, {"7,55"});
    EXPECT_EQ(scene.calls, Lines{"ownHoleCards"});
    EXPECT_EQ(seat(2).holeCards[1], 8);
}

// --- Other messages -------------------------------------------------------------------

TEST_F(DZDelegateTest, NoticeOnlineTextsHeartbeatAndUnknownCommands)
{
    enter();
    // The pot is kept for comparison, since the commands below must leave the table's chips alone,
    // including those that make no scene call.
    const float pot = room().getPot();
    feed(91, {"hello#3"});
    // A notice without "#" has no second part, which then reads as 0.
    feed(91, {"plain"});
    feed(119, {"3"});
    feed(120, {"4"});
    qeltest::LogCapture log;
    feed(119, {"5"});
    feed(120, {"-1"});
    feed(250, {"77"});
    feed(254, {"hi"});
    feed(255, {"bye"});
    feed(18, {"1", "2"});
    feed(26, {});
    feed("garbage");
    EXPECT_EQ(scene.calls,
        (Lines{"notice hello 3", "notice plain 0", "offline 3", "online 4", "message hi 0", "message bye 1"}));
    // The heartbeat's value is stored, but it makes no entry in the scene's record above.
    EXPECT_EQ(room().getHeartbeatValue(), 77);
    EXPECT_EQ(room().getPot(), pot);
    EXPECT_TRUE(log.contains("seat 5 is out of range"));
    // There is no expectation to check here: a null message must simply return without being read.
    delegate->onMessage(nullptr);
}

// A missing card reads as 0, which is a valid face-down card, so these frames are not refused as
// bad numbers and still reach the scene. An empty result list likewise shows a result with no
// rows.
TEST_F(DZDelegateTest, FramesWithoutFieldsReadEveryFieldAsEmpty)
{
    // A card reads as the back.
    expectFramesWithoutFields({
        {"13@", {"boardCards 0"}},
        {"14@", {"boardCards 1"}},
        {"15@", {"boardCards 2"}},
        {"21@", {"holeCards"}},
        {"25@", {"result   "}},
        {"30@", {"ownHoleCards"}},
    });
    EXPECT_EQ(room().getPot(), 0.0f);
}

TEST_F(DZDelegateTest, ReadingASeatOffTheTableGivesABlankRecord)
{
    enter();
    qeltest::LogCapture log;
    EXPECT_EQ(delegate->getPlayerInfo(5).getState(), DZ_STATE_EMPTY);
    EXPECT_EQ(delegate->getPlayerInfo(-1).getNickName(), "");
    EXPECT_TRUE(log.contains("no seat 5"));
    // This delegate has received no table, so it has no own seat to look up and must answer with a
    // blank record.
    DZGameDelegate fresh(nullptr);
    EXPECT_EQ(fresh.getOwnPlayerInfo().getState(), DZ_STATE_EMPTY);
}

// The frames go to one delegate in playing order. The enter-room reply and the table come first,
// because the later frames need an own seat and players before they get as far as the places where
// a scene would be called.
TEST_F(DZDelegateTest, NoSceneIsNeverCalled)
{
    DZGameDelegate lone(nullptr);
    for (const std::string& f : {dztest::frame(1, {"1", "u", "", "r", "0"}), dztest::frame(10, tableFields()),
             std::string("11@3&9,9,9"), std::string("12@0&1&2&1#1#1"), std::string("13@1,2,3"), std::string("14@4"),
             std::string("15@5"), std::string("16@1&0&0&0&0&0"), std::string("17@0&1&0"), std::string("19@1&&1"),
             std::string("21@1,2"), std::string("22@&&1&&1&0#1,2#1,1#0#1#5"), std::string("24@0&&1&&0&1,2"),
             std::string("25@2#5#1"), std::string("30@1,2"), std::string("91@a#1"), std::string("119@1"),
             std::string("120@1"), std::string("254@x"), std::string("255@y")}) {
        cocos2d::CCMessage m;
        // A frame that did not parse would leave its command untested, so the test stops here
        // instead of passing without it.
        ASSERT_TRUE(m.parseFrame(f.c_str(), f.size()));
        lone.onMessage(&m);
    }
    lone.onConnectTimeout();
    lone.onDisconnected();
    lone.onConnectError(cocos2d::SOCKET_CONNECT_ERROR);
    // The result "2#5#1" gives the own seat 2 a win of 1. The sign shows that the messages were
    // still processed, not skipped for want of a scene.
    EXPECT_EQ(lone.getRoomInfo().getResultSign(), 1);
}

// --- Requests, the heartbeat and the connection --------------------------------------------

TEST_F(DZDelegateTest, RequestsSendTheirExactFrames)
{
    connect();
    DZGameDelegate::sendBet(FOLD_AMOUNT);
    DZGameDelegate::sendBet(0.0f);
    DZGameDelegate::sendBet(12.5f);
    // The amount is below 2 to the 24th, so a float holds it exactly, and it must be written out
    // in full, without an exponent.
    DZGameDelegate::sendBet(1234567.0f);
    qeltest::LogCapture log;
    // NaN and infinity have no valid text in a bet frame. They are tried before the continue and
    // leave requests, so a frame sent for either would stand between the expected ones.
    DZGameDelegate::sendBet(std::nanf(""));
    DZGameDelegate::sendBet(std::numeric_limits<float>::infinity());
    DZGameDelegate::sendContinue();
    DZGameDelegate::sendLeave();
    EXPECT_EQ(sent(6),
        (Lines{"!^^!16@-1.00$$", "!^^!16@0.00$$", "!^^!16@12.50$$", "!^^!16@1234567.00$$", "!^^!26@$$", "!^^!27@$$"}));
    EXPECT_TRUE(log.contains("not sent"));
}

TEST_F(DZDelegateTest, ContinueWithoutAConnectionConnectsAgainInstead)
{
    connect();
    fake->closeClient();
    // What a continue does depends on the connection's state, so the client must have noticed the
    // close before the request is made.
    ASSERT_TRUE(
        fake->waitUntil([] { return cocos2d::CCSocketServer::getInstance()->getState() == cocos2d::SOCKET_IDLE; }));
    // Still one connection: the loss alone does not connect again, so the second one below comes
    // from the continue.
    ASSERT_EQ(fake->connectionCount(), 1);
    DZGameDelegate::sendContinue();
    ASSERT_TRUE(fake->waitUntil([this] { return fake->connectionCount() == 2; }));
    // The new connection enters the room again; no continue is sent.
    Lines frames = sent(1);
    ASSERT_EQ(frames.size(), 1u);
    // The "@" is part of the comparison, so that commands 10 to 19, which also begin with 1, do
    // not match.
    EXPECT_EQ(frames[0].substr(0, 6), "!^^!1@");
}

TEST_F(DZDelegateTest, EveryTableMessageSendsOneHeartbeatAtOnce)
{
    EXPECT_EQ(gameHeartbeatPeriod(GAME_DZ), 6.0f);
    connect();
    ASSERT_TRUE(fake->sendFrame(1, {"1000", "u100", "", "room", "0.05"}));
    ASSERT_TRUE(fake->waitUntil([this] { return !scene.calls.empty(); }));
    // Nothing has been sent up to here, so the single heartbeat seen later is the answer to the
    // table.
    EXPECT_TRUE(sent(0).empty()); // the enter reply sends nothing

    // A table cut in two writes is one table.
    std::string table = qeltest::FakeGameServer::frame(10, tableFields());
    ASSERT_TRUE(fake->sendSplit(table, {30}));
    // The wait accepts two or more calls, and the exact comparison after it would show a table
    // that was handled twice.
    ASSERT_TRUE(fake->waitUntil([this] { return scene.calls.size() >= 2; }));
    EXPECT_EQ(scene.calls, (Lines{"roomInfo", "tableInfo"}));
    EXPECT_EQ(sent(1), Lines{"!^^!250@$$"});

    // Even a table the client cannot use is answered.
    expectUnusableTableAnswered(tableFields(), "7", 2);
}

TEST_F(DZDelegateTest, ConnectionEventsShowTheirTextsAndLeave)
{
    expectConnectionEventsShowTheirTexts();
    // The server closing the connection reaches the scene the same way.
    expectServerCloseShowsDisconnect();
}

TEST_F(DZDelegateTest, ALostConnectionIsSilentOnlyBetweenTheResultAndTheNextHand)
{
    // The arguments are a result, the start of the next hand and a table: the result begins the
    // silent stretch and the hand start ends it.
    expectSilentOnlyBetweenResultAndNextHand("25@2#33#5", dztest::frame(12, {"0", "1", "2", ""}), tableFields());
}

// The order matters: the connection has to be lost while a result is showing for the next
// enter-room reply to tell of the rejoin. That reply uses up the note, so the one after it is a
// plain entry again.
TEST_F(DZDelegateTest, ARejoinAfterAConnectionLostAtTheResultIsToldOnce)
{
    const Fields room = {"900", "u12", "x", "Room", "0.05"};
    const std::string told = "message " + text("Rejoined_Table") + " 0";
    // An empty text would let the comparison below pass without showing that the player is told
    // anything.
    ASSERT_FALSE(text("Rejoined_Table").empty());

    enter();
    scene.clear();
    feed(1, room);
    EXPECT_EQ(scene.calls, Lines{"roomInfo"}); // a plain entry tells nothing

    // Dropped while the result shows: continue joins again, maybe at another table.
    feed(25, {"2#33#5"});
    delegate->onDisconnected();
    scene.clear();
    feed(1, room);
    EXPECT_EQ(scene.calls, (Lines{"roomInfo", told}));

    // Only once.
    scene.clear();
    feed(1, room);
    EXPECT_EQ(scene.calls, Lines{"roomInfo"});
}

TEST_F(DZDelegateTest, LeavingDisconnectsWithoutADisconnectBox)
{
    connect();
    enter();
    delegate->disconnectForLeave();
    EXPECT_EQ(cocos2d::CCSocketServer::getInstance()->getState(), cocos2d::SOCKET_IDLE);
    // A player who leaves on purpose closes the connection too, but this close must not reach the
    // scene as a lost connection would.
    EXPECT_TRUE(scene.calls.empty());
}
