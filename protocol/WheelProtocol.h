#pragma once
// The protocol of the two wheel betting games, birds and beasts and the car
// wheel: both speak it with the same command ids and play the same round.
// Bets stay on the table until the start button sends the whole list, the
// server draws and answers with the result, the client turns its wheel to it
// (the common commands are in protocol/GameProtocol.h). Amounts are coins
// with two decimals.
#include "protocol/GameProtocol.h"

// Command ids.
enum {
    CMD_ROOM_SETTINGS = 5, // received: chips, limits, history length, result delay
    CMD_WHEEL_RESULT = 10, // received: the drawn result and the settlement
    CMD_WHEEL_BETS = 10,   // sent: the bet list
};

// The chip buttons of both tables.
constexpr int WHEEL_CHIP_COUNT = 6;

namespace WheelField {

// The answer to CMD_ENTER_ROOM.
namespace EnterAnswer {
enum : int { ACCOUNT = 0, GOLD = 1, PLAYER_ID = 2, UNUSED_3 = 3, ROOM_NAME = 4, FEE_RATE = 5, FIELD_COUNT = 6 };
}

// CMD_ROOM_SETTINGS.
namespace RoomSettings {
enum : int {
    UNUSED_0 = 0,
    ROOM_NAME = 1,
    ANTES = 2,
    ENTRY_MINIMUM = 3,
    CHIPS = 4, // ','-list of the six chip values, whole coins
    TOTAL_LIMIT = 5,
    AREA_LIMIT = 6,
    HISTORY_LENGTH = 7,
    RESULT_DELAY = 8, // seconds
    FIELD_COUNT = 9
};
}

// CMD_WHEEL_BETS: one field, the ','-list of the totals of areas 1 to the
// game's last area.
namespace Bets {
enum : int { LIST = 0, FIELD_COUNT = 1 };
}

// CMD_WHEEL_RESULT: DRAWN "1" for a drawn result (anything else is not
// shown), the result type, my stake of the round, my win (negative for a
// loss) and my new gold.
namespace Result {
enum : int { DRAWN = 0, TYPE = 1, STAKE = 2, WIN = 3, GOLD = 4, FIELD_COUNT = 5 };
}

} // namespace WheelField
