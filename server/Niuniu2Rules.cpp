/*
 * Scores five-card niuniu hands from integer card codes and settles one area against the banker.
 * Codes break down into rank, suit and point; points give the niu type, while rank and suit give
 * the tie-break strength. The comparison uses both, and the settlement picks its multiple from the
 * winner's type. The functions keep no state between calls.
 */
#include "server/Niuniu2Rules.h"

namespace qelserver {
namespace niuniu2 {

Multiples defaultMultiples() { return {1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2}; }

// The search starts at 1, so the result is at least 1 even for a table of smaller values.
int64_t maxMultiple(const Multiples& multiples)
{
    int64_t m = 1;
    for (int64_t v : multiples)
        if (v > m)
            m = v;
    return m;
}

bool validCard(int code) { return code >= 1 && code <= 52; }

int cardRank(int code) { return validCard(code) ? (code - 1) % 13 + 1 : 0; }

int cardSuit(int code) { return validCard(code) ? (code - 1) / 13 : -1; }

int cardPoint(int code)
{
    int rank = cardRank(code);
    return rank > 10 ? 10 : rank;
}

// The first pair that fits is enough: when the other three cards sum to a multiple of ten, the
// pair's sum modulo ten equals the whole hand's, so another fitting pair gives the same niu.
// Points 10, 10, 10, 3, 4 total 37; the pair 3 and 4 leaves 30 and gives niu 7.
int niuType(const Hand& hand)
{
    int total = 0;
    for (int c : hand)
        total += cardPoint(c);
    for (int i = 0; i < kCards; ++i) {
        for (int j = i + 1; j < kCards; ++j) {
            // The other three make a multiple of ten exactly when the whole
            // hand and these two agree modulo ten.
            int two = cardPoint(hand[i]) + cardPoint(hand[j]);
            if ((total - two) % 10 == 0) {
                int niu = two % 10;
                return niu == 0 ? kNiuniu : niu;
            }
        }
    }
    return 0;
}

int cardStrength(int code)
{
    // Suit order spade > heart > club > diamond.
    static const int suitOrder[4] = {1, 0, 2, 3}; // club, diamond, heart, spade
    int suit = cardSuit(code);
    if (suit < 0)
        return 0;
    // Four steps a rank leave room for the suit, so rank decides first. The ace is low: its
    // diamond scores 4, still above the 0 of an invalid code, and the king of spades scores 55.
    return cardRank(code) * 4 + suitOrder[suit];
}

int highCardStrength(const Hand& hand)
{
    int best = 0;
    for (int c : hand) {
        int s = cardStrength(c);
        if (s > best)
            best = s;
    }
    return best;
}

bool beats(const Hand& a, const Hand& b)
{
    int ta = niuType(a);
    int tb = niuType(b);
    if (ta != tb)
        return ta > tb;
    return highCardStrength(a) > highCardStrength(b);
}

int64_t areaNet(int64_t stake, const Hand& area, const Hand& banker, const Multiples& multiples)
{
    if (beats(area, banker))
        return stake * multiples[static_cast<std::size_t>(niuType(area))];
    // Equal strength counts as a banker win, because beats() is strict.
    return -stake * multiples[static_cast<std::size_t>(niuType(banker))];
}

char historyDigit(const std::array<bool, kAreas>& areaWins)
{
    // Wins in areas 0 and 2 set 8 and 2, giving 10 and the digit 'a'.
    int v = 0;
    for (int k = 0; k < kAreas; ++k)
        if (areaWins[static_cast<std::size_t>(k)])
            v |= 8 >> k;
    return "0123456789abcdef"[v];
}

// Any other character, capitals included, returns false and leaves the output array untouched.
bool parseHistoryDigit(char digit, std::array<bool, kAreas>* areaWins)
{
    int v;
    if (digit >= '0' && digit <= '9')
        v = digit - '0';
    else if (digit >= 'a' && digit <= 'f')
        v = digit - 'a' + 10;
    else
        return false;
    for (int k = 0; k < kAreas; ++k)
        (*areaWins)[static_cast<std::size_t>(k)] = (v & (8 >> k)) != 0;
    return true;
}

} // namespace niuniu2
} // namespace qelserver
