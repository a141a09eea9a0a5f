#pragma once
// Baccarat's betting areas, winners, reply-code texts and the limits the
// client holds the server's values to. The command ids and the round phases
// are shared with hundred-player niuniu (protocol/BankerProtocol.h); the
// client's own limits are in games/shared/BankerRoomInfo.h.
#include "games/shared/BankerReplyKeys.h"
#include "protocol/BankerProtocol.h"

// The seven betting areas: the index of every per-area array and the area of a bet.
enum BJLBetArea {
    BJL_AREA_PLAYER = 0,         // the player hand wins
    BJL_AREA_BANKER = 1,         // the banker hand wins
    BJL_AREA_TIE = 2,            // tie
    BJL_AREA_PLAYER_NATURAL = 3, // the player wins with a natural
    BJL_AREA_BANKER_NATURAL = 4, // the banker wins with a natural
    BJL_AREA_PLAYER_PAIR = 5,    // the round has a player pair
    BJL_AREA_BANKER_PAIR = 6,    // the round has a banker pair
};
constexpr int BJL_AREA_COUNT = 7;

// The outcome of a round.
enum BJLWinner {
    BJL_WINNER_UNKNOWN = -1, // a result whose points and road entry both fail to read
    BJL_WINNER_BANKER = 0,
    BJL_WINNER_PLAYER = 1,
    BJL_WINNER_TIE = 2,
};

// Cards of one baccarat hand: two, or three with a third card.
constexpr int BJL_MAX_HAND_CARDS = 3;
// A card code is its CardFaceImages index: 1 + 13 x suit + (rank - 1).
constexpr int BJL_MIN_CARD_CODE = 1;
constexpr int BJL_MAX_CARD_CODE = 52;
// The most rounds the road and the point lists keep; the oldest go first.
// More than one message field can carry, so a full state always fits.
constexpr int BJL_MAX_ROAD_ENTRIES = 600;

// The text-table key shown for each reply code: the family's own.
constexpr BankerReplyKeys BJLReplyCodeKeys = kBankerReplyKeys;
