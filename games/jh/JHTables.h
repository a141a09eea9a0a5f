#pragma once
// Zha jin hua's static tables: the card faces and the hand-type images. The
// protocol (commands, states, hand types, action codes, fields) is in
// protocol/JHProtocol.h.
#include "common/SeatLayout.h"
#include "protocol/JHProtocol.h"

static_assert(JH_SEAT_COUNT == SeatLayout::kSeats, "the table lays out every seat of the protocol");

// The game's own card faces: the shared table with another back. Index 0 is
// a face-down card, then clubs, diamonds, hearts and spades, ace to king, at
// 1 + 13 x suit + (rank - 1), then the two jokers (never dealt here).
constexpr int JH_CARD_FACE_COUNT = 55;
constexpr const char* JHCardFaceImages[JH_CARD_FACE_COUNT] = {
    "Public/Card/poker4.png",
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

// True for a card value that names an entry of JHCardFaceImages.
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

// JHCardFaceImages[code], or the back for a value outside the table.
inline const char* JHCardFaceImage(int code) { return JHCardFaceImages[isJHCardCode(code) ? code : 0]; }
