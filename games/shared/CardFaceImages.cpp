/*
 * Maps cards to picture names in two steps: a suit and rank give a table index, and an index gives
 * a name. Both steps check their input and fall back to the card back, so a caller gets an entry
 * of the table whatever numbers it passes. The table is constant and no other state is kept.
 */
#include "games/shared/CardFaceImages.h"

#include "base/Log.h"

// The order must match the arithmetic of cardFaceIndex. The fixed size rejects an extra entry at
// compile time, but a dropped one would leave a null at the end.
const char* const CardFaceImages[kCardFaceCount] = {
    "Public/Card/poker.png",
    "Public/Card/club1.png",
    "Public/Card/club2.png",
    "Public/Card/club3.png",
    "Public/Card/club4.png",
    "Public/Card/club5.png",
    "Public/Card/club6.png",
    "Public/Card/club7.png",
    "Public/Card/club8.png",
    "Public/Card/club9.png",
    "Public/Card/club10.png",
    "Public/Card/club11.png",
    "Public/Card/club12.png",
    "Public/Card/club13.png",
    "Public/Card/diamond1.png",
    "Public/Card/diamond2.png",
    "Public/Card/diamond3.png",
    "Public/Card/diamond4.png",
    "Public/Card/diamond5.png",
    "Public/Card/diamond6.png",
    "Public/Card/diamond7.png",
    "Public/Card/diamond8.png",
    "Public/Card/diamond9.png",
    "Public/Card/diamond10.png",
    "Public/Card/diamond11.png",
    "Public/Card/diamond12.png",
    "Public/Card/diamond13.png",
    "Public/Card/heart1.png",
    "Public/Card/heart2.png",
    "Public/Card/heart3.png",
    "Public/Card/heart4.png",
    "Public/Card/heart5.png",
    "Public/Card/heart6.png",
    "Public/Card/heart7.png",
    "Public/Card/heart8.png",
    "Public/Card/heart9.png",
    "Public/Card/heart10.png",
    "Public/Card/heart11.png",
    "Public/Card/heart12.png",
    "Public/Card/heart13.png",
    "Public/Card/spade1.png",
    "Public/Card/spade2.png",
    "Public/Card/spade3.png",
    "Public/Card/spade4.png",
    "Public/Card/spade5.png",
    "Public/Card/spade6.png",
    "Public/Card/spade7.png",
    "Public/Card/spade8.png",
    "Public/Card/spade9.png",
    "Public/Card/spade10.png",
    "Public/Card/spade11.png",
    "Public/Card/spade12.png",
    "Public/Card/spade13.png",
    "Public/Card/JokerSmall.png",
    "Public/Card/JokerBig.png",
};

int cardFaceIndex(int suit, int rank)
{
    if (suit < 0 || suit > 3 || rank < 1 || rank > 13) {
        return kCardFaceBack;
    }
    // The queen of hearts, suit 2 and rank 12, gives 1 + 26 + 11 = 38. The highest result is 52,
    // so the jokers are reached only by their own constants.
    return 1 + 13 * suit + (rank - 1);
}

const char* cardFaceImage(int code)
{
    if (code < 0 || code >= kCardFaceCount) {
        cocos2d::log("card face %d out of range, showing the back", code);
        return CardFaceImages[kCardFaceBack];
    }
    return CardFaceImages[code];
}
