#pragma once
// The fishing room: the price of a shot, the cannon levels and the fire rate
// (message 5), and what message 1 says of the room.
#include <cstdint>
#include <string>

// Values the room record starts with, kept until message 5 says otherwise.
constexpr float FISH_DEFAULT_RATE = 1.0f;
constexpr int FISH_DEFAULT_ROOM_VALUE = 1;
constexpr double FISH_DEFAULT_UNIT_PRICE = 1.0;
constexpr int FISH_DEFAULT_MAX_LEVEL = 10;
constexpr float FISH_DEFAULT_FIRE_INTERVAL = 0.3f;

class FISHRoomInfo {
public:
    FISHRoomInfo() = default;
    virtual ~FISHRoomInfo() = default;
    FISHRoomInfo(const FISHRoomInfo&) = default;
    FISHRoomInfo& operator=(const FISHRoomInfo&) = default;

    // Stored; the game does not use it.
    virtual float getRate() const { return _rate; }
    virtual void setRate(float value) { _rate = value; }
    // Stored; the game does not use it.
    virtual int32_t getRoomValue() const { return _roomValue; }
    virtual void setRoomValue(int32_t value) { _roomValue = value; }
    virtual std::string getRoomName() const { return _roomName; }
    virtual void setRoomName(const std::string& value) { _roomName = value; }
    // No message fills it.
    virtual std::string getExtraText() const { return _extraText; }
    virtual void setExtraText(const std::string& value) { _extraText = value; }
    // Coins per shot and cannon level: a shot at level L costs L x unitPrice.
    // Always above 0 (the delegate keeps the last good value). A double, so
    // that the price the server wrote ("0.1") is the one reckoned with.
    virtual double getUnitPrice() const { return _unitPrice; }
    virtual void setUnitPrice(double value) { _unitPrice = value; }
    // Not used by the game.
    virtual int32_t getSpareValue() const { return _spareValue; }
    virtual void setSpareValue(int32_t value) { _spareValue = value; }
    // The highest cannon level; levels run 1 to maxLevel. At least 1.
    virtual int32_t getMaxLevel() const { return _maxLevel; }
    virtual void setMaxLevel(int32_t value) { _maxLevel = value; }
    // Seconds between two shots of the player's own cannon.
    virtual float getFireInterval() const { return _fireInterval; }
    virtual void setFireInterval(float value) { _fireInterval = value; }

private:
    float _rate = FISH_DEFAULT_RATE;
    int32_t _roomValue = FISH_DEFAULT_ROOM_VALUE;
    std::string _roomName;
    std::string _extraText;
    double _unitPrice = FISH_DEFAULT_UNIT_PRICE;
    int32_t _spareValue = 0;
    int32_t _maxLevel = FISH_DEFAULT_MAX_LEVEL;
    float _fireInterval = FISH_DEFAULT_FIRE_INTERVAL;
};
