#pragma once
// Showhand's own commands and fields (the common ones are in
// protocol/GameProtocol.h, those both poker tables share, with the action
// codes and the fold amount, in protocol/PokerProtocol.h) and the sizes of
// the table the client holds the server's lists to. Seats are 0 to 4, cards
// 1 to 52 (0 a card face down; a seat's card list starts with its face-down
// card).
#include "protocol/PokerProtocol.h"

enum {
    SH_CMD_CARD3 = 13,       // received: the third card of every player
    SH_CMD_CARD4 = 14,       // received: the fourth
    SH_CMD_CARD5 = 15,       // received: the fifth
    SH_CMD_SWAP_PHASE = 31,  // received: the hole-card swap phase starts
    SH_CMD_SWAP = 32,        // received: a seat's swap; sent: the own answer ("1" swap, "0" keep)
    SH_CMD_OTHER_CARDS = 33, // received: the other seats' face-up cards
    SH_CMD_OWN_CARDS = 51,   // received: the own cards (PokerField::OwnCards)
    SH_CMD_RESULT = 60,      // received: the hand's result list (PokerField::Result)
};
// The next hand is asked for with CMD_READY.

constexpr int SH_SEAT_COUNT = POKER_SEAT_COUNT;
// Cards of one seat; card 0 is the hole card.
constexpr int SH_MAX_CARDS = 5;
// The table state (SHField::TableInfo::STATE): above SH_HAND_RUNNING_ABOVE a
// hand is running. The back end sends these two.
constexpr int SH_HAND_RUNNING_ABOVE = 10;
constexpr int SH_STATE_WAITING = 0;
constexpr int SH_STATE_RUNNING = 20;

// Seat states of the table and hand-start records.
enum SHSeatState {
    SH_STATE_EMPTY = 0,
    SH_STATE_PLAYING = 1,
    SH_STATE_FOLDED = 2,
};

// The type of the best hand at the showdown (SHField::Showdown::TYPE).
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

namespace SHField {

// The answer to CMD_ENTER_ROOM.
namespace EnterAnswer {
enum : int {
    USER_ID = 0,
    ID_TEXT = 1,
    UNUSED_2 = 2,
    GOLD = 3,
    ROOM_NAME = 4,
    RAKE_RATE = 5,
    BASE_BET = 6,
    TABLE_LIMIT = 7,
    FIELD_COUNT = 8
};
}

// POKER_CMD_TABLE_INFO: the whole table as the receiving seat sees it.
namespace TableInfo {
enum : int {
    TABLE_NUMBER = 0,
    HAND_NUMBER = 1,
    OWN_SEAT = 2,
    GOLD = 3,
    STATE = 4, // SH_STATE_WAITING or SH_STATE_RUNNING
    SEATS = 5, // a TableSeat record per seat, split by ";"
    ACTOR = 6, // -1 when nobody is to act
    TABLE_LIMIT = 7,
    FIELD_COUNT = 8
};
}
namespace TableSeat {
enum : int {
    USER_ID = 0, // 0 an empty seat
    NICK_NAME = 1,
    SEAT_AMOUNT = 2,
    STATE = 3, // an SHSeatState
    CARDS = 4, // split by ","
    ROUND_BET = 5,
    TOTAL_BET = 6,
    ADDRESS = 7,
    FIELD_COUNT = 8
};
}

// POKER_CMD_HAND_START: one field, a HandStartSeat record per seat split by ";".
namespace HandStart {
enum : int { SEATS = 0, FIELD_COUNT = 1 };
}
namespace HandStartSeat {
enum : int { STATE = 0, CARDS = 1, STACK = 2, TOTAL_BET = 3, FIELD_COUNT = 4 };
}

// SH_CMD_CARD3, SH_CMD_CARD4 and SH_CMD_CARD5: who opens the round, and a
// SeatCards record per seat still in, split by ";".
namespace NextCard {
enum : int { OPENING_SEAT = 0, SEATS = 1, FIELD_COUNT = 2 };
}
namespace SeatCards {
enum : int { SEAT = 0, CARDS = 1, FIELD_COUNT = 2 };
}

// POKER_CMD_BET received: the turn.
namespace Turn {
enum : int {
    SECONDS = 0,
    SEAT = 1,
    CALL_AMOUNT = 2,
    MIN_RAISE = 3,
    BET_LIMIT = 4,
    SHOW_HAND = 5,
    CAN_RAISE = 6,
    FIELD_COUNT = 7
};
}

// SH_CMD_SWAP_PHASE.
namespace SwapPhase {
enum : int { SECONDS = 0, FIELD_COUNT = 1 };
}

// SH_CMD_SWAP sent: the own answer.
namespace SwapAnswer {
enum : int { SWAP = 0, FIELD_COUNT = 1 }; // "1" swaps the hole card, "0" keeps it
}

// SH_CMD_SWAP received: a seat's answer.
namespace Swap {
enum : int { SEAT = 0, SWAPPED = 1, CARDS = 2, FIELD_COUNT = 3 };
}

// SH_CMD_OTHER_CARDS: one field, each seat's cards (split by ",") split by ";".
namespace OtherCards {
enum : int { SEATS = 0, FIELD_COUNT = 1 };
}

// POKER_CMD_SHOWDOWN: a ShowdownSeat record per player dealt in, split by ";".
namespace Showdown {
enum : int { HAND_NUMBER = 0, TYPE = 1, SEATS = 2, FIELD_COUNT = 3 };
}
namespace ShowdownSeat {
enum : int { SEAT = 0, CARDS = 1, TYPE = 2, WON = 3, WIN = 4, FIELD_COUNT = 5 };
}

// POKER_CMD_WIN: a SeatCards record per player dealt in, split by ";".
namespace Win {
enum : int { SEAT = 0, WIN = 1, NET = 2, SEATS = 3, FIELD_COUNT = 4 };
}

} // namespace SHField
