// Pictures of the san gong table with five players: the grab panel and
// the bet panel over the seats' bet pills and the banker's badge, and the
// open button over the dealt hands, the hands' types beside their cards, and
// the result box with its continue button over the table. Nothing a player
// reads is covered.
#include <gtest/gtest.h>

#include "games/ye/YEGameScene.h"
#include "support/GrabTablePictureTests.h"

namespace {

const grabtabletest::PictureHands kHands = {
    "0,0,0",
    "1#0#1,14,27#3#0",
    "0#0#2,3,4#9#0;2#0#10,11,12#10#0;3#0#7,8,9#5#0;4#0#33,34,35#1#0",
    "1#1,14,27#3#0",
    "1#test01s#0#2#-4#3;0#20000#1#0#9.5#9;2#20002#0#3#6#10;3#20003#0#4#-8#5;4#20004#0#5#-5#1",
};

class YETablePictureTest : public grabtabletest::PictureTest<YEGameScene> {
protected:
    int gameType() const override { return GAME_YE; }
};

TEST_F(YETablePictureTest, TheGrabAndBetPanelsLeaveThePillsAndTheBadgeClear)
{
    grabAndBetPanelsLeaveThePillsAndTheBadgeClear("ye", kHands);
}

TEST_F(YETablePictureTest, TheOpenButtonAndTheBannerLeaveTheHandsClear)
{
    openButtonAndBannerLeaveTheHandsClear("ye", kHands);
}

TEST_F(YETablePictureTest, TheResultLeavesTheOwnHandAndTheBoxEdgeClearOfTheContinueButton)
{
    resultLeavesTheOwnHandAndTheBoxEdgeClear("ye", kHands);
}

} // namespace
