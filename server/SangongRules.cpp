/*
 * Ranks three-card hands: the type decides first, then the count of face cards, then the strongest
 * single card. Card values come from the niuniu2 helpers.
 */
#include "server/SangongRules.h"

#include "server/Niuniu2Rules.h"

namespace qelserver {
namespace sangong {

Multiples defaultMultiples() { return {1, 1, 1, 1, 1, 1, 1, 2, 2, 3, 3, 4, 5}; }

int faceCards(const Hand& hand)
{
    int n = 0;
    for (int c : hand)
        if (niuniu2::cardRank(c) > 10)
            ++n;
    return n;
}

int handType(const Hand& hand)
{
    const int r0 = niuniu2::cardRank(hand[0]);
    // Tested before san gong, since three kings satisfy both and must count as the bomb.
    if (r0 > 0 && r0 == niuniu2::cardRank(hand[1]) && r0 == niuniu2::cardRank(hand[2]))
        return kBomb;
    if (faceCards(hand) == kCards)
        return kSanGong;
    int total = 0;
    for (int c : hand)
        total += niuniu2::cardPoint(c);
    // 7, 8 and 5 total 20, which leaves 0 and becomes type 10; king, 9 and 4 total 23, type 3.
    const int points = total % 10;
    return points == 0 ? kTenPoints : points;
}

namespace {

int topCard(const Hand& hand)
{
    int best = 0;
    for (int c : hand) {
        const int s = niuniu2::cardStrength(c);
        if (s > best)
            best = s;
    }
    return best;
}

} // namespace

bool beats(const Hand& a, const Hand& b)
{
    const int ta = handType(a);
    const int tb = handType(b);
    if (ta != tb)
        return ta > tb;
    const int fa = faceCards(a);
    const int fb = faceCards(b);
    if (fa != fb)
        return fa > fb;
    // Strict, so equal hands beat each other in neither direction.
    return topCard(a) > topCard(b);
}

} // namespace sangong
} // namespace qelserver
