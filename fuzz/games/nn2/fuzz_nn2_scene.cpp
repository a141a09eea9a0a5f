// Drives the real hundred niuniu table through its own delegate: frames built from the
// input (or the tests' frame scripts, one frame a line) go to the delegate
// while the headless loop runs, so a hostile value reaches the nodes that
// draw it. The harness is fuzz/support/SceneFuzz.h.
#include <cstddef>
#include <cstdint>

#include "common/PlatformInfo.h"
#include "fuzz/support/SceneFuzz.h"
#include "games/nn2/NN2GameDelegate.h"
#include "games/nn2/NN2GameScene.h"

namespace {

const qelfuzz::SceneGame& game()
{
    static const qelfuzz::SceneGame g = qelfuzz::tableGame<NN2GameScene>(
        "hundred niuniu scene", GAME_NN2, {1, 5, 12, 14, 15, 16, 17, 20, 24, 29, 91, 92, 93, 94, 250, 254, 255, 0, 7});
    return g;
}

} // namespace

QEL_SCENE_FUZZ_TARGET(game)
