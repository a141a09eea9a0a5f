// The showhand delegate: each received command's record updates and scene
// calls, malformed records, the requests' exact frames, the heartbeat on the
// table message and the connection events.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "SHDelegateFixture.h"
#include "protocol/GameList.h"

using shtest::Fields;
using shtest::Lines;
using shtest::SHDelegateTest;
using shtest::tableFields;
using shtest::text;

using Cards = std::vector<int>;

// --- Entering, the table and the seat status ---------------------------------------

TEST_F(SHDelegateTest, EnterRoomReplyResetsEverythingButTheRoomSettings)
{
    // Field 4 of the table message tells whether a hand is running: 10 means no and 11 means yes,
    // as the restore test below shows. The running hand and the result of 5 for seat 1 give the
    // reset something to clear, so the checks after the enter-room reply do not pass on values
    // that were never set.
    Fields running = tableFields();
    running[4] = "11";
    feed(10, running);
    feed(60, {"1#22#5"});
    ASSERT_TRUE(delegate->isHandRunning());
    ASSERT_TRUE(delegate->isResultShown());
    scene.clear();

    // Fields 0 and 2 hold a marker word because the delegate takes nothing from them. The rest are
    // user id, gold, room name, rake rate, base bet and table limit.
    feed(1, {"unread", "u7", "unread", "1234.5", "Room A", "0.05", "20", "3000"});
    EXPECT_EQ(scene.calls, Lines{"roomInfo"});
    EXPECT_EQ(room().getSelfIdText(), "u7");
    EXPECT_FLOAT_EQ(room().getMyGold(), 1234.5f);
    EXPECT_EQ(room().getRoomName(), "Room A");
    EXPECT_FLOAT_EQ(room().getRakeRate(), 0.05f);
    EXPECT_EQ(room().getBaseBet(), 20.0f);
    EXPECT_EQ(room().getTableLimit(), 3000.0f);
    EXPECT_FALSE(delegate->isHandRunning());
    EXPECT_FALSE(delegate->isResultShown());
    EXPECT_EQ(room().getPot(), 0.0f);
    // The seat's gold and cards are cleared, and so is its mark as the own seat, although the room
    // still remembers 1 as the own seat number.
    EXPECT_EQ(seat(1).getGold(), 0.0f);
    EXPECT_EQ(seat(1).getCardCount(), 0);
    EXPECT_FALSE(seat(1).isSelf());
    EXPECT_EQ(seat(1).getResultWin(), 5.0f); // kept through resets
    EXPECT_EQ(room().getMySeat(), 1);
    EXPECT_EQ(room().getPlayerCount(), 3);

    // Command 9 empties the seats but not the room settings, and it does so without a scene call.
    // The table is filled again first so that there is a nickname to lose.
    feed(10, tableFields());
    scene.clear();
    feed(9, {});
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_EQ(seat(0).getNickName(), "");
    EXPECT_EQ(room().getRoomName(), "Room A");
}

TEST_F(SHDelegateTest, TableInfoFillsTheTable)
{
    enter();
    EXPECT_EQ(room().getMySeat(), 1);
    EXPECT_TRUE(seat(1).isSelf());
    EXPECT_EQ(delegate->getOwnPlayerInfo().getNickName(), "bob");
    EXPECT_EQ(room().getMyGold(), 500.0f);
    EXPECT_EQ(seat(1).getGold(), 700.0f); // field 3 and the own seat amount
    EXPECT_EQ(seat(0).getGold(), 0.0f);   // only the own gold is known
    // A player is counted for each seat with a bet in the table message, three here, and the pot
    // is the sum of those total bets, 10 + 10 + 10.
    EXPECT_EQ(room().getPlayerCount(), 3);
    EXPECT_EQ(room().getPot(), 30.0f);
    EXPECT_EQ(seat(0).getUserId(), "11");
    EXPECT_EQ(seat(0).getSeatAmount(), 100.0f);
    EXPECT_EQ(seat(0).getState(), SH_STATE_PLAYING);
    EXPECT_EQ(cards(0), (Cards{0, 5}));
    EXPECT_EQ(seat(0).getRoundBet(), 2.0f);
    EXPECT_EQ(seat(0).getTotalBet(), 10.0f);
    EXPECT_EQ(seat(2).getAddress(), "east");
    EXPECT_EQ(cards(4), (Cards{0})); // an empty list is one card, face down
    EXPECT_FALSE(delegate->isHandRunning());
    // The top card index is the card count of the longest hand less one, so two cards give 1.
    EXPECT_EQ(room().getTopCardIndex(), 1);
}

