#include "games/nn/NNPlayerInfo.h"

NNPlayerInfo::NNPlayerInfo()
{
    NNPlayerInfo::reset();
}

void NNPlayerInfo::reset()
{
    GrabTablePlayerInfo::reset();
    for (int& card : cards) {
        card = 0;
    }
}
