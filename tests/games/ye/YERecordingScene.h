#pragma once
// A san gong scene that writes down every call its delegate makes, one line
// per call (tests/support/GrabTableRecordingScene.h), for the delegate tests.
#include "games/ye/IYEUISceneCallback.h"
#include "support/GrabTableRecordingScene.h"

namespace yetest {

using RecordingScene = qeltest::GrabTableRecordingScene<IYEUISceneCallback>;

} // namespace yetest
