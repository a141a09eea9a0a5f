// Drives the real benz table through its own delegate: frames built from the
// input (or the tests' frame scripts, one frame a line) go to the delegate
// while the headless loop runs, so a hostile value reaches the nodes that
// draw it. The harness is fuzz/support/SceneFuzz.h.
#include <cstddef>
#include <cstdint>

#include "common/PlatformInfo.h"
#include "fuzz/support/SceneFuzz.h"
#include "games/benz/BenzDelegate.h"
#include "games/benz/BenzGameScene.h"

namespace {

const qelfuzz::SceneGame& game()
{
    static const qelfuzz::SceneGame g
        = qelfuzz::tableGame<Benz::BenzGameScene>("benz scene", GAME_BENZ, {1, 5, 10, 91, 254, 255, 250, 0, 102});
    return g;
}

} // namespace

QEL_SCENE_FUZZ_TARGET(game)
