#pragma once
// What every five-seat card table (zha jin hua, seated niuniu, san gong)
// sends alike, whatever the game: the seats' comings and goings. The back
// end's shared table code sends these for every such game; each game's
// header names them again under its own prefix.
#include "protocol/GameProtocol.h"

enum {
    FIVESEAT_CMD_OFFLINE = 119, // received: a seat lost its connection
    FIVESEAT_CMD_ONLINE = 120,  // received: a seat is back
};

constexpr int FIVESEAT_SEAT_COUNT = 5;

namespace FiveSeatField {

// FIVESEAT_CMD_OFFLINE and FIVESEAT_CMD_ONLINE.
namespace Presence {
enum : int { SEAT = 0, FIELD_COUNT = 1 };
}

} // namespace FiveSeatField
