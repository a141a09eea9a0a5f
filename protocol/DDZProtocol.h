#pragma once
// The landlord game's own commands (the common ones are in
// protocol/GameProtocol.h), its states and refusal codes, the field
// positions of its frames and the limits the client holds the server's lists
// to. Seats are the server's seat numbers 0 to 2, cards are server card
// numbers (1 to 52 through the four suits, 'A' to 'K' each; 53 and 54 the
// small and the big joker), and a list is split by ";" (records), "#"
// (fields of a record) and "," (items). The pattern codes are in
// rules/DDZCardDefs.h, next to the card rules that make them.

#include "protocol/GameProtocol.h"

enum {
    DDZ_CMD_RESET = 9,          // received: the table starts over
    DDZ_CMD_SNAPSHOT = 10,      // received: the full table state, the own seat among it
    DDZ_CMD_GAME_START = 11,    // received
    DDZ_CMD_DEAL = 12,          // received
    DDZ_CMD_STAGE = 13,         // received
    DDZ_CMD_CALL = 15,          // received: call prompt; sent: the own call
    DDZ_CMD_CALLED = 16,        // received
    DDZ_CMD_DOUBLE = 17,        // received: double prompt; sent: the own decision
    DDZ_CMD_DOUBLED = 18,       // received
    DDZ_CMD_LANDLORD = 19,      // received
    DDZ_CMD_HOSTING = 21,       // sent: "1" hosts, "0" plays again
    DDZ_CMD_HOSTING_STATE = 22, // received
    DDZ_CMD_HOST_BUTTONS = 23,  // received
    DDZ_CMD_PLAY = 24,          // received: a turn; sent: the own play or pass
    DDZ_CMD_PLAYED = 25,        // received: the result of a play
    DDZ_CMD_GAME_OVER = 26,     // received
    DDZ_CMD_REVEAL = 27,        // received
    DDZ_CMD_OWN_HAND = 51,      // received
    DDZ_CMD_SETTLE = 60,        // received
    DDZ_CMD_OFFLINE = 119,      // received
    DDZ_CMD_ONLINE = 120,       // received
};

// Seats at the table; a view seat is (seat - own seat) mod DDZ_SEAT_COUNT.
const int DDZ_SEAT_COUNT = 3;
// The landlord's hand after taking the bottom cards; no hand holds more.
const int DDZ_MAX_HAND_CARDS = 20;
// The bottom cards the landlord takes.
const int DDZ_BOTTOM_CARD_COUNT = 3;

// The game state of the snapshot. Between games the table reads "waiting":
// the next deal arrives with its own-hand message first and is dealt out card
// by card. The other values tell a player who comes back which stage the game
// is in, and let the own-hand message lay the hand out at once.
enum DDZGameState {
    DDZ_STATE_CALLING = 1,
    DDZ_STATE_DOUBLING = 2,
    DDZ_STATE_PLAYING = 3,
    DDZ_STATE_WAITING = 10,
};

// Why a play was refused (DDZ_CMD_PLAYED with RESULT "0").
enum DDZRefusal {
    DDZ_REFUSE_NOT_YOUR_TURN = 1,
    DDZ_REFUSE_BAD_CARDS = 2, // malformed, or cards the player does not hold
    DDZ_REFUSE_NO_PATTERN = 3,
    DDZ_REFUSE_TOO_SMALL = 4, // does not beat the play on the table
    DDZ_REFUSE_MUST_LEAD = 5, // a pass when the player leads
};

