#pragma once
// What the two wheel games (birds and beasts, car wheel) keep of a stay in
// the room: what the server said about the room and the player (messages 1
// and 5), the player's bets of this round by area with the three betting
// rules, and the round's values (bet, win, the session's score). Each game's
// record derives from it and says through the hooks how a bet meets the gold
// and the round bet, and whether an accepted bet leaves the gold at once.
//
// The round bet grows in float steps (a chip is a float), as both tables
// always kept it; the values are held as doubles so that neither table's
// amounts lose a cent.
//
// The rules only keep the player from sending bets the server would refuse;
// the server decides.
#include <map>
#include <string>

#include "games/shared/WheelGameProtocol.h"

class WheelData {
public:
    virtual ~WheelData();
    WheelData(const WheelData&) = default;
    WheelData& operator=(const WheelData&) = default;

    // Every area key 0 to lastKey to 0, round bet 0. Gold is not touched.
    void resetBets();
    // Betting closed with bets laid since the list last sent (sentTotals):
    // the server never had them, so the areas go back to the sent totals
    // (the round bet is kept). Returns the coins taken off the areas; 0,
    // with nothing changed, when every bet was sent.
    double takeBackUnsentBets(const std::map<int, float>& sentTotals);
    // Whether the chip (index 0 to 5) may go on the area (1 to areaCount),
    // checked in this order: gold, area limit, total limit; strict, so a bet
    // that reaches a limit or the gold exactly is accepted. Changes nothing
    // but may create the area's key with 0. An index or area out of range is
    // logged and refused (BET_NO_MONEY for the chip, BET_AREA_LIMIT for the area).
    AnimalBetCheck checkBet(int chipIndex, int area);
    // The chip's value onto the area and the round bet, then onBetAdded.
    // Out-of-range arguments are logged and change nothing.
    void addBet(int chipIndex, int area);

    // The area total (creating the key with 0, as the map does), 0 for an area
    // outside 0 to lastKey.
    float getAreaTotal(int area);
    // The chip's value; 0 outside 0 to 5.
    float getChipValue(int chipIndex) const;
    // Bets go on areas 1 to this.
    int getAreaCount() const { return _areaCount; }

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
    // The type drawn in the last round (the game's type numbers).
    virtual int getResultType() const { return _resultType; }
    virtual void setResultType(int v) { _resultType = v; }
    virtual int getHistoryLength() const { return _historyLength; }
    virtual void setHistoryLength(int v) { _historyLength = v; }
    // Seconds the result stays shown; 3.0 unless the server sets a positive one.
    virtual float getResultDelay() const { return _resultDelay; }
    virtual void setResultDelay(float v) { _resultDelay = v; }

    // The sum of the round wins since the scene was entered.
    virtual double getTotalScore() const { return _totalScore; }
    virtual void setTotalScore(double v) { _totalScore = v; }
    // The last round's win, negative for a loss.
    virtual double getRoundWin() const { return _roundWin; }
    virtual void setRoundWin(double v) { _roundWin = v; }
    // What the player put on this round's areas.
    virtual double getRoundBet() const { return _roundBet; }
    virtual void setRoundBet(double v) { _roundBet = v; }

    // The player's total on each area of this round (keys 0 to lastKey).
    std::map<int, float> areaTotals;
    // The values of chip buttons 0 to 5.
    float chipValues[WHEEL_CHIP_COUNT];

protected:
    // logName: the game's name in log lines; bets go on areas 1 to
    // areaCount; the record keeps keys 0 to lastKey.
    WheelData(const char* logName, int areaCount, int lastKey);

    // --- What the game gives -----------------------------------------------------
    // The chip is more than the gold the game lets the player bet.
    virtual bool exceedsGold(float chip) const = 0;
    // The chip and the round bet are over the total limit.
    virtual bool exceedsTotalLimit(float chip) const = 0;
    // After an accepted chip went onto the area and the round bet; nothing
    // by default.
    virtual void onBetAdded(float chip);

private:
    bool validChip(int chipIndex) const { return chipIndex >= 0 && chipIndex < WHEEL_CHIP_COUNT; }
    bool validArea(int area) const { return area >= 1 && area <= _areaCount; }
    void clearAreas();

    const char* _logName;
    int _areaCount;
    int _lastKey;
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
    int _historyLength;
    float _resultDelay;
    double _totalScore;
    double _roundWin;
    double _roundBet;
};
