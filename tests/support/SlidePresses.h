#pragma once
// Presses on a poker table's action row at every frame of its slide in: the
// row rises from below the window on the own turn, and a player presses a
// button where it will rest as soon as the row shows. The frames run at a
// chosen length, short (a quiet machine) or long (a busy one, where a press
// and its release fall between the same two frames or on both sides of
// one). Each game's scene test says how its turn comes and goes and what
// its bet button sends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "games/shared/PokerSlidePanel.h"
#include "support/EngineTest.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"

namespace qeltest {

// Whether any visible widget of the panel lies in the window (above its
// bottom edge): what the player sees of a rising row.
inline bool anyOfPanelInWindow(const cocos2d::Node* node)
{
    for (const cocos2d::Node* child : node->getChildren()) {
        if (!child->isVisible()) {
            continue;
        }
        if (dynamic_cast<const cocos2d::ui::Widget*>(child)) {
            const cocos2d::Size& size = child->getContentSize();
            if (child->convertToWorldSpace(cocos2d::Vec2(0.0f, size.height)).y > 0.0f) {
                return true;
            }
        }
        if (anyOfPanelInWindow(child)) {
            return true;
        }
    }
    return false;
}

// The centre of a widget of a sliding panel where it will be once the panel rests.
inline cocos2d::Vec2 restingCentre(const PokerSlidePanel* panel, cocos2d::Node* widget)
{
    const cocos2d::Node* parent = panel->getParent();
    const cocos2d::Vec2 shift
        = parent->convertToWorldSpace(panel->getInPosition()) - parent->convertToWorldSpace(panel->getPosition());
    const cocos2d::Size& size = widget->getContentSize();
    return widget->convertToWorldSpace(cocos2d::Vec2(size.width / 2, size.height / 2)) + shift;
}

struct SlidePressGame {
    PokerSlidePanel* row = nullptr;
    cocos2d::ui::Button* button = nullptr;
    // Serves the own turn, the frames reading it of the given length.
    std::function<void(float frame)> serveTurn;
    // The bet requests the table sent since the last look.
    std::function<std::vector<std::string>()> sentBets;
    // Serves the own action (the row slides out) and lets the row go.
    std::function<void()> answer;
    // Serves an own action and the next own turn together, read in frames
    // of the given length; no frame runs after the one that read them.
    std::function<void(float frame)> serveActionAndNextTurn;
};

// For each frame length and each way of releasing (between the same two
// frames as the press, or after the next frame), presses the button where
// it rests in the gap after each frame of the slide, from the first frame
// that draws the row in the window to the first after the row rests, and
// once just before the first frame that draws it with the release after
// it: every press sends the one bet, and the button is left unpressed.
inline void pressAtEveryFrameOfTheSlide(const SlidePressGame& game, const std::string& expectedBet)
{
    const float frames[] = {1.0f / 60.0f, 0.1f, 0.25f};
    for (float frame : frames) {
        // Frames from the one that reads the turn to the first that shows
        // the row (the same every time at one frame length).
        int framesToWindow = -1;
        for (bool releaseAfterNextFrame : {false, true}) {
            bool restedBeforePress = false;
            for (int gap = releaseAfterNextFrame ? -1 : 0; !restedBeforePress && gap < 40; ++gap) {
                SCOPED_TRACE(std::to_string(static_cast<int>(frame * 1000.0f)) + " ms frames, press after frame "
                    + std::to_string(gap) + " of the row in the window, release "
                    + (releaseAfterNextFrame ? "after the next frame" : "before it"));
                game.serveTurn(frame);
                ASSERT_TRUE(game.row->isShown());
                if (gap < 0) {
                    ASSERT_GT(framesToWindow, 0);
                    runFrames(framesToWindow - 1, frame);
                    ASSERT_FALSE(anyOfPanelInWindow(game.row));
                } else {
                    int run = 0;
                    while (!anyOfPanelInWindow(game.row) && run < 100) {
                        runFrames(1, frame);
                        ++run;
                    }
                    ASSERT_TRUE(anyOfPanelInWindow(game.row));
                    framesToWindow = run;
                    runFrames(gap, frame);
                }
                restedBeforePress = !game.row->isMoving();
                const cocos2d::Vec2 at = restingCentre(game.row, game.button);
                touchDown(at);
                if (releaseAfterNextFrame) {
                    runFrames(1, frame);
                }
                touchUp(at);
                runFrames(1, frame);
                EXPECT_EQ(game.sentBets(), std::vector<std::string>{expectedBet});
                EXPECT_FALSE(game.button->isHighlighted());
                game.answer();
                if (::testing::Test::HasFatalFailure()) {
                    return;
                }
            }
        }
    }
}

// The own action and the next own turn read in one frame while the row
// rests (the machine stalled while the table went round): the row slides
// out and, the turn waiting, comes back in. The player sees the row there
// and presses where the bet button rests, in the gap after each frame from
// then until the row rests again, and lets go before or after the next
// frame: every press sends the one bet, and the button is left unpressed.
inline void pressAsTheRowSlidesOutWithTheNextTurnWaiting(const SlidePressGame& game, const std::string& expectedBet)
{
    const float frames[] = {1.0f / 60.0f, 0.1f, 0.25f};
    for (float frame : frames) {
        for (bool releaseAfterNextFrame : {false, true}) {
            bool restedBeforePress = false;
            for (int gap = 0; !restedBeforePress && gap < 60; ++gap) {
                SCOPED_TRACE(std::to_string(static_cast<int>(frame * 1000.0f)) + " ms frames, press after frame "
                    + std::to_string(gap) + " of the slide out, release "
                    + (releaseAfterNextFrame ? "after the next frame" : "before it"));
                game.serveTurn(frame);
                runSeconds(0.35f, frame);
                ASSERT_TRUE(game.row->isShown());
                ASSERT_FALSE(game.row->isMoving());
                game.serveActionAndNextTurn(frame);
                ASSERT_TRUE(game.row->isMoving());
                ASSERT_FALSE(game.row->isShown()) << "the row slides out first";
                runFrames(gap, frame);
                restedBeforePress = game.row->isShown() && !game.row->isMoving();
                const cocos2d::Vec2 at = restingCentre(game.row, game.button);
                touchDown(at);
                if (releaseAfterNextFrame) {
                    runFrames(1, frame);
                }
                touchUp(at);
                runFrames(1, frame);
                EXPECT_EQ(game.sentBets(), std::vector<std::string>{expectedBet});
                EXPECT_FALSE(game.button->isHighlighted());
                game.answer();
                if (::testing::Test::HasFatalFailure()) {
                    return;
                }
            }
        }
    }
}

} // namespace qeltest
