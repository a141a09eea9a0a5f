// Pictures of the seated niuniu table with five players: the grab panel and
// the bet panel over the seats' bet pills and the banker's badge, and the
// open button over the dealt hands. Nothing a player reads is covered.
#include <gtest/gtest.h>

#include "games/nn/NNGameScene.h"
#include "support/GrabTablePictureTests.h"

namespace {

const grabtabletest::PictureHands kHands = {
    "0,0,0,0,0",
    "1#0#1,14,27,40,13#3#0",
    "0#0#2,3,4,5,6#0#0;2#0#10,11,12,13,26#10#0;3#0#7,8,9,20,21#5#0;4#0#33,34,35,36,37#9#0",
    "1#1,14,27,40,13#3#0",
};

class NNTablePictureTest : public grabtabletest::PictureTest<NNGameScene> {
protected:
    int gameType() const override { return GAME_NN; }
};

TEST_F(NNTablePictureTest, TheGrabAndBetPanelsLeaveThePillsAndTheBadgeClear)
{
    grabAndBetPanelsLeaveThePillsAndTheBadgeClear("nn", kHands);
}

TEST_F(NNTablePictureTest, TheOpenButtonAndTheBannerLeaveTheHandsClear)
{
    openButtonAndBannerLeaveTheHandsClear("nn", kHands);
}

} // namespace
