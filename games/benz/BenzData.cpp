/*
 * Overrides the wheel record's betting checks. Both comparisons are strict, so a chip equal to the
 * remaining gold, or one reaching the total limit exactly, passes.
 */
#include "games/benz/BenzData.h"

namespace Benz {

BenzData::BenzData() : WheelData("benz", BENZ_AREA_COUNT, BENZ_AREA_COUNT) {}

BenzData::~BenzData() = default;

// Accepted bets are already off the gold.
bool BenzData::exceedsGold(float chip) const { return static_cast<double>(chip) > getGold(); }

bool BenzData::exceedsTotalLimit(float chip) const
{
    return static_cast<float>(getRoundBet()) + chip > getTotalBetLimit();
}

void BenzData::onBetAdded(float chip) { setGold(getGold() - static_cast<double>(chip)); }

} // namespace Benz
