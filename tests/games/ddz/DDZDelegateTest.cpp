#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "DDZRecordingScene.h"
#include "common/PlatformInfo.h"
#include "common/TextTable.h"
#include "games/ddz/DDZGameDelegate.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "protocol/DDZProtocol.h"
#include "support/DDZTestCards.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"
#include "support/FrameBuilder.h"

using DDZ::DDZGameDelegate;
using ddztest::Cards;
using ddztest::cards;
using ddztest::hexCards;
using ddztest::RecordingScene;
using qeltest::FakeGameServer;
using qeltest::FrameBuilder;

namespace {

// The server's numbers of the cards of a card text, joined by ','.
std::string numbers(const std::string& text)
{
    std::string out;
    for (unsigned char c : cards(text)) {
        out += (out.empty() ? "" : ",") + std::to_string(DDZCardToServerNumber(c));
    }
    return out;
}

std::string hex(const std::string& text) { return hexCards(cards(text)); }

std::string record(int i, int handCount = 17)
{
    std::string n = std::to_string(i);
    return "nick" + n + "#id" + n + "#0#0#0#0#0#0#" + std::to_string(handCount) + "#0#addr" + n;
}

// Command 10 with the own seat, the landlord seat and bottom cards as given.
std::string snapshot(int own, int landlord = -1, const std::string& bottom = "",
    const std::array<std::string, 3>& records = {record(0), record(1), record(2)})
{
    return "10@title&name&" + std::to_string(own) + "&1000&1&" + std::to_string(landlord) + "&0&1&2&" + bottom + "&0&0&"
        + records[0] + ";" + records[1] + ";" + records[2];
}

class DDZDelegateTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        qeltest::resetSocketServer();
        PlatformInfo::getInstance()->reset();
        delegate.reset(new DDZGameDelegate(&scene));
        cocos2d::CCSocketServer::getInstance()->setDelegate(delegate.get());
    }
    void TearDown() override
    {
        if (cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getExistingInstance()) {
            server->clearDelegate(delegate.get());
        }
        qeltest::resetSocketServer();
        delegate.reset();
        fake.reset();
        PlatformInfo::getInstance()->reset();
        EngineTest::TearDown();
    }

    // One received frame, as the socket server hands it over.
    void feed(const std::string& frame)
    {
        cocos2d::CCMessage m;
        ASSERT_TRUE(m.parseFrame(frame.c_str(), frame.size())) << frame;
        delegate->onMessage(&m);
    }

    void sitAt(int own)
    {
        feed(snapshot(own));
        ASSERT_EQ(delegate->getRoomInfo()->getOwnSeat(), own);
        scene.clear();
    }

    // The own hand as the server deals it, then sorted by weight as the scene asks.
    void giveOwnHand(const std::string& text)
    {
        Cards c = cards(text);
        feed("51@0&" + std::to_string(c.size()) + "&" + numbers(text));
        delegate->sortHand(0, 0);
        scene.clear();
    }

    // Command 24: turn and last-play seats in the server's numbering.
    void turn(int turnSeat, int lastSeat, const std::string& play = "", int type = 0, int value = 0)
    {
        namespace T = DDZField::Turn;
        feed(FrameBuilder(DDZ_CMD_PLAY, T::FIELD_COUNT)
                 .set(T::SECONDS, 15)
                 .set(T::SEAT, turnSeat)
                 .set(T::LAST_SEAT, lastSeat)
                 .set(T::CARDS, numbers(play))
                 .set(T::TYPE, type)
                 .set(T::COUNT, cards(play).size())
                 .set(T::VALUE, value)
                 .set(T::EXTRA, 0)
                 .text());
    }

    // Command 25, a play the server took: the cards ("-1" a pass), their
    // pattern, the seat's cards left and its host button; the table doubled.
    void accepted(
        int seat, const std::string& cardNumbers, int type, int count, int value, int handCount, int hostButton)
    {
        namespace P = DDZField::Played;
        feed(FrameBuilder(DDZ_CMD_PLAYED, P::FIELD_COUNT)
                 .set(P::RESULT, 1)
                 .set(P::SEAT, seat)
                 .set(P::CARDS, cardNumbers)
                 .set(P::TYPE, type)
                 .set(P::COUNT, count)
                 .set(P::VALUE, value)
                 .set(P::EXTRA, 0)
                 .set(P::HAND_COUNT, handCount)
                 .set(P::HOST_BUTTON, hostButton)
                 .set(P::MULTIPLE, 2)
                 .text());
    }

    // Connects the socket server to a fake game server; the enter-room frame
    // is taken off.
    void connect()
    {
        fake.reset(new FakeGameServer());
        PlatformInfo::getInstance()->setPort(fake->port());
        ASSERT_TRUE(connectGameServer());
        ASSERT_TRUE(fake->waitForFrames(1));
        ASSERT_EQ(fake->frames()[0].command, CMD_ENTER_ROOM);
        fake->clearFrames();
    }

    // The frames the client sent since the last clear, as text without the NUL.
    std::vector<std::string> sent(size_t expected)
    {
        fake->waitForFrames(expected, 1.0);
        qeltest::runFrames(3);
        fake->pump();
        std::vector<std::string> out;
        for (const auto& f : fake->frames()) {
            out.push_back(f.raw);
        }
        fake->clearFrames();
        return out;
    }

    std::string handHex(int seat) const { return hexCards(delegate->getHandCards(seat)); }

    RecordingScene scene;
    std::unique_ptr<DDZGameDelegate> delegate;
    std::unique_ptr<FakeGameServer> fake;
};

