#include "games/animal/AnimalData.h"

#include "base/Log.h"

namespace Animal {

namespace {

bool validChip(int chipIndex) { return chipIndex >= 0 && chipIndex < WHEEL_CHIP_COUNT; }

bool validArea(int area) { return area >= 1 && area <= ANIMAL_AREA_COUNT; }

} // namespace

AnimalData::AnimalData()
    : chipValues{}
    , _gold(0.0)
    , _commissionRate(0.0f)
    , _settingsField2(0.0f)
    , _settingsField3(0.0f)
    , _totalBetLimit(0.0f)
    , _areaBetLimit(0.0f)
    , _resultType(0)
    , _totalScore(0.0)
    , _roundWin(0.0)
    , _roundBet(0.0)
    , _enterRoomGold(0.0)
    , _historyLength(0)
    , _resultDelay(WHEEL_DEFAULT_RESULT_DELAY)
{
    resetBets();
    _totalScore = 0.0;
}

void AnimalData::resetBets()
{
    for (int area = 0; area <= ANIMAL_LAST_KEY; ++area) {
        areaTotals[area] = 0.0f;
    }
    _roundBet = 0.0;
}

float AnimalData::getAreaTotal(int area)
{
    if (area < 0 || area > ANIMAL_LAST_KEY) {
        return 0.0f;
    }
    return areaTotals[area];
}

float AnimalData::getChipValue(int chipIndex) const { return validChip(chipIndex) ? chipValues[chipIndex] : 0.0f; }

AnimalBetCheck AnimalData::checkBet(int chipIndex, int area)
{
    if (!validChip(chipIndex)) {
        cocos2d::log("animal: bet with chip %d refused: no such chip", chipIndex);
        return BET_NO_MONEY;
    }
    if (!validArea(area)) {
        cocos2d::log("animal: bet on area %d refused: no such area", area);
        return BET_AREA_LIMIT;
    }
    const float chip = chipValues[chipIndex];
    if (static_cast<double>(chip) > getGold() - getRoundBet()) {
        return BET_NO_MONEY;
    }
    if (areaTotals[area] + chip > getAreaBetLimit()) {
        return BET_AREA_LIMIT;
    }
    if (static_cast<double>(chip) + getRoundBet() > static_cast<double>(getTotalBetLimit())) {
        return BET_TOTAL_LIMIT;
    }
    return BET_OK;
}

void AnimalData::addBet(int chipIndex, int area)
{
    if (!validChip(chipIndex) || !validArea(area)) {
        cocos2d::log("animal: bet with chip %d on area %d not added: out of range", chipIndex, area);
        return;
    }
    const float chip = chipValues[chipIndex];
    areaTotals[area] += chip;
    setRoundBet(static_cast<double>(static_cast<float>(getRoundBet()) + chip));
}

} // namespace Animal
