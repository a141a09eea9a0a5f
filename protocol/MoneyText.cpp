#include "protocol/MoneyText.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

std::string formatCents(int64_t cents)
{
    char text[32];
    const char* sign = cents < 0 ? "-" : "";
    // The size of the smallest int64_t is no int64_t: take it unsigned.
    const uint64_t size = cents < 0 ? static_cast<uint64_t>(-(cents + 1)) + 1 : static_cast<uint64_t>(cents);
    snprintf(text, sizeof(text), "%s%" PRIu64 ".%02" PRIu64, sign, size / 100, size % 100);
    return text;
}

bool coinsToCents(double coins, int64_t* cents)
{
    if (!(std::fabs(coins) < kMoneyExactLimit)) {
        return false;
    }
    *cents = static_cast<int64_t>(std::llround(coins * 100.0));
    return true;
}
