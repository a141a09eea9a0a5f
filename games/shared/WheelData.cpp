/*
 * Keeps the player's bets by area and the round bet in step. checkBet judges a chip without laying
 * it, and addBet lays it without asking the gold or the limits, so a caller needs the first before
 * the second. takeBackUnsentBets undoes the part that was never sent.
 */
#include "games/shared/WheelData.h"

#include "base/Log.h"

WheelData::WheelData(const char* logName, int areaCount, int lastKey)
    : chipValues{}
    , _logName(logName)
    , _areaCount(areaCount)
    , _lastKey(lastKey)
    , _gold(0.0)
    , _commissionRate(0.0f)
    , _settingsField2(0.0f)
    , _settingsField3(0.0f)
    , _totalBetLimit(0.0f)
    , _areaBetLimit(0.0f)
    , _resultType(0)
    , _historyLength(0)
    , _resultDelay(WHEEL_DEFAULT_RESULT_DELAY)
    , _totalScore(0.0)
    , _roundWin(0.0)
    , _roundBet(0.0)
{
    clearAreas();
}

WheelData::~WheelData() = default;

void WheelData::clearAreas()
{
    for (int area = 0; area <= _lastKey; ++area) {
        areaTotals[area] = 0.0f;
    }
}

void WheelData::resetBets()
{
    clearAreas();
    _roundBet = 0.0;
}

double WheelData::takeBackUnsentBets(const std::map<int, float>& sentTotals)
{
    const double unsent = wheelUnsentBets(areaTotals, sentTotals, _areaCount);
    if (unsent <= 0.0) {
        return 0.0;
    }
    // Read before resetBets, which zeroes the round bet. With 30 on an area and 10 of it sent, 20
    // is returned, the area drops to 10 and the round bet stays 30.
    const double stake = getRoundBet();
    // Clearing first matters for areas absent from sentTotals: the loop below doesn't reach them,
    // so they must already be 0.
    resetBets();
    for (const auto& kv : sentTotals) {
        areaTotals[kv.first] = kv.second;
    }
    setRoundBet(stake);
    return unsent;
}

void WheelData::onBetAdded(float /*chip*/) {}

float WheelData::getAreaTotal(int area)
{
    if (area < 0 || area > _lastKey) {
        return 0.0f;
    }
    return areaTotals[area];
}

float WheelData::getChipValue(int chipIndex) const { return validChip(chipIndex) ? chipValues[chipIndex] : 0.0f; }

AnimalBetCheck WheelData::checkBet(int chipIndex, int area)
{
    if (!validChip(chipIndex)) {
        cocos2d::log("%s: bet with chip %d refused: no such chip", _logName, chipIndex);
        return BET_NO_MONEY;
    }
    if (!validArea(area)) {
        cocos2d::log("%s: bet on area %d refused: no such area", _logName, area);
        return BET_AREA_LIMIT;
    }
    const float chip = chipValues[chipIndex];
    if (exceedsGold(chip)) {
        return BET_NO_MONEY;
    }
    // With a limit of 100 and 90 on the area, a chip of 10 passes and one of 20 is refused.
    if (areaTotals[area] + chip > getAreaBetLimit()) {
        return BET_AREA_LIMIT;
    }
    if (exceedsTotalLimit(chip)) {
        return BET_TOTAL_LIMIT;
    }
    return BET_OK;
}

void WheelData::addBet(int chipIndex, int area)
{
    if (!validChip(chipIndex) || !validArea(area)) {
        cocos2d::log("%s: bet with chip %d on area %d not added: out of range", _logName, chipIndex, area);
        return;
    }
    const float chip = chipValues[chipIndex];
    areaTotals[area] += chip;
    setRoundBet(static_cast<double>(static_cast<float>(getRoundBet()) + chip));
    // Comes last, so the hook finds the area and the round bet already raised.
    onBetAdded(chip);
}
