// The zha jin hua delegate: each received command's record updates and scene
// calls, malformed records and seats, the requests' exact frames, the
// heartbeat on the table info and the connection events.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "JHDelegateFixture.h"
#include "common/TextTable.h"

using jhtest::Fields;
using jhtest::JHDelegateTest;
using jhtest::Lines;
using jhtest::seatRecord;
using jhtest::tableInfoFields;

namespace {

// Expected box texts are looked up in the same TextTable by key, so the tests compare against the
// table's wording and hold no copy of it.
std::string text(const char* key) { return TextTable::getInstance()->getString(key); }

} // namespace

// --- Entering, the table and the seats ------------------------------------------------

TEST_F(JHDelegateTest, EnterRoomReplyResetsTheRoundAndFillsTheRoom)
{
    enter();
    // Gives the round values that differ from the reset ones first: banker 1, stake 4, stake limit
    // 40, pot 30 and a bet of 2 on seats 0 to 2. The -1 and the zeros checked further down can
    // then only come from the second enter reply.
    feed(12, {"1", "4", "40", "30", "0#1#100#2;1#1#100#2;2#1#100#2"});
    feed(60, {"2#12#1#10"});
    ASSERT_TRUE(delegate->isRoundOver());
    scene.clear();

    // The user id is read from field 1, the gold from field 3 and the room's values from field 4
    // on. Fields 0 and 2 hold filler text, and nothing checked below depends on them.
    feed(1, {"ignored", "u99", "ignored", "1234.5", "Big Room", "0.05", "2.5", "500", "50"});
    EXPECT_EQ(scene.calls, Lines{"roomInfo"});
    EXPECT_EQ(room().getMyUserId(), "u99");
    EXPECT_EQ(room().getMyGold(), 1234.5f);
    EXPECT_EQ(room().getRoomName(), "Big Room");
    EXPECT_EQ(room().getRakeRate(), 0.05f);
    EXPECT_EQ(room().getBaseBet(), 2.5f);
    EXPECT_EQ(room().getUpperLimit(), 500.0f);
    EXPECT_EQ(room().getTopStake(), 50.0f);
    // The round reset.
    EXPECT_EQ(room().getBankerSeat(), -1);
    EXPECT_EQ(room().getStake(), 0.0f);
    EXPECT_EQ(room().getStakeLimit(), 0.0f);
    EXPECT_EQ(room().getPot(), 0.0f);
    EXPECT_FALSE(delegate->isRoundOver());
    EXPECT_FALSE(delegate->isRestoring());
    for (int s = 0; s < JH_SEAT_COUNT; ++s) {
        EXPECT_EQ(seat(s).getState(), 0) << s;
        EXPECT_EQ(seat(s).getNickName(), "") << s;
        EXPECT_EQ(seat(s).getTotalBet(), 0.0f) << s;
    }
    // What the reset keeps.
    EXPECT_EQ(seat(2).getResultWin(), 10.0f);
    // Seat 1 is the one seat whose record in tableInfoFields() has the looked field at 1. The
    // reset clears states, names and bets but leaves this flag for the next table info to
    // overwrite.
    EXPECT_TRUE(seat(1).isLooked());
    EXPECT_EQ(room().getMySeat(), 2);
    EXPECT_EQ(room().getPlayerCount(), 3);
}

