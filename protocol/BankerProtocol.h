#pragma once
// The protocol of the two banker betting games, baccarat and hundred-player
// niuniu: both speak it with the same command ids, round phases and reply
// codes, over seven or four betting areas (the common commands are in
// protocol/GameProtocol.h). Amounts are coins with two decimals; a list is
// split by ";" (records), "#" (fields of a record) and "," (items).
#include "protocol/GameProtocol.h"

// Command ids (received unless marked sent).
enum {
    BJL_CMD_GAME_STATE = 5,       // the full room and round state
    BJL_CMD_FREE = 12,            // a new round's free phase
    BJL_CMD_BET = 14,             // sent: a bet; received: its answer
    BJL_CMD_BET_START = 15,       // betting starts
    BJL_CMD_BET_UPDATE = 16,      // limits and chips during betting
    BJL_CMD_BETTING_2 = 17,       // the last seconds of betting, with an update
    BJL_CMD_RESULT = 20,          // the round's result
    BJL_CMD_APPLY_BANKER = 24,    // sent: apply for banker (no fields); received: its answer
    BJL_CMD_BANKER_LIST = 29,     // the banker queue
    BJL_CMD_ROAD_HISTORY = 92,    // a new road (history)
    BJL_CMD_PLAYER_LIST = 93,     // sent: ask for the player list (no fields); received: the list
    BJL_CMD_PLAYER_LIST_ADD = 94, // entries to add to the player list
};

// The phase of a round; the same numbers as the messages that start them.
enum BJLGameState {
    BJL_STATE_FREE = 12,      // between rounds
    BJL_STATE_BETTING = 15,   // bets are accepted
    BJL_STATE_BETTING_2 = 17, // treated exactly like 15
    BJL_STATE_RESULT = 20,    // cards and result are shown
};

// True in the two phases in which bets are sent (15 and 17).
inline bool isBettingState(int state) { return state == BJL_STATE_BETTING || state == BJL_STATE_BETTING_2; }

// A full state carries area totals and chip counts in 15, 17 and 20.
inline bool stateCarriesChips(int state) { return isBettingState(state) || state == BJL_STATE_RESULT; }

// The answer of an accepted request (bet, banker application, player list);
// any other value is refused, with a reply code.
constexpr int BANKER_REPLY_OK = 1;

// Reply codes of refused requests. Codes 51 to 63 have texts of their own;
// any other code shows the text of the first.
enum BankerReplyCode {
    BANKER_REPLY_OTHER_ERROR = 51, // a malformed request
    BANKER_REPLY_NO_MONEY = 52,
    BANKER_REPLY_OVER_PLAYER_LIMIT = 53, // over what one player may stake in a round
    BANKER_REPLY_OVER_AREA_LIMIT = 54,   // over what one area may hold
    BANKER_REPLY_OVER_BANKER = 55,       // over what the banker can cover
    BANKER_REPLY_APPLYING_OR_BANKER = 56,
    BANKER_REPLY_NO_MONEY_FOR_BANKER = 57,
    BANKER_REPLY_BANKER_LIST_FULL = 58,
    BANKER_REPLY_WRONG_ROUND = 59, // the round id is not the running round's
    BANKER_REPLY_NOT_BETTING = 60,
    BANKER_REPLY_BANKER_CANNOT_BET = 61,
    BANKER_REPLY_APPLY_TOO_SOON = 62,
    BANKER_REPLY_PLAYER_LIST_TOO_SOON = 63,
};
constexpr int BANKER_REPLY_CODE_FIRST = BANKER_REPLY_OTHER_ERROR;
constexpr int BANKER_REPLY_CODE_COUNT = 13;

// The six chip denominations of a room, by chip index.
constexpr int BANKER_CHIP_KINDS = 6;

// A banker id of the system (the house) as the server sends it.
constexpr const char* BANKER_SYSTEM_ID = "-9";

// The banker queue flag of a queue that carries the applicants' gold.
constexpr int BANKER_QUEUE_WITH_GOLD = 1;

