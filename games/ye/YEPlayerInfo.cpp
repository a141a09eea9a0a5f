#include "games/ye/YEPlayerInfo.h"

YEPlayerInfo::YEPlayerInfo()
{
    YEPlayerInfo::reset();
}

void YEPlayerInfo::reset()
{
    GrabTablePlayerInfo::reset();
    for (int& card : cards) {
        card = 0;
    }
}
