#pragma once
// A seated niuniu scene that writes down every call its delegate makes, one
// line per call (tests/support/GrabTableRecordingScene.h), for the delegate
// tests.
#include "games/nn/INNUISceneCallback.h"
#include "support/GrabTableRecordingScene.h"

namespace nntest {

using RecordingScene = qeltest::GrabTableRecordingScene<INNUISceneCallback>;

} // namespace nntest