TEST_F(SHDelegateTest, TableInfoRestoresARunningHand)
{
    // The two values stand on either side of the limit. Each gets a delegate of its own, so that a
    // hand started by one value cannot be seen by the other; the scene is shared and has to be
    // cleared instead.
    for (const char* value : {"10", "11"}) {
        SCOPED_TRACE(value);
        SHGameDelegate d(&scene);
        scene.clear();
        Fields f = tableFields();
        f[4] = value;
        cocos2d::CCMessage m;
        std::string text = shtest::frame(10, f);
        ASSERT_TRUE(m.parseFrame(text.c_str(), text.size()));
        d.onMessage(&m);
        const bool running = std::string(value) == "11";
        EXPECT_EQ(d.isHandRunning(), running);
        // The restore call must follow the table call, and it is made only for a running hand.
        EXPECT_EQ(scene.calls, running ? (Lines{"tableInfo", "restoreHand"}) : Lines{"tableInfo"});
    }
}

TEST_F(SHDelegateTest, TableInfoCountsBettingSeatsAndRaisesTheTopCard)
{
    struct Case {
        const char* records;
        int count;
        float pot;
        int topCard;
    };
    // The order of the cases matters, because one delegate takes them all and the top card index
    // carries over. It is 1 for two cards, 3 for four cards, 4 for seven cards cut to five, and
    // then stays 4 through the two tables without long hands. Count and pot, by contrast, start
    // afresh with each table: 5 + 7 from two betting seats gives 12 in the first case.
    const Case cases[] = {
        {"1#a#0#1#0,1#0#0;2#b#0#1#0,2#0#5;3#c#0#1#0,3#0#7", 2, 12.0f, 1}, // seat 0 bets nothing
        {"1#a#0#1#0,1,2,3#0#1", 1, 1.0f, 3},
        {"1#a#0#1#0,1,2,3,4,5,6#0#1", 1, 1.0f, 4},         // five cards at most
        {"1#a;2#b;3#c;4#d;5#e;6#f#0#1#0#0#9", 0, 0.0f, 4}, // a sixth record is left out; never lowered
        {"", 0, 0.0f, 4},
    };
    enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        Fields f = tableFields();
        f[5] = c.records;
        feed(10, f);
        EXPECT_EQ(room().getPlayerCount(), c.count);
        EXPECT_EQ(room().getPot(), c.pot);
        EXPECT_EQ(room().getTopCardIndex(), c.topCard);
    }

    qeltest::LogCapture log;
    Fields f = tableFields();
    // A bad card number spoils the card list alone. The rest of the record is still used, so the
    // total bet of 1 is stored while the cards stay as they were.
    f[5] = "1#a#0#1#0,60#0#1";
    feed(10, f);
    EXPECT_TRUE(log.contains("card number 60"));
    EXPECT_EQ(cards(0), (Cards{0})); // the seat keeps its cards (the empty list of the last table)
    EXPECT_EQ(seat(0).getTotalBet(), 1.0f);
}

TEST_F(SHDelegateTest, TableInfoWithAnOwnSeatOffTheTableIsIgnored)
{
    enter();
    // These seats lie just past both ends of the range 0 to 4. Field 3 is changed as well, so a
    // gold amount stored before the seat was checked would show as 1 instead of 500.
    for (const char* own : {"5", "-1"}) {
        qeltest::LogCapture log;
        Fields f = tableFields();
        f[2] = own;
        f[3] = "1";
        feed(10, f);
        EXPECT_TRUE(scene.calls.empty()) << own;
        EXPECT_TRUE(log.contains("is out of range")) << own;
        EXPECT_EQ(room().getMySeat(), 1);
        EXPECT_EQ(room().getMyGold(), 500.0f);
    }
}