TEST_F(JHDelegateTest, TableInfoFillsEverySeatAndCountsThePlayers)
{
    Fields t = tableInfoFields();
    // Field 9 holds the five seat records, separated by semicolons. Seats 1, 3 and 4 each pair a
    // state with a missing name or user id in a different way, which decides who is counted as a
    // player below.
    t[9] = seatRecord("u10", "ann", "5", "1", "1,14,27,3", "1.5", "5.5", "0", "north") + ";"
        + seatRecord("u11", "", "6", "2", "0,0,0,-1", "1", "5", "1", "east") + ";"
        + seatRecord("u12", "me", "7", "1", "52,53,54,99", "1", "5", "0", "home") + ";"
        + seatRecord("u13", "", "0", "0", "", "0", "0", "0", "") + ";"
        + seatRecord("", "ghost", "0", "0", "", "0", "0", "0", "");
    feed(10, t);
    EXPECT_EQ(scene.calls, Lines{"tableInfo"});
    EXPECT_EQ(room().getMySeat(), 2);
    EXPECT_EQ(room().getMyGold(), 1000.0f);
    EXPECT_EQ(room().getBankerSeat(), 1);
    EXPECT_EQ(room().getStake(), 2.0f);
    EXPECT_EQ(room().getStakeLimit(), 20.0f);
    EXPECT_EQ(room().getPot(), 15.0f);
    EXPECT_FALSE(delegate->isRestoring());

    // The own gold is the table's gold plus the own record's seat amount.
    EXPECT_TRUE(seat(2).isSelf());
    // The table's gold of 1000 plus the seat amount 7 from the own record gives 1007. The other
    // seats get no gold from the table info, although their records carry seat amounts too.
    EXPECT_EQ(seat(2).getGold(), 1007.0f);
    EXPECT_EQ(seat(0).getGold(), 0.0f);
    for (int s : {0, 1, 3, 4}) {
        EXPECT_FALSE(seat(s).isSelf()) << s;
    }

    const JHPlayerInfo& ann = seat(0);
    EXPECT_EQ(ann.getUserId(), "u10");
    EXPECT_EQ(ann.getNickName(), "ann");
    EXPECT_EQ(ann.getSeatAmount(), 5.0f);
    EXPECT_EQ(ann.getState(), 1);
    EXPECT_EQ(ann.cards[0], 1);
    EXPECT_EQ(ann.cards[1], 14);
    EXPECT_EQ(ann.cards[2], 27);
    EXPECT_EQ(ann.getCardType(), JH_CARD_TYPE_JINHUA);
    EXPECT_EQ(ann.getRoundBet(), 1.5f);
    EXPECT_EQ(ann.getTotalBet(), 5.5f);
    EXPECT_FALSE(ann.isLooked());
    EXPECT_EQ(ann.getAddress(), "north");
    EXPECT_TRUE(seat(1).isLooked());
    EXPECT_EQ(seat(1).getState(), JH_STATE_OUT);
    EXPECT_EQ(seat(2).getCardType(), JH_CARD_TYPE_TESHUPAI); // 99 is stored as 99
    EXPECT_EQ(seat(2).cards[2], 54);

    // Counted: a playing seat (0, 2) and a seat with a name (4); not a seat
    // that is out without a name (1), nor one with a user id only (3).
    EXPECT_EQ(room().getPlayerCount(), 3);
}

TEST_F(JHDelegateTest, HandTypesAndCardsOutOfRange)
{
    struct Case {
        const char* cards;
        int type; // expected after a type of 3 was stored
        int cards0;
        int cards2;
    };
    const Case cases[] = {
        {"1,2,3,-1", 3, 1, 3}, // -1: not known, kept
        {"1,2,3,5", 5, 1, 3},
        {"1,2,3,99", 99, 1, 3},
        {"1,2,3,6", 3, 1, 3}, // no such type: kept, logged
        {"1,2,3,-7", 3, 1, 3},
        {"55,2,-1,0", 0, 0, 0}, // cards outside the table read face down
        {"1,2", 0, 1, 0},       // missing items read as 0 (type 0 too)
        {"", 0, 0, 0},
        {"x,y,z,w", 0, 0, 0},
    };
    // Each case feeds two table infos. The first leaves type 3 and the cards 1,1,1 on seat 0, so
    // after the second a kept type reads 3, and a card read as face down shows 0 instead of the 1
    // stored before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        Fields t = tableInfoFields();
        t[9] = seatRecord("u10", "ann", "5", "1", "1,1,1,3", "1", "5", "0", "n");
        feed(10, t);
        t[9] = seatRecord("u10", "ann", "5", "1", c.cards, "1", "5", "0", "n");
        qeltest::LogCapture log;
        feed(10, t);
        EXPECT_EQ(seat(0).getCardType(), c.type);
        EXPECT_EQ(seat(0).cards[0], c.cards0);
        EXPECT_EQ(seat(0).cards[2], c.cards2);
    }

    // The reveal reads its hands the same way.
    enter();
    qeltest::LogCapture log;
    // The record is seat, win amount, then three cards and the type. Card 54 is accepted by the
    // table info test and 55 is not, so 300 is stored as 0 while its neighbours 7 and 9 are kept.
    feed(22, {"0#5#7,300,9,42"});
    EXPECT_EQ(seat(0).cards[0], 7);
    EXPECT_EQ(seat(0).cards[1], 0);
    EXPECT_EQ(seat(0).cards[2], 9);
    EXPECT_EQ(seat(0).getCardType(), 0); // 42 is no type: the type of the table stays
    EXPECT_TRUE(log.contains("card 300 is out of range"));
    EXPECT_TRUE(log.contains("hand type 42 is unknown"));
}

TEST_F(JHDelegateTest, RestoreFlagLastsUntilTheRoundReset)
{
    Fields t = tableInfoFields();
    // Field 4 is the hand state. A value of 11 switches restoring on, and the scene then gets
    // "restore" after "tableInfo", once the table's values are in place.
    t[4] = "11";
    feed(10, t);
    EXPECT_TRUE(delegate->isRestoring());
    EXPECT_EQ(scene.calls, (Lines{"tableInfo", "restore"}));

    scene.clear();
    t[4] = "1";
    feed(10, t); // a new hand still restores until a reset
    EXPECT_EQ(scene.calls, (Lines{"tableInfo", "restore"}));

    scene.clear();
    t[4] = "10";
    // Command 9 resets the round and makes no scene call of its own. It has to come before the
    // table info: the flag outlives a plain table info, as the step above shows, and state 10 does
    // not set it again.
    feed(9, {});
    feed(10, t);
    EXPECT_FALSE(delegate->isRestoring());
    EXPECT_EQ(scene.calls, Lines{"tableInfo"});
}

