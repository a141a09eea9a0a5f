/*
 * Puts the golden niu above the shared niuniu types and compares hands by type, then highest card.
 */
#include "server/NiuniuRules.h"

namespace qelserver {
namespace niuniu {

Multiples defaultMultiples() { return {1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 5}; }

int handType(const Hand& hand)
{
    bool golden = true;
    // One card of rank ten or lower rules the type out, as does an invalid code, whose rank is 0.
    for (int c : hand)
        if (niuniu2::cardRank(c) <= 10)
            golden = false;
    if (golden)
        return kGoldenNiu;
    return niuniu2::niuType(hand);
}

bool beats(const Hand& a, const Hand& b)
{
    const int ta = handType(a);
    const int tb = handType(b);
    if (ta != tb)
        return ta > tb;
    return niuniu2::highCardStrength(a) > niuniu2::highCardStrength(b);
}

} // namespace niuniu
} // namespace qelserver
