// Pictures of the birds-and-beasts table, driven by scripted frames: betting,
// the light running, and the result panel. Set QEL_SAVE_FRAMES to a folder to
// get them as PNG; the checks make sure what a player reads and presses stands
// inside the window and clear of the rest. With QEL_WINDOW_SHOTS naming a
// folder (and a display, such as xvfb-run's), the same round is played in a
// real window and the screen is dumped there with xwd at each picture.
#include <cstdlib>
#include <string>
#include <vector>

#include "AnimalSceneFixture.h"
#include "platform/GLViewImpl.h"

using namespace cocos2d;
using namespace animaltest;

namespace {

class AnimalScenePictureTest : public AnimalSceneTest {
protected:
    void shot(const char* name)
    {
        qeltest::runFrames(1);
        if (!windowShots.empty()) {
            const std::string xwd = windowShots + "/" + std::string(name) + ".xwd";
            EXPECT_EQ(std::system(("xwd -root -silent -out '" + xwd + "'").c_str()), 0) << name;
            return;
        }
        if (const char* dir = std::getenv("QEL_SAVE_FRAMES")) {
            EXPECT_TRUE(Director::getInstance()->renderFrameToPNG(std::string(dir) + "/" + name)) << name;
        }
    }

    static Rect worldBox(Node* node)
    {
        const Size& s = node->getContentSize();
        Vec2 a = node->convertToWorldSpace(Vec2::ZERO);
        Vec2 b = node->convertToWorldSpace(Vec2(s.width, s.height));
        return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }

    static bool inWindow(const Rect& r)
    {
        return r.getMinX() >= -0.5f && r.getMinY() >= -0.5f && r.getMaxX() <= 1136.5f && r.getMaxY() <= 640.5f;
    }

    // Bets, start, the run, the stop, the panel, the next round.
    void playRound()
    {
        chip(2);
        area(3);
        area(3);
        area(10);
        chip(4);
        area(9);
        shot("animal_betting.png");
        clickNode(table()->getStartButton());

        serve("10@1&3&900&1400&2400.00");
        qeltest::runSeconds(3.0f);
        ASSERT_TRUE(table()->isSpinning());
        shot("animal_running.png");
        runSpin();
        qeltest::runSeconds(0.6f);
        shot("animal_stopped.png");
        qeltest::runSeconds(2.9f);
        ASSERT_TRUE(scene->getResultLayer()->isShowing());
        shot("animal_result.png");
        qeltest::runSeconds(3.5f);
        shot("animal_next_round.png");
    }

    std::string windowShots;

    static bool apart(const Rect& a, const Rect& b)
    {
        // A pixel of shared edge is not an overlap.
        Rect inner(a.getMinX() + 1, a.getMinY() + 1, a.size.width - 2, a.size.height - 2);
        return !inner.intersectsRect(b);
    }
};

TEST_F(AnimalScenePictureTest, TheTableTheRunAndTheResult)
{
    enterScene();
    enterRoom(28, "3");

    // Everything a player presses or reads, in the window and clear of each other.
    std::vector<std::pair<std::string, Rect>> boxes;
    for (int p = 0; p < Animal::ANIMAL_RING_SIZE; ++p) {
        boxes.push_back({"ring " + std::to_string(p), worldBox(table()->getRingFrame(p))});
    }
    for (int a = 1; a <= Animal::ANIMAL_AREA_COUNT; ++a) {
        boxes.push_back({"area " + std::to_string(a), worldBox(table()->getTouchLayer()->getAreaButton(a))});
    }
    for (int i = 0; i < 6; ++i) {
        boxes.push_back({"chip " + std::to_string(i), worldBox(table()->getChip(i))});
    }
    boxes.push_back({"start", worldBox(table()->getStartButton())});
    boxes.push_back({"clear", worldBox(table()->getClearButton())});
    Node* board = LayoutLookup::seekByName(table()->getHistory(), "Sprite_bg");
    ASSERT_TRUE(board);
    boxes.push_back({"history", worldBox(board)});
    Node* info = LayoutLookup::seekByName(table()->getRoot(), "Sprite_info_bg");
    ASSERT_TRUE(info);
    boxes.push_back({"info", worldBox(info)});
    ASSERT_TRUE(menu());
    boxes.push_back({"return", worldBox(menu()->getReturnButton())});
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(inWindow(boxes[i].second)) << boxes[i].first;
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_TRUE(apart(boxes[i].second, boxes[j].second)) << boxes[i].first << " / " << boxes[j].first;
        }
    }

    playRound();
}

TEST_F(AnimalScenePictureTest, TheSameRoundInAWindow)
{
    const char* dir = std::getenv("QEL_WINDOW_SHOTS");
    if (!dir || !*dir) {
        GTEST_SKIP() << "QEL_WINDOW_SHOTS is not set";
    }
    GLView* headless = Director::getInstance()->getOpenGLView();
    headless->retain();
    GLViewImpl* view = GLViewImpl::createWithRect("birds and beasts", Rect(0, 0, 1136, 640), 1.0f);
    if (!view) {
        headless->release();
        GTEST_SKIP() << "no window can be opened here";
    }
    view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
    Director::getInstance()->setOpenGLView(view);
    windowShots = dir;
    enterScene();
    enterRoom(28, "3");
    playRound();
    Director::getInstance()->setOpenGLView(headless);
    headless->release();
}

} // namespace