TEST_F(JHDelegateTest, SecondTableInfoMovesTheOwnSeat)
{
    feed(10, tableInfoFields());
    Fields t = tableInfoFields();
    // Moves the own seat from 2 to 0. The self mark must leave seat 2, or two seats would count as
    // the player's own; the gold is rebuilt from the new seat's record as 1000 + 5.
    t[2] = "0";
    feed(10, t);
    EXPECT_EQ(room().getMySeat(), 0);
    EXPECT_TRUE(seat(0).isSelf());
    EXPECT_FALSE(seat(2).isSelf());
    EXPECT_EQ(seat(0).getGold(), 1005.0f);
}

TEST_F(JHDelegateTest, SeatStatusMarksTheFirstSeats)
{
    enter();
    // The count of 4 seats the first four seats, but just two status values follow. Seats 0 and 1
    // take 7 and 8, and seat 2 falls back to 0 although enter() had given it 1.
    feed(11, {"4", "7,8"});
    EXPECT_EQ(scene.calls, Lines{"seatStatus"});
    EXPECT_EQ(room().getPlayerCount(), 4);
    EXPECT_EQ(seat(0).getSeatStatus(), 7);
    EXPECT_EQ(seat(1).getSeatStatus(), 8);
    EXPECT_EQ(seat(2).getSeatStatus(), 0);
    EXPECT_TRUE(seat(3).isSeated());
    EXPECT_FALSE(seat(4).isSeated());

    scene.clear();
    qeltest::LogCapture log;
    // A count above the five seats or below zero refuses the whole frame: the scene is not called,
    // and the count of 4 and the seated marks from before stay.
    feed(11, {"6", "1,1,1,1,1,1"});
    feed(11, {"-1", ""});
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_EQ(room().getPlayerCount(), 4);
    EXPECT_FALSE(seat(4).isSeated());
    EXPECT_TRUE(log.contains("player count 6 is out of range"));
}

// --- The hand ----------------------------------------------------------------------------

TEST_F(JHDelegateTest, AnteStoresEachRecordOnItsSeat)
{
    enter();
    // A record is seat, state, seat amount and ante; a fifth item is ignored. The records come in
    // the order 2, 0, 1 to show that the seat number inside a record, not its position, decides
    // where it is stored.
    feed(12, {"0", "3", "30", "45", "2#1#90#4#ignored;0#1#80#3.5;1#2#70#2"});
    EXPECT_EQ(scene.calls, Lines{"anteAndDeal"});
    EXPECT_EQ(room().getBankerSeat(), 0);
    EXPECT_EQ(room().getStake(), 3.0f);
    EXPECT_EQ(room().getStakeLimit(), 30.0f);
    EXPECT_EQ(room().getPot(), 45.0f);
    EXPECT_EQ(seat(2).getSeatAmount(), 90.0f);
    EXPECT_EQ(seat(2).getRoundBet(), 4.0f);
    EXPECT_EQ(seat(2).getTotalBet(), 4.0f); // one field, both values
    // The own gold was 1007 after enter(), and the ante of 4 leaves 1003. Seats 0 and 1 start from
    // 0, so their antes take them to -3.5 and -2.
    EXPECT_EQ(seat(2).getGold(), 1003.0f);  // every seat pays its ante
    EXPECT_EQ(seat(0).getGold(), -3.5f);
    EXPECT_EQ(seat(1).getState(), JH_STATE_OUT);
    EXPECT_EQ(seat(1).getGold(), -2.0f);
}

TEST_F(JHDelegateTest, AnteWithMissingEmptyOrBadRecordsLeavesOtherSeatsAlone)
{
    enter(); // three players
    // A clean ante first, so that seat 0 has a bet of 3 and seat 1 a bet of 1. The faulty frames
    // that follow must leave the first alone and may change the second.
    feed(12, {"0", "3", "30", "45", "1#1#1#1;0#1#80#3"});
    ASSERT_EQ(seat(0).getTotalBet(), 3.0f);
    ASSERT_EQ(seat(1).getTotalBet(), 1.0f);

    qeltest::LogCapture log;
    // Fewer records than players, an empty record, a seat out of range, and
    // a record past the player count: seat 0 keeps its ante.
    feed(12, {"0", "3", "30", "45", "1#1#1#2"});
    feed(12, {"0", "3", "30", "45", "1#1#1#3;;"});
    // With three players only the first three records are read. Seats 5 and -1 are logged and
    // skipped, seat 1 takes 4, and the record for seat 0 comes fourth, so its 9 is never stored.
    feed(12, {"0", "3", "30", "45", "5#1#1#9;-1#1#1#9;1#1#1#4;0#1#1#9"});
    EXPECT_EQ(seat(0).getTotalBet(), 3.0f);
    // Seat 0 started at 0 and paid 3 once. A lower value would mean that one of the later frames
    // had charged it again.
    EXPECT_EQ(seat(0).getGold(), -3.0f);
    EXPECT_EQ(seat(1).getTotalBet(), 4.0f);
    // One call for each of the four ante frames: a bad record costs only itself, and the scene is
    // still told about the rest of the frame.
    EXPECT_EQ(scene.calls.size(), 4u);
    EXPECT_TRUE(log.contains("seat 5 is out of range"));
    EXPECT_TRUE(log.contains("seat -1 is out of range"));
    EXPECT_TRUE(log.contains("record 1 is empty"));

    // A banker seat that is no seat is no banker.
    feed(12, {"7", "3", "30", "45", ""});
    EXPECT_EQ(room().getBankerSeat(), -1);
}

