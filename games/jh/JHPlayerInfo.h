#pragma once
// One seat of the zha jin hua table (seats 0 to 4) as the server last
// described it. JHGameDelegate is its only writer; the scene and its nodes
// read copies. Every field but the cards has a get and a set accessor; the
// accessors store what they are given (the delegate checks values first).
#include <string>

#include "games/jh/JHTables.h"

class JHPlayerInfo {
public:
    JHPlayerInfo();
    virtual ~JHPlayerInfo() = default;
    JHPlayerInfo(const JHPlayerInfo&) = default;
    JHPlayerInfo& operator=(const JHPlayerInfo&) = default;

    // A new hand: state, amounts, gold, flags, cards and texts to 0, false
    // and empty. resultWin, looked, lastBet, cardType and winAmount keep the
    // last hand's values until a message overwrites them.
    void reset();

    virtual int getSeatStatus() const;
    virtual void setSeatStatus(int value);
    // JH_STATE_EMPTY, JH_STATE_PLAYING or JH_STATE_OUT (the server may send others).
    virtual int getState() const;
    virtual void setState(int value);
    virtual float getSeatAmount() const;
    virtual void setSeatAmount(float value);
    virtual float getRoundBet() const;
    virtual void setRoundBet(float value);
    // The seat's bet in the hand: the second number of its bet text.
    virtual float getTotalBet() const;
    virtual void setTotalBet(float value);
    // Only the own seat's gold is shown ("Text_gold").
    virtual float getGold() const;
    virtual void setGold(float value);
    virtual int getOccupancy() const;
    virtual void setOccupancy(int value);
    virtual std::string getUserId() const;
    virtual void setUserId(std::string value);
    virtual std::string getNickName() const;
    virtual void setNickName(std::string value);
    virtual std::string getAddress() const;
    virtual void setAddress(std::string value);
    // The seat's win in the last result (message 60).
    virtual float getResultWin() const;
    virtual void setResultWin(float value);
    // The own seat.
    virtual bool isSelf() const;
    virtual void setSelf(bool value);
    // The seat has looked at its cards: its stake counts twice.
    virtual bool isLooked() const;
    virtual void setLooked(bool value);
    virtual bool isLookAllowed() const;
    virtual void setLookAllowed(bool value);
    virtual bool isCompareAllowed() const;
    virtual void setCompareAllowed(bool value);
    virtual bool isSeated() const;
    virtual void setSeated(bool value);
    // The amount of the seat's last action or compare; above 0 flies a chip.
    virtual float getLastBet() const;
    virtual void setLastBet(float value);
    // A JHCardType (never -1 once stored: -1 leaves the type as it was).
    virtual int getCardType() const;
    virtual void setCardType(int value);
    // The seat's win at the reveal; above 0 marks a winner.
    virtual float getWinAmount() const;
    virtual void setWinAmount(float value);

    // Card values, card face indexes (0 face down); always in range.
    int cards[JH_HAND_CARDS];

private:
    int _seatStatus;
    int _state;
    float _seatAmount;
    float _roundBet;
    float _totalBet;
    float _gold;
    int _occupancy;
    std::string _userId;
    std::string _nickName;
    std::string _address;
    float _resultWin;
    bool _self;
    bool _looked;
    bool _lookAllowed;
    bool _compareAllowed;
    bool _seated;
    float _lastBet;
    int _cardType;
    float _winAmount;
};
