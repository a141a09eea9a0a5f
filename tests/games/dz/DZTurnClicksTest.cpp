// The hold'em table against the back end's hold'em module on the frames'
// clock, played by mouse presses and releases through the window: two hands
// from entering, every own turn answered by one click on the action row
// (half of them while the row still slides in), a minute and a second on
// the first result, then continue at the same table.
#include <gtest/gtest.h>

#include "games/dz/DZButtonNode.h"
#include "games/dz/DZGameScene.h"
#include "games/dz/DZUIResultLayer.h"
#include "protocol/GameList.h"
#include "server/HoldemModule.h"
#include "support/PokerTurnClicks.h"

namespace {

class DZTurnClicksTest : public qeltest::PokerTurnClicksTest<DZGameScene> {
protected:
    int gameType() const override { return GAME_DZ; }
    int roomId() const override { return 101; }
    std::unique_ptr<qelserver::GameModule> makeModule() const override
    {
        // The back end's own pauses; robots that call or check keep every
        // hand going to its last card, with an own turn on each street.
        qelserver::PokerConfig config;
        config.robotPolicy = [](const qelserver::poker::RobotTurn& turn) { return turn.toCall; };
        return qelserver::makeHoldemModule(config);
    }
    PokerActionPanel* actionRow() const override { return table->getButtonNode(); }
    cocos2d::ui::Button* betButton() const override { return table->getButtonNode()->getButton(DZButtonNode::TAG_MID); }
};

TEST_F(DZTurnClicksTest, EveryOwnTurnTakesOneClickAndTheResultKeepsTheTable)
{
    playTwoHandsWithAMinuteOnTheFirstResult();
}

} // namespace