namespace DDZField {

// DDZ_CMD_SNAPSHOT: the whole table.
namespace Snapshot {
enum : int {
    TITLE = 0,
    TABLE_NAME = 1,
    OWN_SEAT = 2,
    GOLD = 3,
    STATE = 4,         // a DDZGameState
    LANDLORD_SEAT = 5, // -1 before the landlord is known
    CALL_SCORE = 6,
    MULTIPLE = 7,
    BASE_SCORE = 8,
    BOTTOM_CARDS = 9, // empty before the landlord is known
    GAME_NUMBER = 10,
    TABLE_NUMBER = 11,
    SEATS = 12, // a SnapshotSeat record per seat, split by ";"
    FIELD_COUNT = 13
};
}

// One seat's record in Snapshot::SEATS, its fields split by "#".
namespace SnapshotSeat {
enum : int {
    NICK_NAME = 0,
    ID_TEXT = 1,
    HOSTING = 2,
    HOST_BUTTON = 3,
    TABLE_CARDS = 4, // the seat's last play, split by ","
    GOLD = 5,
    DOUBLED = 6,
    DEAL_VALUE = 7,
    HAND_COUNT = 8,
    USER_ID = 9,
    ADDRESS = 10,
    FIELD_COUNT = 11
};
}

// DDZ_CMD_GAME_START.
namespace GameStart {
enum : int { GAME_NUMBER = 0, USER_IDS = 1, FIELD_COUNT = 2 }; // USER_IDS: one per seat, split by ","
}

// DDZ_CMD_DEAL: the first card shown, its seat, and a DealSeat record per seat split by ";".
namespace Deal {
enum : int { FIRST_CARD = 0, FIRST_SEAT = 1, SEATS = 2, FIELD_COUNT = 3 };
}
namespace DealSeat {
enum : int { DEAL_VALUE = 0, HAND_COUNT = 1, FIELD_COUNT = 2 };
}

// DDZ_CMD_CALL received: the call prompt. Sent, it carries the call alone (field 0).
namespace CallPrompt {
enum : int { SECONDS = 0, SEAT = 1, CALL_SCORE = 2, CALL_POINTS = 3, FIELD_COUNT = 4 };
}

// DDZ_CMD_CALLED.
namespace Called {
enum : int { SEAT = 0, AMOUNT = 1, FIELD_COUNT = 2 };
}

// DDZ_CMD_DOUBLE received: the double prompt. Sent, it carries "1" or "0" alone.
namespace DoublePrompt {
enum : int { SECONDS = 0, SEAT = 1, FIELD_COUNT = 2 };
}

// DDZ_CMD_DOUBLED.
namespace Doubled {
enum : int { SEAT = 0, DOUBLED = 1, FIELD_COUNT = 2 };
}

// DDZ_CMD_LANDLORD: one field, a LandlordRecord split by "#".
namespace Landlord {
enum : int { RECORD = 0, FIELD_COUNT = 1 };
}
namespace LandlordRecord {
enum : int { SEAT = 0, BOTTOM_CARDS = 1, FIELD_COUNT = 2 };
}

// DDZ_CMD_HOSTING_STATE.
namespace HostingState {
enum : int { SEAT = 0, HOSTING = 1, HOST_BUTTON = 2, FIELD_COUNT = 3 };
}

// DDZ_CMD_HOST_BUTTONS: one field, a flag per seat split by ",".
namespace HostButtons {
enum : int { FLAGS = 0, FIELD_COUNT = 1 };
}

// DDZ_CMD_PLAY received: a turn. The play to beat (CARDS on) follows only
// when the last player is not the one whose turn it is. Sent, it carries the
// own play alone ("-1" a pass).
namespace Turn {
enum : int {
    SECONDS = 0,
    SEAT = 1,
    LAST_SEAT = 2,
    CARDS = 3,
    TYPE = 4,
    COUNT = 5,
    VALUE = 6,
    EXTRA = 7,
    FIELD_COUNT = 8
};
}

// DDZ_CMD_PLAYED: RESULT "1" a play with the fields below, "0" a refusal
// with a DDZRefusal in REFUSAL.
namespace Played {
enum : int {
    RESULT = 0,
    SEAT = 1,
    REFUSAL = 1,
    CARDS = 2, // "-1" a pass
    TYPE = 3,
    COUNT = 4,
    VALUE = 5,
    EXTRA = 6,
    HAND_COUNT = 7,
    HOST_BUTTON = 8,
    MULTIPLE = 9,
    FIELD_COUNT = 10
};
}

// DDZ_CMD_GAME_OVER: one field, a GameOverRecord split by "#".
namespace GameOver {
enum : int { RECORD = 0, FIELD_COUNT = 1 };
}
namespace GameOverRecord {
enum : int { WINNER = 0, SPRING = 1, ANTI_SPRING = 2, MULTIPLE = 3, FIELD_COUNT = 4 };
}

// DDZ_CMD_REVEAL: one field, a RevealSeat record per seat split by ";".
namespace Reveal {
enum : int { SEATS = 0, FIELD_COUNT = 1 };
}
namespace RevealSeat {
enum : int { SEAT = 0, GOLD = 1, HAND_COUNT = 2, CARDS = 3, FIELD_COUNT = 4 };
}

// DDZ_CMD_OWN_HAND.
namespace OwnHand {
enum : int { DEAL_VALUE = 0, HAND_COUNT = 1, CARDS = 2, FIELD_COUNT = 3 };
}

// DDZ_CMD_SETTLE: RESULT "0" (nobody called) alone, or "1" with the totals
// (a SettleTotals record split by "#") and a SettleRow per seat split by ";".
namespace Settle {
enum : int { RESULT = 0, TOTALS = 1, ROWS = 2, FIELD_COUNT = 3 };
}
namespace SettleTotals {
enum : int {
    BASE = 0,
    CALL_POINTS = 1,
    BOMBS = 2,
    ROCKETS = 3,
    SPRING = 4,
    ANTI_SPRING = 5,
    TOTAL_MULTIPLE = 6,
    FIELD_COUNT = 7
};
}
namespace SettleRow {
enum : int { SEAT = 0, USER_ID = 1, LANDLORD = 2, DOUBLED = 3, COIN = 4, FIELD_COUNT = 5 };
}

// Every request of the game (DDZ_CMD_CALL, DDZ_CMD_DOUBLE, DDZ_CMD_HOSTING,
// DDZ_CMD_PLAY) carries one value.
namespace Request {
enum : int { VALUE = 0, FIELD_COUNT = 1 };
}

// DDZ_CMD_OFFLINE and DDZ_CMD_ONLINE.
namespace Presence {
enum : int { SEAT = 0, FIELD_COUNT = 1 };
}

} // namespace DDZField
