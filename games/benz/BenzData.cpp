#include "games/benz/BenzData.h"

#include "base/Log.h"

namespace Benz {

namespace {

bool validChip(int chipIndex) { return chipIndex >= 0 && chipIndex < WHEEL_CHIP_COUNT; }

bool validArea(int area) { return area >= 1 && area <= BENZ_AREA_COUNT; }

} // namespace

BenzData::BenzData()
    : chipValues{}
    , _gold(0.0)
    , _commissionRate(0.0f)
    , _settingsField2(0.0f)
    , _settingsField3(0.0f)
    , _totalBetLimit(0.0f)
    , _areaBetLimit(0.0f)
    , _resultType(0)
    , _totalScore(0.0f)
    , _roundWin(0.0f)
    , _roundBet(0.0f)
    , _historyLength(0)
    , _resultDelay(WHEEL_DEFAULT_RESULT_DELAY)
{
    resetBets();
    _totalScore = 0.0f;
}

void BenzData::resetBets()
{
    for (int area = 0; area <= BENZ_AREA_COUNT; ++area) {
        areaTotals[area] = 0.0f;
    }
    _roundBet = 0.0f;
}

float BenzData::getAreaTotal(int area)
{
    if (area < 0 || area > BENZ_AREA_COUNT) {
        return 0.0f;
    }
    return areaTotals[area];
}

float BenzData::getChipValue(int chipIndex) const { return validChip(chipIndex) ? chipValues[chipIndex] : 0.0f; }

AnimalBetCheck BenzData::checkBet(int chipIndex, int area)
{
    if (!validChip(chipIndex)) {
        cocos2d::log("benz: bet with chip %d refused: no such chip", chipIndex);
        return BET_NO_MONEY;
    }
    if (!validArea(area)) {
        cocos2d::log("benz: bet on area %d refused: no such area", area);
        return BET_AREA_LIMIT;
    }
    const float chip = chipValues[chipIndex];
    // Accepted bets are already off the gold.
    if (static_cast<double>(chip) > getGold()) {
        return BET_NO_MONEY;
    }
    if (areaTotals[area] + chip > getAreaBetLimit()) {
        return BET_AREA_LIMIT;
    }
    if (getRoundBet() + chip > getTotalBetLimit()) {
        return BET_TOTAL_LIMIT;
    }
    return BET_OK;
}

void BenzData::addBet(int chipIndex, int area)
{
    if (!validChip(chipIndex) || !validArea(area)) {
        cocos2d::log("benz: bet with chip %d on area %d not added: out of range", chipIndex, area);
        return;
    }
    const float chip = chipValues[chipIndex];
    areaTotals[area] += chip;
    setRoundBet(getRoundBet() + chip);
    setGold(getGold() - static_cast<double>(chip));
}

} // namespace Benz
