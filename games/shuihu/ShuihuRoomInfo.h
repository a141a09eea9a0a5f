/*
 * Stores the room's values as they are set, without checking them; the double-up panel divides
 * coins by the ratio to get credits and takes a ratio of 0 or less as a stake of 0.
 */
#pragma once
#include <string>

// The slot room as the server describes it.
class ShuihuRoomInfo {
public:
    virtual ~ShuihuRoomInfo() = default;

    virtual float getRoomValue() const { return _roomValue; }
    virtual void setRoomValue(float v) { _roomValue = v; }
    virtual int getRoomNumber() const { return _roomNumber; }
    virtual void setRoomNumber(int v) { _roomNumber = v; }
    virtual std::string getRoomName() const { return _roomName; }
    virtual void setRoomName(const std::string& v) { _roomName = v; }
    virtual float getCreditRatio() const { return _creditRatio; }
    virtual void setCreditRatio(float v) { _creditRatio = v; }
    // "bibei" is the double-up game.
    virtual std::string getModeName() const { return _modeName; }
    virtual void setModeName(const std::string& v) { _modeName = v; }

private:
    float _roomValue = 0;
    int _roomNumber = 0;
    std::string _roomName;
    // Starts at 1, so one coin counts as one credit until a ratio is set.
    float _creditRatio = 1.0f;
    std::string _modeName;
};
