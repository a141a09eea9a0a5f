#pragma once
// The one record of a stay in the birds-and-beasts room: the wheel record
// (games/shared/WheelData.h) with the round values as reals. Written by
// AnimalDelegate (server values) and by the table through the three betting
// rules; read by the scene and its layers.
//
// Gold is the server's value: pending bets are not taken off it (the table
// shows gold - round bet while bets are pending), so the gold check compares
// the chip with what is left of the gold after the round bet.
#include "games/animal/AnimalTypes.h"
#include "games/shared/WheelData.h"

namespace Animal {

class AnimalData : public WheelData {
public:
    AnimalData();
    ~AnimalData() override;
    AnimalData(const AnimalData&) = default;
    AnimalData& operator=(const AnimalData&) = default;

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

protected:
    bool exceedsGold(float chip) const override;
    bool exceedsTotalLimit(float chip) const override;
    void addToRound(float chip) override;
    void clearRoundBet() override { _roundBet = 0.0; }

private:
    double _totalScore;
    double _roundWin;
    double _roundBet;
    double _enterRoomGold;
};

} // namespace Animal
