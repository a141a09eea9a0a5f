#pragma once
// Hold'em and showhand against their back-end module, the own seat played
// the way a player plays it: a press and a release of the mouse through the
// window on the action row's bet button, once per own turn. Every other own
// turn is clicked as soon as the row appears, where the button will rest,
// while the row still slides in; the others once it rests. Each game names
// its row, its bet button and its module.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "games/shared/PokerSlidePanel.h"
#include "protocol/PokerProtocol.h"
#include "support/Input.h"
#include "support/ModuleTableFixture.h"
#include "ui/CocosGUI.h"

namespace qeltest {

template <class Scene>
class PokerTurnClicksTest : public ModuleTableTest<Scene> {
protected:
    virtual PokerActionPanel* actionRow() const = 0;
    virtual cocos2d::ui::Button* betButton() const = 0;

    // The own seat as the server's last table message gave it.
    int ownSeat() const
    {
        const auto tables = this->server->deliveredToClient(POKER_CMD_TABLE_INFO);
        return tables.empty() || tables.back().fields.size() < 3 ? -1 : atoi(tables.back().fields[2].c_str());
    }

    static bool isOwnTurn(const ModuleGameServer::Logged& frame, int seat)
    {
        return frame.fields.size() > 1 && atoi(frame.fields[1].c_str()) == seat;
    }

    int ownTurnsDelivered() const
    {
        int n = 0;
        for (const auto& frame : this->server->deliveredToClient(POKER_CMD_BET)) {
            n += isOwnTurn(frame, ownSeat()) ? 1 : 0;
        }
        return n;
    }

    bool resultShown() const { return this->table->getResultLayer()->isVisible(); }

    // The centre of a button of the row as it will be once the row rests.
    cocos2d::Vec2 restingCentre(cocos2d::ui::Button* button) const
    {
        PokerActionPanel* row = actionRow();
        cocos2d::Node* parent = row->getParent();
        const cocos2d::Vec2 shift
            = parent->convertToWorldSpace(row->getInPosition()) - parent->convertToWorldSpace(row->getPosition());
        const cocos2d::Size& size = button->getContentSize();
        return button->convertToWorldSpace(cocos2d::Vec2(size.width / 2, size.height / 2)) + shift;
    }

    // Plays the own seat until the hand's result shows.
    void playHand(int hand)
    {
        SCOPED_TRACE("hand " + std::to_string(hand));
        const int maxFrames = static_cast<int>(240.0f / kFrame);
        for (int f = 0; f < maxFrames && !resultShown(); ++f) {
            this->server->step();
            const std::string box = this->openBoxText(this->table);
            ASSERT_TRUE(box.empty()) << "a message box came up: " << box;
            PokerActionPanel* row = actionRow();
            if (ownTurnsDelivered() <= clicked || !row->isVisible() || !row->isShown()) {
                continue;
            }
            if (clicked % 2 == 0) {
                // Just come up: far from its place yet.
                ASSERT_TRUE(row->isMoving());
                const float way = row->getInPosition().y - row->getOutPosition().y;
                EXPECT_LT((row->getPositionY() - row->getOutPosition().y) / way, 0.5f);
                ++clickedWhileSliding;
            } else {
                ASSERT_TRUE(this->server->runUntil([row] { return !row->isMoving(); }, 1.0f));
            }
            ASSERT_TRUE(betButton()->isVisible());
            click(restingCentre(betButton()));
            ++clicked;
        }
        ASSERT_TRUE(resultShown()) << "the hand did not end";
    }

    // The result box read for a while, nothing pressed.
    void stayOnResult(float seconds)
    {
        const int frames = static_cast<int>(seconds / kFrame) + 1;
        for (int f = 0; f < frames; ++f) {
            this->server->step();
            ASSERT_TRUE(resultShown());
            const std::string box = this->openBoxText(this->table);
            ASSERT_TRUE(box.empty()) << "a message box came up: " << box;
        }
    }

    void pressContinue()
    {
        cocos2d::ui::Button* button = this->table->getResultLayer()->getContinueButton();
        ASSERT_TRUE(button);
        const cocos2d::Size& size = button->getContentSize();
        click(button->convertToWorldSpace(cocos2d::Vec2(size.width / 2, size.height / 2)));
        this->server->step();
        EXPECT_FALSE(resultShown());
    }

    // Between one own turn and the next (or the end), exactly one bet
    // request went out.
    void expectOneBetPerOwnTurn() const
    {
        std::vector<int> turns;
        std::vector<int> bets;
        for (const auto& frame : this->server->log()) {
            if (frame.command != POKER_CMD_BET) {
                continue;
            }
            if (frame.fromClient) {
                bets.push_back(frame.step);
            } else if (isOwnTurn(frame, ownSeat())) {
                turns.push_back(frame.step);
            }
        }
        for (size_t i = 0; i < turns.size(); ++i) {
            const int next = i + 1 < turns.size() ? turns[i + 1] : this->server->stepCount() + 1;
            int answered = 0;
            for (int step : bets) {
                answered += step > turns[i] && step <= next ? 1 : 0;
            }
            EXPECT_EQ(answered, 1) << "own turn " << i + 1 << " of " << turns.size();
        }
        EXPECT_EQ(bets.size(), turns.size());
    }

    // Every table message came from one table.
    void expectOneTable() const
    {
        const auto tables = this->server->deliveredToClient(POKER_CMD_TABLE_INFO);
        ASSERT_FALSE(tables.empty());
        for (const auto& frame : tables) {
            EXPECT_EQ(frame.fields.at(0), tables.front().fields.at(0)) << "table number";
        }
    }

    // Two hands from entering with a minute and a second on the first
    // result, then continue: one bet per own turn, the same connection and
    // table throughout, no box over the table.
    void playTwoHandsWithAMinuteOnTheFirstResult()
    {
        this->enterTable();
        ASSERT_FALSE(this->HasFatalFailure());
        playHand(1);
        ASSERT_FALSE(this->HasFatalFailure());
        expectOneBetPerOwnTurn();
        stayOnResult(61.0f);
        ASSERT_FALSE(this->HasFatalFailure());
        pressContinue();
        playHand(2);
        ASSERT_FALSE(this->HasFatalFailure());

        expectOneBetPerOwnTurn();
        EXPECT_GE(clicked, 4);
        EXPECT_GE(clickedWhileSliding, 2);
        EXPECT_EQ(this->server->connections(), 1);
        EXPECT_EQ(this->server->idleDrops(), 0);
        expectOneTable();
    }

    int clicked = 0;
    int clickedWhileSliding = 0;
};

} // namespace qeltest
