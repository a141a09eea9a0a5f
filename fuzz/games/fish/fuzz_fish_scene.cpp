// Drives the real fishing game through its own delegate: frames built from
// the input (or the tests' frame scripts, one frame a line) go to the
// delegate while the headless loop runs its physics scene, so a hostile
// value reaches the fishes, bullets, nets and labels that draw it. The
// harness is fuzz/support/SceneFuzz.h.
#include <cstddef>
#include <cstdint>

#include "common/PlatformInfo.h"
#include "fuzz/support/SceneFuzz.h"
#include "games/fish/FISHGameDelegate.h"
#include "games/fish/FISHGameScene.h"

namespace {

const qelfuzz::SceneGame& game()
{
    static const qelfuzz::SceneGame g{"fishing scene", GAME_FISH, {1, 5, 10, 15, 91, 254, 255, 250, 0, 102},
        [] { return FISHGameScene::createScene(); },
        [](cocos2d::Scene* s) { return qelfuzz::delegateOfTable<FISHGameScene>(s); }};
    return g;
}

} // namespace

QEL_SCENE_FUZZ_TARGET(game)
