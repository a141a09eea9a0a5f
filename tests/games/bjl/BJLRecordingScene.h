#pragma once
// A baccarat scene that writes down every call its delegate makes, one line
// per call ("betPlaced 3 4", "message <text> 1"), for the delegate tests.
#include "games/bjl/IBJLUISceneCallback.h"
#include "support/BankerRecordingScene.h"

namespace bjltest {

class RecordingScene : public qeltest::BankerRecordingScene<IBJLUISceneCallback> {};

} // namespace bjltest