namespace BankerField {

// The answer to CMD_ENTER_ROOM; STAKE is read by hundred-player niuniu only.
namespace EnterAnswer {
enum : int { NAME = 0, USER_ID = 1, UNUSED_2 = 2, GOLD = 3, SCORE = 4, STAKE = 5, FIELD_COUNT = 6 };
}

// BJL_CMD_GAME_STATE. From HISTORY on each game has its history fields
// (baccarat two: the points and the road; niuniu one: the digits), then, in
// 15, 17 and 20, the area totals and chip counts, and in 20 the result record.
namespace GameState {
enum : int {
    RECONNECT = 0, // "1" when the player has stakes or banks in a running round
    STATE = 1,
    SECONDS = 2,
    ROUND_ID = 3,
    CONFIG = 4,  // a RoomConfig record
    BANKER = 5,  // a Banker record
    LIMITS = 6,  // the game's round limits
    MY_BETS = 7, // ','-list of my bet on each area
    HISTORY = 8, // the first history field
    FIELD_COUNT_HEAD = 8
};
}

// The fields that follow the history of a full state, counted from the
// first after it.
namespace GameStateTail {
enum : int { AREA_TOTALS = 0, CHIP_COUNTS = 1, RESULT = 2 };
}

// BJL_CMD_FREE.
namespace Free {
enum : int { SECONDS = 0, ROUND_ID = 1, CONFIG = 2, BANKER = 3, LIMITS = 4, FIELD_COUNT = 5 };
}

// BJL_CMD_BET_START.
namespace BetStart {
enum : int { SECONDS = 0, FIELD_COUNT = 1 };
}

// BJL_CMD_BET_UPDATE and BJL_CMD_BETTING_2: CHIPS are the chips laid since
// the last update, a ChipCounts list.
namespace BetUpdate {
enum : int { LIMITS = 0, AREA_TOTALS = 1, CHIPS = 2, FIELD_COUNT = 3 };
}

// The bet request (sent) and its answer: REPLY BANKER_REPLY_OK with the
// area and amount, or a reply code alone.
namespace BetRequest {
enum : int { ROUND_ID = 0, AREA = 1, AMOUNT = 2, FIELD_COUNT = 3 };
}
namespace BetAnswer {
enum : int { REPLY = 0, AREA = 1, AMOUNT = 2, FIELD_COUNT = 3 };
}

// The answer to a banker application: BANKER_REPLY_OK or a reply code.
namespace ApplyAnswer {
enum : int { REPLY = 0, FIELD_COUNT = 1 };
}

// BJL_CMD_BANKER_LIST: LIST a ';'-list of "id,value" (gold with
// BANKER_QUEUE_WITH_GOLD, else a text).
namespace BankerList {
enum : int { FLAG = 0, LIST = 1, FIELD_COUNT = 2 };
}

// BJL_CMD_PLAYER_LIST and BJL_CMD_PLAYER_LIST_ADD: REPLY BANKER_REPLY_OK with
// LIST a ';'-list of "id,text", or a refusal with its code in LIST.
namespace PlayerList {
enum : int { REPLY = 0, LIST = 1, FIELD_COUNT = 2 };
}

// BJL_CMD_ROAD_HISTORY: the game's history, newest first.
namespace RoadHistory {
enum : int { HISTORY = 0, FIELD_COUNT = 1 };
}

// BJL_CMD_RESULT of baccarat: ENTRY the road entry, POINTS the player's and
// the banker's points as two digits, RECORD the result record.
namespace BaccaratResult {
enum : int { SECONDS = 0, ENTRY = 1, POINTS = 2, RECORD = 3, FIELD_COUNT = 4 };
}

// BJL_CMD_RESULT of hundred-player niuniu: ENTRY the history digit.
namespace Niuniu2Result {
enum : int { SECONDS = 0, ENTRY = 1, RECORD = 2, FIELD_COUNT = 3 };
}

// The room configuration, a '#'-record.
namespace RoomConfig {
enum : int {
    ROOM_NAME = 0,
    ANTES = 1,
    FEE_RATE = 2,
    SYSTEM_GOLD = 3,
    FREE_SECONDS = 4,
    BET_SECONDS = 5,
    RESULT_SECONDS = 6,
    CHIPS = 7, // ','-list of the six chip values
    BANKER_LIMIT = 8,
    PLAYER_LIMIT = 9,
    AREA_LIMIT = 10,
    BANKER_ROUNDS = 11,
    APPLY_INTERVAL_MS = 12,
    PLAYER_LIST_INTERVAL_MS = 13,
    FIELD_COUNT = 14
};
}

// The banker, a '#'-record.
namespace Banker {
enum : int { ID = 0, GOLD = 1, ROUNDS = 2, SCORE = 3, FIELD_COUNT = 4 };
}

} // namespace BankerField
