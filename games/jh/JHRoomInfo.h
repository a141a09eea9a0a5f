#pragma once
// The zha jin hua table: the room's limits, the hand's stake and pot, and the
// last turn, look, compare and action. JHGameDelegate is its only writer; the
// scene and its nodes read copies. Every seat number stored here is 0 to 4
// (bankerSeat may be -1): the delegate drops messages whose seats are not.
#include <string>

class JHRoomInfo {
public:
    JHRoomInfo();
    virtual ~JHRoomInfo() = default;
    JHRoomInfo(const JHRoomInfo&) = default;
    JHRoomInfo& operator=(const JHRoomInfo&) = default;

    // Rake fraction: "Text_roomname" shows (int)(rakeRate x 100) percent.
    virtual float getRakeRate() const;
    virtual void setRakeRate(float value);
    virtual std::string getRoomName() const;
    virtual void setRoomName(std::string value);
    virtual std::string getSpareText() const;
    virtual void setSpareText(std::string value);
    virtual int getHeartbeatValue() const;
    virtual void setHeartbeatValue(int value);
    // Seats 0 to playerCount - 1 take part in the hand; always 0 to 5.
    virtual int getPlayerCount() const;
    virtual void setPlayerCount(int value);
    // The step of an add. May be 0: guard before dividing by it.
    virtual float getBaseBet() const;
    virtual void setBaseBet(float value);
    virtual float getUpperLimit() const;
    virtual void setUpperLimit(float value);
    virtual float getTopStake() const;
    virtual void setTopStake(float value);
    virtual std::string getMyUserId() const;
    virtual void setMyUserId(std::string value);
    virtual float getMyGold() const;
    virtual void setMyGold(float value);
    // The own seat, base of the seat rotation (0 until the table info).
    virtual int getMySeat() const;
    virtual void setMySeat(int value);
    // -1 when there is none.
    virtual int getBankerSeat() const;
    virtual void setBankerSeat(int value);
    // The stake of a seat that has not looked; one that has pays twice it.
    virtual float getStake() const;
    virtual void setStake(float value);
    virtual float getStakeLimit() const;
    virtual void setStakeLimit(float value);
    virtual float getPot() const;
    virtual void setPot(float value);
    virtual int getChallengerSeat() const;
    virtual void setChallengerSeat(int value);
    virtual int getTargetSeat() const;
    virtual void setTargetSeat(int value);
    // True: the target lost the compare; false: the challenger lost.
    virtual bool isTargetLoser() const;
    virtual void setTargetLoser(bool value);
    virtual int getLookedSeat() const;
    virtual void setLookedSeat(int value);
    // Seconds of the turn. May be 0 or below: guard before dividing by it.
    virtual float getTurnTime() const;
    virtual void setTurnTime(float value);
    virtual int getTurnSeat() const;
    virtual void setTurnSeat(int value);
    // A JHActionCode (0 to 2); the server may send another code.
    virtual int getActionCode() const;
    virtual void setActionCode(int value);
    virtual int getActionSeat() const;
    virtual void setActionSeat(int value);

private:
    float _rakeRate;
    std::string _roomName;
    std::string _spareText;
    int _heartbeatValue;
    int _playerCount;
    float _baseBet;
    float _upperLimit;
    float _topStake;
    std::string _myUserId;
    float _myGold;
    int _mySeat;
    int _bankerSeat;
    float _stake;
    float _stakeLimit;
    float _pot;
    int _challengerSeat;
    int _targetSeat;
    bool _targetLoses;
    int _lookedSeat;
    float _turnTime;
    int _turnSeat;
    int _actionCode;
    int _actionSeat;
};
