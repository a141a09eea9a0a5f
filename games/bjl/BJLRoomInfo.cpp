/*
 * Starts the baccarat values of a room at zero for each bet area and keeps a bounded history of
 * both sides' points.
 */
#include "games/bjl/BJLRoomInfo.h"

#include "base/Log.h"

BJLRoomInfo::BJLRoomInfo()
{
    for (int a = 0; a < BJL_AREA_COUNT; ++a) {
        for (int k = 0; k < BANKER_CHIP_KINDS; ++k) {
            chipCounts[a][k] = 0;
        }
        areaTotals[a] = 0.0;
        remainingLimits[a] = 0.0;
    }
}

BJLRoomInfo::~BJLRoomInfo() = default;

void BJLRoomInfo::addPoints(int player, int banker)
{
    playerPoints.push_back(player);
    bankerPoints.push_back(banker);
    // One size check serves both lists because they grow and shrink together, which keeps equal
    // indexes on the same round.
    if (playerPoints.size() > static_cast<size_t>(BJL_MAX_ROAD_ENTRIES)) {
        playerPoints.erase(playerPoints.begin());
        bankerPoints.erase(bankerPoints.begin());
    }
}

int BJLRoomInfo::getHistoryPos(int type) const
{
    int value = 0;
    if (type == 0 && !bankerPoints.empty()) {
        value = bankerPoints.back();
    } else if (type == 1 && !playerPoints.empty()) {
        value = playerPoints.back();
    }
    // 0 is a real score as well as the answer for an empty list, so a round that ended on 0 is
    // logged too.
    if (value == 0) {
        cocos2d::log("BJLRoomInfo::getHistoryPos(int type) get a null value");
    }
    return value;
}
