#pragma once
// Showhand's own commands (the common ones, 1, 8, 91, 101, 102 and 250, are
// in net/GameConnection.h; the action codes and the fold amount in
// games/shared/PokerProtocol.h) and the sizes of the table the client holds the
// server's lists to.
#include "games/shared/PokerProtocol.h"

enum {
    SH_CMD_RESET = 9,            // received: everything back to the reset values
    SH_CMD_TABLE_INFO = 10,      // received: the table, the own seat among it
    SH_CMD_SEAT_STATUS = 11,     // received
    SH_CMD_HAND_START = 12,      // received: antes and the first two cards
    SH_CMD_CARD3 = 13,           // received: the third card of every player
    SH_CMD_CARD4 = 14,           // received: the fourth
    SH_CMD_CARD5 = 15,           // received: the fifth
    SH_CMD_BET = 16,             // received: the turn; sent: the own bet
    SH_CMD_ACTION = 17,          // received: a player's action
    SH_CMD_GOLD = 19,            // received
    SH_CMD_SHOWDOWN = 22,        // received
    SH_CMD_WIN = 24,             // received: one winner without showdown
    SH_CMD_SWAP_PHASE = 31,      // received: the hole-card swap phase starts
    SH_CMD_SWAP = 32,            // received: a seat's swap; sent: the own answer
    SH_CMD_OTHER_CARDS = 33,     // received: the other seats' face-up cards
    SH_CMD_OWN_CARDS = 51,       // received: the own cards
    SH_CMD_RESULT = 60,          // received: the hand's result list
    SH_CMD_NOTICE = 91,          // received: the scrolling notice
    SH_CMD_CONTINUE = 101,       // sent (CMD_READY): the next hand, please
    SH_CMD_OFFLINE = 119,        // received
    SH_CMD_ONLINE = 120,         // received
    SH_CMD_MESSAGE = 254,        // received: a text in a box
    SH_CMD_MESSAGE_LEAVE = 255,  // received: a text in a box whose OK leaves
};

constexpr int SH_SEAT_COUNT = POKER_SEAT_COUNT;
// Cards of one seat; card 0 is the hole card.
constexpr int SH_MAX_CARDS = 5;
// Message 10's field 4 above this: a hand is running.
constexpr int SH_HAND_RUNNING_ABOVE = 10;

// Seat states of the table and hand-start records.
enum SHSeatState {
    SH_STATE_EMPTY = 0,
    SH_STATE_PLAYING = 1,
    SH_STATE_FOLDED = 2,
};

// The type of the best hand at the showdown (message 22 field 1).
enum SHCardType {
    SH_CARD_HIGH_CARD = 0,
    SH_CARD_ONE_PAIR = 1,
    SH_CARD_TWO_PAIRS = 2,
    SH_CARD_THREE_OF_A_KIND = 3,
    SH_CARD_STRAIGHT = 4,
    SH_CARD_FLUSH = 5,
    SH_CARD_FULL_HOUSE = 6,
    SH_CARD_FOUR_OF_A_KIND = 7,
    SH_CARD_STRAIGHT_FLUSH = 8,
    SH_CARD_ROYAL_STRAIGHT_FLUSH = 9,
};
constexpr int SH_CARD_TYPE_COUNT = 10;
// The server named no type that fits: nothing is shown.
constexpr int SH_CARD_TYPE_NONE = -1;
