// San gong end to end against the local back end: the login, the hall,
// a san gong room, two rounds against the robots through the table's buttons,
// and back to the hall.
#include "games/ye/YEGameScene.h"
#include "server/SangongModule.h"
#include "support/GrabTableEndToEnd.h"

namespace {

class YEEndToEndTest : public grabtabletest::EndToEndTest<YEGameScene> {
protected:
    int gameType() const override { return GAME_YE; }
    qelserver::ModuleFactory moduleFactory() const override
    {
        return qelserver::sangongModuleFactory(grabtabletest::fastGrabBankerConfig());
    }
    std::string shotPrefix() const override { return "ye"; }
};

TEST_F(YEEndToEndTest, FromTheLoginThroughTheHallToTwoRoundsAndBack) { playTwoRoundsAndLeave(); }

} // namespace
