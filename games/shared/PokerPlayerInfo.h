#pragma once
// One seat of a poker table (hold'em or showhand): what every seat record of
// the family carries. Each game's record derives from it and adds its cards
// and its own fields.
#include <string>

class PokerPlayerInfo {
public:
    // Empty strings, every number 0, self false.
    PokerPlayerInfo();
    PokerPlayerInfo(const PokerPlayerInfo&) = default;
    PokerPlayerInfo& operator=(const PokerPlayerInfo&) = default;
    virtual ~PokerPlayerInfo();

    virtual int getSeatStatus() const;
    virtual void setSeatStatus(int value);
    virtual int getState() const; // the game's seat state
    virtual void setState(int value);
    virtual float getSeatAmount() const;
    virtual void setSeatAmount(float value);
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
    virtual bool isSelf() const;
    virtual void setSelf(bool value);
    virtual int getShowdownField3() const;
    virtual void setShowdownField3(int value);
    virtual float getWin() const;
    virtual void setWin(float value);

protected:
    // seatStatus, state (empty), roundBet and spareValue 0, the strings
    // empty: what a seat loses when its player goes, in both games.
    void resetSeat();

private:
    int _seatStatus;
    int _state;
    float _seatAmount;
    float _roundBet;
    float _gold;
    int _spareValue;
    std::string _userId;
    std::string _nickName;
    std::string _address;
    bool _self;
    int _showdownField3;
    float _win;
};