using Frames = std::vector<std::string>;

// --- Seats ----------------------------------------------------------------------

TEST_F(DDZDelegateTest, ViewSeatIsSeatMinusOwnSeatModThree)
{
    struct Case {
        int own;
        std::array<int, 3> views; // of server seats 0, 1, 2
    };
    const Case cases[] = {{0, {0, 1, 2}}, {1, {2, 0, 1}}, {2, {1, 2, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own);
        sitAt(c.own);
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(delegate->getViewSeat(s), c.views[s]);
            // Seat records land at their view seats.
            EXPECT_EQ(delegate->getPlayerInfo(c.views[s])->getIdText(), "id" + std::to_string(s));
            // And seat fields are passed on as view seats.
            feed("15@12&" + std::to_string(s) + "&0&0");
            EXPECT_EQ(scene.last(), "callPrompt " + std::to_string(c.views[s]) + " 12");
        }
        EXPECT_EQ(delegate->getViewSeat(3), -1);
        EXPECT_EQ(delegate->getViewSeat(-1), -1);
    }
}

TEST_F(DDZDelegateTest, SeatMessagesAreIgnoredBeforeTheOwnSeatAndOutsideTheTable)
{
    const Frames seatFrames = {
        "15@12&1&0&0",
        "16@1&2",
        "17@10&1",
        "18@1&1",
        "19@1#3,4,5",
        "22@1&1&1",
        "23@1,1,1",
        "24@15&1&1&&0&0&0&0",
        "25@1&1&3&1&1&3&0&16&0&1",
        "26@1#0#0#2",
        "27@0#10#1#3",
        "119@1",
        "120@1",
        "11@0&1,2,3",
        "12@3&1&0#17;0#17;0#17",
        "60@1&1#1#0#0#0#0#1&0#0#0#0#1",
    };
    qeltest::LogCapture log;
    for (const std::string& f : seatFrames) {
        feed(f);
    }
    EXPECT_TRUE(scene.calls.empty()) << scene.calls.front();
    EXPECT_TRUE(log.contains("before the own seat is known"));
    EXPECT_EQ(delegate->getRoomInfo()->getLandlordSeat(), -1);

    // Seat 3 and seat -1, once the own seat is known.
    sitAt(0);
    log.clear();
    const Frames badSeats = {"15@12&3&0&0", "16@-1&2", "18@3&1", "22@5&1&1", "24@15&3&0&&0&0&0&0",
        "24@15&0&-1&&0&0&0&0", "25@1&3&-1&0&0&0&0&16&0&1", "26@7#0#0#2", "119@3", "12@3&9&0#17;0#17;0#17"};
    for (const std::string& f : badSeats) {
        feed(f);
    }
    EXPECT_TRUE(scene.calls.empty()) << scene.calls.front();
    EXPECT_TRUE(log.contains("out of range"));
    EXPECT_EQ(delegate->getTurnSeat(), -1);
    EXPECT_FALSE(delegate->getPlayerInfo(0)->getDoubled());
}

// --- Records ----------------------------------------------------------------------

TEST_F(DDZDelegateTest, EnterRoomAnswerResetsAndFillsTheOwnRecord)
{
    sitAt(1);
    giveOwnHand("3 4 5");
    turn(1, 1);
    ASSERT_EQ(delegate->getTurnSeat(), 0);
    scene.clear();
    feed("1@4711&id4711&x&2500.5&Room A&0.05&1.5&7");
    EXPECT_EQ(scene.calls, Frames{"enter"});
    auto* room = delegate->getRoomInfo();
    auto* own = delegate->getPlayerInfo(0);
    EXPECT_EQ(own->getUserId(), 4711);
    EXPECT_EQ(own->getIdText(), "id4711");
    EXPECT_DOUBLE_EQ(own->getGold(), 2500.5);
    EXPECT_EQ(room->getRoomName(), "Room A");
    EXPECT_FLOAT_EQ(room->getCommissionRate(), 0.05f);
    EXPECT_FLOAT_EQ(room->getBaseScore(), 1.5f);
    EXPECT_FLOAT_EQ(room->getEnterValue(), 7.0f);
    // The reset before it.
    EXPECT_EQ(room->getOwnSeat(), -1);
    EXPECT_EQ(delegate->getHandCount(0), 0);
    EXPECT_EQ(delegate->getLastPlay()->seat, -1);
    EXPECT_EQ(delegate->getTurnSeat(), -1);

    sitAt(0);
    turn(0, 0);
    feed("9@");
    EXPECT_EQ(scene.last(), "reset");
    EXPECT_EQ(delegate->getTurnSeat(), -1);
    EXPECT_EQ(delegate->getRoomInfo()->getRoomName(), "Room A"); // kept on reset
    EXPECT_FLOAT_EQ(delegate->getRoomInfo()->getBaseScore(), 0.0f);
}

