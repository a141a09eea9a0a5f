// The seated niuniu delegate: each received command's record updates and
// scene calls, malformed records and seats, the requests' exact frames, the
// heartbeat on the table info, the ready request of a result without a
// result and the connection events.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "NNDelegateFixture.h"
#include "common/TextTable.h"

using nntest::Fields;
using nntest::Lines;
using nntest::NNDelegateTest;
using nntest::seatRecord;
using nntest::tableInfoFields;

namespace {

// Looks up the wording by its key, so an expected message follows the text table instead of
// repeating its words.
std::string text(const char* key) { return TextTable::getInstance()->getString(key); }

} // namespace

// --- Entering, the reset and the table ----------------------------------------------------

TEST_F(NNDelegateTest, ResetKeepsTheRoomAndTheLastHandTypes)
{
    // The frames after this give the reset something to clear or keep: bet values, a banker, an
    // opened hand with its type, and a result with a winner.
    enter();
    feed(14, {"10", "2,4,6,8,10"});
    feed(13, {"2", "1"});
    feed(20, {"0#1#1,2,3,4,5#7#2"});
    feed(60, {"1", "1#u11#0#5#30#3"});
    ASSERT_TRUE(delegate->isRoundOver());
    scene.clear();

    // Command 9 is the reset. It changes the records without a scene call.
    feed(9, {});
    EXPECT_TRUE(scene.calls.empty());
    // The values 2 to 10 from the bet phase go back to the default of 1 each.
    for (float v : room().betValues) {
        EXPECT_EQ(v, 1.0f);
    }
    EXPECT_EQ(room().getBankerSeat(), -1);
    // Back to the default, although the room reply had set 0.05; the base bet from the same reply
    // is kept.
    EXPECT_EQ(room().getRakeRate(), 0.1f);
    EXPECT_FALSE(delegate->isRoundOver());
    // Kept by the reset.
    EXPECT_EQ(room().getRoomName(), "Room");
    EXPECT_EQ(room().getMyUserId(), "u11");
    // The table info's 500 had replaced the 400 of the room reply, and the reset leaves it.
    EXPECT_EQ(room().getMyGold(), 500.0f);
    EXPECT_EQ(room().getMySeat(), 1);
    EXPECT_EQ(room().getPlayerCount(), 3);
    EXPECT_EQ(room().getBaseBet(), 10.0f);
    EXPECT_EQ(seat(0).getCardType(), 7);
    EXPECT_EQ(seat(0).getHandExtra(), 2);
    EXPECT_TRUE(seat(1).isWinner());
    // Reset.
    EXPECT_EQ(cards(0), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_FALSE(seat(0).isOpened());
    EXPECT_EQ(seat(0).getNickName(), "");
    EXPECT_FALSE(seat(1).isSelf());

    // A new room reply overwrites the user id, gold, name and base bet that the reset had kept.
    feed(1, {"n", "u99", "x", "1234.5", "Other", "0.02", "20"});
    EXPECT_EQ(scene.calls, Lines{"roomInfo"});
    EXPECT_EQ(room().getMyUserId(), "u99");
    EXPECT_EQ(room().getMyGold(), 1234.5f);
    EXPECT_EQ(room().getRoomName(), "Other");
    EXPECT_EQ(room().getRakeRate(), 0.02f);
    EXPECT_EQ(room().getBaseBet(), 20.0f);
}

TEST_F(NNDelegateTest, TableInfoFillsEverySeatAndCountsThePlayers)
{
    Fields t = tableInfoFields();
    // This first table gives seat 1 five cards of code 1, so that the short list in the second
    // table shows what becomes of the places it does not reach.
    t[6] = seatRecord("u10", "ann", "1", "0", "0,0,0,0,0", "0", "0", "0", "") + ";"
        + seatRecord("u11", "me", "1", "0", "1,1,1,1,1", "0", "0", "0", "");
    feed(10, t);

    t[4] = "1";
    t[5] = "2";
    t[6] = seatRecord("u10", "ann", "1", "1", "1,2,3,4,5,6", "10", "3", "25.5", "north") + ";"
        + seatRecord("u11", "me", "0", "0", "9,8", "11", "0", "7", "home") + ";"
        + seatRecord("", "", "0", "0", "", "0", "0", "0", "") + ";"
        + seatRecord("u13", "", "0", "0", "60,2", "12", "0", "0", "") + ";"
        + seatRecord("", "zed", "2", "0", "", "0", "0", "x", "");
    scene.clear();
    qeltest::LogCapture log;
    feed(10, t);
    EXPECT_EQ(scene.calls, Lines{"tableInfo"});
    EXPECT_EQ(room().getMySeat(), 1);
    EXPECT_EQ(room().getMyGold(), 500.0f);
    EXPECT_EQ(seat(1).getGold(), 500.0f);
    // The gold in the table info is the player's own; it goes to the own seat and to no other.
    EXPECT_EQ(seat(0).getGold(), 0.0f);
    EXPECT_TRUE(seat(1).isSelf());
    EXPECT_FALSE(seat(0).isSelf());
    EXPECT_EQ(room().getBankerSeat(), 2);
    EXPECT_FALSE(delegate->isRestoring());

    const NNPlayerInfo& ann = seat(0);
    EXPECT_EQ(ann.getUserId(), "u10");
    EXPECT_EQ(ann.getNickName(), "ann");
    EXPECT_EQ(ann.getState(), 1);
    EXPECT_TRUE(ann.isOpened());
    EXPECT_EQ(cards(0), (std::vector<int>{1, 2, 3, 4, 5})); // the first five items
    EXPECT_EQ(ann.getCardType(), NN_CARD_TYPE_NIUNIU);
    EXPECT_EQ(ann.getHandExtra(), 3);
    EXPECT_EQ(ann.getRoundBet(), 25.0f); // a whole number: 25.5 reads as 25
    EXPECT_EQ(ann.getAddress(), "north");
    // Codes past a short list keep their values.
    EXPECT_EQ(cards(1), (std::vector<int>{9, 8, 1, 1, 1}));
    EXPECT_EQ(seat(1).getCardType(), NN_CARD_TYPE_JINNIU);
    EXPECT_EQ(seat(1).getRoundBet(), 7.0f);
    // A card outside the card table shows face down; a type the game does
    // not know is unknown.
    EXPECT_EQ(cards(3), (std::vector<int>{0, 2, 0, 0, 0}));
    EXPECT_EQ(seat(3).getCardType(), NN_CARD_TYPE_UNKNOWN);
    EXPECT_TRUE(log.contains("card 60 is out of range"));
    EXPECT_TRUE(log.contains("hand type 12 is unknown"));

    // Counted: state 1 (0) or a name (1, 4); not a user id alone (3).
    EXPECT_EQ(room().getPlayerCount(), 3);
}

TEST_F(NNDelegateTest, RestoringLastsUntilTheReset)
{
    Fields t = tableInfoFields();
    // An 11 in the fifth field starts the restoring. The plain 1 sent next does not end it, so the
    // second table info is followed by a restore call as well; only the reset stops that.
    t[4] = "11";
    feed(10, t);
    EXPECT_TRUE(delegate->isRestoring());
    t[4] = "1";
    feed(10, t);
    EXPECT_EQ(scene.calls, (Lines{"tableInfo", "restore", "tableInfo", "restore"}));
    feed(9, {});
    scene.clear();
    feed(10, t);
    EXPECT_EQ(scene.calls, Lines{"tableInfo"});
}

TEST_F(NNDelegateTest, SeatStatusSetsTheFirstSeats)
{
    enter();
    // Two players but one status: seat 1 is inside the count without a value and reads 0, while
    // seat 2 lies outside it and is not touched.
    feed(11, {"2", "4"});
    EXPECT_EQ(scene.calls, Lines{"seatStatus"});
    EXPECT_EQ(room().getPlayerCount(), 2);
    EXPECT_EQ(seat(0).getSeatStatus(), 4);
    EXPECT_EQ(seat(1).getSeatStatus(), 0);
    EXPECT_EQ(seat(2).getSeatStatus(), 1); // past the count: as it was

    scene.clear();
    qeltest::LogCapture log;
    // Six is more than the five seats and -2 is negative. Both frames are dropped whole: the count
    // stays 2 and the scene hears nothing.
    feed(11, {"6", "1,1,1,1,1,1"});
    feed(11, {"-2", ""});
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_EQ(room().getPlayerCount(), 2);
    EXPECT_TRUE(log.contains("player count 6 is out of range"));
}

// --- Grab, bets, deal and hands ----------------------------------------------------------------

TEST_F(NNDelegateTest, GrabTurnsAndResults)
{
    enter();
    // The grab countdown is read as a whole number, cut and not rounded, so 7.9 gives 7.
    feed(12, {"7.9", "2"});
    feed(13, {"2", "1"});
    EXPECT_EQ(room().getBankerSeat(), 2);
    // A decline names its seat the banker too; the scene moves no mark.
    feed(13, {"0", "0"});
    EXPECT_EQ(room().getBankerSeat(), 0);
    EXPECT_EQ(scene.calls, (Lines{"grabTurn 7 2", "grabResult 2 1", "grabResult 0 0"}));
}

TEST_F(NNDelegateTest, HostileCountdownsAreHeldWithinTheRingsRange)
{
    // The seat rings count these down frame by frame: a time past the
    // clock, a negative one or no number at all is held within 0 to 99 s.
    struct Case {
        const char* seconds;
        const char* shown;
        bool logged;
    };
    // The last column separates a real number moved into the range, which is logged, from text
    // that reads as no number and quietly becomes 0.
    const Case cases[] = {
        {"9.2e18", "99", true},
        {"2147483648", "99", true},
        {"-5", "0", true},
        {"-1e300", "0", true},
        {"1e400", "0", false}, // reads as no number
        {"nan", "0", false},
        {"abc", "0", false},
        {"12.5", "12.5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        enter();
        scene.clear();
        qeltest::LogCapture log;
        feed(12, {c.seconds, "2"});
        feed(14, {c.seconds, "1,2,3,4,5"});
        feed(18, {c.seconds});
        // The grab turn keeps whole seconds, so 12.5 shows as 12 there, while the bet and open
        // phases keep the fraction. The other cases give whole values and read the same in all
        // three.
        const std::string turn = std::string(c.shown) == "12.5" ? "12" : c.shown;
        EXPECT_EQ(scene.calls,
            (Lines{
                "grabTurn " + turn + " 2", std::string("betPhase ") + c.shown, std::string("openPhase ") + c.shown}));
        EXPECT_EQ(log.contains("countdown"), c.logged);
    }
}

TEST_F(NNDelegateTest, BetPhaseLeavesOutTheBankerAndTheSeatsThatBet)
{
    enter();
    // Seat 0 bets before the phase starts and seat 1 becomes banker, so of the three players only
    // seat 2 still has to bet. Seat 3 is empty and is not waited for.
    feed(15, {"0", "5"});
    feed(13, {"1", "1"}); // the own seat is the banker
    scene.clear();
    feed(14, {"12.5", "2,4,6.5,8,10"});
    EXPECT_EQ(scene.calls, Lines{"betPhase 12.5"});
    const float values[] = {2, 4, 6.5f, 8, 10};
    for (int i = 0; i < GRAB_TABLE_BET_VALUES; ++i) {
        EXPECT_EQ(room().betValues[i], values[i]) << i;
    }
    EXPECT_FALSE(seat(0).isStillToBet());
    EXPECT_FALSE(seat(1).isStillToBet());
    EXPECT_TRUE(seat(2).isStillToBet());
    EXPECT_FALSE(seat(3).isStillToBet());

    // Without a banker every seat that has not bet; missing values read 0.
    feed(10, tableInfoFields());
    feed(14, {"5", "1"});
    for (int s = 0; s < 3; ++s) {
        EXPECT_TRUE(seat(s).isStillToBet()) << s;
    }
    EXPECT_EQ(room().betValues[0], 1.0f);
    EXPECT_EQ(room().betValues[1], 0.0f);
}

TEST_F(NNDelegateTest, BetsUpdateTheirSeatsAndTheOwnGold)
{
    enter();
    // The own seat pays at once: 500 - 2.5 = 497.5.
    feed(15, {"1", "2.5"});
    EXPECT_EQ(seat(1).getRoundBet(), 2.5f);
    EXPECT_EQ(seat(1).getGold(), 497.5f);
    // Another seat's bet is recorded but its gold is not changed, as the server sends only the own
    // gold.
    feed(15, {"2", "4"});
    EXPECT_EQ(seat(2).getRoundBet(), 4.0f);
    EXPECT_EQ(seat(2).getGold(), 0.0f);
    EXPECT_EQ(seat(1).getGold(), 497.5f);

    qeltest::LogCapture log;
    feed(16, {""}); // nothing at all
    // The empty record in the middle is logged and skipped; the one after it is still read.
    feed(16, {"0#5;;2#7"});
    EXPECT_EQ(seat(0).getRoundBet(), 5.0f);
    EXPECT_EQ(seat(2).getRoundBet(), 7.0f);
    EXPECT_TRUE(log.contains("record 1 is empty"));
    // Seven records for five seats: the first five are read, each with its own scene call, even
    // though they all name seat 0.
    feed(16, {"0#1;0#1;0#1;0#1;0#1;0#1;0#1"});
    EXPECT_TRUE(log.contains("7 records, only 5 are read"));
    // The bad seat 9 does not stop the record behind it. Seat 1's new bet replaces the old 2.5 and
    // is taken from the gold left: 497.5 - 3 = 494.5.
    feed(16, {"9#1;1#3"});
    EXPECT_EQ(seat(1).getRoundBet(), 3.0f);
    EXPECT_EQ(seat(1).getGold(), 494.5f);
    EXPECT_EQ(scene.calls,
        (Lines{"seatBet 1", "seatBet 2", "seatBet 0", "seatBet 2", "seatBet 0", "seatBet 0", "seatBet 0", "seatBet 0",
            "seatBet 0", "seatBet 1"}));
}

TEST_F(NNDelegateTest, DealOpenPhaseAndShownHands)
{
    enter();
    feed(17, {});
    feed(18, {"12.5"});
    // A shown hand is seat, opened, cards, type and extra. The sixth code, 16, is dropped, and the
    // empty record between the two hands costs neither of them.
    feed(20, {"0#1#11,12,13,14,15,16#10#1;;2#1#20,21,22,23,24#11#0"});
    EXPECT_TRUE(seat(0).isOpened());
    EXPECT_EQ(cards(0), (std::vector<int>{11, 12, 13, 14, 15}));
    EXPECT_EQ(seat(0).getCardType(), 10);
    EXPECT_EQ(seat(0).getHandExtra(), 1);
    EXPECT_EQ(cards(2), (std::vector<int>{20, 21, 22, 23, 24}));
    EXPECT_EQ(seat(2).getCardType(), 11);

    // A seat's own open clears its flag; its short list reads 0 past the end.
    feed(19, {"2#1,2,3#7#3"});
    EXPECT_FALSE(seat(2).isOpened());
    EXPECT_EQ(cards(2), (std::vector<int>{1, 2, 3, 0, 0}));
    EXPECT_EQ(seat(2).getCardType(), 7);
    EXPECT_EQ(seat(2).getHandExtra(), 3);

    // An empty list and the seats 7 and 5 make no scene call, so the last "showHand 2" below comes
    // from the valid open.
    feed(20, {""});
    feed(19, {"7#1,2,3#7#3"});
    feed(20, {"5#1#1,2,3,4,5#1#1"});
    EXPECT_EQ(scene.calls, (Lines{"deal", "openPhase 12.5", "showHand 0", "showHand 2", "showHand 2"}));
}

TEST_F(NNDelegateTest, SettleReadsThePlayersRecordsAndPaysTheOwnWin)
{
    enter();
    // Each record is seat, win, cards, type and extra. They come in any seat order, and seat 2's
    // stops after an empty card list. Only as many records are read as there are players, here
    // three.
    feed(22, {"1#30#1,2,3,4,5#10#2;0#-30#6,7,8,9,10#3#1;2#0#;4#99#1,1,1,1,1#1#1"});
    EXPECT_EQ(scene.calls, Lines{"settle"});
    EXPECT_EQ(seat(1).getWinAmount(), 30.0f);
    // The win is added to the own gold: 500 + 30 = 530.
    EXPECT_EQ(seat(1).getGold(), 530.0f);
    EXPECT_EQ(cards(1), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(seat(1).getCardType(), 10);
    EXPECT_EQ(seat(0).getWinAmount(), -30.0f);
    EXPECT_EQ(seat(0).getGold(), 0.0f); // only the own gold
    EXPECT_EQ(seat(0).getHandExtra(), 1);
    EXPECT_EQ(cards(2), (std::vector<int>{0, 0, 0, 0, 0}));
    // The fourth record is past the three players.
    EXPECT_EQ(seat(4).getWinAmount(), 0.0f);

    // Fewer records than players: only those.
    feed(22, {"0#5"});
    EXPECT_EQ(seat(0).getWinAmount(), 5.0f);
    EXPECT_EQ(seat(1).getWinAmount(), 30.0f);
}

TEST_F(NNDelegateTest, OwnCardsKeepTheCodesPastTheList)
{
    enter();
    // Fills the own hand with five known codes, so that the places the next frame leaves out can
    // be recognised.
    feed(20, {"1#0#1,2,3,4,5#0#0"});
    // Command 51 names no seat, as it is always about the own one: state, opened, cards, type and
    // extra. Two codes replace the first two cards, giving 40, 41, 3, 4, 5.
    feed(51, {"1#1#40,41#9#4"});
    EXPECT_EQ(seat(1).getState(), 1);
    EXPECT_TRUE(seat(1).isOpened());
    EXPECT_EQ(cards(1), (std::vector<int>{40, 41, 3, 4, 5}));
    EXPECT_EQ(seat(1).getCardType(), 9);
    EXPECT_EQ(seat(1).getHandExtra(), 4);
    // The opposite case: the codes 6 and 7 are past the five cards of a hand and are dropped.
    feed(51, {"0#0#1,2,3,4,5,6,7"});
    EXPECT_EQ(cards(1), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(seat(1).getState(), 0);
    EXPECT_EQ(scene.calls, (Lines{"showHand 1", "myCards", "myCards"}));
}

// --- The result --------------------------------------------------------------------------------

TEST_F(NNDelegateTest, ResultRowsOwnFirstThenByWin)
{
    // In the expected line the columns are the record's first five fields, then 1 for a win above
    // zero or 0 for a loss, then the hand type. Equal wins may change places: the two sevens swap
    // in the first case and keep their order in the second. The lines therefore fix the exact
    // outcome of the sort, and another sorting method could break them.
    struct Case {
        int players;
        const char* rows;
        const char* expected;
    };
    const Case cases[] = {
        // Wins 5, 7, 7, 9 and the own row last: own, 9, the second 7, the first 7, 5.
        {5, "0#u10#0#10#5#3;2#u12#0#10#7#4;3#u13#0#10#7#5;4#u14#1#0#9#6;1#u11#0#10#-2#1",
            "result 1,4,3,2,0|u11,u14,u13,u12,u10|0,1,0,0,0|10,0,10,10,10|-2,9,7,7,5|0,1,1,1,1|1,6,5,4,3"},
        // Wins 5, 7, 7 and the own row last: own, the first 7, the second 7, 5.
        {4, "0#u10#0#10#5#3;2#u12#0#10#7#4;3#u13#0#10#7#5;1#u11#0#10#-2#1",
            "result 1,2,3,0|u11,u12,u13,u10|0,0,0,0|10,10,10,10|-2,7,7,5|0,1,1,1|1,4,5,3"},
        // A row without a user id ends the list.
        {5, "0#u10#0#10#5#3;2##0#10#7#4;1#u11#0#1#1#1", "result 0|u10|0|10|5|1|3"},
        // A seat that is no seat loses its row; an unknown type is -1.
        {5, "9#u19#0#10#5#3;0#u10#0#10#5#13", "result 0|u10|0|10|5|1|-1"},
        // Rows past the player count are not read; equal wins keep their order.
        {3, "0#u10#0#1#1#1;1#u11#0#1#1#1;2#u12#0#1#1#1;3#u13#0#1#9#1",
            "result 1,0,2|u11,u10,u12|0,0,0|1,1,1|1,1,1|1,1,1|1,1,1"},
        {3, "", "result ||||||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        enter();
        // The seat status sets the player count, which limits how many result rows are read.
        feed(11, {std::to_string(c.players), ""});
        scene.clear();
        feed(60, {"1", c.rows});
        EXPECT_EQ(scene.calls, Lines{c.expected});
        // Holds for the empty result too: the round ends with the command, not with its rows.
        EXPECT_TRUE(delegate->isRoundOver());
    }
}

TEST_F(NNDelegateTest, ResultMarksTheWinners)
{
    enter();
    // Wins of 15, -5 and 0 give one winner, the seat above zero.
    feed(60, {"1", "0#u10#1#0#15#3;1#u11#0#10#-5#1;2#u12#0#10#0#2"});
    EXPECT_TRUE(seat(0).isWinner());
    EXPECT_FALSE(seat(1).isWinner());
    EXPECT_FALSE(seat(2).isWinner()); // a win of 0 is no win
}

TEST_F(NNDelegateTest, ResultWithoutAResultSendsReadyAndContinues)
{
    // Connected before entering, so that the heartbeat answering the table info really goes out.
    // Taking it off the record next leaves the ready request alone in the later check.
    connect();
    enter();
    ASSERT_EQ(sent(1), Lines{"!^^!250@$$"}); // the table info's
    // A first field of 0 says there is no result. The row behind it is not used: seat 0 does not
    // become a winner in spite of its 15.
    feed(60, {"0", "0#u10#1#0#15#3"});
    EXPECT_EQ(scene.calls, Lines{"continue"});
    EXPECT_EQ(sent(1), Lines{"!^^!101@$$"});
    EXPECT_FALSE(delegate->isRoundOver());
    EXPECT_FALSE(seat(0).isWinner());
}

// --- Everything else -----------------------------------------------------------------------------

TEST_F(NNDelegateTest, NoticeSeatsOnlineHeartbeatAndServerTexts)
{
    enter();
    feed(91, {"Hello#3"});
    // Without a number of passes the notice gets 0.
    feed(91, {"Hi"});
    feed(119, {"4"});
    feed(120, {"0"});
    feed(250, {"77"});
    // Commands 254 and 255 both show a text; the second also makes the player leave, the 1 at the
    // end of its line.
    feed(254, {"a text"});
    feed(255, {"bye"});
    // An unknown command, a frame without the separator and a null message are each ignored
    // without a scene call.
    feed(77, {"1", "2"});
    feed("abc");
    delegate->onMessage(nullptr);
    EXPECT_EQ(scene.calls,
        (Lines{"notice Hello 3", "notice Hi 0", "offline 4", "online 0", "message a text 0", "message bye 1"}));
    EXPECT_EQ(room().getHeartbeatValue(), 77);
}

TEST_F(NNDelegateTest, BadSeatsAreLoggedAndIgnored)
{
    // Each frame names a seat outside 0 to 4. The last one does not even fit an int and must still
    // be reported as out of range, not wrap round to a real seat.
    const std::vector<std::string> frames = {
        "10@0&0&5&500&1&-1&",
        "10@0&0&-1&500&1&-1&",
        "12@7&5",
        "13@-1&1",
        "15@5&3",
        "16@5#3;-1#2",
        "19@6#1,2,3#7#3",
        "20@5#1#1,2,3,4,5#1#1",
        "119@5",
        "120@-1",
        "119@99999999999",
    };
    for (const std::string& f : frames) {
        SCOPED_TRACE(f);
        enter();
        // Makes seat 2 the banker first, so a bad grab result that changed the banker would be
        // seen.
        feed(13, {"2", "1"});
        scene.clear();
        qeltest::LogCapture log;
        feed(f);
        EXPECT_TRUE(scene.calls.empty());
        EXPECT_TRUE(log.contains("is out of range"));
        EXPECT_EQ(room().getMySeat(), 1);
        EXPECT_EQ(room().getBankerSeat(), 2);
        EXPECT_EQ(room().getPlayerCount(), 3);
        for (int s = 0; s < NN_SEAT_COUNT; ++s) {
            EXPECT_EQ(seat(s).getRoundBet(), 0.0f) << s;
            EXPECT_EQ(cards(s), (std::vector<int>{0, 0, 0, 0, 0})) << s;
        }
    }

    // A banker seat that is no seat is no banker.
    Fields t = tableInfoFields();
    // A bad banker seat is softened to -1 and the rest of the table is used, whereas a bad own
    // seat, as in the first two frames above, drops the whole table info.
    t[5] = "5";
    feed(10, t);
    EXPECT_EQ(room().getBankerSeat(), -1);

    qeltest::LogCapture log;
    // An index past the last seat gives an empty record and a log line instead of reading outside
    // the seats.
    EXPECT_EQ(delegate->getPlayerInfo(5).getNickName(), "");
    EXPECT_TRUE(log.contains("no seat 5"));
}

TEST_F(NNDelegateTest, NoSceneIsNeverCalled)
{
    // Has no scene at all, so a handler that called it without checking would crash here. The
    // records must be kept up to date all the same, as the checks at the end show.
    NNGameDelegate lone(nullptr);
    for (const std::string& f :
        {nntest::frame(1, {"n", "u11", "", "10", "r", "0.1", "1"}), nntest::frame(10, tableInfoFields()),
            std::string("10@0&0&1&1&11"), std::string("11@3&1,1,1"), std::string("12@5&1"), std::string("13@1&1"),
            std::string("14@5&1,2,3,4,5"), std::string("15@1&1"), std::string("16@0#1"), std::string("17@"),
            std::string("18@5"), std::string("19@1#1,2,3,4,5#1#1"), std::string("20@1#1#1,2,3,4,5#1#1"),
            std::string("22@1#5"), std::string("51@1#1#1,2"), std::string("60@1&1#u11#0#1#1#1"), std::string("91@x#1"),
            std::string("119@1"), std::string("120@1"), std::string("254@x"), std::string("255@y")}) {
        cocos2d::CCMessage m;
        // Parsed by hand, since feed() serves the fixture's delegate and not this one. The short
        // table info in the list has 11 in its fifth field, so the restoring path runs without a
        // scene too.
        ASSERT_TRUE(m.parseFrame(f.c_str(), f.size()));
        lone.onMessage(&m);
    }
    lone.onConnectTimeout();
    lone.onDisconnected();
    lone.onConnectError(cocos2d::SOCKET_CONNECT_ERROR);
    EXPECT_EQ(lone.getRoomInfo().getPlayerCount(), 3);
    EXPECT_EQ(lone.getPlayerInfo(1).getWinAmount(), 5.0f);
}

// --- Requests and the connection -------------------------------------------------------------------

TEST_F(NNDelegateTest, RequestsSendTheirExactFrames)
{
    connect();
    NNGameDelegate::sendGrabBanker(true);
    NNGameDelegate::sendGrabBanker(false);
    // Amounts go out with two decimals: 2.5 becomes "2.50" and 10 becomes "10.00".
    NNGameDelegate::sendBet(2.5f);
    NNGameDelegate::sendBet(10.0f);
    NNGameDelegate::sendOpenCards();
    qeltest::LogCapture log;
    // An infinite amount has no form the server could read. It is logged and dropped, so six calls
    // leave five frames.
    NNGameDelegate::sendBet(std::numeric_limits<float>::infinity());
    EXPECT_EQ(sent(5), (Lines{"!^^!12@1$$", "!^^!12@0$$", "!^^!15@2.50$$", "!^^!15@10.00$$", "!^^!19@$$"}));
    EXPECT_TRUE(log.contains("is not sent"));
}

TEST_F(NNDelegateTest, TableInfoSendsOneHeartbeatEachTimeEvenWhenRefused)
{
    connect();
    ASSERT_TRUE(fake->sendFrame(1, {"nick", "u11", "x", "400", "Room", "0.05", "10"}));
    // The frame comes through a real socket, so the test waits for its scene call before it checks
    // that the room reply alone sent nothing back.
    ASSERT_TRUE(fake->waitUntil([this] { return !scene.calls.empty(); }));
    EXPECT_TRUE(sent(0).empty());

    std::string table = qeltest::FakeGameServer::frame(10, tableInfoFields());
    // The frame is cut at 25 to arrive in pieces. It must still count as one table info, with one
    // scene call and one heartbeat.
    ASSERT_TRUE(fake->sendSplit(table, {25}));
    ASSERT_TRUE(fake->waitUntil([this] { return scene.calls.size() >= 2; }));
    EXPECT_EQ(scene.calls, (Lines{"roomInfo", "tableInfo"}));
    EXPECT_EQ(sent(1), Lines{"!^^!250@$$"});

    // A second table info sends another one and overwrites the seats.
    Fields t = tableInfoFields();
    // With one record left in the list, the other seats are emptied rather than kept: seat 1 loses
    // its name and the count falls to 1.
    t[6] = seatRecord("u20", "new", "1", "0", "", "0", "0", "0", "");
    ASSERT_TRUE(fake->sendFrame(10, t));
    EXPECT_EQ(sent(1), Lines{"!^^!250@$$"});
    EXPECT_EQ(seat(0).getNickName(), "new");
    EXPECT_EQ(seat(1).getNickName(), "");
    EXPECT_EQ(room().getPlayerCount(), 1);

    expectUnusableTableAnswered(t, "9", 3);
}

TEST_F(NNDelegateTest, ConnectionEventsShowTheirTextsAndLeave)
{
    expectConnectionEventsShowTheirTexts();
    // The server closing the connection reaches the scene the same way.
    expectServerCloseShowsDisconnect();
}

TEST_F(NNDelegateTest, LostConnectionIsSilentAfterTheResultUntilTheNextRound)
{
    enter();
    // The result ends the round, and a connection lost after that is not reported to the player.
    feed(60, {"1", "1#u11#0#5#30#3"});
    scene.clear();
    delegate->onDisconnected();
    EXPECT_TRUE(scene.calls.empty());

    // The next table info (without a reset before it) makes it speak again.
    feed(10, tableInfoFields());
    scene.clear();
    delegate->onDisconnected();
    EXPECT_EQ(scene.calls, Lines{"message " + text("Disconnect") + " 1"});
}

TEST_F(NNDelegateTest, LeavingDisconnectsWithoutABox)
{
    connect();
    enter();
    delegate->disconnectForLeave();
    // Gives a disconnect event that is still on its way time to arrive; leaving on purpose must
    // not bring up a message.
    qeltest::runFrames(3);
    EXPECT_EQ(cocos2d::CCSocketServer::getInstance()->getState(), cocos2d::SOCKET_IDLE);
    EXPECT_TRUE(scene.calls.empty());
    // The server's end must see the close as well, not just the client's own state.
    ASSERT_TRUE(fake->waitForClientClosed());
}
