/*
 * Evaluates a 5 x 3 icon layout into flags, lit lines, bonus rounds and a total, all kept in the
 * object's own fields. evaluate clears the previous result first; a screen of one icon ends the
 * work there, otherwise the two group checks, the line matching and the wild count follow in that
 * order. loadLines and loadTables must have run before it, because templates and pay figures start
 * as zeros. stake and lineBet are read as they stand at that moment.
 */
#include "rules/ShuihuLineLogic.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

ShuihuLineLogic::ShuihuLineLogic() { winLines.reserve(SHUIHU_LINES); }

void ShuihuLineLogic::loadLines()
{
    for (int l = 0; l < SHUIHU_LINES; ++l) {
        lineTemplates[l] = ShuihuWinLine();
        std::memcpy(lineTemplates[l].cells, ShuihuPayLines[l], sizeof(lineTemplates[l].cells));
        lineTemplates[l].line = l + 1;
    }
}

void ShuihuLineLogic::loadTables()
{
    std::memcpy(fullScreenMultipliers, ShuihuFullScreenMultipliers, sizeof(fullScreenMultipliers));
    std::memcpy(linePays, ShuihuLinePays, sizeof(linePays));
    allMenMultiplier = SHUIHU_ALL_MEN_MULTIPLIER;
    allArmsMultiplier = SHUIHU_ALL_ARMS_MULTIPLIER;
}

void ShuihuLineLogic::setMenRange(int lowest, int middle, int highest)
{
    menRange[0] = lowest;
    menRange[1] = middle;
    menRange[2] = highest;
}

void ShuihuLineLogic::setArmsRange(int lowest, int middle, int highest)
{
    armsRange[0] = lowest;
    armsRange[1] = middle;
    armsRange[2] = highest;
}

void ShuihuLineLogic::setIcons(const std::vector<int>& cellIcons)
{
    for (int c = 0; c < SHUIHU_CELLS; ++c) {
        int icon = c < static_cast<int>(cellIcons.size()) ? cellIcons[c] : SHUIHU_ICON_WILD;
        icons[c] = icon >= 0 && icon < SHUIHU_ICON_KINDS ? icon : SHUIHU_ICON_WILD;
    }
}

// The run length counts from 1 and the table column from 0: four axes read linePays[1][3], which
// is 5. An icon or length outside the table pays 0.
int ShuihuLineLogic::payFigure(int icon, int level) const
{
    if (icon < 0 || icon >= SHUIHU_ICON_KINDS || level < 1 || level > 5) {
        return 0;
    }
    return linePays[icon][level - 1];
}

void ShuihuLineLogic::reset()
{
    resultKind = SHUIHU_RESULT_NONE;
    bonusTriggered = false;
    allMen = false;
    allArms = false;
    fullScreen = false;
    winLines.clear();
    total = 0;
    bonusRoundsWon = 0;
}

// Compares every cell with cell 0, so a wild does not stand in for another icon here.
bool ShuihuLineLogic::checkFullScreen()
{
    const int a = icons[0];
    for (int c = 1; c < SHUIHU_CELLS; ++c) {
        if (icons[c] != a) {
            return false;
        }
    }
    fullScreen = true;
    resultKind = SHUIHU_RESULT_FULL_SCREEN;
    for (int l = 0; l < SHUIHU_LINES; ++l) {
        ShuihuWinLine w = lineTemplates[l];
        w.line = l + 1;
        w.level = 5;
        w.direction = 0;
        w.icon = a;
        w.pay = lineBet * payFigure(a, 5);
        winLines.push_back(w);
    }
    if (a >= 0 && a < SHUIHU_ICON_KINDS) {
        // Three in every cell with a stake of 90 gives 150 x 90 = 13500, while each line entry
        // carries lineBet x 60.
        total = fullScreenMultipliers[a] * stake;
    }
    if (a == wildIcon) {
        bonusTriggered = true;
        // Agrees with the count in checkWildRuns: nine lines with five wilds each give 9 x (5 - 2)
        // = 27.
        bonusRoundsWon = 27;
    }
    return true;
}

void ShuihuLineLogic::checkAllMen()
{
    for (int c = 0; c < SHUIHU_CELLS; ++c) {
        // Both ends belong to the range. With the default 4 to 6, a single wild (0) already rules
        // the group out.
        if (!inRange(icons[c], menRange)) {
            return;
        }
    }
    allMen = true;
    resultKind = SHUIHU_RESULT_ALL_MEN;
    // matchLines runs later and replaces this total when a line wins; resultKind and the flag
    // stay.
    total = allMenMultiplier * stake;
}

