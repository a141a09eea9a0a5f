/*
 * Holds the room's values for the round, with its arrays zeroed from construction on.
 */
#include "games/nn2/NN2RoomInfo.h"

NN2RoomInfo::NN2RoomInfo() : _canBet(0.0) { clearRound(); }

NN2RoomInfo::~NN2RoomInfo() = default;

double NN2RoomInfo::getCanBet() const { return _canBet; }
void NN2RoomInfo::setCanBet(double value) { _canBet = value; }

// Leaves _canBet and the BankerRoomInfo values, such as the road, as they are.
void NN2RoomInfo::clearRound()
{
    for (int a = 0; a < NN2_AREA_COUNT; ++a) {
        areaTotals[a] = 0.0;
        for (int k = 0; k < BANKER_CHIP_KINDS; ++k) {
            chipCounts[a][k] = 0;
        }
    }
    for (int h = 0; h < NN2_HAND_COUNT; ++h) {
        for (int c = 0; c < NN2_HAND_CARDS; ++c) {
            hands[h][c] = 0;
        }
        niuTypes[h] = 0;
        handWins[h] = false;
    }
}
