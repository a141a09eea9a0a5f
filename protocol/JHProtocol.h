#pragma once
// Zha jin hua's own commands, states, codes and fields (the common commands
// are in protocol/GameProtocol.h). Seats are 0 to 4, cards 1 to 52 (0 a card
// face down), amounts "%.2f" coins; a list is split by ";" (records), "#"
// (fields of a record) and "," (items).
#include "protocol/FiveSeatProtocol.h"

// Command ids (received unless marked sent).
enum {
    JH_CMD_RESET = 9,                      // round reset
    JH_CMD_TABLE_INFO = 10,                // the table at the start of a hand (or of a running one)
    JH_CMD_SEAT_STATUS = 11,               // how many seats take part
    JH_CMD_ANTE = 12,                      // antes, then the deal
    JH_CMD_COMPARE = 13,                   // sent: compare hands with a seat
    JH_CMD_COMPARE_RESULT = 14,            // the outcome of a compare
    JH_CMD_LOOK = 15,                      // sent: look at my cards
    JH_CMD_LOOKED = 16,                    // a seat looked
    JH_CMD_BET = 17,                       // sent: follow, add or give up; received: a turn starts
    JH_CMD_ACTION = 18,                    // a seat acted
    JH_CMD_REVEAL = 22,                    // every hand of the table shown
    JH_CMD_OWN_CARDS = 51,                 // my three cards
    JH_CMD_RESULT = 60,                    // the result of a hand
    JH_CMD_OFFLINE = FIVESEAT_CMD_OFFLINE, // a seat lost its connection
    JH_CMD_ONLINE = FIVESEAT_CMD_ONLINE,   // a seat is back
};

constexpr int JH_SEAT_COUNT = 5;
constexpr int JH_HAND_CARDS = 3;

// The amount of a bet request that gives up (sent as "-1.00").
constexpr float JH_GIVE_UP_AMOUNT = -1.0f;

// A seat's state (JHField::TableSeat::STATE).
enum {
    JH_STATE_EMPTY = 0, // nobody sits there
    JH_STATE_PLAYING = 1,
    JH_STATE_OUT = 2, // gave up or lost a compare
};

// The table state (JHField::TableInfo::STATE): above JH_TABLE_RUNNING_ABOVE a
// hand is under way and the client restores it from the records.
enum {
    JH_TABLE_WAITING = 0,
    JH_TABLE_STARTING = 1,
    JH_TABLE_RUNNING = 11,
};
constexpr int JH_TABLE_RUNNING_ABOVE = 10;

// The hand type the server reports. -1 in a message means "not known".
enum JHCardType {
    JH_CARD_TYPE_NONE = -1,
    JH_CARD_TYPE_DANZHANG = 0,  // high card
    JH_CARD_TYPE_DUIZI = 1,     // pair
    JH_CARD_TYPE_SHUNZI = 2,    // straight
    JH_CARD_TYPE_JINHUA = 3,    // flush
    JH_CARD_TYPE_SHUNJIN = 4,   // straight flush
    JH_CARD_TYPE_BAOZI = 5,     // three of a kind
    JH_CARD_TYPE_TESHUPAI = 99, // special hand
};

// The action of a seat (JHField::Action::CODE).
enum JHActionCode {
    JH_ACTION_GIVE_UP = 0,
    JH_ACTION_FOLLOW = 1,
    JH_ACTION_ADD = 2,
};

