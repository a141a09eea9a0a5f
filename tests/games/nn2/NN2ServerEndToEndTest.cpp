// A headless hundred-player niuniu client against the local back end's
// room: the delegate enters, bets a chip as each betting phase starts, and
// after each result its gold, the back end's balance and the round's record
// agree; while the round runs the stake, not the gold, carries the bet.
#include <gtest/gtest.h>

#include <string>

#include "NN2RecordingScene.h"
#include "games/nn2/NN2GameDelegate.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "server/Niuniu2Module.h"
#include "support/BankerServerFixture.h"

namespace {

class NN2ServerEndToEndTest : public qeltest::BankerServerTest<NN2GameDelegate, nn2test::RecordingScene> {
protected:
    NN2ServerEndToEndTest()
        : BankerServerTest(
            GAME_NN2, [](const qelserver::BankerGameConfig& c) { return qelserver::niuniu2ModuleFactory(c); })
    {
    }
};

using qeltest::coinCents;

} // namespace

TEST_F(NN2ServerEndToEndTest, BetsThroughRoundsAndTheBalanceFollowsTheSettlement)
{
    enterRoom(GAME_NN2, "1201");

    delegate.reset(new NN2GameDelegate(&scene));
    // Chip 2 is worth 10 in the first room; area 1 is di. The scene clears
    // the round's values when betting starts, as the real one does.
    scene.onStart = [this] {
        delegate->resetRound();
        delegate->sendBet(1, delegate->getRoomInfo().chipValues[2]);
    };
    cocos2d::CCSocketServer::getInstance()->setDelegate(delegate.get());
    ASSERT_TRUE(connectGameServer());
    ASSERT_TRUE(waitFor([this] { return count("gameState") == 1; }, 10.0)) << "no full state";
    EXPECT_EQ(delegate->getPlayerInfo().getUserId(), "test01s");
    EXPECT_EQ(coinCents(delegate->getPlayerInfo().getGold()), cardCents());
    EXPECT_EQ(coinCents(delegate->getPlayerInfo().getStake()), cardCents() / 2);
    EXPECT_EQ(delegate->getRoomInfo().getRoadCapacity(), 30); // the room's made-up history

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int placed = count("betPlaced 1 2");
        ASSERT_TRUE(waitFor([&] { return count("betPlaced 1 2") > placed; }, 10.0)) << "no bet accepted";
        // The gold shown keeps the stake; the back end holds twice the bet aside.
        const int64_t before = coinCents(delegate->getPlayerInfo().getGold());
        EXPECT_EQ(cardCents(), before - 2000);
        EXPECT_EQ(coinCents(delegate->getPlayerInfo().getStake()), cardCents() / 2);
        const int results = count("result");
        ASSERT_TRUE(waitFor([&] { return count("result") > results; }, 10.0)) << "no result";

        const NN2RoomInfo room = delegate->getRoomInfo();
        const int64_t win = coinCents(room.getMyWin());
        EXPECT_TRUE(win == 1000 || win == 2000 || win == -1000 || win == -2000) << room.getMyWin();
        EXPECT_EQ(cardCents(), before + win - coinCents(room.getMyFee()));
        EXPECT_EQ(coinCents(delegate->getPlayerInfo().getGold()), cardCents());
        // Di's hand (hand 2) against the banker's (hand 0): the win flag and
        // the history digit say the same as the money.
        EXPECT_EQ(room.handWins[2], win > 0);
        const std::string digit = room.getLastEntry();
        ASSERT_EQ(digit.size(), 1u);
        const int v = digit[0] >= 'a' ? digit[0] - 'a' + 10 : digit[0] - '0';
        EXPECT_EQ((v & 4) != 0, win > 0);
        for (int h = 0; h < 5; ++h)
            EXPECT_GT(room.hands[h][4], 0);
    }
    for (const std::string& c : scene.calls)
        EXPECT_EQ(c.rfind("message", 0), std::string::npos) << c;
}
