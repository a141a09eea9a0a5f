// The five-seat rooms of the whole back end over real sockets: a client
// enters each of zha jin hua, seated niuniu and san gong with the session
// key, plays a hand against the robots to its result and finds the account
// where its own gold arithmetic says.
#include <gtest/gtest.h>

#include "FiveSeatTestPlayers.h"
#include "ServerFixture.h"
#include "server/JinhuaModule.h"
#include "server/NiuniuModule.h"
#include "server/SangongModule.h"
#include "tests/support/server/LoopbackClient.h"

using namespace qelserver;
using namespace qelservertest;

namespace {

class FiveSeatServerTest : public BackEndTest {
protected:
    void configure(BackEndConfig& config) override
    {
        FiveSeatTimings seats;
        seats.robotMinMs = 5;
        seats.robotMaxMs = 15;
        seats.startDelayMs = 20;
        JinhuaConfig jinhua;
        jinhua.seats = seats;
        jinhua.dealDelayMs = 20;
        jinhua.actionDelayMs = 5;
        jinhua.compareShowMs = 20;
        jinhua.revealDelayMs = 20;
        jinhua.resultDelayMs = 20;
        config.modules[4] = jinhuaModuleFactory(jinhua);
        GrabBankerConfig banker;
        banker.seats = seats;
        banker.grabGapMs = 5;
        banker.bankerShowMs = 20;
        banker.dealDelayMs = 20;
        banker.settleDelayMs = 20;
        banker.resultDelayMs = 20;
        config.modules[5] = niuniuModuleFactory(banker);
        config.modules[11] = sangongModuleFactory(banker);
    }

    // Enters the room and plays until the first result; the player answers as it reads.
    template <class Player>
    void playAHand(int gameType, const std::string& roomId, Player& me)
    {
        LoopbackClient socket;
        ASSERT_NO_FATAL_FAILURE(enter01s(socket, gameType, roomId));
        ASSERT_NO_FATAL_FAILURE(answerUntil(
            socket, me, [&] { return me.results > 0; }, 10000));
        EXPECT_EQ(me.frames[0].command, 1);
        EXPECT_GE(me.count(91), 1);
        EXPECT_GE(me.count(250), 1);
        EXPECT_EQ(me.count(254), 0);
        EXPECT_EQ(me.count(255), 0);
        // The continue brings the table back for the next hand.
        Frame f;
        ASSERT_TRUE(socket.receiveCommand(10, &f, 5000));
        EXPECT_EQ(f.fields.size() > 4 ? f.fields[4] : "", "0");
        ASSERT_TRUE(socket.send(102, {}));
        socket.close();
    }
};

} // namespace

TEST_F(FiveSeatServerTest, AZhaJinHuaHandOverTheSocketMovesTheCoins)
{
    const int64_t before = cardCents01s();
    JinhuaTestPlayer me;
    me.look = true;
    playAHand(4, "401", me);
    EXPECT_GE(me.count(12), 1);
    EXPECT_GE(me.count(22), 1);
    EXPECT_LE(me.count(51), 1);
    EXPECT_EQ(cardCents01s(), me.gold);
    EXPECT_EQ(cardCents01s(), before + me.myResultWin);
}

TEST_F(FiveSeatServerTest, ASeatedNiuniuRoundOverTheSocketMovesTheCoins)
{
    const int64_t before = cardCents01s();
    GrabBankerTestPlayer me;
    me.betIndex = 1;
    playAHand(5, "501", me);
    EXPECT_EQ(me.myCards.size(), 5u);
    EXPECT_EQ(cardCents01s(), me.gold);
    EXPECT_EQ(cardCents01s(), before + me.myResultWin);
}

TEST_F(FiveSeatServerTest, ASanGongRoundOverTheSocketMovesTheCoins)
{
    const int64_t before = cardCents01s();
    GrabBankerTestPlayer me;
    me.grab = true;
    playAHand(11, "1101", me);
    EXPECT_EQ(me.myCards.size(), 3u);
    EXPECT_GE(me.myResultType, 1);
    EXPECT_LE(me.myResultType, 12);
    EXPECT_EQ(cardCents01s(), me.gold);
    EXPECT_EQ(cardCents01s(), before + me.myResultWin);
}
