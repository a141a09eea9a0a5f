#pragma once
// The protocol of the two banker-grab table games, seated niuniu and san
// gong: both speak it with the same command ids and field positions (san
// gong with three cards a seat instead of five). The common commands are in
// protocol/GameProtocol.h. Seats are 0 to 4, cards 0 to 54 (0 a card face
// down), amounts "%.2f" coins, times whole seconds; a list is split by ";"
// (records), "#" (fields of a record) and "," (items).
#include "protocol/FiveSeatProtocol.h"

// Command ids (received unless marked sent).
enum {
    GRAB_CMD_RESET = 9,        // round reset
    GRAB_CMD_TABLE_INFO = 10,  // the table at the start of a round (or of a running one)
    GRAB_CMD_SEAT_STATUS = 11, // how many seats take part
    GRAB_CMD_GRAB = 12,        // sent: grab ("1") or decline ("0"); received: whose turn to grab
    GRAB_CMD_GRAB_RESULT = 13, // a seat's grab decision
    GRAB_CMD_BET_PHASE = 14,   // the bets start, with the five amounts
    GRAB_CMD_BET = 15,         // sent: my bet; received: a seat's bet
    GRAB_CMD_BETS = 16,        // several seats' bets
    GRAB_CMD_DEAL = 17,        // the deal, no fields
    GRAB_CMD_OPEN_PHASE = 18,  // the hands may be opened
    GRAB_CMD_OPEN = 19,        // sent: open my hand (no fields); received: a seat's hand
    GRAB_CMD_SHOW_HANDS = 20,  // several seats' hands
    GRAB_CMD_SETTLE = 22,      // the settlement
    GRAB_CMD_OWN_CARDS = 51,   // my hand
    GRAB_CMD_RESULT = 60,      // the result table, or none (continue)
    GRAB_CMD_OFFLINE = FIVESEAT_CMD_OFFLINE,
    GRAB_CMD_ONLINE = FIVESEAT_CMD_ONLINE,
};

constexpr int GRAB_TABLE_SEATS = FIVESEAT_SEAT_COUNT;
// The bet amounts offered to the bettors (GRAB_CMD_BET_PHASE).
constexpr int GRAB_TABLE_BET_VALUES = 5;
// A hand type the server sent that the game does not know.
constexpr int GRAB_TABLE_CARD_TYPE_UNKNOWN = -1;
// The highest card value: card values index the shared card faces.
constexpr int GRAB_TABLE_MAX_CARD = 54;

// The table state (GrabField::TableInfo::STATE): above
// GRAB_TABLE_RUNNING_ABOVE a round is under way and the client restores it
// from the records.
enum {
    GRAB_TABLE_WAITING = 0,
    GRAB_TABLE_STARTING = 1,
    GRAB_TABLE_RUNNING = 11,
};
constexpr int GRAB_TABLE_RUNNING_ABOVE = 10;

