#pragma once
// The showhand table: room settings, the pot, the own seat, the deal, the
// current turn, the last action and the best hand at the showdown. Written
// by SHGameDelegate only (and by the reset); the scene reads a copy.
//
// Seats are -1 while not known (the own seat until the table info arrives).
#include <string>

#include "games/shared/PokerRoomInfo.h"

#include "protocol/SHProtocol.h"

class SHRoomInfo : public PokerRoomInfo {
public:
    // Empty strings, the reset values; every other number 0 and every other
    // seat -1 (the first seat of the next-card order 0).
    SHRoomInfo();
    SHRoomInfo(const SHRoomInfo&) = default;
    SHRoomInfo& operator=(const SHRoomInfo&) = default;
    virtual ~SHRoomInfo();

    // The players sit in seats 0 to playerCount - 1; always 0 to SH_SEAT_COUNT.
    virtual float getSpareFloat() const;
    virtual void setSpareFloat(float value);
    virtual float getTableLimit() const;
    virtual void setTableLimit(float value);
    virtual int getSpareSeat1() const;
    virtual void setSpareSeat1(int value);
    virtual int getSpareSeat2() const;
    virtual void setSpareSeat2(int value);
    virtual int getSpareSeat3() const;
    virtual void setSpareSeat3(int value);
    // The index of the newest card dealt, 1 to SH_MAX_CARDS - 1; 4 once
    // five cards are out.
    virtual int getTopCardIndex() const;
    virtual void setTopCardIndex(int value);
    // Where the next-card order starts; always a seat 0 to 4.
    virtual int getFirstSeat() const;
    virtual void setFirstSeat(int value);
    virtual float getBetLimit() const;
    virtual void setBetLimit(float value);
    virtual float getShowHandAmount() const;
    virtual void setShowHandAmount(float value);
    virtual float getActionTotal() const;
    virtual void setActionTotal(float value);
    // An SHCardType, or SH_CARD_TYPE_NONE.
    virtual int getBestCardType() const;
    virtual void setBestCardType(int value);

    // Pot 0, the board arrays cleared, the spare seats -1, topCardIndex 1.
    // Everything else keeps its value, so the room settings survive the
    // reset that the enter-room reply performs first.
    void reset();

    // Kept as the table record has them; nothing fills them.
    int boardCards[SH_MAX_CARDS];
    bool boardFlagsA[SH_MAX_CARDS];
    bool boardFlagsB[SH_MAX_CARDS];

private:
    float _spareFloat;
    float _tableLimit;
    int _spareSeat1;
    int _spareSeat2;
    int _spareSeat3;
    int _topCardIndex;
    int _firstSeat;
    float _betLimit;
    float _showHandAmount;
    float _actionTotal;
    int _bestCardType;
};
