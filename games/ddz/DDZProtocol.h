#pragma once
// The landlord game's own commands (the common ones, 1, 8, 91, 101, 102 and
// 250, are in net/GameConnection.h) and the limits the client holds the
// server's lists to.

#include "games/ddz/DDZCardDefs.h"

enum {
    DDZ_CMD_RESET = 9,            // received: the table starts over
    DDZ_CMD_SNAPSHOT = 10,        // received: the full table state, the own seat among it
    DDZ_CMD_GAME_START = 11,      // received
    DDZ_CMD_DEAL = 12,            // received
    DDZ_CMD_STAGE = 13,           // received
    DDZ_CMD_CALL = 15,            // received: call prompt; sent: the own call
    DDZ_CMD_CALLED = 16,          // received
    DDZ_CMD_DOUBLE = 17,          // received: double prompt; sent: the own decision
    DDZ_CMD_DOUBLED = 18,         // received
    DDZ_CMD_LANDLORD = 19,        // received
    DDZ_CMD_HOSTING = 21,         // sent
    DDZ_CMD_HOSTING_STATE = 22,   // received
    DDZ_CMD_HOST_BUTTONS = 23,    // received
    DDZ_CMD_PLAY = 24,            // received: a turn; sent: the own play or pass
    DDZ_CMD_PLAYED = 25,          // received: the result of a play
    DDZ_CMD_GAME_OVER = 26,       // received
    DDZ_CMD_REVEAL = 27,          // received
    DDZ_CMD_OWN_HAND = 51,        // received
    DDZ_CMD_SETTLE = 60,          // received
    DDZ_CMD_NOTICE = 91,          // received; sent as the notice request
    DDZ_CMD_OFFLINE = 119,        // received
    DDZ_CMD_ONLINE = 120,         // received
    DDZ_CMD_MESSAGE = 254,        // received: a text in a box
    DDZ_CMD_MESSAGE_LEAVE = 255,  // received: a text in a box whose OK leaves
};

// Seats at the table; a view seat is (seat - own seat) mod DDZ_SEAT_COUNT.
const int DDZ_SEAT_COUNT = 3;
// The landlord's hand after taking the bottom cards; no hand holds more.
const int DDZ_MAX_HAND_CARDS = 20;
// The bottom cards the landlord takes.
const int DDZ_BOTTOM_CARD_COUNT = 3;
