#pragma once
// The hold'em table: room settings, the pot, the own seat, the roles, the
// current turn, the last action and the community cards. Written by
// DZGameDelegate only (and by the reset); the scene reads a copy.
//
// Seats are -1 while not known (the own seat until the table info arrives,
// a role nobody holds).
#include <string>

#include "games/shared/PokerRoomInfo.h"

#include "protocol/DZProtocol.h"

class DZRoomInfo : public PokerRoomInfo {
public:
    // Empty strings, the reset values; every other number 0 and every other
    // seat -1.
    DZRoomInfo();
    DZRoomInfo(const DZRoomInfo&) = default;
    DZRoomInfo& operator=(const DZRoomInfo&) = default;
    virtual ~DZRoomInfo();

    // The players sit in seats 0 to playerCount - 1; always 0 to DZ_SEAT_COUNT.
    // +1 the own row of the last result won, -1 it lost, 0 neither.
    virtual int getResultSign() const;
    virtual void setResultSign(int value);
    virtual int getDealerSeat() const;
    virtual void setDealerSeat(int value);
    virtual int getSmallBlindSeat() const;
    virtual void setSmallBlindSeat(int value);
    virtual int getBigBlindSeat() const;
    virtual void setBigBlindSeat(int value);
    virtual float getMaxBet() const;
    virtual void setMaxBet(float value);
    virtual float getActionRoundBet() const;
    virtual void setActionRoundBet(float value);
    // 0 to DZ_CARD_TYPE_COUNT - 1, or DZ_CARD_TYPE_NONE.
    virtual int getCardType() const;
    virtual void setCardType(int value);

    // Pot 0, the community cards and their flags cleared, resultSign 0, the
    // three role seats -1. Everything else keeps its value, so the room
    // settings survive the reset that the enter-room reply performs first.
    void reset();

    // boardCards[position] = card; a card other than 0 also marks the
    // position known (0 leaves the mark as it was). A position outside 0 to
    // 4 is logged and changes nothing.
    void setBoardCard(int position, int card);

    // The community cards in deal order (three flop cards, turn, river).
    int boardCards[DZ_BOARD_CARD_COUNT];
    // The community card belongs to the winning hand.
    bool winningBoard[DZ_BOARD_CARD_COUNT];
    // The community card has been received (not 0).
    bool boardKnown[DZ_BOARD_CARD_COUNT];

private:
    int _resultSign;
    int _dealerSeat;
    int _smallBlindSeat;
    int _bigBlindSeat;
    float _maxBet;
    float _actionRoundBet;
    int _cardType;
};
