// Drives the real slot table through its own delegate: frames built from the
// input (or the tests' frame scripts, one frame a line) go to the delegate
// while the headless loop runs, so a hostile value reaches the nodes that
// draw it. The harness is fuzz/support/SceneFuzz.h.
#include <cstddef>
#include <cstdint>

#include "common/PlatformInfo.h"
#include "fuzz/support/SceneFuzz.h"
#include "games/shuihu/SHuGameDelegate.h"
#include "games/shuihu/ShuihuGameScene.h"

namespace {

const qelfuzz::SceneGame& game()
{
    static const qelfuzz::SceneGame g = qelfuzz::tableGame<ShuihuGameScene>(
        "slot scene", GAME_SHUIHU, {1, 5, 7, 10, 11, 12, 20, 30, 66, 91, 254, 255, 0});
    return g;
}

} // namespace

QEL_SCENE_FUZZ_TARGET(game)