TEST_F(JHDelegateTest, CompareMarksTheLoser)
{
    for (bool targetLoses : {true, false}) {
        SCOPED_TRACE(targetLoses);
        // Entering again restores the states and the own gold of 1007. Without it the second pass
        // would begin with seat 0 already out and the gold already lowered by the first compare.
        enter();
        // The fields are challenger, target, the flag that is 1 when the target loses, then the
        // challenger's bet, round bet, seat amount and total bet, and last the stake, stake limit
        // and pot. The bet of 8 takes the challenger's gold from 1007 to 999.
        feed(14, {"2", "0", targetLoses ? "1" : "0", "8", "4", "60", "12", "4", "40", "70"});
        EXPECT_EQ(scene.calls, Lines{"compare"});
        EXPECT_EQ(room().getChallengerSeat(), 2);
        EXPECT_EQ(room().getTargetSeat(), 0);
        EXPECT_EQ(room().isTargetLoser(), targetLoses);
        EXPECT_EQ(seat(2).getLastBet(), 8.0f);
        EXPECT_EQ(seat(2).getGold(), 999.0f);
        EXPECT_EQ(seat(2).getRoundBet(), 4.0f);
        EXPECT_EQ(seat(2).getSeatAmount(), 60.0f);
        EXPECT_EQ(seat(2).getTotalBet(), 12.0f);
        EXPECT_EQ(room().getStake(), 4.0f);
        EXPECT_EQ(room().getStakeLimit(), 40.0f);
        EXPECT_EQ(room().getPot(), 70.0f);
        EXPECT_EQ(seat(0).getState(), targetLoses ? JH_STATE_OUT : 1);
        EXPECT_EQ(seat(2).getState(), targetLoses ? 1 : JH_STATE_OUT);
    }
}

TEST_F(JHDelegateTest, LookTurnAndAction)
{
    enter();
    feed(16, {"2", "3", "30", "1", "1"});
    EXPECT_EQ(room().getLookedSeat(), 2);
    EXPECT_EQ(room().getStake(), 3.0f);
    EXPECT_EQ(room().getStakeLimit(), 30.0f);
    EXPECT_TRUE(seat(2).isLooked());
    EXPECT_FALSE(seat(2).isLookAllowed());
    EXPECT_TRUE(seat(2).isCompareAllowed());
    // The two permissions move in opposite directions: with both last fields at 1 the look is off
    // and the compare on, with both at 0 it is the reverse. A seat that has looked has no look
    // left to take.
    feed(16, {"2", "3", "30", "0", "0"});
    EXPECT_TRUE(seat(2).isLookAllowed());
    EXPECT_FALSE(seat(2).isCompareAllowed());

    feed(17, {"15.5", "1", "4", "40", "55", "1", "1", "0"});
    EXPECT_EQ(room().getTurnTime(), 15.5f);
    EXPECT_EQ(room().getTurnSeat(), 1);
    EXPECT_EQ(room().getStake(), 4.0f);
    EXPECT_EQ(room().getStakeLimit(), 40.0f);
    EXPECT_EQ(seat(1).getSeatAmount(), 55.0f);
    EXPECT_TRUE(seat(1).isCompareAllowed());
    EXPECT_TRUE(seat(1).isLooked());
    EXPECT_FALSE(seat(1).isLookAllowed());

    // The fields are action code, seat, bet, round bet, seat amount, total bet, stake, stake limit
    // and pot. Bet and round bet are both 8 here, and the gold falls by the bet from 0 to -8.
    feed(18, {"2", "1", "8", "8", "47", "13", "5", "50", "90"});
    EXPECT_EQ(room().getActionCode(), JH_ACTION_ADD);
    EXPECT_EQ(room().getActionSeat(), 1);
    EXPECT_EQ(seat(1).getLastBet(), 8.0f);
    EXPECT_EQ(seat(1).getRoundBet(), 8.0f);
    EXPECT_EQ(seat(1).getGold(), -8.0f); // every seat's gold drops, not only the own
    EXPECT_EQ(seat(1).getSeatAmount(), 47.0f);
    EXPECT_EQ(seat(1).getTotalBet(), 13.0f);
    EXPECT_EQ(room().getStake(), 5.0f);
    EXPECT_EQ(room().getStakeLimit(), 50.0f);
    EXPECT_EQ(room().getPot(), 90.0f);
    EXPECT_EQ(seat(1).getState(), 1);

    // Action code 0 puts the seat out. Its bet is 0, so the own gold stays at 1007, whereas code 2
    // above left seat 1 in state 1.
    feed(18, {"0", "2", "0", "0", "47", "13", "5", "50", "90"});
    EXPECT_EQ(seat(2).getState(), JH_STATE_OUT);
    EXPECT_EQ(seat(2).getLastBet(), 0.0f);
    EXPECT_EQ(seat(2).getGold(), 1007.0f);
    EXPECT_EQ(scene.calls, (Lines{"looked", "looked", "turn", "action", "action"}));
}

