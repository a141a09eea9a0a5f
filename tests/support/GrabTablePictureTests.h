#pragma once
// The picture tests every banker-grab table (seated niuniu, san gong)
// passes, as steps of a fixture each game's picture test derives from: five
// players seated, the grab and bet panels over the seats' bet pills and the
// banker's badge, then the open button over the dealt hands and the hands
// shown with their types, and the result box with its continue button over
// the table. The games differ only in their cards; QEL_SHOTS gets
// "<prefix>-grab.png", "-bet", "-open", "-shown" and "-result".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/GameConnection.h"
#include "support/GrabTablePicture.h"

namespace grabtabletest {

// A game's cards in the frames of the picture tests.
struct PictureHands {
    const char* hidden; // a seat's cards before the deal ("0,0,0" for three)
    const char* myDeal; // 51: my hand dealt (seat 1)
    const char* shown;  // 20: the other hands with their types
    const char* mine;   // 19: my hand shown
    const char* result; // 60: the result rows
};

template <class Scene>
class PictureTest : public SceneTest<Scene> {
protected:
    using Base = SceneTest<Scene>;
    using Base::sent;
    using Base::serve;
    using Base::table;

    // Every hand node that can show cards: the seats' hands, and a game's
    // second hands.
    virtual std::vector<Hand> hands() const { return seatHands(table); }

    // Five at the table, the own seat 1 (view 0).
    void seatFive(const PictureHands& hands)
    {
        this->enterTable();
        this->enterRoom();
        std::string records;
        const char* names[] = {"玩家_杭州", "test01s", "robot_2", "robot_3", "robot_4"};
        for (int s = 0; s < 5; ++s) {
            records += (s ? ";" : "")
                + seatRecord(
                    s == 1 ? "10001" : "2000" + std::to_string(s), names[s], 1, false, hands.hidden, 0, 0, "杭州");
        }
        serve(10, {"T", "0", "1", "1000", "1", "-1", records});
        sent(2);
    }

    void grabAndBetPanelsLeaveThePillsAndTheBadgeClear(const std::string& prefix, const PictureHands& hands)
    {
        seatFive(hands);
        // Seat 0 (view 4) took the bank; the own grab turn comes next.
        serve(12, {"5", "0"});
        serve(13, {"0", "1"});
        serve(12, {"5", "1"});
        ASSERT_TRUE(shown(table->getGrabPanel()));
        std::vector<Part> seats = seatParts(table);
        expectApart(buttonParts(table->getGrabPanel(), "grab"), seats);
        savePicture(prefix + "-grab.png");

        table->onOperateButton(table->grabButton(false), cocos2d::ui::Widget::TouchEventType::ENDED);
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
        savePicture(prefix + "-bet.png");
    }

    void openButtonAndBannerLeaveTheHandsClear(const std::string& prefix, const PictureHands& hands)
    {
        seatFive(hands);
        serve(13, {"0", "1"});
        serve(14, {"5", "1,2,2.5,4,5"});
        for (int s = 1; s < 5; ++s) {
            serve(15, {std::to_string(s), std::to_string(s)});
        }
        serve(17, {});
        serve(51, {hands.myDeal});
        qeltest::runSeconds(3.0f);
        serve(18, {"10"});
        qeltest::runSeconds(2.6f);
        ASSERT_TRUE(shown(table->getOpenButton()));
        std::vector<Part> front;
        addShown(front, table->getOpenButton(), "open button");
        addShown(front, table->getStatusSprite(), "open banner");
        ASSERT_EQ(front.size(), 2u);
        std::vector<Part> back = seatParts(table);
        for (const Part& hand : handParts(this->hands())) {
            back.push_back(hand);
        }
        expectApart(front, back);
        savePicture(prefix + "-open.png");

        // Hands shown with their types, the own one among them.
        serve(20, {hands.shown});
        serve(19, {hands.mine});
        back = seatParts(table);
        for (const Part& hand : handParts(this->hands())) {
            back.push_back(hand);
        }
        expectApart({}, back);
        savePicture(prefix + "-shown.png");
    }

    // The round's end as the player sees it: the result box over the table,
    // the own cards and their type below it, and the continue button clear
    // of all three.
    void resultLeavesTheOwnHandAndTheBoxEdgeClear(const std::string& prefix, const PictureHands& hands)
    {
        seatFive(hands);
        serve(13, {"0", "1"});
        serve(14, {"5", "1,2,2.5,4,5"});
        for (int s = 1; s < 5; ++s) {
            serve(15, {std::to_string(s), std::to_string(s)});
        }
        serve(17, {});
        serve(51, {hands.myDeal});
        qeltest::runSeconds(3.0f);
        serve(18, {"10"});
        serve(20, {hands.shown});
        serve(19, {hands.mine});
        serve(60, {"1", hands.result});
        qeltest::runSeconds(0.5f);
        GrabTableResultLayer* result = table->getResultLayer();
        ASSERT_TRUE(shown(result));
        std::vector<Part> front;
        addShown(front, cocos2d::LayoutLookup::find(result, "Button_continue"), "continue button");
        ASSERT_EQ(front.size(), 1u);
        std::vector<Part> back;
        addShown(back, result->getBox(), "result box");
        std::vector<Hand> own;
        for (const Hand& hand : this->hands()) {
            if (hand.second == "0" || hand.second == "second 0") {
                own.push_back(hand);
            }
        }
        for (const Part& part : handParts(own)) {
            back.push_back(part);
        }
        // The box, the own cards and the own hand's type.
        ASSERT_EQ(back.size(), 3u);
        expectApart(front, back);
        savePicture(prefix + "-result.png");
    }
};

} // namespace grabtabletest
