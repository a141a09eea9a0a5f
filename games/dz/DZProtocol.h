#pragma once
// Texas hold'em's own commands (the common ones, 1, 8, 91, 102 and 250, are in
// net/GameConnection.h; the action codes and the fold amount in
// games/shared/PokerProtocol.h) and the sizes of the table the client holds the
// server's lists to.
#include "games/shared/PokerProtocol.h"

enum {
    DZ_CMD_RESET = 9,             // received: everything back to the reset values
    DZ_CMD_TABLE_INFO = 10,       // received: the table, the own seat among it
    DZ_CMD_SEAT_STATUS = 11,      // received
    DZ_CMD_HAND_START = 12,       // received: roles and blinds
    DZ_CMD_FLOP = 13,             // received: community cards 0 to 2
    DZ_CMD_TURN_CARD = 14,        // received: community card 3
    DZ_CMD_RIVER_CARD = 15,       // received: community card 4
    DZ_CMD_BET = 16,              // received: the turn; sent: the own bet
    DZ_CMD_ACTION = 17,           // received: a player's action
    DZ_CMD_GOLD = 19,             // received
    DZ_CMD_HOLE_CARDS = 21,       // received
    DZ_CMD_SHOWDOWN = 22,         // received
    DZ_CMD_WIN = 24,              // received: a win without the result list
    DZ_CMD_RESULT = 25,           // received: the hand's result list
    DZ_CMD_CONTINUE = 26,         // sent: the next hand, please
    DZ_CMD_LEAVE = 27,            // sent: after CMD_LEAVE_TABLE on leaving
    DZ_CMD_OWN_CARDS = 30,        // received: the own hole cards
    DZ_CMD_NOTICE = 91,           // received: the scrolling notice
    DZ_CMD_OFFLINE = 119,         // received
    DZ_CMD_ONLINE = 120,          // received
    DZ_CMD_MESSAGE = 254,         // received: a text in a box
    DZ_CMD_MESSAGE_LEAVE = 255,   // received: a text in a box whose OK leaves
};

constexpr int DZ_SEAT_COUNT = POKER_SEAT_COUNT;
constexpr int DZ_HOLE_CARD_COUNT = 2;
constexpr int DZ_BOARD_CARD_COUNT = 5;
// The seat status under which the hand start deals its cards (seat 0's).
constexpr int DZ_SEAT_STATUS_DEAL = 9;

// Seat states of the table and hand-start records.
enum DZSeatState {
    DZ_STATE_EMPTY = 0,
    DZ_STATE_PLAYING = 1,
    DZ_STATE_FOLDED = 2,
};

// The stages of community cards (onBoardCards).
enum DZBoardStage {
    DZ_STAGE_FLOP = 0,
    DZ_STAGE_TURN = 1,
    DZ_STAGE_RIVER = 2,
};

// The type of the winning hand at the showdown, 0 to DZ_CARD_TYPE_COUNT - 1;
// DZ_CARD_TYPE_NONE when the server named none that fits.
constexpr int DZ_CARD_TYPE_COUNT = 10;
constexpr int DZ_CARD_TYPE_NONE = -1;
