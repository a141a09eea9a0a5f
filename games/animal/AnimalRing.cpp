/*
 * Turns a drawn type into plain numbers for the run: a stopping place, a step count and the waits.
 */
#include "games/animal/AnimalRing.h"

#include <cstdlib>

#include "games/animal/AnimalTypes.h"

namespace Animal {

int randomRingPosition(int type)
{
    const int n = animalRingPositionCount(type);
    if (n == 0) {
        return -1;
    }
    return animalRingPosition(type, rand() % n);
}

int ringStepCount(int current, int target, int turnsDraw)
{
    // Dropping the sign keeps the remainder at 0 or 1. From position 5 to 12 with a draw of 3
    // there are 4 turns: 112 - 5 + 12 = 119 steps.
    const int turns = 3 + (turnsDraw < 0 ? -turnsDraw : turnsDraw) % 2;
    return ANIMAL_RING_SIZE * turns - current + target;
}

std::vector<int> buildStepDelays(int count)
{
    std::vector<int> delays;
    if (count <= 0) {
        return delays;
    }
    delays.reserve(static_cast<size_t>(count) + 8);
    delays.insert(delays.end(), std::begin(AnimalStepDelaysIn), std::end(AnimalStepDelaysIn));
    for (int i = 0; i < count - 8; ++i) {
        delays.push_back(ANIMAL_STEP_DELAY_CRUISE);
    }
    delays.insert(delays.end(), std::begin(AnimalStepDelaysOut), std::end(AnimalStepDelaysOut));
    delays.resize(static_cast<size_t>(count));
    return delays;
}

bool isAlarmStep(int index, int count)
{
    return index == count - 1 || index < 4 || index >= count - 8 || index % 2 == 0;
}

int runTicks(const std::vector<int>& delays)
{
    int ticks = 1;
    for (int d : delays) {
        // A wait of d occupies d + 1 ticks, so delays 2 and 0 give 1 + 3 + 1 = 5.
        ticks += d + 1;
    }
    return ticks;
}

} // namespace Animal
