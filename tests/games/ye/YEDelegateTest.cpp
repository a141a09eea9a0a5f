// The san gong delegate: the seated niuniu protocol with three cards a seat
// and san gong's hand types; a whole round's calls, the card lists, the
// types, bad seats, the requests' exact frames and the connection events.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "YEDelegateFixture.h"
#include "common/TextTable.h"
#include "protocol/GrabProtocol.h"
#include "support/FrameBuilder.h"

using qeltest::FrameBuilder;
using qeltest::joinRecords;
using yetest::Fields;
using yetest::Lines;
using yetest::tableInfoFields;
using yetest::YEDelegateTest;

namespace {

// Expected messages are looked up by key in the text table, so a test holds whatever wording the
// table has.
std::string text(const char* key) { return TextTable::getInstance()->getString(key); }

// A seat's opened hand (GRAB_CMD_OPEN's record).
std::string hand(int seat, const char* cards, int type)
{
    namespace R = GrabField::OpenRecord;
    // The GrabField constants give the size of the record and the place of each value, so a hand
    // follows the protocol's layout and not the order of these calls.
    return FrameBuilder::record(R::FIELD_COUNT)
        .set(R::SEAT, seat)
        .set(R::CARDS, cards)
        .set(R::CARD_TYPE, type)
        .set(R::MULTIPLE, 0)
        .joined();
}

// A seat's row of the settlement.
std::string settled(int seat, int win, const char* cards, int type)
{
    namespace R = GrabField::SettleRecord;
    // The win is signed: in the round below the player's row has 15 and the banker's -15.
    return FrameBuilder::record(R::FIELD_COUNT)
        .set(R::SEAT, seat)
        .set(R::WIN, win)
        .set(R::CARDS, cards)
        .set(R::CARD_TYPE, type)
        .set(R::MULTIPLE, 0)
        .joined();
}

// A seat's row of the result table.
std::string resultRow(int seat, const char* userId, int banker, int bet, int win, int type)
{
    namespace R = GrabField::ResultRecord;
    // A row such as "0#u20#0#3#15#11" says that seat 0, user u20, was not the banker, bet 3, won
    // 15 and held type 11. It has no winner flag; the flag in the scene's call comes from the win.
    return FrameBuilder::record(R::FIELD_COUNT)
        .set(R::SEAT, seat)
        .set(R::USER_ID, userId)
        .set(R::BANKER, banker)
        .set(R::BET, bet)
        .set(R::WIN, win)
        .set(R::CARD_TYPE, type)
        .joined();
}

} // namespace

