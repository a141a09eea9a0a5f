#pragma once
// The play to beat, and the last play the server announced.

#include "rules/DDZCardDefs.h"

// A plain record; its member initialisers are the reset values, so
// `lastPlay = DDZLastPlay();` resets it.
struct DDZLastPlay {
    // Number of cards; 0 means nothing to beat (the player to act leads).
    int count = 0;
    DDZCardByte cards[DDZ_MAX_CARD_COUNT] = {};
    // View seat that made the play, -1 for none.
    int seat = -1;
    // The DDZCardType the server named for the play, 0xFF for none.
    unsigned char type = 0xFF;
    // The play's value as the server named it.
    int value = -1;
    // One more number the server sends with a play.
    unsigned char extra = 0xFF;
    // The announced play was a pass.
    bool pass = false;
};
