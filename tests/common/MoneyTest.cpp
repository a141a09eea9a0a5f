/*
 * Checks how formatMoney and formatMoneyFixed turn a double into text. Both round to the cent; the
 * first drops trailing zeros and a bare point, the second keeps two decimals. One table feeds the
 * same amount to both, so a row shows how the two texts differ, and a second test takes the
 * largest finite double.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/Money.h"

TEST(MoneyTest, AmountsAreWrittenToTheCentWithoutExponentOrTrailingZeros)
{
    struct Case {
        double coins;
        const char* money;
        const char* balance;
    };
    const Case cases[] = {
        {0.0, "0", "0.00"},
        {8.0, "8", "8.00"},
        {2.5, "2.5", "2.50"},
        {-20.3, "-20.3", "-20.30"},
        {99996.45, "99996.45", "99996.45"},
        {1234567.0, "1234567", "1234567.00"},
        {1000000.0, "1000000", "1000000.00"},
        {123456789.01, "123456789.01", "123456789.01"},
        {0.05, "0.05", "0.05"},
        {-0.004, "0", "0.00"}, // rounds to no cents: no "-0"
        {0.999, "1", "1.00"},
        {static_cast<double>(1234567.0f), "1234567", "1234567.00"},
        {static_cast<double>(0.1f), "0.1", "0.10"}, // the float's noise below the cent is not shown
        {static_cast<double>(99996.45f), "99996.45", "99996.45"},
        {1e15, "1000000000000000", "1000000000000000.00"}, // past the exact range: whole coins
        {std::numeric_limits<double>::quiet_NaN(), "0", "0.00"},
        {std::numeric_limits<double>::infinity(), "0", "0.00"},
    };
    // The amount is printed on failure, since the rows have no names.
    for (const Case& c : cases) {
        EXPECT_EQ(formatMoney(c.coins), c.money) << c.coins;
        EXPECT_EQ(formatMoneyFixed(c.coins), c.balance) << c.coins;
    }
}

TEST(MoneyTest, TheHugestDoubleIsWrittenWithoutExponentOrOverflow)
{
    const std::string text = formatMoney(std::numeric_limits<double>::max());
    EXPECT_EQ(text.find('e'), std::string::npos);
    // The largest double is about 1.8e308, so 309 digits and nothing else: no point, no cents, no
    // sign.
    EXPECT_EQ(text.size(), 309u);
    EXPECT_EQ(formatMoney(-std::numeric_limits<double>::max())[0], '-');
}
