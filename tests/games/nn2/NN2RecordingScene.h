#pragma once
// A hundred-player niuniu scene that writes down every call its delegate
// makes, one line per call ("betPlaced 3 4", "message <text> 1"), for the
// delegate tests.
#include "games/nn2/INN2UISceneCallback.h"
#include "support/BankerRecordingScene.h"

namespace nn2test {

class RecordingScene : public qeltest::BankerRecordingScene<INN2UISceneCallback> {};

} // namespace nn2test
