// The showhand table against the back end's showhand module on the frames'
// clock, played by mouse presses and releases through the window: two hands
// from entering, every own turn answered by one click on the action row
// (half of them while the row still slides in), a minute and a second on
// the first result, then continue at the same table.
#include <gtest/gtest.h>

#include "games/sh/SHGameScene.h"
#include "games/sh/SHMainOperatorNode.h"
#include "games/sh/SHUIResultLayer.h"
#include "protocol/GameList.h"
#include "server/ShowhandModule.h"
#include "support/PokerTurnClicks.h"

namespace {

class SHTurnClicksTest : public qeltest::PokerTurnClicksTest<SHGameScene> {
protected:
    int gameType() const override { return GAME_SH; }
    int roomId() const override { return 201; }
    std::unique_ptr<qelserver::GameModule> makeModule() const override
    {
        // The back end's own pauses; robots that pass or call keep every
        // hand going to its fifth card, with an own turn on each street.
        qelserver::PokerConfig config;
        config.robotPolicy = [](const qelserver::poker::RobotTurn& turn) { return turn.toCall; };
        return qelserver::makeShowhandModule(config);
    }
    PokerActionPanel* actionRow() const override { return table->getOperatorNode(); }
    // The middle button: pass, call, open or show hand, whichever the turn offers.
    cocos2d::ui::Button* betButton() const override
    {
        return table->getOperatorNode()->getButton(SHMainOperatorNode::TAG_MID - SHMainOperatorNode::TAG_LEFT);
    }
};

TEST_F(SHTurnClicksTest, EveryOwnTurnTakesOneClickAndTheResultKeepsTheTable)
{
    playTwoHandsWithAMinuteOnTheFirstResult();
}

} // namespace
