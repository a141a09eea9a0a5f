/*
 * Turns coin amounts into text by way of whole cents, falling back to whole coins when
 * coinsToCents() refuses the value.
 */
#include "common/Money.h"

#include <cmath>
#include <cstdio>

namespace {

std::string wholeCoins(double coins)
{
    if (!std::isfinite(coins)) {
        return "0";
    }
    // The largest double has 309 digits before the point, so it fits with its sign.
    char text[400];
    snprintf(text, sizeof(text), "%.0f", coins);
    return text;
}

std::string write(double coins, bool keepZeroCents)
{
    int64_t cents = 0;
    if (!coinsToCents(coins, &cents)) {
        return wholeCoins(coins) + (keepZeroCents ? ".00" : "");
    }
    std::string text = formatCents(cents);
    if (!keepZeroCents) {
        // "2.50" -> "2.5", "8.00" -> "8".
        while (text.back() == '0') {
            text.pop_back();
        }
        // The point stopped the loop above, so "100.00" ends as "100" and keeps its whole zeros.
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

} // namespace

std::string formatMoney(double coins) { return write(coins, false); }

std::string formatMoneyFixed(double coins) { return write(coins, true); }
