/*
 * Decodes a history character into its value and tests single areas against it.
 */
#include "games/nn2/NN2HistoryDigit.h"

#include "games/nn2/NN2Protocol.h"

int NN2HistoryDigit::getValue() const
{
    if (_digit >= '0' && _digit <= '9') {
        return _digit - '0';
    }
    if (_digit >= 'a' && _digit <= 'f') {
        return _digit - 'a' + 10;
    }
    return -1;
}

bool NN2HistoryDigit::winsArea(int area) const
{
    int value = getValue();
    if (value < 0 || area < 0 || area >= NN2_AREA_COUNT) {
        return false;
    }
    // 'c' is 12, or 8 + 4: areas 0 and 1 won.
    return (value & (8 >> area)) != 0;
}
