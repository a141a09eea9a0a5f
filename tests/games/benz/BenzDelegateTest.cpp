// The car-wheel delegate: the wheel games' delegate suite, and what this
// game does apart: bets off the gold until the server's gold comes, its
// result types 1 to 8 and its eight-area bet list.
#include <gtest/gtest.h>

#include "games/benz/BenzDelegate.h"
#include "support/WheelDelegateTests.h"

using namespace Benz;
using wheeltest::Calls;
using wheeltest::Fields;

namespace wheeltest {
INSTANTIATE_TYPED_TEST_SUITE_P(Benz, WheelDelegateTest, BenzDelegate);
} // namespace wheeltest

using BenzDelegateTest = wheeltest::WheelDelegateTest<BenzDelegate>;

TEST_F(BenzDelegateTest, ResultStoresTypeBetWinScoreAndGold)
{
    feed(1, {"f0", "1000", "u1", "", "R", "0.05"});
    data().chipValues[0] = 10;
    data().setAreaBetLimit(1000);
    data().setTotalBetLimit(1000);
    data().addBet(0, 2); // the gold drops to 990 locally
    scene.calls.clear();
    feed(10, {"1", "8", "10.1", "30", "1030"});
    EXPECT_EQ(scene.calls, Calls{"roundResult"});
    EXPECT_EQ(data().getResultType(), 8);
    EXPECT_EQ(data().getRoundBet(), 10.1f);
    EXPECT_EQ(data().getRoundWin(), 30.0f);
    EXPECT_DOUBLE_EQ(data().getGold(), 1030.0); // the server's gold replaces the lowered one
    feed(10, {"1", "3", "20", "-20", "1010"});
    EXPECT_EQ(data().getTotalScore(), 10.0f);
}

TEST_F(BenzDelegateTest, ResultWithFlagZeroOrUnknownTypeChangesNothing)
{
    qeltest::LogCapture log;
    // The car has a place for types 1 to 8 only.
    feedResultsAfterAWin({Fields{"0", "5", "10", "50", "5"}, Fields{"", "5", "10", "50", "5"},
        Fields{"1", "9", "10", "50", "5"}, Fields{"1", "0", "10", "50", "5"}, Fields{"1", "-3", "10", "50", "5"}});
    expectTheWinKept();
    EXPECT_TRUE(log.contains("result type 9"));
}

TEST_F(BenzDelegateTest, SendBetsWritesEightAreasInOrder)
{
    const std::vector<std::string> f = sendThreeBetLists(8);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0], "!^^!10@0,0,0,0,0,0,0,0$$");
    EXPECT_EQ(f[1], "!^^!10@0,0,100,0,0,0,0,0$$");
    // Sending leaves the totals: the next list sends them again.
    EXPECT_EQ(f[2], "!^^!10@2000000,0,100,0,0,0,0,20$$");
}
