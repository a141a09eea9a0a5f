// Drives the real baccarat table through its own delegate: frames built from the
// input (or the tests' frame scripts, one frame a line) go to the delegate
// while the headless loop runs, so a hostile value reaches the nodes that
// draw it. The harness is fuzz/support/SceneFuzz.h.
#include <cstddef>
#include <cstdint>

#include "common/PlatformInfo.h"
#include "fuzz/support/SceneFuzz.h"
#include "games/bjl/BJLGameDelegate.h"
#include "games/bjl/BJLGameScene.h"

namespace {

const qelfuzz::SceneGame& game()
{
    static const qelfuzz::SceneGame g = qelfuzz::tableGame<BJLGameScene>(
        "baccarat scene", GAME_BJL, {1, 5, 12, 14, 15, 16, 17, 20, 24, 29, 91, 92, 93, 94, 250, 254, 255, 0, 7});
    return g;
}

} // namespace

QEL_SCENE_FUZZ_TARGET(game)