TEST_F(YEDelegateTest, AWholeRoundReachesTheScene)
{
    // The connection must be up before enter(), because the table info makes the delegate send a
    // request and the fake server has to be there to receive it. enter() clears the scene's
    // record, not what was sent.
    connect();
    enter();
    ASSERT_EQ(sent(1), Lines{"!^^!250@$$"}); // the table info's
    EXPECT_EQ(room().getMyUserId(), "u20");
    EXPECT_EQ(room().getRoomName(), "Sangong");
    EXPECT_EQ(room().getPlayerCount(), 2);

    namespace G = GrabField;
    // Seat 1 grabs and banks; seat 0 bets 3 and wins 15 with its 11 against the banker's 12.
    feed(FrameBuilder(GRAB_CMD_GRAB, G::GrabTurn::FIELD_COUNT)
             .set(G::GrabTurn::SECONDS, 5)
             .set(G::GrabTurn::SEAT, 1)
             .text());
    feed(FrameBuilder(GRAB_CMD_GRAB_RESULT, G::GrabResult::FIELD_COUNT)
             .set(G::GrabResult::SEAT, 1)
             .set(G::GrabResult::GRABBED, 1)
             .text());
    feed(FrameBuilder(GRAB_CMD_BET_PHASE, G::BetPhase::FIELD_COUNT)
             .set(G::BetPhase::SECONDS, 8)
             .set(G::BetPhase::VALUES, "1,2,3,4,5")
             .text());
    feed(FrameBuilder(GRAB_CMD_BET, G::Bet::FIELD_COUNT).set(G::Bet::SEAT, 0).set(G::Bet::AMOUNT, 3).text());
    feed(FrameBuilder(GRAB_CMD_DEAL, 0).text());
    // The own cards name no seat and go to the own seat, 0. The list has four codes, one more than
    // a san gong hand holds.
    feed(FrameBuilder(GRAB_CMD_OWN_CARDS, G::OwnCards::FIELD_COUNT)
             .set(G::OwnCards::RECORD,
                 FrameBuilder::record(G::OwnCardsRecord::FIELD_COUNT)
                     .set(G::OwnCardsRecord::STATE, 1)
                     .set(G::OwnCardsRecord::OPENED, 0)
                     .set(G::OwnCardsRecord::CARDS, "10,11,12,13")
                     .joined())
             .text());
    feed(FrameBuilder(GRAB_CMD_OPEN_PHASE, G::OpenPhase::FIELD_COUNT).set(G::OpenPhase::SECONDS, 6).text());
    feed(FrameBuilder(GRAB_CMD_OPEN, G::Open::FIELD_COUNT).set(G::Open::RECORD, hand(0, "10,11,12", 11)).text());
    feed(FrameBuilder(GRAB_CMD_SHOW_HANDS, G::ShowHands::FIELD_COUNT)
             .set(G::ShowHands::RECORDS,
                 FrameBuilder::record(G::ShowHandsRecord::FIELD_COUNT)
                     .set(G::ShowHandsRecord::SEAT, 1)
                     .set(G::ShowHandsRecord::OPENED, 1)
                     .set(G::ShowHandsRecord::CARDS, "20,21,22,23")
                     .set(G::ShowHandsRecord::CARD_TYPE, 12)
                     .set(G::ShowHandsRecord::MULTIPLE, 0)
                     .joined())
             .text());
    feed(FrameBuilder(GRAB_CMD_SETTLE, G::Settle::FIELD_COUNT)
             .set(G::Settle::RECORDS, joinRecords({settled(0, 15, "10,11,12", 11), settled(1, -15, "20,21,22", 12)}))
             .text());
    feed(FrameBuilder(GRAB_CMD_RESULT, G::Result::FIELD_COUNT)
             .set(G::Result::SHOWN, 1)
             .set(G::Result::ROWS, joinRecords({resultRow(0, "u20", 0, 3, 15, 11), resultRow(1, "u21", 1, 0, -15, 12)}))
             .text());
    // The result call lists its values by column, one entry a row: seats, user ids, banker flags,
    // bets, wins, winner flags, types. Wins of 15,-15 therefore give the flags 1,0.
    EXPECT_EQ(scene.calls,
        (Lines{"grabTurn 5 1", "grabResult 1 1", "betPhase 8", "seatBet 0", "deal", "myCards", "openPhase 6",
            "showHand 0", "showHand 1", "settle", "result 0,1|u20,u21|0,1|3,0|15,-15|1,0|11,12"}));
    EXPECT_EQ(room().getBankerSeat(), 1);
    EXPECT_TRUE(seat(0).isStillToBet());
    EXPECT_FALSE(seat(1).isStillToBet()); // the banker
    EXPECT_EQ(room().betValues[4], 5.0f);
    // Both the settlement and the result table carry the win of 15, yet it may reach the gold once
    // only; counted twice it would be 327.
    EXPECT_EQ(seat(0).getGold(), 312.0f); // 300 - 3 + 15
    EXPECT_TRUE(seat(0).isWinner());
    EXPECT_TRUE(delegate->isRoundOver());

    // Silent loss after the result; the next round's ready request.
    scene.clear();
    // This tells the delegate of a loss without closing the socket, so the ready request below
    // still reaches the fake server.
    delegate->onDisconnected();
    EXPECT_TRUE(scene.calls.empty());
    // A result frame whose first field is 0 has no table to show: the scene is told to continue
    // and the delegate asks for the next round.
    feed(60, {"0"});
    EXPECT_EQ(scene.calls, Lines{"continue"});
    EXPECT_EQ(sent(1), Lines{"!^^!101@$$"});
}

