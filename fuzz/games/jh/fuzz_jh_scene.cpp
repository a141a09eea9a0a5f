// Drives the real zha jin hua table through its own delegate: frames built from the
// input (or the tests' frame scripts, one frame a line) go to the delegate
// while the headless loop runs, so a hostile value reaches the nodes that
// draw it. The harness is fuzz/support/SceneFuzz.h.
#include <cstddef>
#include <cstdint>

#include "common/PlatformInfo.h"
#include "fuzz/support/SceneFuzz.h"
#include "games/jh/JHGameDelegate.h"
#include "games/jh/JHGameScene.h"

namespace {

const qelfuzz::SceneGame& game()
{
    static const qelfuzz::SceneGame g = qelfuzz::tableGame<JHGameScene>("zha jin hua scene", GAME_JH,
        {1, 9, 10, 11, 12, 14, 16, 17, 18, 22, 51, 60, 91, 119, 120, 250, 254, 255, 0, 13});
    return g;
}

} // namespace

QEL_SCENE_FUZZ_TARGET(game)
