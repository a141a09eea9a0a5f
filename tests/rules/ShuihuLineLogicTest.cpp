// The slot machine's own reading of a layout: lines, whole screens, bonus.
#include <gtest/gtest.h>

#include <cstdlib>

#include "rules/ShuihuLineLogic.h"

namespace {

ShuihuLineLogic makeLogic()
{
    ShuihuLineLogic logic;
    logic.loadLines();
    logic.loadTables();
    logic.setMenRange(4, 5, 6);
    logic.setArmsRange(1, 2, 3);
    return logic;
}

// A screen with no win anywhere, then one line's five cells overwritten.
void placeLine(ShuihuLineLogic& logic, int line, const int (&v)[5])
{
    logic.setIcons(std::vector<int>(SHUIHU_IDLE_LAYOUT, SHUIHU_IDLE_LAYOUT + SHUIHU_CELLS));
    for (int k = 0; k < 5; ++k) {
        logic.icons[ShuihuPayLines[line - 1][k]] = v[k];
    }
}

const ShuihuWinLine* findLine(const ShuihuLineLogic& logic, int line)
{
    for (const auto& w : logic.winLines) {
        if (w.line == line) {
            return &w;
        }
    }
    return nullptr;
}

TEST(ShuihuLineLogicTest, TheIdleLayoutWinsNothing)
{
    ShuihuLineLogic logic = makeLogic();
    logic.setIcons(std::vector<int>(SHUIHU_IDLE_LAYOUT, SHUIHU_IDLE_LAYOUT + SHUIHU_CELLS));
    logic.evaluate();
    EXPECT_EQ(logic.resultKind, SHUIHU_RESULT_NONE);
    EXPECT_TRUE(logic.winLines.empty());
    EXPECT_FALSE(logic.bonusTriggered);
    // Random idle layouts too, whatever the generator draws.
    for (unsigned seed = 1; seed < 50; ++seed) {
        srand(seed);
        logic.makeIdleLayout();
        EXPECT_EQ(logic.resultKind, SHUIHU_RESULT_NONE) << seed;
        EXPECT_TRUE(logic.winLines.empty()) << seed;
    }
}

TEST(ShuihuLineLogicTest, RunsFromEitherEndWithWilds)
{
    struct Case {
        int line;
        int icons[5];
        bool wins;
        int level, direction, icon;
        bool bonus;
    };
    const Case cases[] = {
        {1, {4, 4, 0, 4, 7}, true, 4, 0, 4, false}, {2, {7, 1, 1, 1, 1}, true, 4, 1, 1, false},
        {3, {0, 0, 5, 3, 3}, true, 3, 0, 5, false}, {4, {0, 0, 0, 0, 0}, true, 5, 0, 0, true},
        {5, {2, 0, 0, 0, 6}, true, 4, 0, 2, true}, // a tie goes to the left
        {6, {8, 8, 8, 3, 3}, true, 3, 0, 8, false},
        {7, {3, 3, 1, 2, 2}, false, 0, 0, 0, false}, // two and two: no run of three
        {9, {6, 2, 0, 0, 0}, true, 4, 1, 2, true},   // wilds at the end run to the right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line));
        ShuihuLineLogic logic = makeLogic();
        placeLine(logic, c.line, c.icons);
        logic.evaluate();
        const ShuihuWinLine* w = findLine(logic, c.line);
        ASSERT_EQ(w != nullptr, c.wins);
        if (w) {
            EXPECT_EQ(w->level, c.level);
            EXPECT_EQ(w->direction, c.direction);
            EXPECT_EQ(w->icon, c.icon);
            for (int k = 0; k < 5; ++k) {
                EXPECT_EQ(w->cells[k], ShuihuPayLines[c.line - 1][k]);
            }
        }
        EXPECT_EQ(logic.bonusTriggered, c.bonus);
    }
}

TEST(ShuihuLineLogicTest, WholeScreens)
{
    ShuihuLineLogic logic = makeLogic();
    logic.setIcons(std::vector<int>(15, 6));
    logic.evaluate();
    EXPECT_EQ(logic.resultKind, SHUIHU_RESULT_FULL_SCREEN);
    EXPECT_TRUE(logic.fullScreen);
    EXPECT_FALSE(logic.allMen);
    EXPECT_FALSE(logic.bonusTriggered);
    ASSERT_EQ(logic.winLines.size(), 9u);
    for (int l = 0; l < 9; ++l) {
        EXPECT_EQ(logic.winLines[l].line, l + 1);
        EXPECT_EQ(logic.winLines[l].level, 5);
        EXPECT_EQ(logic.winLines[l].icon, 6);
    }

    logic.setIcons(std::vector<int>(15, 0));
    logic.evaluate();
    EXPECT_EQ(logic.resultKind, SHUIHU_RESULT_FULL_SCREEN);
    EXPECT_TRUE(logic.bonusTriggered);
    EXPECT_EQ(logic.bonusRoundsWon, 27);

    // All men, not all one icon: kind 2, and the lines among them still listed.
    logic.setIcons({4, 4, 4, 5, 6, 5, 5, 5, 6, 4, 6, 6, 4, 5, 5});
    logic.evaluate();
    EXPECT_EQ(logic.resultKind, SHUIHU_RESULT_ALL_MEN);
    EXPECT_TRUE(logic.allMen);
    EXPECT_FALSE(logic.allArms);
    EXPECT_NE(findLine(logic, 2), nullptr); // 4 4 4 5 6
    EXPECT_NE(findLine(logic, 1), nullptr); // 5 5 5 6 4

    logic.setIcons({1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 1});
    logic.evaluate();
    EXPECT_EQ(logic.resultKind, SHUIHU_RESULT_ALL_ARMS);
}

TEST(ShuihuLineLogicTest, ShortAndStrangeIconListsStayInTheTables)
{
    ShuihuLineLogic logic = makeLogic();
    // Missing cells are wild: ten icons of 7 and five wilds make a full line win.
    logic.setIcons({7, 7, 7, 7, 7, 7, 7, 7, 7, 7});
    logic.evaluate();
    EXPECT_NE(findLine(logic, 3), nullptr);
    // Values outside the nine icons are never stored as such.
    logic.setIcons({-5, 9, 1000, 2, 3});
    for (int c = 0; c < SHUIHU_CELLS; ++c) {
        EXPECT_GE(logic.icons[c], 0);
        EXPECT_LT(logic.icons[c], SHUIHU_ICON_KINDS);
    }
}

} // namespace
