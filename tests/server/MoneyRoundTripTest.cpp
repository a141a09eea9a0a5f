// Amounts of a million coins and more, written by the client's one money
// format and read by the back end: the server books exactly what the client
// staked (six significant digits would have turned 1,234,567 into 1,234,570).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BankerRoomFixture.h"
#include "common/Money.h"
#include "games/shared/WheelGameProtocol.h"
#include "server/AccountStore.h"
#include "server/BaccaratModule.h"
#include "server/WheelGameRules.h"

using namespace qelserver;
using namespace qelservertest;

TEST(MoneyRoundTripTest, AWheelBetListOfMillionsIsReadToTheCent)
{
    std::map<int, float> totals = {{1, 1234567.0f}, {3, 2.5f}, {8, 1000000.0f}, {5, 16777216.0f}};
    const std::string list = formatWheelBetList(totals, 8);
    EXPECT_EQ(list, "1234567,0,2.5,0,16777216,0,0,1000000");
    std::vector<int64_t> stakes;
    std::string error;
    ASSERT_TRUE(wheel::parseBetList(list, 8, &stakes, &error)) << error;
    EXPECT_EQ(stakes, (std::vector<int64_t>{0, 123456700, 0, 250, 0, 1677721600, 0, 0, 100000000}));
}

TEST(MoneyRoundTripTest, TheClientsRequestFormReadsBackExactly)
{
    // What the tables send (formatMoneyFixed) is what the back end writes
    // (formatCents): the same text for the same cents.
    for (int64_t cents : {int64_t(0), int64_t(250), int64_t(100000000), int64_t(123456789), int64_t(99999999999)}) {
        EXPECT_EQ(formatMoneyFixed(static_cast<double>(cents) / 100.0), formatCents(cents)) << cents;
    }
}

namespace {

class MillionBankerBetTest : public BankerRoomFixture {};

} // namespace

TEST_F(MillionBankerBetTest, AMillionCoinChipIsStakedWhole)
{
    BankerGameConfig config = quietBankerConfig();
    config.chips = {1, 10, 100, 1000, 1000000, 1234567};
    config.playerLimit = 10000000;
    config.areaLimit = 10000000;
    config.bankerLimit = 10000000;
    config.systemBankerGold = 100000000;
    open(7, 701, std::make_unique<BaccaratModule>(config));
    ASSERT_TRUE(harness->accounts().adjust("test01s", CoinKind::Card, 300000000));
    SessionId s = enter("test01s");
    ASSERT_NE(s, 0u);
    ASSERT_TRUE(runToState(BJL_STATE_BETTING));
    const int64_t before = cents("test01s");
    // The amount as the baccarat and hundred-player niuniu tables send it.
    const float chip = 1234567.0f;
    EXPECT_EQ(bet(s, 1, formatMoneyFixed(chip)), (Fields{"1", "1", "1234567"}));
    EXPECT_EQ(cents("test01s"), before - 123456700);
    EXPECT_EQ(module->areaTotalCents(1), 123456700);
}