TEST_F(DDZDelegateTest, SnapshotFillsTheTable)
{
    // Own seat 1: server seat 1 is view 0, seat 2 view 1, seat 0 view 2.
    std::string seat0 = "n0#id0#1#1#" + numbers("9 9 9") + "#2.5#1#4#5#6#addr0";
    std::string seat1 = "n1#id1#0#1##0#0#0#17#0#addr1";
    std::string seat2 = "n2#id2#0#0#0#0#0#0#16#0#";
    feed(snapshot(1, 2, numbers("SJ 2 3"), {seat0, seat1, seat2}));
    EXPECT_EQ(scene.calls, Frames{"snapshot"});

    auto* room = delegate->getRoomInfo();
    EXPECT_EQ(room->getOwnSeat(), 1);
    EXPECT_EQ(room->getLandlordSeat(), 1);
    EXPECT_EQ(room->getGameState(), 1);
    EXPECT_EQ(hexCards(Cards(room->bottomCards, room->bottomCards + 3)), hex("SJ 2 3"));
    EXPECT_FLOAT_EQ(room->getMultiple(), 1.0f);
    EXPECT_FLOAT_EQ(room->getBaseScore(), 2.0f);

    auto* p2 = delegate->getPlayerInfo(2); // server seat 0
    EXPECT_EQ(p2->getNickName(), "n0");
    EXPECT_TRUE(p2->getHosting());
    EXPECT_TRUE(p2->getHostButton());
    EXPECT_EQ(p2->tableCardCount, 3);
    EXPECT_EQ(hexCards(Cards(p2->tableCards, p2->tableCards + 3)), hex("9 9 9"));
    EXPECT_EQ(p2->getCardNumber(), DDZCardToServerNumber(cards("9")[0]));
    EXPECT_TRUE(p2->getDoubled());
    EXPECT_EQ(p2->getDealValue(), 4);
    EXPECT_EQ(delegate->getHandCount(2), 5);
    EXPECT_EQ(p2->getAddress(), "addr0");

    // An empty table-card list shows nothing for the seat.
    EXPECT_EQ(delegate->getPlayerInfo(0)->getCardNumber(), 0);
    EXPECT_EQ(delegate->getPlayerInfo(0)->tableCardCount, 0);
    EXPECT_EQ(delegate->getHandCount(0), 17);
    EXPECT_EQ(delegate->getHandCount(1), 16);

    // No bottom cards yet: three unknown cards; no landlord.
    feed(snapshot(0));
    EXPECT_EQ(hexCards(Cards(room->bottomCards, room->bottomCards + 3)), "00,00,00");
    EXPECT_EQ(room->getLandlordSeat(), -1);
}

TEST_F(DDZDelegateTest, DealOwnHandAndLandlordFillTheHands)
{
    sitAt(2);
    feed("11@5&1,2,3");
    feed("12@" + numbers("7") + "&0&10#17;11#17;12#17");
    EXPECT_EQ(scene.calls, (Frames{"start", "deal"}));
    EXPECT_EQ(delegate->getRoomInfo()->getFirstCard(), cards("7")[0]);
    EXPECT_EQ(delegate->getRoomInfo()->getFirstCardSeat(), 1); // server seat 0 with own seat 2
    EXPECT_EQ(delegate->getPlayerInfo(0)->getDealValue(), 12);
    EXPECT_EQ(delegate->getPlayerInfo(1)->getStartSeatValue(), 1);

    feed("51@9&3&" + numbers("5 3 K"));
    EXPECT_EQ(scene.last(), "ownHand");
    EXPECT_EQ(handHex(0), hex("5 3 K"));
    delegate->sortHand(0, 0);
    EXPECT_EQ(scene.last(), "showHand 0 " + hex("K 5 3"));

    // Another seat becomes landlord: three unknown cards more.
    feed("19@0#" + numbers("A 2 BJ"));
    EXPECT_EQ(scene.last(), "landlord");
    EXPECT_EQ(delegate->getRoomInfo()->getLandlordSeat(), 1);
    EXPECT_EQ(delegate->getHandCount(1), 20);
    EXPECT_EQ(hexCards(Cards(delegate->getHand(1) + 17, delegate->getHand(1) + 20)), "00,00,00");
    EXPECT_EQ(delegate->getHandCount(0), 3);

    // The own seat takes the bottom cards into its sorted hand.
    feed("9@");
    sitAt(2);
    giveOwnHand("5 3 K");
    feed("19@2#" + numbers("A 2 BJ"));
    EXPECT_EQ(delegate->getRoomInfo()->getLandlordSeat(), 0);
    EXPECT_EQ(handHex(0), hex("BJ 2 A K 5 3"));
    EXPECT_EQ(delegate->getHandCount(0), 6);
}

// --- Turns, plays and the hint ---------------------------------------------------

