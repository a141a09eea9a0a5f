#pragma once
// The baccarat scene as its delegate drives it: the banker games' scene
// calls (IBankerUISceneCallback, in that slot order), with the areas of an
// accepted bet 0-6 (BJLBetArea). BJLGameDelegate first updates its records
// (BJLPlayerInfo, BJLRoomInfo) and then makes one of these calls.
#include "games/shared/IBankerUISceneCallback.h"

class IBJLUISceneCallback : public IBankerUISceneCallback {
public:
    ~IBJLUISceneCallback() override = default;
};