void ShuihuLineLogic::checkAllArms()
{
    for (int c = 0; c < SHUIHU_CELLS; ++c) {
        if (!inRange(icons[c], armsRange)) {
            return;
        }
    }
    allArms = true;
    resultKind = SHUIHU_RESULT_ALL_ARMS;
    total = allArmsMultiplier * stake;
}

void ShuihuLineLogic::matchLines()
{
    for (int l = 0; l < SHUIHU_LINES; ++l) {
        const int* cells = lineTemplates[l].cells;
        int v[SHUIHU_COLUMNS];
        for (int k = 0; k < SHUIHU_COLUMNS; ++k) {
            const int cell = cells[k];
            v[k] = cell >= 0 && cell < SHUIHU_CELLS ? icons[cell] : wildIcon;
        }
        // The first non-wild icon from each end, and how far it (with wilds) runs.
        int leftIcon = -1;
        for (int k = 0; k < SHUIHU_COLUMNS && leftIcon < 0; ++k) {
            if (v[k] != wildIcon) {
                leftIcon = v[k];
            }
        }
        int leftCount = 0;
        // For 0 0 3 3 1 the left icon is 3 and the run is 4; from the right the icon is 1 and the
        // run is 1. With five wilds the icon stays -1 and both runs are 5.
        while (leftCount < SHUIHU_COLUMNS && (v[leftCount] == leftIcon || v[leftCount] == wildIcon)) {
            ++leftCount;
        }
        int rightIcon = -1;
        for (int k = SHUIHU_COLUMNS - 1; k >= 0 && rightIcon < 0; --k) {
            if (v[k] != wildIcon) {
                rightIcon = v[k];
            }
        }
        int rightCount = 0;
        while (rightCount < SHUIHU_COLUMNS
            && (v[SHUIHU_COLUMNS - 1 - rightCount] == rightIcon || v[SHUIHU_COLUMNS - 1 - rightCount] == wildIcon)) {
            ++rightCount;
        }
        ShuihuWinLine w = lineTemplates[l];
        w.line = l + 1;
        // A tie goes to the left, so a line gives at most one entry: 3 3 0 5 5 runs three from
        // both ends and is stored as icon 3.
        if (leftCount >= rightCount) {
            w.direction = 0;
            w.icon = leftIcon;
            w.level = leftCount;
        } else {
            w.direction = 1;
            w.icon = rightIcon;
            w.level = rightCount;
        }
        if (w.icon < 0) {
            w.icon = 0;
        }
        if (w.level >= 3) {
            winLines.push_back(w);
        }
    }
    if (!winLines.empty()) {
        total = SHUIHU_LINE_WIN_MARKER;
    }
}

int ShuihuLineLogic::longestWildRun(const ShuihuWinLine& line) const
{
    int best = 0;
    int run = 0;
    for (int k = 0; k < SHUIHU_COLUMNS; ++k) {
        const int cell = line.cells[k];
        const bool wild = cell >= 0 && cell < SHUIHU_CELLS && icons[cell] == wildIcon;
        run = wild ? run + 1 : 0;
        if (run > best) {
            best = run;
        }
    }
    return best;
}

// Runs after matchLines because it walks winLines. Each line adds its longest wild run less 2, so
// runs of 3 and 5 on two lines give 1 + 3 = 4 rounds.
void ShuihuLineLogic::checkWildRuns()
{
    for (const ShuihuWinLine& w : winLines) {
        const int run = longestWildRun(w);
        if (run >= 3) {
            bonusTriggered = true;
            bonusRoundsWon += run - 2;
        }
    }
}

void ShuihuLineLogic::evaluate()
{
    reset();
    if (checkFullScreen()) {
        return;
    }
    checkAllMen();
    checkAllArms();
    matchLines();
    checkWildRuns();
}

void ShuihuLineLogic::makeIdleLayout()
{
    const int kinds = iconKinds > 0 && iconKinds <= SHUIHU_ICON_KINDS ? iconKinds : SHUIHU_ICON_KINDS;
    // Each draw is evaluated in full, so on return the result fields belong to the icons that are
    // kept.
    for (int attempt = 0; attempt < 5; ++attempt) {
        for (int c = 0; c < SHUIHU_CELLS; ++c) {
            icons[c] = rand() % kinds;
        }
        evaluate();
        if (resultKind == SHUIHU_RESULT_NONE && winLines.empty()) {
            return;
        }
    }
    std::memcpy(icons, SHUIHU_IDLE_LAYOUT, sizeof(icons));
    evaluate();
}