TEST_F(SHDelegateTest, SeatStatusSetsTheCountAndRefusesCountsBeyondTheTable)
{
    enter();
    // The count of 2 also limits how many statuses are read. The third value, 7, is dropped and
    // seat 2 stays at 0.
    feed(11, {"2", "9,4,7"});
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_EQ(room().getPlayerCount(), 2);
    EXPECT_EQ(seat(1).getSeatStatus(), 4);
    EXPECT_EQ(seat(2).getSeatStatus(), 0);
    qeltest::LogCapture log;
    // A count above the five seats, or below zero, refuses the whole message. The list of ones
    // must not get through either, which is why seat 0 is checked for its old status 9.
    feed(11, {"6", "1,1,1,1,1,1"});
    feed(11, {"-2", ""});
    EXPECT_EQ(room().getPlayerCount(), 2);
    EXPECT_EQ(seat(0).getSeatStatus(), 9);
    EXPECT_TRUE(log.contains("player count 6"));
}

// --- The hand -------------------------------------------------------------------------

TEST_F(SHDelegateTest, HandStartTakesAntesAndTheOtherSeatsCards)
{
    enter();
    // A hand of four cards raises the top card index to 3 first. Table messages never lower it, so
    // the 1 checked further down can only come from the start of the hand.
    Fields f = tableFields();
    f[5] = "1#a#0#1#0,1,2,3#0#1;2#b#0#1#0,9#0#5;3#c#0#1#0,9#0#7";
    feed(10, f);
    ASSERT_EQ(room().getTopCardIndex(), 3);
    scene.clear();

    // Each record holds state, cards, seat amount and ante, and its place in the list is the seat
    // number. The fourth record has no player, since the last table counted three.
    feed(12, {"1#0,9#50#5;1#0,8#60#6;2#0,12#70#7;1#1,1#1#1"});
    EXPECT_EQ(scene.calls, Lines{"handStart"});
    EXPECT_EQ(room().getTopCardIndex(), 1);
    EXPECT_EQ(cards(0), (Cards{0, 9}));
    EXPECT_EQ(seat(0).getSeatAmount(), 50.0f);
    EXPECT_EQ(seat(0).getTotalBet(), 5.0f);
    EXPECT_EQ(cards(1), (Cards{0, 9})); // the own cards come with message 51
    EXPECT_EQ(seat(1).getTotalBet(), 6.0f);
    EXPECT_EQ(seat(2).getState(), SH_STATE_FOLDED);
    EXPECT_EQ(cards(2), (Cards{0, 12}));
    EXPECT_EQ(room().getPot(), 18.0f);      // the antes, not added to the old pot
    EXPECT_EQ(seat(3).getTotalBet(), 0.0f); // only the players' records
    // The own seat's ante leaves its gold (500 + 0 of the last table, less 6).
    EXPECT_EQ(seat(1).getGold(), 494.0f);

    qeltest::LogCapture log;
    // One refused card list does not stop the message: seat 0 keeps its cards, and seat 2 after it
    // still gets its new ones.
    feed(12, {"1#3,70#0#1;1#0,0#0#1;1#0,7#0#1"});
    EXPECT_EQ(cards(0), (Cards{0, 9})); // a card that is no card: the seat keeps its cards
    EXPECT_EQ(cards(2), (Cards{0, 7}));
    EXPECT_TRUE(log.contains("card number 70"));
}

