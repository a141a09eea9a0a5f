#include "common/Money.h"

#include <cmath>
#include <cstdio>

namespace {

// The value as sign and whole cents; false when it is beyond the exact range.
bool toCents(double coins, bool* negative, unsigned long long* cents)
{
    if (!(std::fabs(coins) < kMoneyExactLimit)) {
        return false;
    }
    const long long signedCents = std::llround(coins * 100.0);
    *negative = signedCents < 0;
    *cents = static_cast<unsigned long long>(signedCents < 0 ? -signedCents : signedCents);
    return true;
}

std::string wholeCoins(double coins)
{
    if (!std::isfinite(coins)) {
        return "0";
    }
    char text[400];
    snprintf(text, sizeof(text), "%.0f", coins);
    return text;
}

std::string write(double coins, bool keepZeroCents)
{
    bool negative = false;
    unsigned long long cents = 0;
    if (!toCents(coins, &negative, &cents)) {
        return wholeCoins(coins) + (keepZeroCents ? ".00" : "");
    }
    std::string text = negative ? "-" : "";
    text += std::to_string(cents / 100);
    const unsigned tenths = static_cast<unsigned>(cents % 100 / 10);
    const unsigned hundredths = static_cast<unsigned>(cents % 10);
    if (keepZeroCents || tenths != 0 || hundredths != 0) {
        text += '.';
        text += static_cast<char>('0' + tenths);
        if (keepZeroCents || hundredths != 0) {
            text += static_cast<char>('0' + hundredths);
        }
    }
    return text;
}

} // namespace

std::string formatMoney(double coins) { return write(coins, false); }

std::string formatMoneyFixed(double coins) { return write(coins, true); }
