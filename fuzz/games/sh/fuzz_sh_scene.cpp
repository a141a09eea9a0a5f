// Drives the real showhand table through its own delegate: frames built from the
// input (or the tests' frame scripts, one frame a line) go to the delegate
// while the headless loop runs, so a hostile value reaches the nodes that
// draw it. The harness is fuzz/support/SceneFuzz.h.
#include <cstddef>
#include <cstdint>

#include "common/PlatformInfo.h"
#include "fuzz/support/SceneFuzz.h"
#include "games/sh/SHGameDelegate.h"
#include "games/sh/SHGameScene.h"

namespace {

const qelfuzz::SceneGame& game()
{
    static const qelfuzz::SceneGame g = qelfuzz::tableGame<SHGameScene>("showhand scene", GAME_SH,
        {1, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 22, 24, 31, 32, 33, 51, 60, 91, 119, 120, 250, 254, 255, 0, 101});
    return g;
}

} // namespace

QEL_SCENE_FUZZ_TARGET(game)
