// The birds-and-beasts delegate: the wheel games' delegate suite, and what
// this game stores apart: the enter-room gold, its result types and its
// eleven-area bet list.
#include <gtest/gtest.h>

#include "games/animal/AnimalDelegate.h"
#include "support/WheelDelegateTests.h"

using namespace Animal;
using wheeltest::Calls;
using wheeltest::Fields;

namespace wheeltest {
INSTANTIATE_TYPED_TEST_SUITE_P(Animal, WheelDelegateTest, AnimalDelegate);
} // namespace wheeltest

using AnimalDelegateTest = wheeltest::WheelDelegateTest<AnimalDelegate>;

TEST_F(AnimalDelegateTest, EnterRoomReplyStoresTheGoldTwice)
{
    feed(1, {"f0", "1234.5", "u77", "ignored", "Room A", "0.05"});
    EXPECT_DOUBLE_EQ(data().getGold(), 1234.5);
    EXPECT_DOUBLE_EQ(data().getEnterRoomGold(), 1234.5);
}

TEST_F(AnimalDelegateTest, ResultStoresTypeBetWinScoreAndGold)
{
    feed(1, {"f0", "1000", "u1", "", "R", "0.05"});
    scene.calls.clear();
    feed(10, {"1", "9", "150.25", "30", "1030"});
    EXPECT_EQ(scene.calls, Calls{"roundResult"});
    EXPECT_EQ(data().getResultType(), 9);
    EXPECT_DOUBLE_EQ(data().getRoundBet(), 150.25);
    EXPECT_DOUBLE_EQ(data().getRoundWin(), 30.0);
    EXPECT_DOUBLE_EQ(data().getGold(), 1030.0);
    feed(10, {"1", "3", "20", "-20", "1010"});
    EXPECT_DOUBLE_EQ(data().getTotalScore(), 10.0);
    EXPECT_DOUBLE_EQ(data().getEnterRoomGold(), 1000.0);
}

TEST_F(AnimalDelegateTest, ResultWithFlagZeroOrUnknownTypeChangesNothing)
{
    qeltest::LogCapture log;
    feedResultsAfterAWin({Fields{"0", "5", "10", "50", "5"}, Fields{"", "5", "10", "50", "5"},
        Fields{"1", "14", "10", "50", "5"}, Fields{"1", "-1", "10", "50", "5"}});
    expectTheWinKept();
    EXPECT_TRUE(log.contains("result type 14"));
    // Types every table knows pass, 0 and 13 included.
    feed(10, {"1", "13", "0", "0", "1070"});
    feed(10, {"1", "0", "0", "0", "1070"});
    EXPECT_EQ(scene.calls, (Calls{"roundResult", "roundResult"}));
}

TEST_F(AnimalDelegateTest, SendBetsWritesElevenAreasInOrder)
{
    const std::vector<std::string> f = sendThreeBetLists(11);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0], "!^^!10@0,0,0,0,0,0,0,0,0,0,0$$");
    EXPECT_EQ(f[1], "!^^!10@0,0,100,0,0,0,0,0,0,0,0$$");
    // Two million goes out whole, never in exponent form.
    EXPECT_EQ(f[2], "!^^!10@2000000,0,100,0,0,0,0,0,0,0,20$$");
    EXPECT_EQ(delegate->betList(), "2000000,0,100,0,0,0,0,0,0,0,20");
}
