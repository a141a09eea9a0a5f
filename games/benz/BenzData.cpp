#include "games/benz/BenzData.h"

namespace Benz {

BenzData::BenzData()
    : WheelData("benz", BENZ_AREA_COUNT, BENZ_AREA_COUNT)
    , _totalScore(0.0f)
    , _roundWin(0.0f)
    , _roundBet(0.0f)
{
}

BenzData::~BenzData() = default;

// Accepted bets are already off the gold.
bool BenzData::exceedsGold(float chip) const { return static_cast<double>(chip) > getGold(); }

bool BenzData::exceedsTotalLimit(float chip) const { return getRoundBet() + chip > getTotalBetLimit(); }

void BenzData::addToRound(float chip)
{
    setRoundBet(getRoundBet() + chip);
    setGold(getGold() - static_cast<double>(chip));
}

} // namespace Benz