TEST_F(YEDelegateTest, CardListsHoldThreeCards)
{
    Fields t = tableInfoFields();
    t[6] = "u20#me#1#0#1,2,3,4,5#0#0#0#;u21#kim#1#0#0,0,0#0#0#0#";
    feed(10, t);
    EXPECT_EQ(cards(0), (std::vector<int>{1, 2, 3}));
    // The table info overwrites just the codes it lists, so 9 replaces the 1 and leaves 2 and 3
    // from the frame before.
    t[6] = "u20#me#1#0#9#0#0#0#";
    feed(10, t);
    EXPECT_EQ(cards(0), (std::vector<int>{9, 2, 3})); // codes past the list kept

    feed(19, {"0#1,2#0#0"});
    EXPECT_EQ(cards(0), (std::vector<int>{1, 2, 0})); // read as 0 past the list
    feed(20, {"0#1#4,5,6,7#0#0"});
    EXPECT_EQ(cards(0), (std::vector<int>{4, 5, 6}));
    feed(11, {"2", ""});
    feed(22, {"0#1#7,8,9,10#0#0"});
    EXPECT_EQ(cards(0), (std::vector<int>{7, 8, 9}));
    // The own cards also keep what the list doesn't reach: 30 replaces the 7, while 8 and 9 stay.
    feed(51, {"1#1#30"});
    EXPECT_EQ(cards(0), (std::vector<int>{30, 8, 9}));
    // 54 is the highest code accepted; 55 and -1 are outside the range and become 0.
    feed(51, {"1#1#55,-1,54"});
    EXPECT_EQ(cards(0), (std::vector<int>{0, 0, 54}));
}

TEST_F(YEDelegateTest, HandTypesRunToTwelve)
{
    enter();
    struct Case {
        std::string frame;
        int seat;
    };
    for (const char* type : {"12", "13", "0", "-1", "11"}) {
        SCOPED_TRACE(type);
        const int value = std::atoi(type);
        // Types 0 to 12 are kept as they are. 13 and -1 lie just outside the range and must both
        // read as unknown.
        const int expected = value >= 0 && value <= 12 ? value : YE_CARD_TYPE_UNKNOWN;
        // The same type is sent through four commands that carry a hand. Command 51 has no seat
        // field, so its type is looked for in the own seat, 0.
        const Case cases[] = {
            {"19@1#1,2,3#" + std::string(type) + "#0", 1},
            {"20@0#1#1,2,3#" + std::string(type) + "#0", 0},
            {"22@1#1#1,2,3#" + std::string(type) + "#0", 1},
            {"51@1#1#1,2,3#" + std::string(type) + "#0", 0},
        };
        for (const Case& c : cases) {
            // The seat first gets type 5, which is none of the types tried. A frame that left the
            // type alone would then fail instead of passing on a value from the case before.
            feed(19, {std::to_string(c.seat) + "#1,2,3#5#0"});
            feed(c.frame);
            EXPECT_EQ(seat(c.seat).getCardType(), expected) << c.frame;
        }
        scene.clear();
        feed(60, {"1", "0#u20#0#3#15#" + std::string(type)});
        EXPECT_EQ(scene.calls, Lines{"result 0|u20|0|3|15|1|" + std::to_string(expected)});
    }
}

