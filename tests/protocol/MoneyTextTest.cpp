#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "common/Money.h"
#include "protocol/MoneyText.h"

TEST(MoneyTextTest, CentsAreWrittenWithTwoDecimals)
{
    struct Case {
        int64_t cents;
        const char* text;
    };
    const Case cases[] = {
        {0, "0.00"},
        {5, "0.05"},
        {-5, "-0.05"},
        {-100, "-1.00"},
        {-99, "-0.99"},
        {123456, "1234.56"},
        {123456789012, "1234567890.12"},
        {std::numeric_limits<int64_t>::max(), "92233720368547758.07"},
        {std::numeric_limits<int64_t>::min(), "-92233720368547758.08"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatCents(c.cents), c.text) << c.cents;
    }
}

TEST(MoneyTextTest, CoinsRoundToTheNearestCentAndRefuseWhatIsNoAmount)
{
    struct Case {
        double coins;
        bool ok;
        int64_t cents;
    };
    const Case cases[] = {
        {0.0, true, 0},
        {-0.0, true, 0},
        {0.004, true, 0},
        {-0.004, true, 0},
        {0.005, true, 1}, // a half cent goes away from zero
        {-0.005, true, -1},
        {0.125, true, 13}, // exactly half in binary too
        {-0.125, true, -13},
        {2.5, true, 250},
        {static_cast<double>(0.1f), true, 10},
        {9999999999999.99, true, 999999999999999},
        {1e13, false, 7},
        {-1e13, false, 7},
        {std::numeric_limits<double>::quiet_NaN(), false, 7},
        {std::numeric_limits<double>::infinity(), false, 7},
        {-std::numeric_limits<double>::infinity(), false, 7},
    };
    for (const Case& c : cases) {
        int64_t cents = 7;
        EXPECT_EQ(coinsToCents(c.coins, &cents), c.ok) << c.coins;
        EXPECT_EQ(cents, c.cents) << c.coins;
    }
}

// The client's balance text and the back end's are one text: a label shows
// what the frame said, and a request says what the back end would write.
TEST(MoneyTextTest, TheClientWritesAnAmountAsTheBackEndDoes)
{
    const int64_t cents[] = {0, 1, -1, 5, 10, 99, 250, -2030, 9999645, 123456700, 999999999999999, -999999999999999};
    for (int64_t c : cents) {
        EXPECT_EQ(formatMoneyFixed(static_cast<double>(c) / 100.0), formatCents(c)) << c;
    }
    // Nothing is written as "-0.00", on either side.
    EXPECT_EQ(formatMoneyFixed(-0.0), "0.00");
    EXPECT_EQ(formatMoneyFixed(-0.004), formatCents(0));
}
