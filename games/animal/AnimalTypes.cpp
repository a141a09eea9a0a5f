/*
 * Guarded lookups into the ring and picture tables: an index outside a table gives 0, -1,
 * ANIMAL_NONE or an empty string instead of a read past its end.
 */
#include "games/animal/AnimalTypes.h"

namespace Animal {

int animalRingPositionCount(int type)
{
    if (type < ANIMAL_SWALLOW || type > ANIMAL_SHARK) {
        return 0;
    }
    int n = 0;
    // A row ends at its first negative entry; the bound is tested first, as a full row has none.
    while (n < ANIMAL_MAX_RING_POSITIONS && AnimalRingPositions[type][n] >= 0) {
        ++n;
    }
    return n;
}

int animalRingPosition(int type, int i)
{
    if (i < 0 || i >= animalRingPositionCount(type)) {
        return -1;
    }
    return AnimalRingPositions[type][i];
}

int animalRingType(int position)
{
    if (position < 0 || position >= ANIMAL_RING_SIZE) {
        return ANIMAL_NONE;
    }
    return AnimalRingTypes[position];
}

const char* animalTableEntry(const char* const (&table)[ANIMAL_TYPE_TABLE_SIZE], int type)
{
    if (type < 0 || type >= ANIMAL_TYPE_TABLE_SIZE) {
        return "";
    }
    return table[type];
}

} // namespace Animal
