// Drives the real landlord table through its own delegate: frames built from the
// input (or the tests' frame scripts, one frame a line) go to the delegate
// while the headless loop runs, so a hostile value reaches the nodes that
// draw it. The harness is fuzz/support/SceneFuzz.h.
#include <cstddef>
#include <cstdint>

#include "common/PlatformInfo.h"
#include "fuzz/support/SceneFuzz.h"
#include "games/ddz/DDZGameDelegate.h"
#include "games/ddz/DDZGameScene.h"

namespace {

const qelfuzz::SceneGame& game()
{
    static const qelfuzz::SceneGame g = qelfuzz::tableGame<DDZ::DDZGameScene>("landlord scene", GAME_DDZ,
        {1, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 22, 23, 24, 25, 26, 27, 51, 60, 91, 119, 120, 254, 255});
    return g;
}

} // namespace

QEL_SCENE_FUZZ_TARGET(game)
