#pragma once
// One seat of the showhand table. Written by SHGameDelegate only (and by the
// resets); the scene reads a copy taken at the start of each callback.
#include <string>

#include "protocol/SHProtocol.h"

class SHPlayerInfo {
public:
    // Empty strings, the reset values; resultWin, showdownField2,
    // showdownField3 and win 0.
    SHPlayerInfo();
    SHPlayerInfo(const SHPlayerInfo&) = default;
    SHPlayerInfo& operator=(const SHPlayerInfo&) = default;
    virtual ~SHPlayerInfo();

    // The number of valid entries of cards, 0 to SH_MAX_CARDS.
    virtual int getCardCount() const;
    virtual void setCardCount(int value);
    virtual int getSeatStatus() const;
    virtual void setSeatStatus(int value);
    virtual int getState() const; // an SHSeatState
    virtual void setState(int value);
    virtual float getSeatAmount() const;
    virtual void setSeatAmount(float value);
    virtual float getRoundBet() const;
    virtual void setRoundBet(float value);
    virtual float getTotalBet() const;
    virtual void setTotalBet(float value);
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
    virtual float getResultWin() const;
    virtual void setResultWin(float value);
    virtual bool isSelf() const;
    virtual void setSelf(bool value);
    virtual int getShowdownField2() const;
    virtual void setShowdownField2(int value);
    virtual int getShowdownField3() const;
    virtual void setShowdownField3(int value);
    virtual float getWin() const;
    virtual void setWin(float value);

    // cardCount, seatStatus, state, seatAmount, roundBet, totalBet, gold and
    // spareValue 0, self false, the strings empty, the cards 0. resultWin,
    // showdownField2, showdownField3 and win keep their values.
    void reset();

    // Card numbers (0 to 52, 0 the back); index 0 is the hole card.
    int cards[SH_MAX_CARDS];

private:
    int _cardCount;
    int _seatStatus;
    int _state;
    float _seatAmount;
    float _roundBet;
    float _totalBet;
    float _gold;
    int _spareValue;
    std::string _userId;
    std::string _nickName;
    std::string _address;
    float _resultWin;
    bool _self;
    int _showdownField2;
    int _showdownField3;
    float _win;
};
