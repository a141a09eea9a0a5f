#pragma once
// A poker table (hold'em or showhand): the room settings, the pot, the own
// seat, the current turn and the last action, as both games keep them. Each
// game's record derives from it and adds its deal and its own fields.
// Seats are -1 while not known (the own seat until the table info arrives).
#include <string>

class PokerRoomInfo {
public:
    // Empty strings, every number 0 and every seat -1.
    PokerRoomInfo();
    PokerRoomInfo(const PokerRoomInfo&) = default;
    PokerRoomInfo& operator=(const PokerRoomInfo&) = default;
    virtual ~PokerRoomInfo();

    virtual float getRakeRate() const;
    virtual void setRakeRate(float value);
    virtual float getPot() const;
    virtual void setPot(float value);
    virtual std::string getRoomName() const;
    virtual void setRoomName(std::string value);
    virtual std::string getSpareText() const;
    virtual void setSpareText(std::string value);
    // The players sit in seats 0 to playerCount - 1; always 0 to the seat count.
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
    virtual float getTurnTime() const;
    virtual void setTurnTime(float value);
    virtual int getTurnSeat() const;
    virtual void setTurnSeat(int value);
    virtual float getCallAmount() const;
    virtual void setCallAmount(float value);
    virtual float getTurnField3() const;
    virtual void setTurnField3(float value);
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
    float _turnTime;
    int _turnSeat;
    float _callAmount;
    float _turnField3;
    bool _turnFlag;
    int _actionCode;
    int _actionSeat;
    float _actionAmount;
    float _actionField3;
    float _actionField4;
};
