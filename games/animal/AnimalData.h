#pragma once
// The one record of a stay in the birds-and-beasts room: what the server said
// about the room and the player (messages 1, 5 and 10) and what the player
// has put on the table in this round. Written by AnimalDelegate (server
// values) and by the table through the three betting rules; read by the
// scene and its layers.
//
// The rules only keep the player from sending bets the server would refuse;
// the server decides. Gold is the server's value: pending bets are not taken
// off it (the table shows gold - round bet while bets are pending).
#include <map>
#include <string>

#include "games/animal/AnimalTypes.h"
#include "games/shared/WheelGameProtocol.h"

namespace Animal {

class AnimalData {
public:
    AnimalData();
    virtual ~AnimalData() = default;
    AnimalData(const AnimalData&) = default;
    AnimalData& operator=(const AnimalData&) = default;

    // Every area key 0 to 13 to 0, round bet 0. Gold is not touched.
    void resetBets();
    // Whether the chip (index 0 to 5) may go on the area (1 to 11), checked
    // in this order: gold left, area limit, total limit; strict, so a bet
    // that reaches a limit or the gold exactly is accepted. Changes nothing
    // but may create the area's key with 0. An index or area out of range is
    // logged and refused (BET_NO_MONEY for the chip, BET_AREA_LIMIT for the area).
    AnimalBetCheck checkBet(int chipIndex, int area);
    // The chip's value onto the area and the round bet. Out-of-range
    // arguments are logged and change nothing.
    void addBet(int chipIndex, int area);

    // The area total (creating the key with 0, as the map does), 0 for an area
    // outside 0 to 13.
    float getAreaTotal(int area);
    // The chip's value; 0 outside 0 to 5.
    float getChipValue(int chipIndex) const;

    virtual std::string getEnterRoomField0() const { return _enterRoomField0; }
    virtual void setEnterRoomField0(const std::string& v) { _enterRoomField0 = v; }
    virtual double getGold() const { return _gold; }
    virtual void setGold(double v) { _gold = v; }
    virtual std::string getPlayerId() const { return _playerId; }
    virtual void setPlayerId(const std::string& v) { _playerId = v; }
    virtual std::string getRoomName() const { return _roomName; }
    virtual void setRoomName(const std::string& v) { _roomName = v; }
    virtual std::string getSettingsField0() const { return _settingsField0; }
    virtual void setSettingsField0(const std::string& v) { _settingsField0 = v; }
    // A fraction: 0.05 is 5 %.
    virtual float getCommissionRate() const { return _commissionRate; }
    virtual void setCommissionRate(float v) { _commissionRate = v; }
    virtual float getSettingsField2() const { return _settingsField2; }
    virtual void setSettingsField2(float v) { _settingsField2 = v; }
    virtual float getSettingsField3() const { return _settingsField3; }
    virtual void setSettingsField3(float v) { _settingsField3 = v; }
    virtual float getTotalBetLimit() const { return _totalBetLimit; }
    virtual void setTotalBetLimit(float v) { _totalBetLimit = v; }
    virtual float getAreaBetLimit() const { return _areaBetLimit; }
    virtual void setAreaBetLimit(float v) { _areaBetLimit = v; }
    // The AnimalType drawn in the last round (0 to 13).
    virtual int getResultType() const { return _resultType; }
    virtual void setResultType(int v) { _resultType = v; }
    // The sum of the round wins since the scene was entered.
    virtual double getTotalScore() const { return _totalScore; }
    virtual void setTotalScore(double v) { _totalScore = v; }
    // The last round's win, negative for a loss.
    virtual double getRoundWin() const { return _roundWin; }
    virtual void setRoundWin(double v) { _roundWin = v; }
    virtual double getRoundBet() const { return _roundBet; }
    virtual void setRoundBet(double v) { _roundBet = v; }
    virtual double getEnterRoomGold() const { return _enterRoomGold; }
    virtual void setEnterRoomGold(double v) { _enterRoomGold = v; }
    virtual int getHistoryLength() const { return _historyLength; }
    virtual void setHistoryLength(int v) { _historyLength = v; }
    // Seconds the result stays shown; 3.0 unless the server sets a positive one.
    virtual float getResultDelay() const { return _resultDelay; }
    virtual void setResultDelay(float v) { _resultDelay = v; }

    // The player's total on each area of this round (keys 0 to 13).
    std::map<int, float> areaTotals;
    // The values of chip buttons 0 to 5.
    float chipValues[WHEEL_CHIP_COUNT];

private:
    std::string _enterRoomField0;
    double _gold;
    std::string _playerId;
    std::string _roomName;
    std::string _settingsField0;
    float _commissionRate;
    float _settingsField2;
    float _settingsField3;
    float _totalBetLimit;
    float _areaBetLimit;
    int _resultType;
    double _totalScore;
    double _roundWin;
    double _roundBet;
    double _enterRoomGold;
    int _historyLength;
    float _resultDelay;
};

} // namespace Animal