TEST_F(SHDelegateTest, NextCardsDealOneMoreAndKeepTheOwnHoleCard)
{
    enter();
    // Message 51 is the one that tells the own hole card, here 40. The next message lists 33 in
    // that place for seat 1, and the delegate must keep 40 while taking the 6 and the 21 from the
    // list.
    feed(51, {"40,6"});
    scene.clear();
    feed(13, {"-1", "0#0,5,20;1#33,6,21;2#0,7,22"});
    EXPECT_EQ(scene.calls, Lines{"nextCard"});
    // A first seat of -1 is stored as 0, so the value can be used as a seat index.
    EXPECT_EQ(room().getFirstSeat(), 0);
    // The table left round bets of 2, 3 and 4 on these seats. A new card opens a new betting
    // round, so they go back to 0.
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(seat(s).getRoundBet(), 0.0f) << s;
    }
    EXPECT_EQ(seat(3).getRoundBet(), 0.0f);
    EXPECT_EQ(cards(0), (Cards{0, 5, 20}));
    EXPECT_EQ(cards(1), (Cards{40, 6, 21}));
    EXPECT_EQ(room().getTopCardIndex(), 2);

    // Commands 14 and 15 have the same layout as 13: the first seat, then records of seat and
    // cards. Four cards move the top card index on to 3.
    feed(14, {"2", "0#0,5,20,30;1#0,6,21,31;2#0,7,22,32"});
    EXPECT_EQ(room().getFirstSeat(), 2);
    EXPECT_EQ(room().getTopCardIndex(), 3);

    // A shorter list never lowers the top card; a first seat or a seat off
    // the table is logged.
    qeltest::LogCapture log;
    feed(15, {"7", "0#0,5,20;9#1,2"});
    // The first seat falls back to 0 rather than keeping the 2 of the previous message, and the
    // valid record for seat 0 is still taken.
    EXPECT_EQ(room().getFirstSeat(), 0);
    EXPECT_EQ(room().getTopCardIndex(), 3);
    EXPECT_EQ(cards(0), (Cards{0, 5, 20}));
    EXPECT_TRUE(log.contains("first seat 7"));
    EXPECT_TRUE(log.contains("seat 9 is out of range"));

    // The smallest 32-bit number checks the lower end of the range test for the first seat. The
    // six cards are cut to the first five, so 43 is dropped and the top card index is 4.
    feed(15, {"-2147483648", "2#0,7,22,32,42,43"});
    EXPECT_EQ(room().getFirstSeat(), 0);
    EXPECT_EQ(cards(2), (Cards{0, 7, 22, 32, 42}));
    EXPECT_EQ(room().getTopCardIndex(), 4);
    EXPECT_TRUE(log.contains("6 cards for seat 2"));

    // One bad number in the middle rejects the whole list. Seat 0 keeps 0, 5, 20 and does not end
    // up with part of the new cards, while the first seat of the same message is accepted.
    feed(15, {"1", "0#0,5,99,1,2"});
    EXPECT_EQ(room().getFirstSeat(), 1);
    EXPECT_EQ(cards(0), (Cards{0, 5, 20}));
    EXPECT_TRUE(log.contains("card number 99"));
}

TEST_F(SHDelegateTest, TurnFillsTheTurnAndNeedsASeat)
{
    enter();
    // The fields are time, seat, call amount, a plain number, bet limit, show hand amount and a
    // flag.
    feed(16, {"12", "1", "20", "3", "400", "600", "1"});
    EXPECT_EQ(scene.calls, Lines{"turn"});
    EXPECT_EQ(room().getTurnTime(), 12.0f);
    EXPECT_EQ(room().getTurnSeat(), 1);
    EXPECT_EQ(room().getCallAmount(), 20.0f);
    EXPECT_EQ(room().getTurnField3(), 3.0f);
    EXPECT_EQ(room().getBetLimit(), 400.0f);
    EXPECT_EQ(room().getShowHandAmount(), 600.0f);
    EXPECT_TRUE(room().isTurnFlag());
    scene.clear();
    // Seat 5 is off the table, so the message is dropped before the scene hears of it and the turn
    // stays with seat 1.
    feed(16, {"12", "5", "1", "1", "1", "1", "0"});
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_EQ(room().getTurnSeat(), 1);
}

TEST_F(SHDelegateTest, ActionsMoveOnlyTheOwnGoldAndFoldsMoveNothing)
{
    enter();
    feed(17, {"3", "0", "20", "7", "8", "30"});
    EXPECT_EQ(room().getActionCode(), POKER_ACTION_BET);
    EXPECT_EQ(room().getActionSeat(), 0);
    EXPECT_EQ(room().getActionAmount(), 20.0f);
    EXPECT_EQ(room().getActionField3(), 7.0f);
    EXPECT_EQ(room().getActionField4(), 8.0f);
    EXPECT_EQ(room().getActionTotal(), 30.0f);
    // The amount is added to the round bet of the table message, 2 + 20, and to the pot, 30 + 20.
    // Seat 0 is not the own seat, so its gold does not move.
    EXPECT_EQ(seat(0).getRoundBet(), 22.0f);
    EXPECT_EQ(seat(0).getTotalBet(), 30.0f);
    EXPECT_EQ(seat(0).getGold(), 0.0f);
    EXPECT_EQ(room().getPot(), 50.0f);

    feed(17, {"2", "1", "20", "0", "0", "30"});
    // For the own seat the same amount also leaves the gold, 700 - 20. Its round bet becomes 3 +
    // 20 and the pot 50 + 20.
    EXPECT_EQ(seat(1).getGold(), 680.0f);
    EXPECT_EQ(seat(1).getRoundBet(), 23.0f);
    EXPECT_EQ(room().getPot(), 70.0f);

    // The fold carries amounts on purpose, to show that they are ignored. The action reports an
    // amount of 0 and the seat's standing total of 30, not the 99 of the frame.
    feed(17, {"0", "1", "30", "9", "9", "99"});
    EXPECT_EQ(room().getActionCode(), POKER_ACTION_FOLD);
    EXPECT_EQ(room().getActionAmount(), 0.0f);
    EXPECT_EQ(room().getActionTotal(), 30.0f);
    EXPECT_EQ(room().getActionField3(), 0.0f); // a fold does not read them
    EXPECT_EQ(seat(1).getTotalBet(), 30.0f);
    EXPECT_EQ(seat(1).getState(), SH_STATE_FOLDED);
    EXPECT_EQ(seat(1).getGold(), 680.0f);
    EXPECT_EQ(seat(1).getRoundBet(), 23.0f);
    EXPECT_EQ(room().getPot(), 70.0f);
    EXPECT_EQ(scene.calls, (Lines{"playerAction", "playerAction", "playerAction"}));

    scene.clear();
    feed(17, {"3", "-3", "20"});
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_EQ(room().getPot(), 70.0f);
}

