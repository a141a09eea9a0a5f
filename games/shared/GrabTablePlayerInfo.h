#pragma once
// One seat of a banker-grab table (seated niuniu, san gong) as the server
// last described it: everything but the cards, which each game's record adds
// with its own number of cards. The game's delegate is its only writer; the
// scene reads copies. Every field has a get and a set accessor; they store
// what they are given (the delegate checks values first).
#include <string>

class GrabTablePlayerInfo {
public:
    GrabTablePlayerInfo();
    virtual ~GrabTablePlayerInfo() = default;
    GrabTablePlayerInfo(const GrabTablePlayerInfo&) = default;
    GrabTablePlayerInfo& operator=(const GrabTablePlayerInfo&) = default;

    // A new round: seat status, state, amounts, gold and occupancy to 0, the
    // texts empty, self and opened false (and the cards 0 in the game's
    // record). winner, stillToBet, winAmount, cardType and handExtra keep
    // the last round's values until a message overwrites them.
    virtual void reset();

    // The seat's cards, which the game's record holds: how many it deals,
    // and card k (0 for a k out of range; a set out of range is ignored).
    virtual int cardCount() const;
    virtual int card(int k) const;
    virtual void setCard(int k, int value);

    virtual int getSeatStatus() const;
    virtual void setSeatStatus(int value);
    // 1: the seat plays this round.
    virtual int getState() const;
    virtual void setState(int value);
    virtual float getSeatAmount() const;
    virtual void setSeatAmount(float value);
    virtual float getRoundBet() const;
    virtual void setRoundBet(float value);
    // Only the own seat's gold is kept ("Text_gold").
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
    // The seat's win in the last result was above 0.
    virtual bool isWinner() const;
    virtual void setWinner(bool value);
    virtual bool isSelf() const;
    virtual void setSelf(bool value);
    virtual bool isOpened() const;
    virtual void setOpened(bool value);
    // The seat has to bet in this bet phase.
    virtual bool isStillToBet() const;
    virtual void setStillToBet(bool value);
    virtual float getWinAmount() const;
    virtual void setWinAmount(float value);
    // The game's hand type, or GRAB_TABLE_CARD_TYPE_UNKNOWN (-1) when the
    // server sent a type the game does not know.
    virtual int getCardType() const;
    virtual void setCardType(int value);
    virtual int getHandExtra() const;
    virtual void setHandExtra(int value);

private:
    int _seatStatus;
    int _state;
    float _seatAmount;
    float _roundBet;
    float _gold;
    int _occupancy;
    std::string _userId;
    std::string _nickName;
    std::string _address;
    bool _winner;
    bool _self;
    bool _opened;
    bool _stillToBet;
    float _winAmount;
    int _cardType;
    int _handExtra;
};