TEST_F(JHDelegateTest, RevealStoresOnTheNamedSeatAndPaysTheOwnWin)
{
    enter();
    qeltest::LogCapture log;
    // Records are matched by their seat number, as in the ante. The own win of 30 is added to
    // 1007, while the losses of seats 0 and 1 are stored as win amounts and leave their gold
    // unchanged. The record for seat 3 is valid in itself but comes after the three that are read.
    feed(22, {"1#-5#4,5,6,-1;2#30#40,41,42,4;0#-25#1,2,3,1;3#99#1,1,1,1"});
    EXPECT_EQ(scene.calls, Lines{"revealAll"});
    EXPECT_EQ(seat(2).getWinAmount(), 30.0f);
    EXPECT_EQ(seat(2).cards[1], 41);
    EXPECT_EQ(seat(2).getCardType(), JH_CARD_TYPE_SHUNJIN);
    EXPECT_EQ(seat(2).getGold(), 1037.0f); // the own win
    EXPECT_EQ(seat(1).getWinAmount(), -5.0f);
    EXPECT_EQ(seat(1).cards[0], 4);
    EXPECT_EQ(seat(1).getCardType(), 0); // -1 keeps the type
    EXPECT_EQ(seat(0).getGold(), 0.0f);  // only the own gold
    EXPECT_EQ(seat(0).getCardType(), JH_CARD_TYPE_DUIZI);
    // The fourth record is past the three players.
    EXPECT_EQ(seat(3).getWinAmount(), 0.0f);
    EXPECT_EQ(seat(3).cards[0], 0);
}

TEST_F(JHDelegateTest, OwnCardsTakeAtMostThree)
{
    enter();
    // Five cards for a hand of three: 40 and 50 are dropped. The check on seat 3 makes sure that
    // they do not run on into the next seat's cards.
    feed(51, {"2#10,20,30,40,50"});
    EXPECT_EQ(scene.calls, Lines{"myCards"});
    EXPECT_EQ(seat(2).cards[0], 10);
    EXPECT_EQ(seat(2).cards[1], 20);
    EXPECT_EQ(seat(2).cards[2], 30);
    // This command also puts the seat out; enter() had left it in state 1.
    EXPECT_EQ(seat(2).getState(), JH_STATE_OUT);
    EXPECT_EQ(seat(3).cards[0], 0);
}

// --- The result ----------------------------------------------------------------------------

