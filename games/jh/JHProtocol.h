#pragma once
// Zha jin hua's commands, values and static tables. The common commands (1,
// 8, 91, 101, 102, 250) are in net/GameConnection.h.
#include "common/SeatLayout.h"

// Command ids (received unless marked sent).
enum {
    JH_CMD_RESET = 9,               // round reset
    JH_CMD_TABLE_INFO = 10,         // the table at the start of a hand (or of a running one)
    JH_CMD_SEAT_STATUS = 11,        // how many seats take part
    JH_CMD_ANTE = 12,               // antes, then the deal
    JH_CMD_COMPARE = 13,            // sent: compare hands with a seat
    JH_CMD_COMPARE_RESULT = 14,     // the outcome of a compare
    JH_CMD_LOOK = 15,               // sent: look at my cards
    JH_CMD_LOOKED = 16,             // a seat looked
    JH_CMD_BET = 17,                // sent: follow, add or give up; received: a turn starts
    JH_CMD_ACTION = 18,             // a seat acted
    JH_CMD_REVEAL = 22,             // every hand of the table shown
    JH_CMD_OWN_CARDS = 51,          // my three cards
    JH_CMD_RESULT = 60,             // the result of a hand
    JH_CMD_NOTICE = 91,             // the scrolling notice
    JH_CMD_OFFLINE = 119,           // a seat lost its connection
    JH_CMD_ONLINE = 120,            // a seat is back
    JH_CMD_HEARTBEAT_REPLY = 250,   // the answer to a heartbeat
    JH_CMD_MESSAGE = 254,           // a text for a message box
    JH_CMD_MESSAGE_LEAVE = 255,     // a text for a message box whose OK leaves the game
};

constexpr int JH_SEAT_COUNT = SeatLayout::kSeats;
constexpr int JH_HAND_CARDS = 3;

// The amount of a bet request that gives up (sent as "-1.00").
constexpr float JH_GIVE_UP_AMOUNT = -1.0f;

// A seat's state (JHPlayerInfo::getState).
enum {
    JH_STATE_EMPTY = 0,    // nobody sits there
    JH_STATE_PLAYING = 1,
    JH_STATE_OUT = 2,      // gave up or lost a compare
};

// The hand type the server reports. -1 in a message means "not known".
enum JHCardType {
    JH_CARD_TYPE_NONE = -1,
    JH_CARD_TYPE_DANZHANG = 0,   // high card
    JH_CARD_TYPE_DUIZI = 1,      // pair
    JH_CARD_TYPE_SHUNZI = 2,     // straight
    JH_CARD_TYPE_JINHUA = 3,     // flush
    JH_CARD_TYPE_SHUNJIN = 4,    // straight flush
    JH_CARD_TYPE_BAOZI = 5,      // three of a kind
    JH_CARD_TYPE_TESHUPAI = 99,  // special hand
};

// The action of a seat (JHRoomInfo::getActionCode).
enum JHActionCode {
    JH_ACTION_GIVE_UP = 0,
    JH_ACTION_FOLLOW = 1,
    JH_ACTION_ADD = 2,
};

// The game's own card faces: the shared table with another back. Index 0 is
// a face-down card, then clubs, diamonds, hearts and spades, ace to king, at
// 1 + 13 x suit + (rank - 1), then the two jokers (never dealt here).
constexpr int JH_CARD_FACE_COUNT = 55;
constexpr const char* JHCardFaceImages[JH_CARD_FACE_COUNT] = {
    "Public/Card/poker4.png",
    "Public/Card/club1.png", "Public/Card/club2.png", "Public/Card/club3.png", "Public/Card/club4.png",
    "Public/Card/club5.png", "Public/Card/club6.png", "Public/Card/club7.png", "Public/Card/club8.png",
    "Public/Card/club9.png", "Public/Card/club10.png", "Public/Card/club11.png", "Public/Card/club12.png",
    "Public/Card/club13.png",
    "Public/Card/diamond1.png", "Public/Card/diamond2.png", "Public/Card/diamond3.png", "Public/Card/diamond4.png",
    "Public/Card/diamond5.png", "Public/Card/diamond6.png", "Public/Card/diamond7.png", "Public/Card/diamond8.png",
    "Public/Card/diamond9.png", "Public/Card/diamond10.png", "Public/Card/diamond11.png",
    "Public/Card/diamond12.png", "Public/Card/diamond13.png",
    "Public/Card/heart1.png", "Public/Card/heart2.png", "Public/Card/heart3.png", "Public/Card/heart4.png",
    "Public/Card/heart5.png", "Public/Card/heart6.png", "Public/Card/heart7.png", "Public/Card/heart8.png",
    "Public/Card/heart9.png", "Public/Card/heart10.png", "Public/Card/heart11.png", "Public/Card/heart12.png",
    "Public/Card/heart13.png",
    "Public/Card/spade1.png", "Public/Card/spade2.png", "Public/Card/spade3.png", "Public/Card/spade4.png",
    "Public/Card/spade5.png", "Public/Card/spade6.png", "Public/Card/spade7.png", "Public/Card/spade8.png",
    "Public/Card/spade9.png", "Public/Card/spade10.png", "Public/Card/spade11.png", "Public/Card/spade12.png",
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
inline bool isJHCardCode(int code)
{
    return code >= 0 && code < JH_CARD_FACE_COUNT;
}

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
inline const char* JHCardFaceImage(int code)
{
    return JHCardFaceImages[isJHCardCode(code) ? code : 0];
}
