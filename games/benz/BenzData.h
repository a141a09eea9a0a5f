#pragma once
// The one record of a stay in the car-wheel room: the wheel record
// (games/shared/WheelData.h) with the car wheel's rules. Written by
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

protected:
    bool exceedsGold(float chip) const override;
    // In float, as the car wheel always compared.
    bool exceedsTotalLimit(float chip) const override;
    // Off the gold.
    void onBetAdded(float chip) override;
};

} // namespace Benz