namespace GrabField {

// The answer to CMD_ENTER_ROOM.
namespace EnterAnswer {
enum : int {
    USER_ID = 0,
    ACCOUNT = 1, // the name the result rows give the own seat
    UNUSED_2 = 2,
    GOLD = 3,
    ROOM_NAME = 4,
    RAKE_RATE = 5,
    BASE_BET = 6,
    ENTER_VALUE = 7,
    FIELD_COUNT = 8
};
}

// GRAB_CMD_TABLE_INFO.
namespace TableInfo {
enum : int {
    ROUND_NUMBER = 0,
    TABLE_NUMBER = 1,
    OWN_SEAT = 2,
    GOLD = 3,
    STATE = 4,       // GRAB_TABLE_WAITING, GRAB_TABLE_STARTING or GRAB_TABLE_RUNNING
    BANKER_SEAT = 5, // -1 between rounds
    SEATS = 6,       // a TableSeat record per seat, split by ";"
    FIELD_COUNT = 7
};
}
namespace TableSeat {
enum : int {
    USER_ID = 0,
    NICK_NAME = 1,
    STATE = 2,  // 1: the seat holds cards
    OPENED = 3, // the hand is open
    CARDS = 4,  // split by ","
    CARD_TYPE = 5,
    MULTIPLE = 6,  // what the hand type multiplies a bet by
    ROUND_BET = 7, // whole coins
    ADDRESS = 8,
    FIELD_COUNT = 9
};
}

// GRAB_CMD_SEAT_STATUS.
namespace SeatStatus {
enum : int { COUNT = 0, STATUSES = 1, FIELD_COUNT = 2 }; // STATUSES: one per seat, split by ","
}

// GRAB_CMD_GRAB sent, GRAB_CMD_BET sent: the flag or the amount.
namespace Request {
enum : int { VALUE = 0, FIELD_COUNT = 1 };
}

// GRAB_CMD_GRAB received: a seat's turn to grab.
namespace GrabTurn {
enum : int { SECONDS = 0, SEAT = 1, FIELD_COUNT = 2 };
}

// GRAB_CMD_GRAB_RESULT.
namespace GrabResult {
enum : int { SEAT = 0, GRABBED = 1, FIELD_COUNT = 2 };
}

// GRAB_CMD_BET_PHASE.
namespace BetPhase {
enum : int { SECONDS = 0, VALUES = 1, FIELD_COUNT = 2 }; // VALUES: GRAB_TABLE_BET_VALUES amounts split by ","
}

// GRAB_CMD_BET received, and each record of GRAB_CMD_BETS.
namespace Bet {
enum : int { SEAT = 0, AMOUNT = 1, FIELD_COUNT = 2 };
}

// GRAB_CMD_BETS: one field, a Bet record per seat split by ";".
namespace Bets {
enum : int { RECORDS = 0, FIELD_COUNT = 1 };
}

// GRAB_CMD_OPEN_PHASE.
namespace OpenPhase {
enum : int { SECONDS = 0, FIELD_COUNT = 1 };
}

// GRAB_CMD_OPEN received: one field, an OpenRecord split by "#".
namespace Open {
enum : int { RECORD = 0, FIELD_COUNT = 1 };
}
namespace OpenRecord {
enum : int { SEAT = 0, CARDS = 1, CARD_TYPE = 2, MULTIPLE = 3, FIELD_COUNT = 4 };
}

// GRAB_CMD_SHOW_HANDS: one field, a ShowHandsRecord per seat split by ";".
namespace ShowHands {
enum : int { RECORDS = 0, FIELD_COUNT = 1 };
}
namespace ShowHandsRecord {
enum : int { SEAT = 0, OPENED = 1, CARDS = 2, CARD_TYPE = 3, MULTIPLE = 4, FIELD_COUNT = 5 };
}

// GRAB_CMD_SETTLE: one field, a SettleRecord per seat split by ";".
namespace Settle {
enum : int { RECORDS = 0, FIELD_COUNT = 1 };
}
namespace SettleRecord {
enum : int { SEAT = 0, WIN = 1, CARDS = 2, CARD_TYPE = 3, MULTIPLE = 4, FIELD_COUNT = 5 };
}

// GRAB_CMD_OWN_CARDS: one field, an OwnCardsRecord split by "#".
namespace OwnCards {
enum : int { RECORD = 0, FIELD_COUNT = 1 };
}
namespace OwnCardsRecord {
enum : int { STATE = 0, OPENED = 1, CARDS = 2, CARD_TYPE = 3, MULTIPLE = 4, FIELD_COUNT = 5 };
}

// GRAB_CMD_RESULT: SHOWN 0 is no result (straight on to the next round);
// otherwise a ResultRecord per seat split by ";".
namespace Result {
enum : int { SHOWN = 0, ROWS = 1, FIELD_COUNT = 2 };
}
namespace ResultRecord {
enum : int {
    SEAT = 0,
    USER_ID = 1, // the seat's name, the account for a player
    BANKER = 2,
    BET = 3,
    WIN = 4,
    CARD_TYPE = 5,
    FIELD_COUNT = 6
};
}

// GRAB_CMD_OFFLINE and GRAB_CMD_ONLINE.
namespace Presence = FiveSeatField::Presence;

} // namespace GrabField
