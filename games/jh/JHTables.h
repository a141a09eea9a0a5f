#pragma once
// Zha jin hua's static tables: the card faces and the hand-type images. The
// protocol (commands, states, hand types, action codes, fields) is in
// protocol/JHProtocol.h.
#include "common/SeatLayout.h"
#include "games/shared/CardFaceImages.h"
#include "protocol/JHProtocol.h"

static_assert(JH_SEAT_COUNT == SeatLayout::kSeats, "the table lays out every seat of the protocol");

// The game's own card faces are the shared ones with another back: index 0
// is a face-down card, then clubs, diamonds, hearts and spades, ace to king,
// at 1 + 13 x suit + (rank - 1), then the two jokers (never dealt here).
constexpr int JH_CARD_FACE_COUNT = kCardFaceCount;
constexpr const char* JH_CARD_BACK_IMAGE = "Public/Card/poker4.png";

// The hand-type images, by JHCardTypeImageIndex of the type (99 is entry 6).
constexpr int JH_CARD_TYPE_IMAGE_COUNT = 7;
constexpr const char* JHCardTypeImageTable[JH_CARD_TYPE_IMAGE_COUNT] = {
    "Jinhua/jinhua_xs_danzhang.png",
    "Jinhua/jinhua_xs_duizi.png",
    "Jinhua/jinhua_xs_shunzi.png",
    "Jinhua/jinhua_xs_jinhua.png",
    "Jinhua/jinhua_xs_shunjin.png",
    "Jinhua/jinhua_xs_baozi.png",
    "Jinhua/jinhua_xs_teshupai.png",
};

// True for a card value that names a card face (0, the back, included).
inline bool isJHCardCode(int code) { return code >= 0 && code < JH_CARD_FACE_COUNT; }

// True for a hand type the game knows (0 to 5, 99); -1 is not one.
inline bool isJHCardType(int type)
{
    return (type >= JH_CARD_TYPE_DANZHANG && type <= JH_CARD_TYPE_BAOZI) || type == JH_CARD_TYPE_TESHUPAI;
}

// The entry of JHCardTypeImageTable for a type, or -1 when the type has no image.
inline int JHCardTypeImageIndex(int type)
{
    if (type >= JH_CARD_TYPE_DANZHANG && type <= JH_CARD_TYPE_BAOZI) {
        return type;
    }
    return type == JH_CARD_TYPE_TESHUPAI ? 6 : -1;
}

// The face of a card value, or the game's back for 0 and for a value outside
// the table.
inline const char* JHCardFaceImage(int code)
{
    return isJHCardCode(code) && code != kCardFaceBack ? CardFaceImages[code] : JH_CARD_BACK_IMAGE;
}
