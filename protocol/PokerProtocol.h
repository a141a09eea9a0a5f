#pragma once
// What the two betting-round poker tables (hold'em and showhand) share of
// their protocol: the commands both games send the same way, the action codes
// of the action message, the amount of a fold in the bet request, the card
// numbers, and the fields of the frames both read alike. Each game's own
// commands and fields are in protocol/DZProtocol.h and protocol/SHProtocol.h;
// the common commands of every game in protocol/GameProtocol.h. Amounts are
// "%.2f" coins, times whole seconds; a list is split by ";" (records), "#"
// (fields of a record) and "," (items).
#include "protocol/GameProtocol.h"

enum {
    POKER_CMD_RESET = 9,        // received: everything back to the reset values
    POKER_CMD_TABLE_INFO = 10,  // received: the table, the own seat among it
    POKER_CMD_SEAT_STATUS = 11, // received: player count and each seat's status
    POKER_CMD_HAND_START = 12,  // received
    POKER_CMD_BET = 16,         // received: the turn; sent: the own bet (PokerField::Bet)
    POKER_CMD_ACTION = 17,      // received: a player's action
    POKER_CMD_GOLD = 19,        // received: chips given back to a seat (a bet nobody matched)
    POKER_CMD_SHOWDOWN = 22,    // received
    POKER_CMD_WIN = 24,         // received: the last player in wins without a showdown
    POKER_CMD_OFFLINE = 119,    // received
    POKER_CMD_ONLINE = 120,     // received
};

// The action a player took, as POKER_CMD_ACTION reports it.
enum PokerActionCode {
    POKER_ACTION_FOLD = 0,
    POKER_ACTION_CHECK = 1,
    POKER_ACTION_CALL = 2,
    POKER_ACTION_BET = 3,
    POKER_ACTION_RAISE = 4,
    POKER_ACTION_ALL_IN = 5, // showhand: show hand
    POKER_ACTION_OPEN = 6,   // showhand only
};

// The bet request's amount that folds ("%0.2f" writes it as "-1.00"); 0 checks.
constexpr float FOLD_AMOUNT = -1.0f;

// Seats at a poker table.
constexpr int POKER_SEAT_COUNT = 5;
// Card numbers: 0 the back (or a card not known), 1 + 13 x suit + (rank - 1)
// a face, as CardFaceImages indexes them. Neither game deals the jokers.
constexpr int POKER_CARD_BACK = 0;
constexpr int POKER_MAX_CARD = 52;

inline bool isPokerSeat(int seat) { return seat >= 0 && seat < POKER_SEAT_COUNT; }

inline bool isPokerCard(int card) { return card >= POKER_CARD_BACK && card <= POKER_MAX_CARD; }

namespace PokerField {

// POKER_CMD_SEAT_STATUS.
namespace SeatStatus {
enum : int { COUNT = 0, STATUSES = 1, FIELD_COUNT = 2 }; // STATUSES: one per seat, split by ","
}

// POKER_CMD_BET sent: the amount alone (FOLD_AMOUNT folds, 0 checks).
namespace Bet {
enum : int { AMOUNT = 0, FIELD_COUNT = 1 };
}

// POKER_CMD_ACTION.
namespace Action {
enum : int { CODE = 0, SEAT = 1, AMOUNT = 2, STACK = 3, CURRENT_BET = 4, TOTAL_BET = 5, FIELD_COUNT = 6 };
}

// POKER_CMD_GOLD.
namespace Gold {
enum : int { SEAT = 0, USER_ID = 1, AMOUNT = 2, FIELD_COUNT = 3 };
}

// The result of a hand (each game's result command): one field, a ResultRow
// per player dealt in, split by ";".
namespace Result {
enum : int { ROWS = 0, FIELD_COUNT = 1 };
}
namespace ResultRow {
enum : int { SEAT = 0, USER_ID = 1, NET = 2, FIELD_COUNT = 3 };
}

// The own cards (each game's own-cards command): one field, the cards split by ",".
namespace OwnCards {
enum : int { CARDS = 0, FIELD_COUNT = 1 };
}

// POKER_CMD_OFFLINE and POKER_CMD_ONLINE.
namespace Presence {
enum : int { SEAT = 0, FIELD_COUNT = 1 };
}

} // namespace PokerField
