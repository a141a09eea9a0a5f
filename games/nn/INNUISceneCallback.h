#pragma once
// The seated niuniu scene as its delegate drives it: the banker-grab tables'
// scene calls (IGrabTableUISceneCallback), with the hand types of the result
// the game's (a type it does not know is NN_CARD_TYPE_UNKNOWN). NNGameDelegate first
// updates its records (NNPlayerInfo per seat, NNRoomInfo) and then makes
// one of these calls.
#include "games/shared/IGrabTableUISceneCallback.h"

class INNUISceneCallback : public IGrabTableUISceneCallback {
public:
    ~INNUISceneCallback() override = default;
};
