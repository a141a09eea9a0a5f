#pragma once
// The car-wheel scene as BenzDelegate drives it: the wheel games' scene
// interface (games/shared/IWheelSceneCallback.h); the scene reads the record
// through BenzDelegate::getData.
#include "games/shared/IWheelSceneCallback.h"

namespace Benz {

class IBenzSceneCallback : public IWheelSceneCallback {};

} // namespace Benz