TEST_F(YEDelegateTest, BadSeatsAreLoggedAndIgnored)
{
    // The seats run from 0 to 4, so 5 is the first one past the end and -1 the last one before the
    // start. In the table info the bad seat is the own one, the third field.
    const std::vector<std::string> frames = {"10@0&0&5&300&1&-1&", "12@7&5", "13@-1&1", "15@5&3", "16@5#3",
        "19@6#1,2,3#7#3", "20@5#1#1,2,3#1#1", "119@5", "120@-1"};
    for (const std::string& f : frames) {
        SCOPED_TRACE(f);
        // Entering again restores the good table and empties the record before each bad frame, so
        // whatever is found afterwards comes from that frame alone.
        enter();
        qeltest::LogCapture log;
        feed(f);
        EXPECT_TRUE(scene.calls.empty());
        EXPECT_TRUE(log.contains("san gong: command"));
        EXPECT_TRUE(log.contains("is out of range"));
        EXPECT_EQ(room().getMySeat(), 0);
        EXPECT_EQ(room().getBankerSeat(), -1);
        for (int s = 0; s < YE_SEAT_COUNT; ++s) {
            EXPECT_EQ(seat(s).getRoundBet(), 0.0f) << s;
            EXPECT_EQ(cards(s), (std::vector<int>{0, 0, 0})) << s;
        }
    }
    // A player count above the number of seats is refused too, and the 2 from enter() stays.
    feed(11, {"6", ""});
    EXPECT_EQ(room().getPlayerCount(), 2);
}

TEST_F(YEDelegateTest, RequestsUseTheGrabTableCommands)
{
    connect();
    YEGameDelegate::sendGrabBanker(true);
    YEGameDelegate::sendGrabBanker(false);
    YEGameDelegate::sendBet(2.5f);
    YEGameDelegate::sendOpenCards();
    // Flags go out as 1 or 0 and the bet with two decimals, 2.5 as "2.50". A request without
    // fields still has its "@".
    EXPECT_EQ(sent(4), (Lines{"!^^!12@1$$", "!^^!12@0$$", "!^^!15@2.50$$", "!^^!19@$$"}));
}

TEST_F(YEDelegateTest, ConnectionEventsShowTheirTextsAndLeave)
{
    expectConnectionEventsShowTheirTexts();

    scene.clear();
    connect();
    enter();
    delegate->disconnectForLeave();
    // The frames give a late message about the closed connection time to appear; a leave the
    // player asked for must stay silent.
    qeltest::runFrames(3);
    EXPECT_EQ(cocos2d::CCSocketServer::getInstance()->getState(), cocos2d::SOCKET_IDLE);
    EXPECT_TRUE(scene.calls.empty());
}

TEST_F(YEDelegateTest, ARejoinAfterAConnectionLostAtTheResultIsToldOnce)
{
    const std::string told = "message " + text("Rejoined_Table") + " 0";
    enter();
    // The loss must come after a result: with the round over it isn't shown at once, and the
    // player hears of it on the next enter-room reply.
    feed(60, {"1", "1#u20#0#0#2#3"});
    scene.clear();
    delegate->onDisconnected();
    EXPECT_TRUE(scene.calls.empty());
    feed(1, {"nick", "u20", "x", "250", "Sangong", "0.1", "5"});
    ASSERT_FALSE(scene.calls.empty());
    EXPECT_EQ(scene.calls.back(), told);
    scene.clear();
    // The first reply used up the pending message, so a second one with the same fields must not
    // repeat it.
    feed(1, {"nick", "u20", "x", "250", "Sangong", "0.1", "5"});
    for (const std::string& call : scene.calls) {
        EXPECT_NE(call, told);
    }
}

TEST_F(YEDelegateTest, ServerTextsNoticeAndSeatsOnline)
{
    enter();
    feed(91, {"Hi#2"});
    feed(119, {"1"});
    feed(120, {"1"});
    feed(254, {"t"});
    feed(255, {"u"});
    feed(250, {"5"});
    // Texts from 254 and 255 differ in the number passed with them, 0 or 1. Command 250 makes no
    // call to the scene; its value is kept in the room.
    EXPECT_EQ(scene.calls, (Lines{"notice Hi 2", "offline 1", "online 1", "message t 0", "message u 1"}));
    EXPECT_EQ(room().getHeartbeatValue(), 5);
}
