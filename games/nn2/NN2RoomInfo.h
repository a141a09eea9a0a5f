#pragma once
// The hundred-player niuniu room and round: everything of BankerRoomInfo,
// then what the room can still take in bets, and the values by area and the
// five hands of the last result. Written by NN2GameDelegate only; scenes
// read a copy.
//
// The road (getRoad) is the history string of NN2HistoryDigit characters,
// oldest first; the last entry (getLastEntry) the digit of the last result;
// the winner is not written by this game.
#include "games/nn2/NN2Protocol.h"
#include "games/shared/BankerRoomInfo.h"

class NN2RoomInfo : public BankerRoomInfo {
public:
    NN2RoomInfo();
    ~NN2RoomInfo() override;
    NN2RoomInfo(const NN2RoomInfo&) = default;
    NN2RoomInfo& operator=(const NN2RoomInfo&) = default;

    // The amount the room can still take in bets in this round (all areas).
    virtual double getCanBet() const;
    virtual void setCanBet(double value);

    // Area totals, chip counts, hands, niu types and win flags to zero.
    void clearRound();

    // The five hands of the last result, five card codes each (CardFaceImages
    // indexes 0 to 52, zeros kept).
    int hands[NN2_HAND_COUNT][NN2_HAND_CARDS];
    // The niu type of each hand, 0 to 10.
    int niuTypes[NN2_HAND_COUNT];
    // The win flag of each hand.
    bool handWins[NN2_HAND_COUNT];
    // Chips of each kind lying on each area (all players), by NN2BetArea then
    // chip index; each 0 to BANKER_MAX_CHIPS_PER_KIND.
    int chipCounts[NN2_AREA_COUNT][BANKER_CHIP_KINDS];
    // All players' bets on each area.
    double areaTotals[NN2_AREA_COUNT];

private:
    double _canBet;
};