TEST_F(JHDelegateTest, ResultRowsOwnFirstThenByWin)
{
    // A row is seat, user id, a flag and the win. The expected text lists the same four columns
    // across all rows, separated by bars, in the order in which the scene receives them.
    struct Case {
        const char* rows;
        int players;
        const char* expected;
    };
    // The expected order matches comparing each place after the first with the later ones and
    // exchanging on a strictly larger win. For wins 5,7,7,9 on seats 0,1,3,4: the first place
    // takes 7, then 9, leaving seats 4,0,3,1; the second takes seat 3, leaving 4,3,0,1; the last
    // exchange gives 4,3,1,0. Seat 3 thus ends before seat 1 with an equal win, and a stable sort
    // would break this case.
    const Case cases[] = {
        // The own row (seat 2) last still comes first.
        {"0#10#1#5;1#11#0#9;2#12#1#-3", 3, "result 2,1,0|12,11,10|1,0,1|-3,9,5"},
        // Without an own row the first row stays first, unordered.
        {"0#10#1#-5;1#11#0#9;3#13#0#20", 4, "result 0,3,1|10,13,11|1,0,0|-5,20,9"},
        // Equal wins are not exchanged: the exchange order, not a stable sort.
        {"2#12#0#0;0#10#0#5;1#11#0#7;3#13#0#7;4#14#0#9", 5, "result 2,4,3,1,0|12,14,13,11,10|0,0,0,0,0|0,9,7,7,5"},
        {"2#12#0#0;0#10#0#5;1#11#0#7;3#13#0#7", 4, "result 2,1,3,0|12,11,13,10|0,0,0,0|0,7,7,5"},
        // A row without a user ends the list, whatever follows.
        {"0#10#0#5;1#0#0#9;2#12#0#1", 3, "result 0|10|0|5"},
        {"", 3, "result |||"},
        // Rows past the player count are not read.
        {"0#10#0#5;1#11#0#9;2#12#0#1", 2, "result 0,1|10,11|0,0|5,9"},
        // A seat that is no seat loses its row only.
        {"7#17#0#5;1#11#0#9;2#12#0#1", 3, "result 2,1|12,11|0,0|1,9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        enter();
        // Sets the number of rows that may be read. It makes a seatStatus call of its own, so the
        // record is cleared again before the result is fed.
        feed(11, {std::to_string(c.players), ""});
        scene.clear();
        feed(60, {c.rows});
        EXPECT_EQ(scene.calls, Lines{c.expected});
        // Holds for the empty result as well: command 60 ends the round whether or not it carries
        // rows. The flag was cleared by enter(), so each case has to set it anew.
        EXPECT_TRUE(delegate->isRoundOver());
    }
}

TEST_F(JHDelegateTest, ResultStoresEachSeatsWin)
{
    enter();
    feed(60, {"0#10#1#5;2#12#0#-7"});
    EXPECT_EQ(seat(0).getResultWin(), 5.0f);
    EXPECT_EQ(seat(2).getResultWin(), -7.0f);
    // A result without the own row leaves the own value of the last one.
    feed(60, {"0#10#1#6"});
    EXPECT_EQ(seat(2).getResultWin(), -7.0f);
}

// --- Everything else -------------------------------------------------------------------------

TEST_F(JHDelegateTest, NoticeSeatsOnlineHeartbeatAndServerTexts)
{
    enter();
    feed(91, {"Hello#3"});
    feed(119, {"4"});
    feed(120, {"4"});
    feed(250, {"77"});
    feed(254, {"a text"});
    feed(255, {"bye"});
    // A command the delegate does not handle, a frame without the command separator and a null
    // message must all pass without a scene call. The heartbeat answer 250 makes none either; its
    // value is only stored in the room.
    feed(77, {"1", "2"});
    feed("abc");
    delegate->onMessage(nullptr);
    EXPECT_EQ(scene.calls, (Lines{"notice Hello 3", "offline 4", "online 4", "message a text 0", "message bye 1"}));
    EXPECT_EQ(room().getHeartbeatValue(), 77);
}

TEST_F(JHDelegateTest, BadSeatsAreLoggedAndIgnored)
{
    // Each frame names one seat outside 0 to 4: the own seat of a table info, either side of a
    // compare, or the seat of a look, turn, action, offline or online command. The last number
    // does not even fit a 32-bit int and has to end in the same range message.
    const std::vector<std::string> frames = {
        "10@0&0&5&1000&1&1&2&20&15&",
        "10@0&0&-1&1000&1&1&2&20&15&",
        "14@5&0&1&8&4&60&12&4&40&70",
        "14@2&-1&1&8&4&60&12&4&40&70",
        "16@9&3&30&1&1",
        "17@15&5&4&40&55&1&1&0",
        "18@0&-3&8&8&47&13&5&50&90",
        "119@5",
        "120@-1",
        "119@99999999999",
    };
    for (const std::string& f : frames) {
        SCOPED_TRACE(f);
        enter();
        // Copies, not references, so the frame under test cannot change the values it is compared
        // with. Most of these frames carry a stake other than the table's 2, so one applied before
        // its seat was checked would show up here.
        const JHRoomInfo before = room();
        std::vector<JHPlayerInfo> seats;
        for (int s = 0; s < JH_SEAT_COUNT; ++s) {
            seats.push_back(seat(s));
        }
        qeltest::LogCapture log;
        feed(f);
        EXPECT_TRUE(scene.calls.empty());
        EXPECT_TRUE(log.contains("is out of range"));
        EXPECT_EQ(room().getMySeat(), before.getMySeat());
        EXPECT_EQ(room().getStake(), before.getStake());
        for (int s = 0; s < JH_SEAT_COUNT; ++s) {
            EXPECT_EQ(seat(s).getState(), seats[s].getState()) << s;
            EXPECT_EQ(seat(s).getGold(), seats[s].getGold()) << s;
            EXPECT_EQ(seat(s).isLooked(), seats[s].isLooked()) << s;
        }
    }

    // An out-of-range seat asked of the delegate reads as an empty seat.
    qeltest::LogCapture log;
    EXPECT_EQ(delegate->getPlayerInfo(5).getNickName(), "");
    EXPECT_EQ(delegate->getPlayerInfo(-1).getState(), 0);
    EXPECT_TRUE(log.contains("no seat 5"));
}

TEST_F(JHDelegateTest, GoldStaysFiniteWhateverTheAmounts)
{
    enter();
    for (int i = 0; i < 4; ++i) {
        // The gold drops by the bet, so a bet of -3.4e38 raises it by that much. The largest float
        // is about 3.403e38, so the second round would already overflow to infinity if the sum
        // were not held in range.
        feed(18, {"1", "2", "-3.4e38", "0", "0", "0", "0", "0", "0"});
    }
    EXPECT_TRUE(std::isfinite(seat(2).getGold()));
    feed(18, {"1", "2", "inf", "0", "0", "0", "0", "0", "0"});
    // Neither inf nor nan is taken as an amount: both leave the last bet at 0, which is what the
    // check at the end sees.
    feed(18, {"1", "2", "nan", "0", "0", "0", "0", "0", "0"});
    EXPECT_TRUE(std::isfinite(seat(2).getGold()));
    EXPECT_EQ(seat(2).getLastBet(), 0.0f);
}

TEST_F(JHDelegateTest, NoSceneIsNeverCalled)
{
    // Built without a scene, so each path that would report to one must test for null first. Many
    // of the frames are also cut short, which sends them through the handling of missing fields at
    // the same time.
    JHGameDelegate lone(nullptr);
    for (const std::string& f :
        {jhtest::frame(1, {"n", "u", "", "10", "r", "0.1", "1", "2", "3"}), jhtest::frame(10, tableInfoFields()),
            std::string("10@0&0&2&1&11"), std::string("11@3&1,1,1"), std::string("12@0&1&2&3&0#1#1#1"),
            std::string("14@0&1&1&1"), std::string("16@0"), std::string("17@1&1"), std::string("18@0&1"),
            std::string("22@0#1#1,2,3,1"), std::string("51@1#1,2,3"), std::string("60@0#1#1#1"), std::string("91@x#1"),
            std::string("119@1"), std::string("120@1"), std::string("254@x"), std::string("255@y")}) {
        cocos2d::CCMessage m;
        // A frame that did not parse would reach the delegate without its command and make the
        // test pass for nothing, so parsing is asserted first.
        ASSERT_TRUE(m.parseFrame(f.c_str(), f.size()));
        lone.onMessage(&m);
    }
    lone.onConnectTimeout();
    lone.onDisconnected();
    lone.onConnectError(cocos2d::SOCKET_CONNECT_ERROR);
    // The 3 comes from the seat status frame 11, which shows that the records are still updated
    // when there is no scene to tell.
    EXPECT_EQ(lone.getRoomInfo().getPlayerCount(), 3);
}

// --- Requests and the connection ------------------------------------------------------------

TEST_F(JHDelegateTest, RequestsSendTheirExactFrames)
{
    connect();
    JHGameDelegate::sendCompare(3);
    JHGameDelegate::sendCompare(0);
    JHGameDelegate::sendLook();
    JHGameDelegate::sendBet(2.0f);
    JHGameDelegate::sendBet(6.5f);
    // Giving up has no command of its own here: it travels as a bet of -1.00 under command 17, so
    // a negative amount must not be refused as such.
    JHGameDelegate::sendBet(JH_GIVE_UP_AMOUNT);
    JHGameDelegate::sendBet(3.4e38f);
    qeltest::LogCapture log;
    // These four calls only log: two seats outside 0 to 4 and two amounts that are not finite. The
    // seven frames expected below all come from the calls above.
    JHGameDelegate::sendCompare(5);
    JHGameDelegate::sendCompare(-1);
    JHGameDelegate::sendBet(std::numeric_limits<float>::infinity());
    JHGameDelegate::sendBet(std::numeric_limits<float>::quiet_NaN());
    const Lines frames = sent(7);
    ASSERT_EQ(frames.size(), 7u);
    EXPECT_EQ(frames[0], "!^^!13@3$$");
    EXPECT_EQ(frames[1], "!^^!13@0$$");
    EXPECT_EQ(frames[2], "!^^!15@$$");
    EXPECT_EQ(frames[3], "!^^!17@2.00$$");
    EXPECT_EQ(frames[4], "!^^!17@6.50$$");
    EXPECT_EQ(frames[5], "!^^!17@-1.00$$");
    // The float nearest to 3.4e38 lies slightly below it, hence the digits 33999. Written out it
    // has 39 digits before the point, and the check on the ending shows that the number was not
    // cut short.
    EXPECT_EQ(frames[6].substr(0, 12), "!^^!17@33999");
    EXPECT_EQ(frames[6].substr(frames[6].size() - 5), ".00$$");
    EXPECT_TRUE(log.contains("seat 5 is not sent"));
    EXPECT_TRUE(log.contains("is not sent"));
}

TEST_F(JHDelegateTest, TableInfoSendsOneHeartbeatEvenWhenItIsRefused)
{
    connect();
    ASSERT_TRUE(fake->sendFrame(1, {"nick", "u12", "x", "900", "Room", "0.05", "1", "100", "20"}));
    ASSERT_TRUE(fake->waitUntil([this] { return !scene.calls.empty(); }));
    EXPECT_TRUE(sent(0).empty()); // the enter reply sends nothing

    // A table info cut in two writes is one table info.
    std::string table = qeltest::FakeGameServer::frame(10, tableInfoFields());
    // The frame is split after 30 bytes, in the middle of the table info. The delegate must see it
    // once, when it is complete, or there would be a second scene call and a second heartbeat.
    ASSERT_TRUE(fake->sendSplit(table, {30}));
    ASSERT_TRUE(fake->waitUntil([this] { return scene.calls.size() >= 2; }));
    EXPECT_EQ(scene.calls, (Lines{"roomInfo", "tableInfo"}));
    EXPECT_EQ(sent(1), Lines{"!^^!250@$$"});
    EXPECT_EQ(seat(2).getGold(), 1007.0f);

    expectUnusableTableAnswered(tableInfoFields(), "8", 2);
}

TEST_F(JHDelegateTest, ConnectionEventsShowTheirTextsAndLeave)
{
    expectConnectionEventsShowTheirTexts();
    // The server closing the connection reaches the scene the same way.
    expectServerCloseShowsDisconnect();
}

TEST_F(JHDelegateTest, LostConnectionIsSilentAfterTheResultUntilTheNextHand)
{
    enter();
    // The result marks the round as over, and that mark is what keeps the following disconnect
    // silent.
    feed(60, {"2#12#0#5"});
    scene.clear();
    delegate->onDisconnected();
    EXPECT_TRUE(scene.calls.empty());
    delegate->onConnectTimeout(); // the other events still speak
    EXPECT_EQ(scene.calls.size(), 1u);

    // The next hand's table info (without a reset before it) makes it speak again.
    scene.clear();
    // A table info clears the round-over mark by itself. A client that stays at the table for the
    // next hand would otherwise miss the message when the connection is lost in the middle of it.
    feed(10, tableInfoFields());
    scene.clear();
    delegate->onDisconnected();
    EXPECT_EQ(scene.calls, Lines{"message " + text("Disconnect") + " 1"});

    // So does the round reset.
    feed(60, {"2#12#0#5"});
    feed(9, {});
    scene.clear();
    delegate->onDisconnected();
    EXPECT_EQ(scene.calls.size(), 1u);
}

TEST_F(JHDelegateTest, ARejoinAfterAConnectionLostAtTheResultIsToldOnce)
{
    const std::vector<std::string> room = {"nick", "u12", "x", "900", "Room", "0.05", "1", "100", "20"};
    const std::string told = "message " + text("Rejoined_Table") + " 0";
    // With an empty text the expected line would also match a box that says nothing, so the key
    // has to exist before the rest means anything.
    ASSERT_FALSE(text("Rejoined_Table").empty());

    // Entering the room the first time tells nothing.
    enter();
    feed(1, room);
    EXPECT_EQ(scene.calls, Lines{"roomInfo"});

    // Dropped while the result shows: continue joins again, and the room
    // reply says the table may be another one. Once.
    feed(60, {"2#12#0#5"});
    scene.clear();
    qeltest::LogCapture log;
    // A connection lost while the round is over shows no box, but the delegate remembers it. The
    // next room reply uses that memory up, so the first reply below tells the player and the
    // second does not.
    delegate->onDisconnected();
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_TRUE(log.contains("closed after the result"));
    feed(1, room);
    EXPECT_EQ(scene.calls, (Lines{"roomInfo", told}));
    scene.clear();
    feed(1, room);
    EXPECT_EQ(scene.calls, Lines{"roomInfo"});

    // Our own leaving after a result is no drop.
    feed(10, tableInfoFields());
    feed(60, {"2#12#0#5"});
    // Must come before the disconnect event. It marks the closing as the player's own, so the
    // event leaves nothing behind for the next room reply to report, even though the round is over
    // here too.
    delegate->disconnectForLeave();
    scene.clear();
    delegate->onDisconnected();
    feed(1, room);
    EXPECT_EQ(scene.calls, Lines{"roomInfo"});
}

TEST_F(JHDelegateTest, LeavingDisconnectsWithoutABox)
{
    connect();
    enter();
    delegate->disconnectForLeave();
    // Gives a late disconnect event a few frames to arrive; checking at once could miss a box that
    // comes up one frame after the socket closes.
    qeltest::runFrames(3);
    EXPECT_EQ(cocos2d::CCSocketServer::getInstance()->getState(), cocos2d::SOCKET_IDLE);
    EXPECT_TRUE(scene.calls.empty());
    // The client's own state says nothing about the other end, so the test also waits until the
    // server sees the connection close.
    ASSERT_TRUE(fake->waitForClientClosed());
}
