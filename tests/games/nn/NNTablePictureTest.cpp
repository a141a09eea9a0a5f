// Pictures of the seated niuniu table with five players: the grab panel and
// the bet panel over the seats' bet pills and the banker's badge, and the
// open button over the dealt hands, the hands' types beside their cards, and
// the result box with its continue button over the table. Nothing a player
// reads is covered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/nn/NNGameScene.h"
#include "support/GrabTablePictureTests.h"

namespace {

const grabtabletest::PictureHands kHands = {
    "0,0,0,0,0",
    "1#0#1,14,27,40,13#3#0",
    "0#0#2,3,4,5,6#0#0;2#0#10,11,12,13,26#10#0;3#0#7,8,9,20,21#5#0;4#0#33,34,35,36,37#9#0",
    "1#1,14,27,40,13#3#0",
    "1#test01s#0#2#-4#3;0#20000#1#0#9.5#0;2#20002#0#3#6#10;3#20003#0#4#-8#5;4#20004#0#5#-5#9",
};

class NNTablePictureTest : public grabtabletest::PictureTest<NNGameScene> {
protected:
    int gameType() const override { return GAME_NN; }

    // A hand with niu shows on the seat's second hand node.
    std::vector<grabtabletest::Hand> hands() const override
    {
        std::vector<grabtabletest::Hand> all = grabtabletest::seatHands(table);
        for (int v = 0; v < GrabTableScene::kSeats; ++v) {
            all.emplace_back(table->getHandNode2(v), "second " + std::to_string(v));
        }
        return all;
    }
};

TEST_F(NNTablePictureTest, TheGrabAndBetPanelsLeaveThePillsAndTheBadgeClear)
{
    grabAndBetPanelsLeaveThePillsAndTheBadgeClear("nn", kHands);
}

TEST_F(NNTablePictureTest, TheOpenButtonAndTheBannerLeaveTheHandsClear)
{
    openButtonAndBannerLeaveTheHandsClear("nn", kHands);
}

TEST_F(NNTablePictureTest, TheResultLeavesTheOwnHandAndTheBoxEdgeClearOfTheContinueButton)
{
    resultLeavesTheOwnHandAndTheBoxEdgeClear("nn", kHands);
}

} // namespace