TEST_F(DDZDelegateTest, TurnSetsThePlayToBeat)
{
    sitAt(0);
    turn(1, 2, "8 8", 2, 8);
    EXPECT_EQ(scene.last(), "turn 1 15");
    EXPECT_EQ(delegate->getTurnSeat(), 1);
    const DDZLastPlay* last = delegate->getLastPlay();
    EXPECT_EQ(last->seat, 2);
    EXPECT_EQ(last->count, 2);
    EXPECT_EQ(hexCards(Cards(last->cards, last->cards + 2)), hex("8 8"));
    EXPECT_EQ(last->type, 2);
    EXPECT_EQ(last->value, 8);

    // The last play's seat is the turn seat: the turn seat leads, nothing to beat.
    turn(0, 0, "8 8", 2, 8);
    EXPECT_EQ(last->seat, 0);
    EXPECT_EQ(last->count, 0);
    EXPECT_EQ(last->type, 0xFF);
    EXPECT_EQ(delegate->getTurnSeat(), 0);
}

TEST_F(DDZDelegateTest, AcceptedPlaysReplaceTheLastPlayAndRefusedOnesKeepIt)
{
    sitAt(0);
    giveOwnHand("3 5 9 9 10 10 K");
    feed("12@3&0&0#7;0#17;0#17");
    turn(0, 1, "8 8", 2, 8);
    delegate->showHint();
    EXPECT_EQ(scene.last(), "select 0 " + hex("9:1 9:0"));
    ASSERT_EQ(delegate->getHintCount(), 2);

    // Refused: the pair of 8s still has to be beaten; the hint keeps its place.
    feed("25@0&3");
    EXPECT_EQ(scene.last(), "rejected 3");
    EXPECT_EQ(delegate->getLastPlay()->count, 2);
    EXPECT_EQ(delegate->getLastPlay()->seat, 1);
    EXPECT_FALSE(delegate->canPlaySelection(cards("3")));
    EXPECT_TRUE(delegate->canPlaySelection(cards("10 10")));
    EXPECT_EQ(delegate->getHintCount(), 2);
    EXPECT_EQ(handHex(0), hex("K 10:1 10:0 9:1 9:0 5 3"));

    // Accepted: the play leaves the own hand, the count is the server's, the hint starts over.
    accepted(0, numbers("9 9"), 2, 2, 9, 5, 1);
    EXPECT_EQ(scene.last(), "played 0 " + hex("9 9"));
    EXPECT_EQ(handHex(0), hex("K 10:1 10:0 5 3"));
    EXPECT_EQ(delegate->getHandCount(0), 5);
    EXPECT_EQ(delegate->getHintCount(), 0);
    EXPECT_FALSE(delegate->isHintFound());
    EXPECT_TRUE(delegate->getPlayerInfo(0)->getHostButton());
    EXPECT_FLOAT_EQ(delegate->getRoomInfo()->getMultiple(), 2.0f);
    const DDZLastPlay* last = delegate->getLastPlay();
    EXPECT_EQ(last->seat, 0);
    EXPECT_EQ(last->count, 2);
    EXPECT_EQ(last->value, 9);

    // Another seat's play only changes its count.
    accepted(1, numbers("10 10"), 2, 2, 10, 15, 0);
    EXPECT_EQ(scene.last(), "played 1 " + hex("10 10"));
    EXPECT_EQ(delegate->getHandCount(1), 15);

    // A pass: the pass flag, no cards, and the count.
    accepted(2, "-1", 0, 0, 0, 16, 0);
    EXPECT_EQ(scene.last(), "played 2 ");
    EXPECT_TRUE(scene.played.empty());
    EXPECT_TRUE(last->pass);
    EXPECT_EQ(last->count, 0);
    EXPECT_EQ(last->seat, 2);
    EXPECT_EQ(delegate->getHandCount(2), 16);
    EXPECT_EQ(handHex(0), hex("K 10:1 10:0 5 3"));
}

TEST_F(DDZDelegateTest, HintCyclesUpwardsThenRestartsFromTheLowest)
{
    connect();
    sitAt(0);
    giveOwnHand("3 5 5 8 K 2");
    turn(0, 1, "4", 1, 4);

    const std::vector<std::string> offers = {"8", "K", "2", "", "8", "K"};
    for (const std::string& offer : offers) {
        SCOPED_TRACE(offer);
        scene.clear();
        delegate->showHint();
        if (offer.empty()) {
            // After the highest: nothing this once, and nothing is sent.
            EXPECT_TRUE(scene.calls.empty());
            EXPECT_EQ(delegate->getHintCount(), 0);
        } else {
            EXPECT_EQ(scene.calls, Frames{"select 0 " + hex(offer)});
        }
    }
    EXPECT_TRUE(sent(0).empty());

    // Leading, every press offers all cards of the lowest value.
    turn(0, 0);
    feed("25@1&0&" + numbers("8") + "&1&1&8&0&5&0&1"); // clears the hint
    turn(0, 0);
    giveOwnHand("3:0 3:1 5 5 K");
    for (int press = 0; press < 2; ++press) {
        delegate->showHint();
        EXPECT_EQ(scene.last(), "select 0 " + hex("3:1 3:0"));
    }
}

TEST_F(DDZDelegateTest, NoAnswerPassesAtOnce)
{
    connect();
    sitAt(1);
    giveOwnHand("3 4 5 5");
    // Server seat 0 (view 2) played the rocket; it is the own turn (server seat 1).
    turn(1, 0, "SJ BJ", 41, 17);
    scene.clear();
    delegate->showHint();
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_EQ(sent(1), Frames{"!^^!24@-1$$"});

    // Not the own turn, or leading: never a pass.
    turn(2, 0, "SJ BJ", 41, 17);
    delegate->showHint();
    turn(1, 1);
    giveOwnHand("");
    delegate->showHint();
    EXPECT_TRUE(sent(0).empty());
}

