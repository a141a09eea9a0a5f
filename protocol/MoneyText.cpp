#include "protocol/MoneyText.h"

#include <charconv>
#include <cmath>

std::string formatCents(int64_t cents)
{
    // Rooms write amounts into nearly every frame, and printf's format
    // parsing was near a tenth of a banker room's time: plain digits.
    char text[32];
    char* end = text;
    if (cents < 0)
        *end++ = '-';
    // The size of the smallest int64_t is no int64_t: take it unsigned.
    const uint64_t size = cents < 0 ? static_cast<uint64_t>(-(cents + 1)) + 1 : static_cast<uint64_t>(cents);
    end = std::to_chars(end, text + sizeof(text), size / 100).ptr;
    *end++ = '.';
    *end++ = static_cast<char>('0' + size % 100 / 10);
    *end++ = static_cast<char>('0' + size % 10);
    return std::string(text, end);
}

bool coinsToCents(double coins, int64_t* cents)
{
    if (!(std::fabs(coins) < kMoneyExactLimit)) {
        return false;
    }
    *cents = static_cast<int64_t>(std::llround(coins * 100.0));
    return true;
}
