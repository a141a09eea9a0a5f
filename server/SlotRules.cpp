#include "server/SlotRules.h"

#include "rules/ShuihuLineLogic.h"

namespace qelserver {
namespace slot {

const int kRingIcons[kRingPositions] = {8, 1, 3, 0, 6, 4, 2, 1, 7, 0, 5, 3, 1, 4, 6, 0, 5, 2, 1, 3, 7, 0, 4, 2};
const int kRingPays[kIconKinds] = {0, 2, 3, 5, 7, 10, 15, 20, 50};

namespace {

bool isIcon(int icon) { return icon >= 0 && icon < kIconKinds; }

// The run of a line: from the left when it is at least as long as the one
// from the right. Wilds (0) stand for any icon.
void lineRun(const int cells[5], int* icon, int* level)
{
    int leftIcon = -1;
    for (int i = 0; i < 5 && leftIcon < 0; ++i)
        if (cells[i] != SHUIHU_ICON_WILD)
            leftIcon = cells[i];
    int leftCount = 0;
    while (leftCount < 5 && (cells[leftCount] == SHUIHU_ICON_WILD || cells[leftCount] == leftIcon))
        ++leftCount;
    int rightIcon = -1;
    for (int i = 4; i >= 0 && rightIcon < 0; --i)
        if (cells[i] != SHUIHU_ICON_WILD)
            rightIcon = cells[i];
    int rightCount = 0;
    while (rightCount < 5 && (cells[4 - rightCount] == SHUIHU_ICON_WILD || cells[4 - rightCount] == rightIcon))
        ++rightCount;
    if (leftCount >= rightCount) {
        *icon = leftIcon < 0 ? 0 : leftIcon;
        *level = leftCount;
    } else {
        *icon = rightIcon < 0 ? 0 : rightIcon;
        *level = rightCount;
    }
}

int longestWildRun(const int cells[5])
{
    int best = 0;
    int run = 0;
    for (int i = 0; i < 5; ++i) {
        run = cells[i] == SHUIHU_ICON_WILD ? run + 1 : 0;
        if (run > best)
            best = run;
    }
    return best;
}

} // namespace

SpinScore scoreSpin(const int icons[kCells], int betPerLine)
{
    SpinScore score;
    for (int c = 0; c < kCells; ++c)
        if (!isIcon(icons[c]))
            return score;
    const int stake = betPerLine * kLines;

    bool same = true, men = true, arms = true;
    for (int c = 0; c < kCells; ++c) {
        same = same && icons[c] == icons[0];
        men = men && icons[c] >= SHUIHU_ICON_LUZHISHEN && icons[c] <= SHUIHU_ICON_SONGJIANG;
        arms = arms && icons[c] >= SHUIHU_ICON_AXE && icons[c] <= SHUIHU_ICON_KNIFE;
    }
    if (same) {
        // Nine five-of-a-kind lines and the screen's own multiplier.
        score.kind = 1;
        score.paidLines = kLines;
        score.screenCredits = ShuihuFullScreenMultipliers[icons[0]] * stake;
        score.lineCredits = kLines * ShuihuLinePays[icons[0]][4] * betPerLine;
        score.bonusRounds = icons[0] == SHUIHU_ICON_WILD ? 27 : 0;
        return score;
    }
    // An all-men or all-arms screen pays its group multiple and nothing
    // else: the client celebrates the screen and shows no line, so a line
    // paid on top would be a win the player never saw.
    if (men) {
        score.kind = 2;
        score.screenCredits = SHUIHU_ALL_MEN_MULTIPLIER * stake;
        return score;
    }
    if (arms) {
        score.kind = 3;
        score.screenCredits = SHUIHU_ALL_ARMS_MULTIPLIER * stake;
        return score;
    }
    for (int line = 0; line < kLines; ++line) {
        int cells[5];
        for (int i = 0; i < 5; ++i)
            cells[i] = icons[ShuihuPayLines[line][i]];
        int icon = 0, level = 0;
        lineRun(cells, &icon, &level);
        if (level < 3)
            continue;
        ++score.paidLines;
        score.lineCredits += ShuihuLinePays[icon][level - 1] * betPerLine;
        const int wilds = longestWildRun(cells);
        if (wilds >= 3)
            score.bonusRounds += wilds - 2;
    }
    return score;
}

int drawIcon(std::mt19937& random)
{
    // Weights of icons 0 to 8.
    static const int weights[kIconKinds] = {3, 14, 13, 12, 11, 10, 9, 7, 5};
    int sum = 0;
    for (int w : weights)
        sum += w;
    int pick = std::uniform_int_distribution<int>(0, sum - 1)(random);
    for (int i = 0; i < kIconKinds; ++i) {
        if (pick < weights[i])
            return i;
        pick -= weights[i];
    }
    return kIconKinds - 1;
}

int diceOutcome(int left, int right)
{
    const int sum = left + right;
    if (sum < 7)
        return 0;
    return sum == 7 ? 1 : 2;
}

int diceReturn(int choice, int outcome)
{
    if (choice != outcome)
        return 0;
    return outcome == 1 ? 6 : 2;
}

} // namespace slot
} // namespace qelserver
