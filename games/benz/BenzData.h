#pragma once
// The one record of a stay in the car-wheel room: the wheel record
// (games/shared/WheelData.h) with the round values as floats. Written by
// BenzDelegate (server values) and by the table through the three betting
// rules; read by the scene and its layers.
//
// Unlike birds and beasts, an accepted bet is taken off the gold at once, so
// the gold check compares the chip with the gold itself; the server's gold of
// the next result replaces the lowered value.
#include "games/benz/BenzTypes.h"
#include "games/shared/WheelData.h"

namespace Benz {

class BenzData : public WheelData {
public:
    BenzData();
    ~BenzData() override;
    BenzData(const BenzData&) = default;
    BenzData& operator=(const BenzData&) = default;

    // The sum of the round wins since the scene was entered.
    virtual float getTotalScore() const { return _totalScore; }
    virtual void setTotalScore(float v) { _totalScore = v; }
    // The last round's win, negative for a loss.
    virtual float getRoundWin() const { return _roundWin; }
    virtual void setRoundWin(float v) { _roundWin = v; }
    virtual float getRoundBet() const { return _roundBet; }
    virtual void setRoundBet(float v) { _roundBet = v; }

protected:
    bool exceedsGold(float chip) const override;
    bool exceedsTotalLimit(float chip) const override;
    // Onto the round bet and off the gold.
    void addToRound(float chip) override;
    void clearRoundBet() override { _roundBet = 0.0f; }

private:
    float _totalScore;
    float _roundWin;
    float _roundBet;
};

} // namespace Benz
