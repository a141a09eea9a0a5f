/*
 * Adds three bounds-checked cards to the shared seat record: a bad index reads as 0, face down,
 * and a write to it is dropped.
 */
#include "games/ye/YEPlayerInfo.h"

// The array has no initial values of its own, so this reset is what makes a new record readable.
YEPlayerInfo::YEPlayerInfo() { YEPlayerInfo::reset(); }

void YEPlayerInfo::reset()
{
    GrabTablePlayerInfo::reset();
    for (int& card : cards) {
        card = 0;
    }
}

int YEPlayerInfo::cardCount() const { return YE_HAND_CARDS; }

int YEPlayerInfo::card(int k) const { return (k >= 0 && k < YE_HAND_CARDS) ? cards[k] : 0; }

void YEPlayerInfo::setCard(int k, int value)
{
    if (k >= 0 && k < YE_HAND_CARDS) {
        cards[k] = value;
    }
}
