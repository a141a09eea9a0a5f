#pragma once
// The protocol of the two banker-grab table games, seated niuniu and san
// gong. Both speak it with the same command ids and field positions (san
// gong with three cards a seat instead of five), so it lives here, where both
// games can include it without including each other. The common commands
// (1, 8, 91, 101, 102, 250) are in net/GameConnection.h.
#include "common/SeatLayout.h"

// Command ids (received unless marked sent).
enum {
    NN_CMD_ENTER_ROOM_REPLY = 1,  // the answer to CMD_ENTER_ROOM
    NN_CMD_RESET = 9,             // round reset
    NN_CMD_TABLE_INFO = 10,       // the table at the start of a round (or of a running one)
    NN_CMD_SEAT_STATUS = 11,      // how many seats take part
    NN_CMD_GRAB = 12,             // sent: grab ("1") or decline ("0"); received: whose turn to grab
    NN_CMD_GRAB_RESULT = 13,      // a seat's grab decision
    NN_CMD_BET_PHASE = 14,        // the bets start, with the five amounts
    NN_CMD_BET = 15,              // sent: my bet; received: a seat's bet
    NN_CMD_BETS = 16,             // several seats' bets
    NN_CMD_DEAL = 17,             // the deal
    NN_CMD_OPEN_PHASE = 18,       // the hands may be opened
    NN_CMD_OPEN = 19,             // sent: open my hand; received: a seat's hand
    NN_CMD_SHOW_HANDS = 20,       // several seats' hands
    NN_CMD_SETTLE = 22,           // the settlement
    NN_CMD_OWN_CARDS = 51,        // my hand
    NN_CMD_RESULT = 60,           // the result table, or none (continue)
    NN_CMD_NOTICE = 91,           // the scrolling notice
    NN_CMD_OFFLINE = 119,         // a seat lost its connection
    NN_CMD_ONLINE = 120,          // a seat is back
    NN_CMD_HEARTBEAT_REPLY = 250, // the answer to a heartbeat
    NN_CMD_MESSAGE = 254,         // a text for a message box
    NN_CMD_MESSAGE_LEAVE = 255,   // a text for a message box whose OK leaves the game
};

constexpr int GRAB_TABLE_SEATS = SeatLayout::kSeats;
// The bet amounts offered to the bettors (NN_CMD_BET_PHASE).
constexpr int GRAB_TABLE_BET_VALUES = 5;
// A hand type the server sent that the game does not know.
constexpr int GRAB_TABLE_CARD_TYPE_UNKNOWN = -1;
// The highest card value: card values index the shared CardFaceImages.
constexpr int GRAB_TABLE_MAX_CARD = 54;
