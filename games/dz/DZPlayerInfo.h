#pragma once
// One seat of the hold'em table. Written by DZGameDelegate only (and by the
// resets); the scene reads a copy taken at the start of each callback.
#include <string>

#include "protocol/DZProtocol.h"

class DZPlayerInfo {
public:
    // Empty strings, the reset values, self false; seatAmount, gold,
    // spareFloat, showdownField3 and win 0.
    DZPlayerInfo();
    DZPlayerInfo(const DZPlayerInfo&) = default;
    DZPlayerInfo& operator=(const DZPlayerInfo&) = default;
    virtual ~DZPlayerInfo();

    virtual int getSeatStatus() const;
    virtual void setSeatStatus(int value);
    virtual int getState() const; // a DZSeatState
    virtual void setState(int value);
    virtual float getSeatAmount() const;
    virtual void setSeatAmount(float value);
    virtual float getSeatField4() const;
    virtual void setSeatField4(float value);
    virtual float getRoundBet() const;
    virtual void setRoundBet(float value);
    virtual float getGold() const;
    virtual void setGold(float value);
    virtual int getSpareValue() const;
    virtual void setSpareValue(int value);
    virtual std::string getUserId() const;
    virtual void setUserId(std::string value);
    virtual std::string getNickName() const;
    virtual void setNickName(std::string value);
    virtual std::string getAddress() const;
    virtual void setAddress(std::string value);
    virtual float getSpareFloat() const;
    virtual void setSpareFloat(float value);
    virtual bool isSelf() const;
    virtual void setSelf(bool value);
    virtual int getShowdownField3() const;
    virtual void setShowdownField3(int value);
    virtual float getWin() const;
    virtual void setWin(float value);

    // seatStatus, state, seatField4, roundBet, spareValue, the hole cards and
    // their flags to 0 or false, the strings empty. seatAmount, gold,
    // spareFloat, self, showdownField3 and win keep their values.
    void reset();

    // The two hole cards (card numbers 0 to 52, 0 the back) and whether each
    // belongs to the winning hand.
    int holeCards[DZ_HOLE_CARD_COUNT];
    bool holeCardFlags[DZ_HOLE_CARD_COUNT];

private:
    int _seatStatus;
    int _state;
    float _seatAmount;
    float _seatField4;
    float _roundBet;
    float _gold;
    int _spareValue;
    std::string _userId;
    std::string _nickName;
    std::string _address;
    float _spareFloat;
    bool _self;
    int _showdownField3;
    float _win;
};
