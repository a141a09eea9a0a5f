#pragma once
// Texas hold'em's own commands and fields (the common ones are in
// protocol/GameProtocol.h, those both poker tables share, with the action
// codes and the fold amount, in protocol/PokerProtocol.h) and the sizes of
// the table the client holds the server's lists to. Seats are 0 to 4, cards
// 1 to 52 (0 a card face down).
#include "protocol/PokerProtocol.h"

enum {
    DZ_CMD_FLOP = 13,       // received: community cards 0 to 2
    DZ_CMD_TURN_CARD = 14,  // received: community card 3
    DZ_CMD_RIVER_CARD = 15, // received: community card 4
    DZ_CMD_HOLE_CARDS = 21, // received: every seat's hole cards, only the own shown
    DZ_CMD_RESULT = 25,     // received: the hand's result list (PokerField::Result)
    DZ_CMD_CONTINUE = 26,   // sent: the next hand, please
    DZ_CMD_LEAVE = 27,      // sent: after CMD_LEAVE_TABLE on leaving
    DZ_CMD_OWN_CARDS = 30,  // received: the own hole cards of a player back in a running hand
};

constexpr int DZ_SEAT_COUNT = POKER_SEAT_COUNT;
constexpr int DZ_HOLE_CARD_COUNT = 2;
constexpr int DZ_BOARD_CARD_COUNT = 5;
// The seat status (POKER_CMD_SEAT_STATUS) of a seat dealt in; the client
// deals the cards out one by one only when seat 0 shows it.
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

namespace DZField {

// The answer to CMD_ENTER_ROOM.
namespace EnterAnswer {
enum : int { GOLD = 0, ID_TEXT = 1, USER_ID = 2, ROOM_NAME = 3, RAKE_RATE = 4, FIELD_COUNT = 5 };
}

// POKER_CMD_TABLE_INFO: the whole table as the receiving seat sees it.
namespace TableInfo {
enum : int {
    TABLE_NUMBER = 0,
    HAND_NUMBER = 1,
    OWN_SEAT = 2,
    GOLD = 3,
    HAND_RUNNING = 4,
    BASE_BET = 5,
    UNUSED_6 = 6,
    DEALER = 7, // the three roles -1 between hands
    SMALL_BLIND = 8,
    BIG_BLIND = 9,
    BOARD = 10, // five cards split by ",", 0 a card not shown yet
    ACTOR = 11, // -1 when nobody is to act
    SEATS = 12, // a TableSeat record per seat, split by ";"
    FIELD_COUNT = 13
};
}
namespace TableSeat {
enum : int {
    USER_ID = 0, // 0 an empty seat
    NICK_NAME = 1,
    SEAT_AMOUNT = 2,
    STATE = 3, // a DZSeatState
    UNUSED_4 = 4,
    ROUND_BET = 5,
    GOLD_EXTRA = 6, // added to SEAT_AMOUNT for the gold shown
    ADDRESS = 7,
    FIELD_COUNT = 8
};
}

// POKER_CMD_HAND_START: the roles and a HandStartSeat record per seat split by ";".
namespace HandStart {
enum : int { DEALER = 0, SMALL_BLIND = 1, BIG_BLIND = 2, SEATS = 3, FIELD_COUNT = 4 };
}
namespace HandStartSeat {
enum : int { STATE = 0, STACK = 1, ROUND_BET = 2, FIELD_COUNT = 3 };
}

// DZ_CMD_FLOP (three cards split by ","), DZ_CMD_TURN_CARD and DZ_CMD_RIVER_CARD (one card).
namespace Board {
enum : int { CARDS = 0, FIELD_COUNT = 1 };
}

// POKER_CMD_BET received: the turn.
namespace Turn {
enum : int { SECONDS = 0, SEAT = 1, CALL_AMOUNT = 2, MIN_RAISE = 3, MAX_BET = 4, CAN_RAISE = 5, FIELD_COUNT = 6 };
}

// DZ_CMD_HOLE_CARDS: one field, each seat's two cards split by "," and the seats by ";".
namespace HoleCards {
enum : int { SEATS = 0, FIELD_COUNT = 1 };
}

// POKER_CMD_SHOWDOWN: a ShowdownSeat record per seat still in, split by ";".
namespace Showdown {
enum : int {
    HAND_NUMBER = 0,
    BEST_SEAT = 1,
    TYPE = 2, // the winning hand's type, 0 to DZ_CARD_TYPE_COUNT - 1
    SHOWN_COUNT = 3,
    BOARD_FLAGS = 4, // a flag per community card in the winning hand, split by ","
    SEATS = 5,
    FIELD_COUNT = 6
};
}
namespace ShowdownSeat {
enum : int { SEAT = 0, CARDS = 1, CARD_FLAGS = 2, TYPE = 3, OWN = 4, WIN = 5, FIELD_COUNT = 6 };
}

// POKER_CMD_WIN: CARDS are the winner's hole cards for the winner alone, "0,0" for the others.
namespace Win {
enum : int { SEAT = 0, USER_ID = 1, WIN = 2, NET = 3, POT = 4, CARDS = 5, FIELD_COUNT = 6 };
}

} // namespace DZField
