#pragma once
// The hundred-player niuniu scene as its delegate drives it: the operations
// of the baccarat scene's callback (IBankerUISceneCallback, in that slot
// order), called after the same messages, with the areas of an accepted bet
// 0-3 (NN2BetArea). NN2GameDelegate first updates its records
// (NN2PlayerInfo, NN2RoomInfo) and then makes one of these calls.
#include "games/shared/IBankerUISceneCallback.h"

class INN2UISceneCallback : public IBankerUISceneCallback {
public:
    ~INN2UISceneCallback() override = default;
};
