/*
 * Stateless helpers between the wheel games' values and the protocol's text: they write the bet
 * list, read the chip list and the result delay, and compare laid bets with sent ones. Unusable
 * input is replaced by a fallback value, so callers have no error to handle.
 */
#include "games/shared/WheelGameProtocol.h"

#include <cmath>
#include <cstdio>

#include "base/Log.h"
#include "common/FieldText.h"
#include "common/Money.h"

const char* wheelBetRefusalKey(int check)
{
    switch (check) {
    case BET_NO_MONEY: return "USER_NOT_MONEY";
    case BET_AREA_LIMIT: return "Benz_up_person_can_chip";
    case BET_TOTAL_LIMIT: return "Benz_up_common_can_chip";
    default: return "";
    }
}

double wheelUnsentBets(const std::map<int, float>& areaTotals, const std::map<int, float>& sentTotals, int areaCount)
{
    auto totalOf = [](const std::map<int, float>& totals, int area) {
        auto it = totals.find(area);
        return it == totals.end() ? 0.0 : static_cast<double>(it->second);
    };
    double unsent = 0.0;
    for (int area = 1; area <= areaCount; ++area) {
        // Each area is compared alone: 30 laid against 10 sent adds 20, while 5 against 8 adds
        // nothing, so a lower total cannot hide another area's unsent coins.
        const double more = totalOf(areaTotals, area) - totalOf(sentTotals, area);
        if (more > 0.0) {
            unsent += more;
        }
    }
    // Removes the noise of floats widened to double, so a tiny remainder becomes 0 and
    // takeBackUnsentBets changes nothing.
    return std::round(unsent * 100.0) / 100.0;
}

std::string formatWheelBetList(std::map<int, float>& areaTotals, int areaCount)
{
    std::string list;
    for (int area = 1; area <= areaCount; ++area) {
        if (area > 1) {
            list += ",";
        }
        // Areas without bets are written too, because only its place in the list tells which area
        // a total belongs to.
        list += formatMoney(areaTotals[area]);
    }
    return list;
}

int readWheelChipList(const char* text, float chips[WHEEL_CHIP_COUNT])
{
    FieldPieces items = splitFieldText(text ? text : "", ',');
    const int count = static_cast<int>(items.size());
    if (count != WHEEL_CHIP_COUNT) {
        cocos2d::log("wheel: chip list \"%s\" holds %d values, not %d", text ? text : "", count, WHEEL_CHIP_COUNT);
    }
    for (int i = 0; i < WHEEL_CHIP_COUNT; ++i) {
        int value = readFieldInt(fieldPieceAt(items, static_cast<size_t>(i)));
        if (value < 0) {
            cocos2d::log("wheel: chip %d of value %d is negative; it is worth 0", i, value);
            value = 0;
        }
        chips[i] = static_cast<float>(value);
    }
    return count;
}

float readWheelResultDelay(const char* text)
{
    float delay = readFieldFloat(text);
    // A NaN fails this comparison as well and gets the default.
    return delay > 0.0f ? delay : WHEEL_DEFAULT_RESULT_DELAY;
}