TEST_F(SHDelegateTest, GoldAndShowdownChangeOnlyTheOwnGoldAndWinsAnySeats)
{
    enter();
    // Both messages reach the scene with their seat, but only the own seat's gold changes, 700 +
    // 5.
    feed(19, {"1", "", "5"});
    feed(19, {"0", "", "5"});
    EXPECT_EQ(seat(1).getGold(), 705.0f);
    EXPECT_EQ(seat(0).getGold(), 0.0f);
    EXPECT_EQ(scene.calls, (Lines{"goldChanged 1", "goldChanged 0"}));

    scene.clear();
    // Field 1 is the best hand type. Each record holds seat, cards, two plain numbers and the win;
    // the win is kept for every listed seat, but only the own one is added to gold, 705 + 40 =
    // 745.
    feed(22, {"x", "6", "0#1,2,3,4,5#7#8#-20;1#6,7,8,9,10#0#0#40;2#11,12#0#0#5"});
    EXPECT_EQ(scene.calls, Lines{"showdown"});
    EXPECT_EQ(room().getBestCardType(), SH_CARD_FULL_HOUSE);
    EXPECT_EQ(cards(0), (Cards{1, 2, 3, 4, 5}));
    EXPECT_EQ(seat(0).getShowdownField2(), 7);
    EXPECT_EQ(seat(0).getShowdownField3(), 8);
    EXPECT_EQ(seat(0).getWin(), -20.0f);
    EXPECT_EQ(seat(0).getGold(), 0.0f);
    EXPECT_EQ(seat(1).getGold(), 745.0f);
    EXPECT_EQ(seat(2).getWin(), 5.0f);
    EXPECT_EQ(seat(2).getGold(), 0.0f);

    scene.clear();
    // Here the winner's gold does grow although seat 2 is not the own seat, from 0 to 150. The
    // records are matched by the seat number inside them, not by their place, so their order 0, 2,
    // 1 is harmless.
    feed(24, {"2", "150", "x", "0#1,2,3;2#4,5,6;1#7,8,9"});
    EXPECT_EQ(scene.calls, Lines{"playerWin 2"});
    EXPECT_EQ(seat(2).getWin(), 150.0f);
    EXPECT_EQ(seat(2).getGold(), 150.0f);
    EXPECT_EQ(cards(0), (Cards{1, 2, 3}));
    EXPECT_EQ(cards(2), (Cards{4, 5, 6}));
    EXPECT_EQ(cards(1), (Cards{7, 8, 9}));
}

TEST_F(SHDelegateTest, MissingRecordsNeverOverwriteSeatZero)
{
    // Three players; each list below holds fewer records than players, or
    // ends with a ';'. A missing record would read as seat 0 with no cards.
    enter();
    feed(22, {"", "1", "0#1,2,3,4,5#0#0#30;2#6,7,8,9,10#0#0#-30"});
    feed(13, {"0", "1#0,6,20;"});
    qeltest::LogCapture log;
    feed(24, {"0", "30", "", "0#1,2,3,4,5"});
    // The last two lists have no record for seat 0. Its five cards and its win of 30 from the
    // message before must outlive them.
    feed(22, {"", "1", "2#6,7,8,9,10#0#0#-30"});
    feed(13, {"0", "2#0,7,21;;"});
    EXPECT_EQ(cards(0), (Cards{1, 2, 3, 4, 5}));
    EXPECT_EQ(seat(0).getWin(), 30.0f);
    EXPECT_EQ(cards(1), (Cards{0, 6, 20}));
    EXPECT_EQ(cards(2), (Cards{0, 7, 21}));
    EXPECT_TRUE(log.contains("record 1 is missing"));
}

