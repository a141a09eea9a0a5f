// A headless baccarat client against the local back end's baccarat room:
// the delegate enters, bets a chip as each betting phase starts, and after
// each result its gold, the back end's balance and the round's record agree.
#include <gtest/gtest.h>

#include <string>

#include "BJLRecordingScene.h"
#include "games/bjl/BJLGameDelegate.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "server/BaccaratModule.h"
#include "support/BankerServerFixture.h"

namespace {

class BJLServerEndToEndTest : public qeltest::BankerServerTest<BJLGameDelegate, bjltest::RecordingScene> {
protected:
    BJLServerEndToEndTest()
        : BankerServerTest(
            GAME_BJL, [](const qelserver::BankerGameConfig& c) { return qelserver::baccaratModuleFactory(c); })
    {
    }
};

using qeltest::coinCents;

} // namespace

TEST_F(BJLServerEndToEndTest, BetsThroughRoundsAndTheBalanceFollowsTheSettlement)
{
    enterRoom(GAME_BJL, "701");

    delegate.reset(new BJLGameDelegate(&scene));
    // Chip 2 is worth 10 in the first room; area 1 is the banker.
    scene.onStart = [this] { delegate->sendBet(1, delegate->getRoomInfo().chipValues[2]); };
    cocos2d::CCSocketServer::getInstance()->setDelegate(delegate.get());
    ASSERT_TRUE(connectGameServer());
    ASSERT_TRUE(waitFor([this] { return count("gameState") == 1; }, 10.0)) << "no full state";
    EXPECT_EQ(delegate->getPlayerInfo().getUserId(), "test01s");
    EXPECT_EQ(coinCents(delegate->getPlayerInfo().getGold()), cardCents());
    EXPECT_EQ(delegate->getRoomInfo().chipValues[2], 10.0f);
    EXPECT_EQ(delegate->getRoomInfo().getRoadCapacity(), 30); // the room's made-up history

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int placed = count("betPlaced 1 2");
        ASSERT_TRUE(waitFor([&] { return count("betPlaced 1 2") > placed; }, 10.0)) << "no bet accepted";
        // The accepted chip is paid at once, on both sides.
        EXPECT_EQ(coinCents(delegate->getPlayerInfo().getGold()), cardCents());
        const int64_t before = cardCents() + 1000;
        const int results = count("result");
        ASSERT_TRUE(waitFor([&] { return count("result") > results; }, 10.0)) << "no result";

        const BJLRoomInfo room = delegate->getRoomInfo();
        const int64_t win = coinCents(room.getMyWin());
        EXPECT_TRUE(win == 1000 || win == -1000 || win == 0) << room.getMyWin();
        EXPECT_EQ(cardCents(), before + win - coinCents(room.getMyFee()));
        EXPECT_EQ(coinCents(delegate->getPlayerInfo().getGold()), cardCents());
        // The cards and the road agree with the winner.
        EXPECT_GE(room.playerCards.size(), 2u);
        EXPECT_GE(room.bankerCards.size(), 2u);
        EXPECT_EQ(room.getRoad().size(), 60u);
        EXPECT_EQ(room.getRoad().substr(58), room.getLastEntry());
        const char letter = room.getLastEntry()[0];
        const int expectedWinner = letter < 'e' ? 1 : letter < 'i' ? 0 : 2;
        EXPECT_EQ(room.getWinner(), expectedWinner);
    }
    for (const std::string& c : scene.calls)
        EXPECT_EQ(c.rfind("message", 0), std::string::npos) << c;
}