namespace JHField {

// The answer to CMD_ENTER_ROOM.
namespace EnterAnswer {
enum : int {
    USER_ID = 0,
    ACCOUNT = 1,
    UNUSED_2 = 2,
    GOLD = 3,
    ROOM_NAME = 4,
    RAKE_RATE = 5,
    BASE_BET = 6,
    UPPER_LIMIT = 7,
    TOP_STAKE = 8,
    FIELD_COUNT = 9
};
}

// JH_CMD_TABLE_INFO.
namespace TableInfo {
enum : int {
    HAND_NUMBER = 0,
    TABLE_NUMBER = 1,
    OWN_SEAT = 2,
    GOLD = 3,
    STATE = 4,       // JH_TABLE_WAITING, JH_TABLE_STARTING or JH_TABLE_RUNNING
    BANKER_SEAT = 5, // -1 between hands
    STAKE = 6,
    STAKE_LIMIT = 7,
    POT = 8,
    SEATS = 9, // a TableSeat record per seat, split by ";"
    FIELD_COUNT = 10
};
}
namespace TableSeat {
enum : int {
    USER_ID = 0,
    NICK_NAME = 1,
    SEAT_AMOUNT = 2, // added to the own gold of TableInfo::GOLD
    STATE = 3,
    CARDS = 4, // three cards and the hand type, split by ","
    ROUND_BET = 5,
    TOTAL_BET = 6,
    LOOKED = 7,
    ADDRESS = 8,
    FIELD_COUNT = 9
};
}

// JH_CMD_SEAT_STATUS.
namespace SeatStatus {
enum : int { COUNT = 0, STATUSES = 1, FIELD_COUNT = 2 }; // STATUSES: one per seat, split by ","
}

// JH_CMD_ANTE: the stakes and an AnteSeat record per seat, split by ";".
namespace Ante {
enum : int { BANKER_SEAT = 0, STAKE = 1, STAKE_LIMIT = 2, POT = 3, SEATS = 4, FIELD_COUNT = 5 };
}
namespace AnteSeat {
enum : int { SEAT = 0, STATE = 1, SEAT_AMOUNT = 2, BET = 3, FIELD_COUNT = 4 };
}

// JH_CMD_COMPARE sent: the seat to compare with. JH_CMD_BET sent: the amount
// (JH_GIVE_UP_AMOUNT gives up). JH_CMD_LOOK carries no field.
namespace Request {
enum : int { VALUE = 0, FIELD_COUNT = 1 };
}

// JH_CMD_COMPARE_RESULT.
namespace CompareResult {
enum : int {
    CHALLENGER = 0,
    TARGET = 1,
    TARGET_LOSES = 2,
    LAST_BET = 3,
    ROUND_BET = 4,
    SEAT_AMOUNT = 5,
    TOTAL_BET = 6,
    STAKE = 7,
    STAKE_LIMIT = 8,
    POT = 9,
    FIELD_COUNT = 10
};
}

// JH_CMD_LOOKED.
namespace Looked {
enum : int { SEAT = 0, STAKE = 1, STAKE_LIMIT = 2, LOOKED = 3, COMPARE_ALLOWED = 4, FIELD_COUNT = 5 };
}

// JH_CMD_BET received: a turn starts.
namespace Turn {
enum : int {
    SECONDS = 0,
    SEAT = 1,
    STAKE = 2,
    STAKE_LIMIT = 3,
    SEAT_AMOUNT = 4,
    COMPARE_ALLOWED = 5,
    LOOKED = 6,
    LOOK_ALLOWED = 7,
    FIELD_COUNT = 8
};
}

// JH_CMD_ACTION.
namespace Action {
enum : int {
    CODE = 0, // a JHActionCode
    SEAT = 1,
    LAST_BET = 2,
    ROUND_BET = 3,
    SEAT_AMOUNT = 4,
    TOTAL_BET = 5,
    STAKE = 6,
    STAKE_LIMIT = 7,
    POT = 8,
    FIELD_COUNT = 9
};
}

// JH_CMD_REVEAL: one field, a RevealSeat record per seat split by ";".
namespace Reveal {
enum : int { SEATS = 0, FIELD_COUNT = 1 };
}
namespace RevealSeat {
enum : int { SEAT = 0, WIN = 1, CARDS = 2, FIELD_COUNT = 3 }; // CARDS as in TableSeat
}

// JH_CMD_OWN_CARDS: one field, an OwnCardsRecord split by "#".
namespace OwnCards {
enum : int { RECORD = 0, FIELD_COUNT = 1 };
}
namespace OwnCardsRecord {
enum : int { STATE = 0, CARDS = 1, FIELD_COUNT = 2 }; // three cards split by ","
}

// JH_CMD_RESULT: one field, a ResultRecord per seat split by ";".
namespace Result {
enum : int { ROWS = 0, FIELD_COUNT = 1 };
}
namespace ResultRecord {
enum : int { SEAT = 0, USER_ID = 1, WON = 2, NET = 3, FIELD_COUNT = 4 };
}

// JH_CMD_OFFLINE and JH_CMD_ONLINE.
namespace Presence {
enum : int { SEAT = 0, FIELD_COUNT = 1 };
}

} // namespace JHField