TEST_F(SHDelegateTest, ShowdownAndWinLeaveOutBadSeatsCardsAndHandTypes)
{
    enter();
    qeltest::LogCapture log;
    // The unknown hand type is stored as none, and the record for seat 8 is skipped without ending
    // the loop. Seat 1 after it keeps its cards because of the 77, yet its win is still added, 700
    // + 40.
    feed(22, {"", "12", "8#1,2#0#0#9;1#6,7,77#0#0#40"});
    EXPECT_EQ(room().getBestCardType(), SH_CARD_TYPE_NONE);
    EXPECT_TRUE(log.contains("hand type 12"));
    EXPECT_TRUE(log.contains("seat 8 is out of range"));
    EXPECT_EQ(cards(1), (Cards{0, 6}));   // bad cards: kept
    EXPECT_EQ(seat(1).getGold(), 740.0f); // the win counts

    scene.clear();
    // A winner off the table drops the message without a scene call, so the next one is the only
    // call recorded.
    feed(24, {"5", "100", "", "0#1,2"});
    feed(24, {"0", "100", "", "0#1,2;2#3,4;1#5,6"}); // only the players' records
    EXPECT_EQ(scene.calls, Lines{"playerWin 0"});
    EXPECT_EQ(cards(0), (Cards{1, 2}));
    EXPECT_EQ(cards(2), (Cards{3, 4}));
    EXPECT_EQ(cards(1), (Cards{5, 6}));
}

TEST_F(SHDelegateTest, SwapPhaseAndSwappedCards)
{
    enter();
    feed(31, {"9.5"});
    // The fields are seat, flag and cards. The flag is handed to the scene as it is, and the list
    // replaces the seat's cards whatever its length: seat 0 goes from two cards to three.
    feed(32, {"0", "1", "33,5,20"});
    feed(32, {"1", "1", "44,6"});
    feed(32, {"2", "0", "0,7"});
    qeltest::LogCapture log;
    feed(32, {"6", "1", "1,2"});
    EXPECT_EQ(scene.calls, (Lines{"swapPhase 9.5", "cardSwapped 0 1", "cardSwapped 1 1", "cardSwapped 2 0"}));
    EXPECT_EQ(cards(0), (Cards{33, 5, 20}));
    EXPECT_EQ(cards(1), (Cards{0, 6})); // the own cards are not taken from it
    EXPECT_EQ(cards(2), (Cards{0, 7}));
    EXPECT_TRUE(log.contains("seat 6 is out of range"));
}

TEST_F(SHDelegateTest, OtherAndOwnCards)
{
    qeltest::LogCapture log;
    // This must come before the table message. Until then the delegate does not know which seat
    // the cards belong to, so it logs and drops them.
    feed(51, {"40,6"});
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_TRUE(log.contains("before the own seat is known"));

    enter();
    // The lists carry no seat numbers, so the place in the message is the seat. The own list has
    // to be present as a placeholder even though it is skipped, or seat 2 would read the wrong
    // cards.
    feed(33, {"0,5,20;9,9,9;0,7,22;0,1"});
    EXPECT_EQ(scene.calls, Lines{"otherCards"});
    EXPECT_EQ(cards(0), (Cards{0, 5, 20}));
    EXPECT_EQ(cards(1), (Cards{0, 6})); // the own seat is skipped
    EXPECT_EQ(cards(2), (Cards{0, 7, 22}));
    EXPECT_EQ(cards(3), (Cards{0})); // beyond the player count

    scene.clear();
    feed(51, {"40,6,21"});
    // The number 54 is no card, so this message changes nothing and makes no scene call; the
    // single call below belongs to the one before it.
    feed(51, {"40,6,54"});
    EXPECT_EQ(scene.calls, Lines{"ownCards"});
    EXPECT_EQ(cards(1), (Cards{40, 6, 21}));
}

