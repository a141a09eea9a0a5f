/*
 * Refuses a chip that would overdraw the gold or the total bet limit once the round's bets are
 * counted; an exact fit passes.
 */
#include "games/animal/AnimalData.h"

namespace Animal {

AnimalData::AnimalData() : WheelData("animal", ANIMAL_AREA_COUNT, ANIMAL_LAST_KEY), _enterRoomGold(0.0) {}

AnimalData::~AnimalData() = default;

bool AnimalData::exceedsGold(float chip) const { return static_cast<double>(chip) > getGold() - getRoundBet(); }

bool AnimalData::exceedsTotalLimit(float chip) const
{
    return static_cast<double>(chip) + getRoundBet() > static_cast<double>(getTotalBetLimit());
}

} // namespace Animal
