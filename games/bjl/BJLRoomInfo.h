#pragma once
// The baccarat room and round: everything of BankerRoomInfo (configuration,
// banker, phase, amounts, road, player list, banker queue, chip values) and
// the baccarat values by area, the point history and the last hands.
// Written by BJLGameDelegate only; scenes read a copy.
//
// The road (getRoad) is a string of BJLRoadEntry pairs, oldest first; the
// winner (getWinner) a BJLWinner.
#include <vector>

#include "games/bjl/BJLProtocol.h"
#include "games/shared/BankerRoomInfo.h"

class BJLRoomInfo : public BankerRoomInfo {
public:
    BJLRoomInfo();
    ~BJLRoomInfo() override;
    BJLRoomInfo(const BJLRoomInfo&) = default;
    BJLRoomInfo& operator=(const BJLRoomInfo&) = default;

    // Appends one round's points (0 to 9 each) to playerPoints and
    // bankerPoints; past BJL_MAX_ROAD_ENTRIES rounds the oldest is dropped
    // from both.
    void addPoints(int player, int banker);
    // Type 0: the last banker points; type 1: the last player points; 0 when
    // the list is empty (or for another type). A result of 0 is logged.
    int getHistoryPos(int type) const;

    // The points of each past round, oldest first; always the same length.
    std::vector<int> bankerPoints;
    std::vector<int> playerPoints;
    // The card codes (CardFaceImages indexes 1 to 52) of the last result's
    // hands, at most BJL_MAX_HAND_CARDS each.
    std::vector<int> playerCards;
    std::vector<int> bankerCards;
    // Chips of each kind lying on each area (all players), by BJLBetArea
    // then chip index; each 0 to BANKER_MAX_CHIPS_PER_KIND.
    int chipCounts[BJL_AREA_COUNT][BANKER_CHIP_KINDS];
    // All players' bets on each area in this round.
    double areaTotals[BJL_AREA_COUNT];
    // What can still be bet on each area in this round.
    double remainingLimits[BJL_AREA_COUNT];
};
