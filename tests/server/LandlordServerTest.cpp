// The landlord room of the whole back end, over a real socket: a client
// enters with the session key, plays a game against two robots to the
// settlement and finds the coins moved in the account store.
#include <gtest/gtest.h>

#include "LandlordTestClient.h"
#include "ServerFixture.h"
#include "protocol/DDZProtocol.h"
#include "server/LandlordModule.h"
#include "tests/support/server/LoopbackClient.h"

using namespace qelserver;
using namespace qelservertest;

namespace {

constexpr int kDizhu = 3;

class LandlordServerTest : public BackEndTest {
protected:
    void configure(BackEndConfig& config) override
    {
        LandlordConfig fast;
        fast.robotMinMs = 5;
        fast.robotMaxMs = 15;
        fast.startDelayMs = 20;
        fast.dealDelayMs = 20;
        fast.settleDelayMs = 20;
        config.modules[kDizhu] = landlordModuleFactory(fast);
    }
};

} // namespace

TEST_F(LandlordServerTest, AGameOverTheSocketMovesTheCoins)
{
    AccountInfo before;
    ASSERT_TRUE(backEnd->accounts().get("test01s", &before));
    LoopbackClient socket;
    ASSERT_NO_FATAL_FAILURE(enter01s(socket, kDizhu, "301"));

    LandlordTestClient me;
    ASSERT_NO_FATAL_FAILURE(answerUntil(
        socket, me, [&] { return me.settlements > 0; }, 5000));
    EXPECT_EQ(me.frames[0].command, 1);
    EXPECT_GE(me.count(91), 1);
    EXPECT_GE(me.count(250), 1);
    EXPECT_TRUE(me.refusals.empty());

    double change = 0;
    ASSERT_TRUE(settlementChange(me.lastSettle, me.seat, &change));
    AccountInfo after;
    ASSERT_TRUE(backEnd->accounts().get("test01s", &after));
    EXPECT_EQ(after.cardCents, before.cardCents + std::llround(change * 100));

    // The continue button's ready clears the table for the next game.
    Frame f;
    ASSERT_TRUE(socket.receiveCommand(DDZ_CMD_RESET, &f));
    ASSERT_TRUE(socket.receive(&f));
    EXPECT_EQ(f.command, DDZ_CMD_SNAPSHOT);
    ASSERT_TRUE(socket.send(102, {}));
    ASSERT_TRUE(socket.send(8, {}));
    socket.close();
}