TEST_F(SHDelegateTest, ResultListsTheOwnRowFirstAndKeepsEachSeatsWin)
{
    // The expected call lists seats, user ids and wins, each in row order. The own row comes first
    // and the others follow by falling win: in the first case seat 1 leads with 25 although seat 2
    // won 40. Equal wins, as in the second case, leave seat 0 before seat 2.
    struct Case {
        const char* records;
        const char* call;
        float ownWin;
    };
    // Own seat 1, three players; each case follows a result the own seat won.
    const Case cases[] = {
        {"0#11#-10;1#22#25;2#33#40", "result 1,2,0 22,33,11 25,40,-10", 25.0f},
        {"1#22#-5;0#11#3;2#33#3", "result 1,0,2 22,11,33 -5,3,3", -5.0f},
        {"0#11#5;2#0#7;1#22#9", "result 0 11 5", 0.0f},           // user id 0 ends the list
        {"0#11#-5;2#33#8", "result 2,0 33,11 8,-5", 0.0f},        // no own row: all by win, no sound
        {"7#44#100;1#22#1;0#11#5", "result 1,0 22,11 1,5", 1.0f}, // a seat off the table is left out
    };
    enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        // A win of 7 is set before each case. Where the new result has no own row, the expected 0
        // shows that the old win was cleared and not left standing.
        feed(60, {"1#22#7"});
        ASSERT_EQ(seat(1).getResultWin(), 7.0f);
        scene.clear();
        feed(60, {c.records});
        EXPECT_EQ(scene.calls, Lines{c.call});
        EXPECT_EQ(seat(1).getResultWin(), c.ownWin);
        EXPECT_TRUE(delegate->isResultShown());
    }
    // The wins are stored under the seat numbers, not under the sorted rows: seat 2 is second in
    // the list shown but keeps its 40 at seat 2.
    feed(60, {"0#11#-10;1#22#25;2#33#40"});
    EXPECT_EQ(seat(0).getResultWin(), -10.0f);
    EXPECT_EQ(seat(2).getResultWin(), 40.0f);
}

// --- Other messages -------------------------------------------------------------------

TEST_F(SHDelegateTest, NoticeOnlineTextsHeartbeatAndUnknownCommands)
{
    enter();
    feed(91, {"hello#2"});
    // Commands 119 and 120 report a seat as offline and online. The later 119 for seat 5 is logged
    // and gives no call.
    feed(119, {"0"});
    feed(120, {"2"});
    qeltest::LogCapture log;
    feed(119, {"5"});
    feed(250, {"12"});
    feed(254, {"hi"});
    feed(255, {"bye"});
    // These three commands have no effect here: no scene call is made and the cards of seat 0 stay
    // as they are.
    feed(21, {"1,2"});
    feed(30, {"1,2"});
    feed(101, {});
    EXPECT_EQ(scene.calls, (Lines{"notice hello 2", "offline 0", "online 2", "message hi 0", "message bye 1"}));
    EXPECT_EQ(room().getHeartbeatValue(), 12);
    EXPECT_EQ(cards(0), (Cards{0, 5}));
    EXPECT_TRUE(log.contains("seat 5 is out of range"));
    // A null message has to be accepted. Nothing is checked afterwards; the call only has to
    // return.
    delegate->onMessage(nullptr);
}

// An empty number reads as 0 and an empty result list as no rows. So command 32 comes out as seat
// 0 with flag 0, and command 60 as a result with three empty columns.
TEST_F(SHDelegateTest, FramesWithoutFieldsReadEveryFieldAsEmpty)
{
    // A card list reads as one back.
    expectFramesWithoutFields({
        {"13@", {"nextCard"}},
        {"14@", {"nextCard"}},
        {"15@", {"nextCard"}},
        {"31@", {"swapPhase 0"}},
        {"32@", {"cardSwapped 0 0"}},
        {"33@", {"otherCards"}},
        {"51@", {"ownCards"}},
        {"60@", {"result   "}},
    });
    EXPECT_EQ(seat(0).getCardCount(), 1);
    EXPECT_EQ(seat(0).cards[0], 0);
}

