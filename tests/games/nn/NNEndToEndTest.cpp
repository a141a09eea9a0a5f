// Seated niuniu end to end against the local back end: the login, the hall,
// a niuniu room, two rounds against the robots through the table's buttons,
// and back to the hall.
#include "games/nn/NNGameScene.h"
#include "server/NiuniuModule.h"
#include "support/GrabTableEndToEnd.h"

namespace {

class NNEndToEndTest : public grabtabletest::EndToEndTest<NNGameScene> {
protected:
    int gameType() const override { return GAME_NN; }
    qelserver::ModuleFactory moduleFactory() const override
    {
        return qelserver::niuniuModuleFactory(grabtabletest::fastGrabBankerConfig());
    }
    std::string shotPrefix() const override { return "nn"; }
};

TEST_F(NNEndToEndTest, FromTheLoginThroughTheHallToTwoRoundsAndBack) { playTwoRoundsAndLeave(); }

} // namespace
