#pragma once
// The slot machine's own commands, limits and field positions (the common
// commands are in protocol/GameProtocol.h). Amounts are "%.2f" coins; a
// list is split by ";" (records), "#" (fields of a record) and ","
// (items).
#include "protocol/GameProtocol.h"

// Command ids (received unless marked sent).
enum {
    SHUIHU_CMD_ROOM_INFO = 5,   // room number, name and coins per credit
    SHUIHU_CMD_MODE = 7,        // sent: SHUIHU_MODE_NAME_BIBEI; received: the mode and balance
    SHUIHU_CMD_SPIN = 10,       // sent: bet per line and the lines; received: the spin
    SHUIHU_CMD_BONUS_STEP = 11, // sent: next bonus round (no fields); received: the round
    SHUIHU_CMD_OPEN_BONUS = 12, // the bonus game opens with its rounds
    SHUIHU_CMD_DOUBLE = 20,     // sent: stake and choice; received: the dice
    SHUIHU_CMD_RANK = 30,       // sent: ask for the rank list (no fields); received: the list
    SHUIHU_CMD_PRIZE = 66,      // another player's prize
};

constexpr int SHUIHU_MIN_BET_PER_LINE = 1;
constexpr int SHUIHU_MAX_BET_PER_LINE = 5;
// Every spin plays all the lines.
constexpr int SHUIHU_SPIN_LINES = 9;
// The bonus game: four inner reels and a ring of lights 0 to 23.
constexpr int SHUIHU_BONUS_INNER_ICONS = 4;
constexpr int SHUIHU_BONUS_LIGHTS = 24;
// The double-up throws two dice.
constexpr int SHUIHU_DICE = 2;

// The modes SHUIHU_CMD_MODE names: the double-up, or back at the reels.
constexpr const char* SHUIHU_MODE_NAME_BIBEI = "bibei";
constexpr const char* SHUIHU_MODE_NAME_SLOT = "slot";

namespace ShuihuField {

// The answer to CMD_ENTER_ROOM.
namespace EnterAnswer {
enum : int {
    USER_ID = 0,
    BALANCE = 1,
    UNUSED_2 = 2,
    UNUSED_3 = 3,
    ROOM_NAME = 4,
    CREDIT_RATIO = 5, // coins per credit
    FIELD_COUNT = 6
};
}

// SHUIHU_CMD_ROOM_INFO.
namespace RoomInfo {
enum : int { ROOM_NUMBER = 0, ROOM_NAME = 1, CREDIT_RATIO = 2, FIELD_COUNT = 3 };
}

// SHUIHU_CMD_MODE received: the mode the server set, and the balance.
namespace Mode {
enum : int { NAME = 0, BALANCE = 1, FIELD_COUNT = 2 };
}
// SHUIHU_CMD_MODE sent: the mode asked for alone, where the answer has it.
namespace ModeRequest {
enum : int { NAME = Mode::NAME, FIELD_COUNT = 1 };
}

// SHUIHU_CMD_SPIN sent.
namespace SpinRequest {
enum : int { BET_PER_LINE = 0, LINES = 1, FIELD_COUNT = 2 };
}

// SHUIHU_CMD_SPIN received.
namespace Spin {
enum : int {
    ICONS = 0, // one per cell, split by ","
    WIN = 1,
    BALANCE = 2,
    BONUS_ROUNDS = 3,
    FIELD_COUNT = 4
};
}

// SHUIHU_CMD_BONUS_STEP received.
namespace BonusStep {
enum : int {
    ICONS = 0, // the SHUIHU_BONUS_INNER_ICONS inner reels, split by ","
    STEP_VALUE = 1,
    TARGET = 2, // the light the round stops on
    WIN = 3,
    EXTRA_VALUE = 4,
    BALANCE = 5,
    BONUS_ROUNDS = 6, // rounds left
    FIELD_COUNT = 7
};
}

// SHUIHU_CMD_OPEN_BONUS.
namespace OpenBonus {
enum : int { BONUS_ROUNDS = 0, FIELD_COUNT = 1 };
}

// SHUIHU_CMD_DOUBLE sent.
namespace DoubleRequest {
enum : int { STAKE = 0, CHOICE = 1, FIELD_COUNT = 2 };
}

// SHUIHU_CMD_DOUBLE received.
namespace Double {
enum : int {
    DICE = 0, // SHUIHU_DICE values, split by ","
    OUTCOME = 1,
    WIN = 2,
    BALANCE = 3,
    FIELD_COUNT = 4
};
}

// SHUIHU_CMD_RANK received: one field, a RankRecord per entry split by ";".
namespace Rank {
enum : int { LIST = 0, FIELD_COUNT = 1 };
}
namespace RankRecord {
enum : int { NAME = 0, GOLD = 1, TIME = 2, FIELD_COUNT = 3 }; // TIME: seconds since the epoch
}

// SHUIHU_CMD_PRIZE.
namespace Prize {
enum : int { ACCOUNT = 0, USER_ID = 1, ROOM_NAME = 2, WIN = 3, FIELD_COUNT = 4 };
}

} // namespace ShuihuField
