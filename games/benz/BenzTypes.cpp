/*
 * Converts between types and track positions and reads the type tables with a range check.
 */
#include "games/benz/BenzTypes.h"

namespace Benz {

int benzTrackPosition(int type, int k)
{
    if (type < 0 || type >= BENZ_TYPE_TABLE_SIZE || k < 0 || k > 3) {
        return -1;
    }
    return BenzTrackStart[type] + BENZ_TRACK_STRIDE * k;
}

int benzTrackType(int position)
{
    if (position < 0 || position >= BENZ_TRACK_SIZE) {
        return BENZ_NONE;
    }
    // Position 23 leaves 7, the start of type 5. The search begins at 1 because type 0 shares type
    // 1's start.
    const int start = position % BENZ_TRACK_STRIDE;
    for (int type = 1; type < BENZ_TYPE_TABLE_SIZE; ++type) {
        if (BenzTrackStart[type] == start) {
            return type;
        }
    }
    return BENZ_NONE;
}

const char* benzTableEntry(const char* const (&table)[BENZ_TYPE_TABLE_SIZE], int type)
{
    if (type < 0 || type >= BENZ_TYPE_TABLE_SIZE) {
        return "";
    }
    return table[type];
}

} // namespace Benz
