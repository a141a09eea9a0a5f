/*
 * Adds five bounds-checked cards to the shared seat record: a bad index reads as 0 and writes
 * nothing.
 */
#include "games/nn/NNPlayerInfo.h"

// The cards have no initialiser, so reset must fill them here.
NNPlayerInfo::NNPlayerInfo() { NNPlayerInfo::reset(); }

void NNPlayerInfo::reset()
{
    GrabTablePlayerInfo::reset();
    for (int& card : cards) {
        card = 0;
    }
}

int NNPlayerInfo::cardCount() const { return NN_HAND_CARDS; }

int NNPlayerInfo::card(int k) const { return (k >= 0 && k < NN_HAND_CARDS) ? cards[k] : 0; }

void NNPlayerInfo::setCard(int k, int value)
{
    if (k >= 0 && k < NN_HAND_CARDS) {
        cards[k] = value;
    }
}
