#pragma once
// The room and the running round of a banker-grab table (seated niuniu, san
// gong). The game's delegate is its only writer; the scene reads copies.
// Every field but the bet values has a get and a set accessor.
#include <string>

#include "protocol/GrabProtocol.h"

class GrabTableRoomInfo {
public:
    GrabTableRoomInfo();
    virtual ~GrabTableRoomInfo() = default;
    GrabTableRoomInfo(const GrabTableRoomInfo&) = default;
    GrabTableRoomInfo& operator=(const GrabTableRoomInfo&) = default;

    // Rake fraction, shown as a whole percentage in the room title.
    virtual float getRakeRate() const;
    virtual void setRakeRate(float value);
    virtual std::string getRoomName() const;
    virtual void setRoomName(std::string value);
    virtual std::string getSpareText() const;
    virtual void setSpareText(std::string value);
    // Seats 0 to playerCount - 1 take part; always 0 to 5. May be 0: guard
    // before taking anything modulo it.
    virtual int getPlayerCount() const;
    virtual void setPlayerCount(int value);
    virtual float getBaseBet() const;
    virtual void setBaseBet(float value);
    virtual int getHeartbeatValue() const;
    virtual void setHeartbeatValue(int value);
    virtual std::string getMyUserId() const;
    virtual void setMyUserId(std::string value);
    virtual float getMyGold() const;
    virtual void setMyGold(float value);
    // The own seat (0 to 4), base of the seat rotation; 0 until the table info.
    virtual int getMySeat() const;
    virtual void setMySeat(int value);
    // The banker's seat, 0 to 4, or -1 for none.
    virtual int getBankerSeat() const;
    virtual void setBankerSeat(int value);

    // The five bet amounts offered to the bettors (bet buttons 801 to 805).
    float betValues[GRAB_TABLE_BET_VALUES];

private:
    float _rakeRate;
    std::string _roomName;
    std::string _spareText;
    int _playerCount;
    float _baseBet;
    int _heartbeatValue;
    std::string _myUserId;
    float _myGold;
    int _mySeat;
    int _bankerSeat;
};
