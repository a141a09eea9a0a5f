#pragma once
// The san gong scene as its delegate drives it: the banker-grab tables'
// scene calls (IGrabTableUISceneCallback), with the hand types of the result
// the game's (a type it does not know is YE_CARD_TYPE_UNKNOWN). YEGameDelegate first
// updates its records (YEPlayerInfo per seat, YERoomInfo) and then makes
// one of these calls.
#include "games/shared/IGrabTableUISceneCallback.h"

class IYEUISceneCallback : public IGrabTableUISceneCallback {
public:
    ~IYEUISceneCallback() override = default;
};
