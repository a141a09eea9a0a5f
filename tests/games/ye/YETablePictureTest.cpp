// Pictures of the san gong table with five players: the grab panel and
// the bet panel over the seats' bet pills and the banker's badge, and the
// open button over the dealt hands. Nothing a player reads is covered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/ye/YEGameScene.h"
#include "net/GameConnection.h"
#include "support/GrabTablePicture.h"

using namespace cocos2d;
using namespace grabtabletest;

namespace {

class YETablePictureTest : public grabtabletest::SceneTest<YEGameScene> {
protected:
    int gameType() const override { return GAME_YE; }

    // Five at the table, the own seat 1 (view 0).
    void seatFive()
    {
        enterTable();
        enterRoom();
        std::string records;
        const char* names[] = {"玩家_杭州", "test01s", "robot_2", "robot_3", "robot_4"};
        for (int s = 0; s < 5; ++s) {
            records += (s ? ";" : "")
                + seatRecord(s == 1 ? "10001" : "2000" + std::to_string(s), names[s], 1, false, "0,0,0", 0, 0, "杭州");
        }
        serve(10, {"T", "0", "1", "1000", "1", "-1", records});
        sent(2);
    }
};

TEST_F(YETablePictureTest, TheGrabAndBetPanelsLeaveThePillsAndTheBadgeClear)
{
    seatFive();
    // Seat 0 (view 4) took the bank; the own grab turn comes next.
    serve(12, {"5", "0"});
    serve(13, {"0", "1"});
    serve(12, {"5", "1"});
    ASSERT_TRUE(shown(table->getGrabPanel()));
    std::vector<Part> seats = seatParts(table);
    expectApart(buttonParts(table->getGrabPanel(), "grab"), seats);
    savePicture("ye-grab.png");

    table->onOperateButton(table->grabButton(false), ui::Widget::TouchEventType::ENDED);
    serve(14, {"5", "1,2,2.5,4,5"});
    for (int s = 2; s < 5; ++s) {
        serve(15, {std::to_string(s), std::to_string(s)});
    }
    qeltest::runSeconds(1.0f);
    ASSERT_TRUE(shown(table->getBetPanel()));
    seats = seatParts(table);
    std::vector<Part> front = buttonParts(table->getBetPanel(), "bet");
    addShown(front, table->getStatusSprite(), "bet banner");
    ASSERT_EQ(front.size(), 6u);
    expectApart(front, seats);
    savePicture("ye-bet.png");
}

TEST_F(YETablePictureTest, TheOpenButtonAndTheBannerLeaveTheHandsClear)
{
    seatFive();
    serve(13, {"0", "1"});
    serve(14, {"5", "1,2,2.5,4,5"});
    for (int s = 1; s < 5; ++s) {
        serve(15, {std::to_string(s), std::to_string(s)});
    }
    serve(17, {});
    serve(51, {"1#0#1,14,27#3#0"});
    qeltest::runSeconds(3.0f);
    serve(18, {"10"});
    qeltest::runSeconds(2.6f);
    ASSERT_TRUE(shown(table->getOpenButton()));
    std::vector<Part> front;
    addShown(front, table->getOpenButton(), "open button");
    addShown(front, table->getStatusSprite(), "open banner");
    ASSERT_EQ(front.size(), 2u);
    std::vector<Part> back = seatParts(table);
    for (const Part& hand : handParts(table)) {
        back.push_back(hand);
    }
    expectApart(front, back);
    savePicture("ye-open.png");

    // Hands shown with their types, the own one among them.
    serve(20, {"0#0#2,3,4#9#0;2#0#10,11,12#10#0;3#0#7,8,9#5#0;4#0#33,34,35#1#0"});
    serve(19, {"1#1,14,27#3#0"});
    back = seatParts(table);
    for (const Part& hand : handParts(table)) {
        back.push_back(hand);
    }
    expectApart({}, back);
    savePicture("ye-shown.png");
}

} // namespace
