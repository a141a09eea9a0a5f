#pragma once
// The hold'em table: room settings, the pot, the own seat, the roles, the
// current turn, the last action and the community cards. Written by
// DZGameDelegate only (and by the reset); the scene reads a copy.
//
// Seats are -1 while not known (the own seat until the table info arrives,
// a role nobody holds).
#include <string>

#include "protocol/DZProtocol.h"

class DZRoomInfo {
public:
    // Empty strings, the reset values; every other number 0 and every other
    // seat -1.
    DZRoomInfo();
    DZRoomInfo(const DZRoomInfo&) = default;
    DZRoomInfo& operator=(const DZRoomInfo&) = default;
    virtual ~DZRoomInfo();

    virtual float getRakeRate() const;
    virtual void setRakeRate(float value);
    virtual float getPot() const;
    virtual void setPot(float value);
    virtual std::string getRoomName() const;
    virtual void setRoomName(std::string value);
    virtual std::string getSpareText() const;
    virtual void setSpareText(std::string value);
    // The players sit in seats 0 to playerCount - 1; always 0 to DZ_SEAT_COUNT.
    virtual int getPlayerCount() const;
    virtual void setPlayerCount(int value);
    virtual float getBaseBet() const;
    virtual void setBaseBet(float value);
    virtual int getHeartbeatValue() const;
    virtual void setHeartbeatValue(int value);
    virtual std::string getSelfIdText() const;
    virtual void setSelfIdText(std::string value);
    virtual float getMyGold() const;
    virtual void setMyGold(float value);
    virtual int getMySeat() const;
    virtual void setMySeat(int value);
    // +1 the own row of the last result won, -1 it lost, 0 neither.
    virtual int getResultSign() const;
    virtual void setResultSign(int value);
    virtual int getDealerSeat() const;
    virtual void setDealerSeat(int value);
    virtual int getSmallBlindSeat() const;
    virtual void setSmallBlindSeat(int value);
    virtual int getBigBlindSeat() const;
    virtual void setBigBlindSeat(int value);
    virtual float getTurnTime() const;
    virtual void setTurnTime(float value);
    virtual int getTurnSeat() const;
    virtual void setTurnSeat(int value);
    virtual float getCallAmount() const;
    virtual void setCallAmount(float value);
    virtual float getTurnField3() const;
    virtual void setTurnField3(float value);
    virtual float getMaxBet() const;
    virtual void setMaxBet(float value);
    virtual bool isTurnFlag() const;
    virtual void setTurnFlag(bool value);
    virtual int getActionCode() const; // a PokerActionCode
    virtual void setActionCode(int value);
    virtual int getActionSeat() const;
    virtual void setActionSeat(int value);
    virtual float getActionAmount() const;
    virtual void setActionAmount(float value);
    virtual float getActionField3() const;
    virtual void setActionField3(float value);
    virtual float getActionField4() const;
    virtual void setActionField4(float value);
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
    float _rakeRate;
    float _pot;
    std::string _roomName;
    std::string _spareText;
    int _playerCount;
    float _baseBet;
    int _heartbeatValue;
    std::string _selfIdText;
    float _myGold;
    int _mySeat;
    int _resultSign;
    int _dealerSeat;
    int _smallBlindSeat;
    int _bigBlindSeat;
    float _turnTime;
    int _turnSeat;
    float _callAmount;
    float _turnField3;
    float _maxBet;
    bool _turnFlag;
    int _actionCode;
    int _actionSeat;
    float _actionAmount;
    float _actionField3;
    float _actionField4;
    float _actionRoundBet;
    int _cardType;
};
