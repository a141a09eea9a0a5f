#pragma once
// The fishing game's own commands and field positions (the common commands
// are in protocol/GameProtocol.h: CMD_ENTER_ROOM is answered with the
// player's record). Amounts are "%.2f" coins.
#include "protocol/GameProtocol.h"

// Command ids (received unless marked sent).
enum {
    FISH_CMD_ROOM_INFO = 5, // the room: its price of a shot, cannon levels and fire rate
    FISH_CMD_HIT = 10,      // sent: a fish hit; received: what the hit cost and won
    FISH_CMD_DEDUCT = 15,   // coins taken off
};

namespace FishField {

// The answer to CMD_ENTER_ROOM.
namespace EnterAnswer {
enum : int { USER_ID = 0, COINS = 1, NAME = 2, UNUSED_3 = 3, ROOM_NAME = 4, RATE = 5, FIELD_COUNT = 6 };
}

// FISH_CMD_ROOM_INFO; FIRE_INTERVAL (seconds between two shots) may be
// missing, the others may not.
namespace RoomInfo {
enum : int {
    ROOM_VALUE = 0,
    ROOM_NAME = 1,
    UNIT_PRICE = 2, // what one cannon level costs a shot
    MAX_LEVEL = 3,
    FIRE_INTERVAL = 4,
    FIELD_COUNT = 5
};
}

// FISH_CMD_HIT sent.
namespace HitRequest {
enum : int {
    FISH_ID = 0,
    KIND = 1,
    LEVEL = 2,
    UNIT_PRICE = 3, // the client's, only compared with the room's
    FIELD_COUNT = 4
};
}

// FISH_CMD_HIT received: VALID 0 is no answer and is ignored. The shot's
// COST comes back with the catch's BONUS on top; without a BONUS above 0
// nothing is credited.
namespace Hit {
enum : int { VALID = 0, FISH_ID = 1, COST = 2, BONUS = 3, COINS = 4, FIELD_COUNT = 5 };
}

// FISH_CMD_DEDUCT.
namespace Deduct {
enum : int { UNUSED_0 = 0, AMOUNT = 1, FIELD_COUNT = 2 };
}

} // namespace FishField