TEST_F(DDZDelegateTest, SelectionCheckAndAssist)
{
    sitAt(0);
    giveOwnHand("3 4 5 6 7 9 9 K");
    turn(0, 0);
    // Leading: any valid pattern, never an invalid one or bytes that are no cards.
    EXPECT_TRUE(delegate->canPlaySelection(cards("3 4 5 6 7")));
    EXPECT_FALSE(delegate->canPlaySelection(cards("3 4")));
    EXPECT_FALSE(delegate->canPlaySelection(Cards{0x00}));
    EXPECT_FALSE(delegate->canPlaySelection(Cards{}));

    // A drag over six cards while leading becomes the straight in it.
    delegate->assistSelection(0, cards("3 4 5 6 7 9"));
    EXPECT_EQ(scene.last(), "select 0 " + hex("3 4 5 6 7"));

    // Following a pair of 5s, one touched 9 becomes the pair of 9s.
    turn(0, 1, "5:2 5:3", 2, 5);
    delegate->assistSelection(0, cards("9:0"));
    EXPECT_EQ(scene.last(), "select 0 " + hex("9:0 9:1"));
    // A touched card no answer holds stays as touched; so does any other selection.
    delegate->assistSelection(0, cards("3"));
    EXPECT_EQ(scene.last(), "select 0 " + hex("3"));
    delegate->assistSelection(0, cards("3 4"));
    EXPECT_EQ(scene.last(), "select 0 " + hex("3 4"));

    scene.clear();
    qeltest::LogCapture log;
    delegate->assistSelection(3, cards("3"));
    delegate->sortHand(3, 0);
    delegate->sortHand(0, 2);
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_TRUE(log.contains("ignored"));
}

TEST_F(DDZDelegateTest, SortHandKeepsTheModeAndShowsTheHand)
{
    sitAt(0);
    giveOwnHand("3 3 3 K K 9 A A A A");
    delegate->sortHand(0, 1);
    EXPECT_EQ(delegate->getSortMode(), 1);
    EXPECT_EQ(delegate->getLogic().getSortMode(), 1);
    EXPECT_EQ(scene.last(), "showHand 0 " + hex("A:3 A:2 A:1 A:0 3:2 3:1 3:0 K:1 K:0 9"));
    // The bottom cards go into the hand in the kept mode.
    feed("19@0#" + numbers("9:1 9:2 4"));
    EXPECT_EQ(handHex(0), hex("A:3 A:2 A:1 A:0 9:2 9:1 9:0 3:2 3:1 3:0 K:1 K:0 4"));
    delegate->sortHand(0, 0);
    EXPECT_EQ(delegate->getSortMode(), 0);
    EXPECT_EQ(scene.last(), "showHand 0 " + hex("A:3 A:2 A:1 A:0 K:1 K:0 9:2 9:1 9:0 4 3:2 3:1 3:0"));
}

// --- Requests -----------------------------------------------------------------------

TEST_F(DDZDelegateTest, RequestsSendTheirExactFrames)
{
    connect();
    feed("1@1&id&x&100&R&0.05&1.5&0");
    delegate->sendPlay(cards("A:0 2:1"));
    delegate->sendPlay(cards("SJ BJ 2:2"));
    delegate->sendPlay(cards("3 4 5 6 7"));
    delegate->sendPlay(Cards{DDZ_CARD_PASS});
    delegate->sendCall(2);
    delegate->sendCall(0);
    delegate->sendCall(3);
    delegate->sendDouble(true);
    delegate->sendDouble(false);
    delegate->sendHosting(true);
    delegate->sendHosting(false);
    DDZGameDelegate::sendLeaveGame();
    DDZGameDelegate::sendLeaveTable();
    DDZGameDelegate::sendNoticeRequest();
    DDZGameDelegate::sendHeartbeat();
    DDZGameDelegate::sendReady();
    EXPECT_EQ(sent(16),
        (Frames{
            "!^^!24@15,1$$",
            "!^^!24@54,53,28$$",
            "!^^!24@7,6,5,4,3$$",
            "!^^!24@-1$$",
            "!^^!15@3$$",
            "!^^!15@0$$",
            "!^^!15@4.5$$",
            "!^^!17@1$$",
            "!^^!17@0$$",
            "!^^!21@1$$",
            "!^^!21@0$$",
            "!^^!102@$$",
            "!^^!8@$$",
            "!^^!91@$$",
            "!^^!250@$$",
            "!^^!101@$$",
        }));
}

TEST_F(DDZDelegateTest, RequestsThatCannotBeRightAreNotSent)
{
    connect();
    qeltest::LogCapture log;
    delegate->sendPlay(Cards{});
    delegate->sendPlay(Cards{0x00});
    delegate->sendPlay(Cards{0x0E, 0x02});
    delegate->sendPlay(Cards(21, 0x02));
    delegate->sendCall(4);
    delegate->sendCall(-1);
    EXPECT_TRUE(sent(0).empty());
    EXPECT_TRUE(log.contains("not sent"));
}

