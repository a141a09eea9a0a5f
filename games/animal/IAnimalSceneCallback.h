#pragma once
// The birds-and-beasts scene as AnimalDelegate drives it: the wheel games' scene
// interface (games/shared/IWheelSceneCallback.h); the scene reads the record
// through AnimalDelegate::getData.
#include "games/shared/IWheelSceneCallback.h"

namespace Animal {

class IAnimalSceneCallback : public IWheelSceneCallback {};

} // namespace Animal