TEST_F(SHDelegateTest, NoSceneIsNeverCalled)
{
    SHGameDelegate lone(nullptr);
    Fields running = tableFields();
    running[4] = "20";
    // The frames run in the order of a real hand. The table message must precede 33 and 51, which
    // depend on the own seat it sets.
    for (const std::string& f : {shtest::frame(1, {"", "u", "", "1", "r", "0", "1", "9"}), shtest::frame(10, running),
             std::string("11@3&1,1,1"), std::string("12@1#0,1#1#1"), std::string("13@0&0#0,1,2"),
             std::string("14@0&0#0,1,2,3"), std::string("15@0&0#0,1,2,3,4"), std::string("16@1&0&0&0&0&0&0"),
             std::string("17@0&1&0"), std::string("19@1&&1"), std::string("22@&1&1#1,2#0#0#1"),
             std::string("24@0&1&&0#1,2"), std::string("31@5"), std::string("32@0&1&1,2"), std::string("33@1,2"),
             std::string("51@1,2"), std::string("60@1#22#1"), std::string("91@a#1"), std::string("119@1"),
             std::string("120@1"), std::string("254@x"), std::string("255@y")}) {
        cocos2d::CCMessage m;
        ASSERT_TRUE(m.parseFrame(f.c_str(), f.size()));
        lone.onMessage(&m);
    }
    lone.onConnectTimeout();
    lone.onDisconnected();
    lone.onConnectError(cocos2d::SOCKET_CONNECT_ERROR);
    // The win of 1 comes from the result frame in the list. It proves that the messages were
    // processed without a scene and not simply skipped.
    EXPECT_EQ(lone.getPlayerInfo(1).getResultWin(), 1.0f);
}

// --- Requests, the heartbeat and the connection --------------------------------------------

TEST_F(SHDelegateTest, RequestsSendTheirExactFrames)
{
    connect();
    // Amounts are written with two decimals, so 33.333 goes out as 33.33, and a fold is a bet of
    // -1.00 under the same command.
    SHGameDelegate::sendBet(FOLD_AMOUNT);
    SHGameDelegate::sendBet(0.0f);
    SHGameDelegate::sendBet(33.333f);
    qeltest::LogCapture log;
    // Neither of these values can be written as an amount, so both are logged and held back. Ten
    // requests are made in this test and exactly eight frames are expected.
    SHGameDelegate::sendBet(std::nanf(""));
    SHGameDelegate::sendBet(-std::numeric_limits<float>::infinity());
    SHGameDelegate::sendSwapCard(true);
    SHGameDelegate::sendSwapCard(false);
    // Continuing and leaving are the shared requests.
    sendReady();
    sendLeaveTable();
    sendLeaveRoom();
    EXPECT_EQ(sent(8),
        (Lines{"!^^!16@-1.00$$", "!^^!16@0.00$$", "!^^!16@33.33$$", "!^^!32@1$$", "!^^!32@0$$", "!^^!101@$$",
            "!^^!8@$$", "!^^!102@$$"}));
    EXPECT_TRUE(log.contains("not sent"));
}

TEST_F(SHDelegateTest, EveryTableMessageSendsOneHeartbeatAtOnce)
{
    EXPECT_EQ(gameHeartbeatPeriod(GAME_SH), 6.0f);
    connect();
    std::string table = qeltest::FakeGameServer::frame(10, tableFields());
    // The table frame is sent in pieces, so the delegate sees it once, after it has been put
    // together, and answers with one heartbeat, command 250.
    ASSERT_TRUE(fake->sendSplit(table, {20, 40}));
    ASSERT_TRUE(fake->waitUntil([this] { return !scene.calls.empty(); }));
    EXPECT_EQ(scene.calls, Lines{"tableInfo"});
    EXPECT_EQ(sent(1), Lines{"!^^!250@$$"});

    // An own seat of -4 is refused like the ones in the range test above, but the server still
    // expects its heartbeat for that table message.
    expectUnusableTableAnswered(tableFields(), "-4", 1);
}

TEST_F(SHDelegateTest, ConnectionEventsShowTheirTextsAndLeave)
{
    expectConnectionEventsShowTheirTexts();
    // The server closing the connection reaches the scene the same way.
    expectServerCloseShowsDisconnect();
}

TEST_F(SHDelegateTest, ALostConnectionIsSilentOnlyBetweenTheResultAndTheNextHand)
{
    // The first frame is a result and the second the start of a hand; they mark the two ends of
    // the silent stretch.
    expectSilentOnlyBetweenResultAndNextHand("60@1#22#5", "12@", tableFields());

    scene.clear();
    connect();
    // Leaving on purpose closes the socket without telling the scene, so no disconnect text
    // appears. The scene is cleared beforehand to make the empty call list meaningful.
    delegate->disconnectForLeave();
    EXPECT_EQ(cocos2d::CCSocketServer::getInstance()->getState(), cocos2d::SOCKET_IDLE);
    EXPECT_TRUE(scene.calls.empty());
}