// --- The end of a game ----------------------------------------------------------

TEST_F(DDZDelegateTest, GameOverRevealAndSettlement)
{
    sitAt(1);
    feed("19@0#" + numbers("3 4 5")); // view seat 2 is the landlord
    feed("26@2#1#0#6");
    EXPECT_EQ(scene.last(), "gameOver 1 1 0");
    EXPECT_FLOAT_EQ(delegate->getRoomInfo()->getMultiple(), 6.0f);

    feed("27@0#900#2#" + numbers("K K") + ";2#1200#0#;1#1500#0#0");
    EXPECT_EQ(scene.last(), "revealed");
    EXPECT_EQ(handHex(2), hex("K K"));
    EXPECT_EQ(delegate->getHandCount(2), 2);
    EXPECT_DOUBLE_EQ(delegate->getPlayerInfo(2)->getGold(), 900.0);
    EXPECT_DOUBLE_EQ(delegate->getPlayerInfo(0)->getGold(), 1500.0);

    feed("60@1&2#3#1#0#1#0#12&0#100#1#0#-24;1#101#0#1#12;2#102#0#0#12");
    EXPECT_EQ(scene.last(), "settlement");
    ASSERT_EQ(scene.settlements.size(), 1u);
    const auto& s = scene.settlements[0];
    EXPECT_EQ(s.numbers, (std::vector<int>{100, 101, 102}));
    EXPECT_EQ(s.landlords, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(s.doubled, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(s.wins, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(s.coins, (std::vector<float>{-24.0f, 12.0f, 12.0f}));
    EXPECT_FLOAT_EQ(s.totals.base, 2.0f);
    EXPECT_FLOAT_EQ(s.totals.callPoints, 3.0f);
    EXPECT_EQ(s.totals.bombs, 1);
    EXPECT_EQ(s.totals.rockets, 0);
    EXPECT_EQ(s.totals.spring, 1);
    EXPECT_EQ(s.totals.antiSpring, 0);
    EXPECT_FLOAT_EQ(s.totals.totalMultiple, 12.0f);
    EXPECT_TRUE(delegate->getRoomInfo()->getOwnWin()); // server seat 1 is the own seat
    EXPECT_TRUE(delegate->isGameOver());

    // A row for a seat outside the table is left out.
    qeltest::LogCapture log;
    feed("60@1&2#3#1#0#1#0#12&0#100#1#0#-24;5#101#0#1#12");
    EXPECT_EQ(scene.settlements.back().numbers, std::vector<int>{100});
    EXPECT_TRUE(log.contains("out of range"));
}

TEST_F(DDZDelegateTest, SettlementWithoutRowsSendsReadyAndALossAfterItIsSilent)
{
    connect();
    sitAt(0);
    feed("60@0");
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_EQ(sent(1), Frames{"!^^!101@$$"});

    fake->closeClient();
    ASSERT_TRUE(
        fake->waitUntil([] { return cocos2d::CCSocketServer::getInstance()->getState() == cocos2d::SOCKET_IDLE; }));
    EXPECT_TRUE(scene.calls.empty());
}

TEST_F(DDZDelegateTest, ALossInTheNextGameIsShown)
{
    connect();
    sitAt(0);
    feed("60@1&1#1#0#0#0#0#1&0#0#0#0#1");
    ASSERT_TRUE(delegate->isGameOver());
    // The next game starts without a reset.
    feed("11@1&0,0,0");
    EXPECT_FALSE(delegate->isGameOver());
    scene.clear();

    fake->closeClient();
    ASSERT_TRUE(fake->waitUntil([this] { return !scene.calls.empty(); }));
    EXPECT_EQ(scene.calls, Frames{"leaveMessage " + TextTable::getInstance()->getString("Disconnect")});

    // The deal alone starts a game too.
    delegate->onMessage(nullptr);
    feed("60@1&1#1#0#0#0#0#1&0#0#0#0#1");
    ASSERT_TRUE(delegate->isGameOver());
    feed("12@0&0&0#17;0#17;0#17");
    EXPECT_FALSE(delegate->isGameOver());
}

// --- Connection events -----------------------------------------------------------

TEST_F(DDZDelegateTest, ConnectionEventsShowTheirTexts)
{
    TextTable* texts = TextTable::getInstance();
    for (const char* key : {"Connect_Timeout", "Disconnect", "Connect_Error"}) {
        EXPECT_FALSE(texts->getString(key).empty()) << key;
    }
    delegate->onConnectTimeout();
    delegate->onDisconnected();
    delegate->onConnectError(cocos2d::SOCKET_CONNECT_ERROR);
    EXPECT_EQ(scene.calls,
        (Frames{"leaveMessage " + texts->getString("Connect_Timeout"), "leaveMessage " + texts->getString("Disconnect"),
            "leaveMessage " + texts->getString("Connect_Error")}));

    // The server closing the connection reaches the scene the same way.
    scene.clear();
    connect();
    fake->closeClient();
    ASSERT_TRUE(fake->waitUntil([this] { return !scene.calls.empty(); }));
    EXPECT_EQ(scene.calls, Frames{"leaveMessage " + texts->getString("Disconnect")});

    // Leaving by the player's own choice shows nothing.
    scene.clear();
    connect();
    DDZGameDelegate::sendLeaveGame();
    DDZGameDelegate::sendLeaveTable();
    delegate->disconnectForLeave();
    EXPECT_EQ(cocos2d::CCSocketServer::getInstance()->getState(), cocos2d::SOCKET_IDLE);
    EXPECT_TRUE(scene.calls.empty());
    ASSERT_TRUE(fake->waitForClientClosed());
    EXPECT_EQ(fake->bytes(), std::string("!^^!102@$$", 11) + std::string("!^^!8@$$", 9));
}

TEST_F(DDZDelegateTest, FramesArriveThroughTheSocket)
{
    connect();
    ASSERT_TRUE(fake->sendFrame(10,
        {"t", "n", "2", "1000", "0", "-1", "0", "1", "1", "", "0", "0",
            record(0) + ";" + record(1) + ";" + record(2)}));
    ASSERT_TRUE(fake->waitUntil([this] { return !scene.calls.empty(); }));
    // A turn cut in three writes is one turn.
    std::string turnFrame = FakeGameServer::frame(24, {"15", "1", "0", numbers("8 8"), "2", "2", "8", "0"});
    ASSERT_TRUE(fake->sendSplit(turnFrame, {4, 9}));
    ASSERT_TRUE(fake->waitUntil([this] { return scene.calls.size() >= 2; }));
    EXPECT_EQ(scene.calls, (Frames{"snapshot", "turn 2 15"}));
    EXPECT_EQ(delegate->getLastPlay()->seat, 1);
    EXPECT_EQ(delegate->getLastPlay()->count, 2);
}

// --- Messages, notices and the rest ------------------------------------------------

TEST_F(DDZDelegateTest, SmallMessagesReachTheScene)
{
    sitAt(0);
    feed("13@");
    feed("16@1&3.75");
    feed("17@10&2");
    feed("18@2&1");
    feed("22@0&1&1");
    feed("23@0,1,1");
    feed("91@Welcome#3");
    feed("119@1");
    feed("120@1");
    feed("254@hello");
    feed("255@bye");
    feed("77@ignored");
    EXPECT_EQ(scene.calls,
        (Frames{"stage", "called 1 3.75", "doublePrompt 2 10", "doubled 2 1", "hosting 0", "hostButtons",
            "notice Welcome 3", "offline 1", "online 1", "message hello", "leaveMessage bye"}));
    EXPECT_TRUE(delegate->getPlayerInfo(2)->getDoubled());
    EXPECT_TRUE(delegate->getPlayerInfo(0)->getHosting());
    EXPECT_FALSE(delegate->getPlayerInfo(0)->getHostButton());
    EXPECT_TRUE(delegate->getPlayerInfo(2)->getHostButton());
}

// A hostile countdown (9.2e18 s once made the seat clock convert it to int)
// reaches the scene held within the two digits the clock shows, logged.
TEST_F(DDZDelegateTest, CountdownsAreHeldWithinTheClock)
{
    sitAt(0);
    struct Case {
        std::string frame;
        std::string call;
        bool logged;
    };
    const std::vector<Case> cases = {
        {"15@9.2e18&0&3&0", "callPrompt 0 99", true},
        {"15@-7&0&3&0", "callPrompt 0 0", true},
        {"15@1e400&0&3&0", "callPrompt 0 0", false}, // not finite: reads as 0, as every field does
        {"15@nan&0&3&0", "callPrompt 0 0", false},
        {"17@3e38&2", "doublePrompt 2 99", true},
        {"24@9.2e18&0&0&&0&0&0&0", "turn 0 99", true},
    };
    for (const Case& c : cases) {
        scene.clear();
        qeltest::LogCapture logs;
        feed(c.frame);
        EXPECT_EQ(scene.calls, Frames{c.call}) << c.frame;
        EXPECT_EQ(logs.contains("countdown"), c.logged) << c.frame;
    }
    scene.clear();
    qeltest::LogCapture logs;
    feed("15@15&0&3&0");
    EXPECT_EQ(scene.calls, Frames{"callPrompt 0 15"});
    EXPECT_FALSE(logs.contains("countdown"));
}

// Numbers the table turns into whole numbers stay within what an int holds.
TEST_F(DDZDelegateTest, ShownNumbersAreHeldWithinAnInt)
{
    qeltest::LogCapture logs;
    feed("1@1&id&x&100&R&3e38&0&0");
    EXPECT_FLOAT_EQ(delegate->getRoomInfo()->getCommissionRate(), 1.0f);
    EXPECT_TRUE(logs.contains("commission rate"));
    feed("10@t&n&0&1&0&-1&0&-3e38&2&&0&0&" + record(0) + ";" + record(1) + ";" + record(2));
    EXPECT_FLOAT_EQ(delegate->getRoomInfo()->getMultiple(), -1e9f);
    EXPECT_TRUE(logs.contains("multiple"));
}

// A play's value past the int range (the scene once subtracted one from it
// for the sound's name) is no value, logged.
TEST_F(DDZDelegateTest, PlayValuesOutsideAByteAreNone)
{
    sitAt(0);
    namespace P = DDZField::Played;
    for (const char* value : {"-21474836492", "256", "-2"}) {
        qeltest::LogCapture logs;
        feed(FrameBuilder(DDZ_CMD_PLAYED, P::FIELD_COUNT)
                 .set(P::RESULT, 1)
                 .set(P::SEAT, 1)
                 .set(P::CARDS, numbers("3"))
                 .set(P::TYPE, static_cast<int>(DDZ_TYPE_SINGLE))
                 .set(P::COUNT, 1)
                 .set(P::VALUE, value)
                 .set(P::HAND_COUNT, 16)
                 .text());
        EXPECT_EQ(delegate->getLastPlay()->value, -1) << value;
        EXPECT_TRUE(logs.contains("play value")) << value;
    }
    turn(0, 1, "8", DDZ_TYPE_SINGLE, 255);
    EXPECT_EQ(delegate->getLastPlay()->value, 255);
}

TEST_F(DDZDelegateTest, CallPointsNeverDivideByAZeroBase)
{
    sitAt(0);
    feed("15@12&0&3&0");
    EXPECT_EQ(delegate->getRoomInfo()->getCallScore(), 3);
    EXPECT_FLOAT_EQ(delegate->getRoomInfo()->getBaseScore(), 2.0f); // from the snapshot
    EXPECT_EQ(delegate->getCallPoints(), 1);
    EXPECT_EQ(delegate->pointsForAmount(5.0f), 2); // 2.5 points truncated

    feed("1@1&id&x&100&R&0.05&0&0"); // base score 0
    feed("15@12&0&3&0");
    EXPECT_EQ(delegate->getRoomInfo()->getCallScore(), 0); // seat messages wait for the own seat
    sitAt(0);
    feed("10@t&n&0&1&0&-1&3&1&0&&0&0&" + record(0) + ";" + record(1) + ";" + record(2));
    EXPECT_EQ(delegate->getCallPoints(), 0);
    EXPECT_EQ(delegate->pointsForAmount(3.0f), 0);
}

TEST_F(DDZDelegateTest, MalformedListsAndCountsChangeNothing)
{
    sitAt(0);
    giveOwnHand("3 4 5 6");
    turn(0, 1, "8", 1, 8);
    std::string many = numbers("3 4 5 6 7 8 9 10 J Q K A 2 3 4 5 6 7 8 9 10"); // 21 items
    const Frames bad = {
        "24@15&0&1&55&1&1&8&0",                              // card number 55
        "24@15&0&1&" + many + "&4&21&3&0",                   // 21 cards
        "24@15&0&1&" + numbers("9") + "&1&2&9&0",            // count above the items
        "25@1&1&" + numbers("9") + "&1&1&9&0&21&0&1",        // hand count 21
        "25@1&1&" + numbers("9") + "&1&-1&9&0&16&0&1",       // count -1
        "25@1&1&99&1&1&9&0&16&0&1",                          // card number 99
        "51@0&21&" + many,                                   // 21 cards dealt
        "51@0&3&-5",                                         // card number -5
        "19@0#" + numbers("3 4"),                            // two bottom cards
        "19@0#" + numbers("3 4 5 6"),                        // four bottom cards
        "12@60&0&0#17;0#17;0#17",                            // first card 60
        "10@t&n&7&1&0&-1&0&1&1&&0&0&",                       // own seat 7
        "10@t&n&0&1&0&5&0&1&1&&0&0&",                        // landlord seat 5
        "10@t&n&0&1&0&-1&0&1&1&" + numbers("3 4") + "&0&0&", // two bottom cards
        "27@0#1#25#3",                                       // hand count 25 (the record is dropped)
    };
    scene.clear();
    qeltest::LogCapture log;
    for (const std::string& f : bad) {
        SCOPED_TRACE(f);
        size_t lines = log.lines().size();
        feed(f);
        // The reveal drops the bad record and still reports the others.
        EXPECT_TRUE(scene.calls.empty() || scene.calls == Frames{"revealed"}) << scene.last();
        EXPECT_GT(log.lines().size(), lines);
        scene.clear();
    }
    EXPECT_EQ(handHex(0), hex("6 5 4 3"));
    EXPECT_EQ(delegate->getLastPlay()->count, 1);
    EXPECT_EQ(delegate->getLastPlay()->cards[0], cards("8")[0]);
    EXPECT_EQ(delegate->getRoomInfo()->getOwnSeat(), 0);
    EXPECT_EQ(delegate->getRoomInfo()->getLandlordSeat(), -1);
    EXPECT_EQ(delegate->getHandCount(1), 17);

    // A landlord hand that cannot take three more cards.
    feed("12@3&0&0#17;0#19;0#17");
    scene.clear();
    feed("19@1#" + numbers("3 4 5"));
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_EQ(delegate->getHandCount(1), 19);

    // Records past the third seat are left out, the first three kept.
    feed("12@3&0&1#17;2#17;3#17;4#17");
    EXPECT_EQ(scene.last(), "deal");
    EXPECT_EQ(delegate->getPlayerInfo(2)->getDealValue(), 3);
}

} // namespace
