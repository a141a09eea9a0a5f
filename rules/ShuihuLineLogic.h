#pragma once
// The slot machine's own evaluation of a 5 x 3 icon layout. The server
// decides every win; the client evaluates only to know what to show: which of
// the nine lines to light, whether the screen is a whole-screen result (one
// icon everywhere, all men, all arms) and whether the bonus game starts.
#include <vector>

// The nine icon kinds, as the server numbers them.
enum ShuihuIcon {
    SHUIHU_ICON_WILD = 0,
    SHUIHU_ICON_AXE = 1,
    SHUIHU_ICON_SPEAR = 2,
    SHUIHU_ICON_KNIFE = 3,
    SHUIHU_ICON_LUZHISHEN = 4,
    SHUIHU_ICON_LINCHONG = 5,
    SHUIHU_ICON_SONGJIANG = 6,
    SHUIHU_ICON_TITIANXINGDAO = 7,
    SHUIHU_ICON_ZHONGYITANG = 8,
};

const int SHUIHU_ICON_KINDS = 9;
const int SHUIHU_COLUMNS = 5;
const int SHUIHU_ROWS = 3;
// Cells are numbered row x 5 + column, in the order the server lists them.
const int SHUIHU_CELLS = SHUIHU_COLUMNS * SHUIHU_ROWS;
const int SHUIHU_LINES = 9;

// The nine pay lines as cells, first cell in column 0.
const int ShuihuPayLines[SHUIHU_LINES][SHUIHU_COLUMNS] = {
    {5, 6, 7, 8, 9},
    {0, 1, 2, 3, 4},
    {10, 11, 12, 13, 14},
    {0, 6, 12, 8, 4},
    {10, 6, 2, 8, 14},
    {0, 1, 7, 3, 4},
    {10, 11, 7, 13, 14},
    {5, 11, 12, 13, 9},
    {5, 1, 2, 3, 9},
};

// What the reels show before the first spin when five random draws all won.
const int SHUIHU_IDLE_LAYOUT[SHUIHU_CELLS] = {2, 8, 8, 7, 1, 2, 6, 5, 5, 1, 8, 1, 5, 7, 3};

// Multipliers of a screen of one icon, by icon.
const int ShuihuFullScreenMultipliers[SHUIHU_ICON_KINDS] = {5000, 50, 100, 150, 250, 400, 500, 1000, 2500};
const int SHUIHU_ALL_MEN_MULTIPLIER = 50;
const int SHUIHU_ALL_ARMS_MULTIPLIER = 15;
// Line pay by icon and run length 1 to 5.
const int ShuihuLinePays[SHUIHU_ICON_KINDS][5] = {
    {0, 0, 0, 0, 2000},
    {0, 0, 2, 5, 20},
    {0, 0, 3, 10, 40},
    {0, 0, 5, 15, 60},
    {0, 0, 7, 20, 100},
    {0, 0, 10, 30, 160},
    {0, 0, 15, 40, 200},
    {0, 0, 20, 80, 400},
    {0, 0, 50, 200, 1000},
};
// The total the pay figures give when any line won.
const int SHUIHU_LINE_WIN_MARKER = 123;

enum ShuihuResultKind {
    SHUIHU_RESULT_NONE = 0,
    SHUIHU_RESULT_FULL_SCREEN = 1,
    SHUIHU_RESULT_ALL_MEN = 2,
    SHUIHU_RESULT_ALL_ARMS = 3,
};

struct ShuihuWinLine {
    int cells[SHUIHU_COLUMNS] = {0, 0, 0, 0, 0};
    int pay = 0;
    int level = 0;     // run length, 3 to 5
    int line = 0;      // 1 to 9
    int direction = 0; // 0 the run starts at column 0, 1 at column 4
    int icon = 0;      // 0 when all five cells are wild
};

class ShuihuLineLogic {
public:
    ShuihuLineLogic();

    // Fills the nine line templates from ShuihuPayLines.
    void loadLines();
    // Fills the pay figures.
    void loadTables();
    // The icon range of a group: lowest, middle, highest.
    void setMenRange(int lowest, int middle, int highest);
    void setArmsRange(int lowest, int middle, int highest);

    // Evaluates `icons`: resultKind, the three flags, winLines, bonusTriggered.
    void evaluate();
    // Fills `icons` with a layout that wins nothing and leaves its evaluation.
    void makeIdleLayout();

    // Longest stretch of consecutive wild icons among a line's five cells.
    int longestWildRun(const ShuihuWinLine& line) const;

    // Stores up to 15 icons in cell order; missing cells become 0 (the wild),
    // values outside 0 to 8 are stored as 0 so that nothing indexes a table
    // with them.
    void setIcons(const std::vector<int>& cellIcons);

    bool bonusTriggered = false;
    int bonusRoundsWon = 0;
    int fullScreenMultipliers[SHUIHU_ICON_KINDS] = {};
    int allMenMultiplier = 0;
    int allArmsMultiplier = 0;
    int menRange[3] = {4, 5, 6};
    int armsRange[3] = {1, 2, 3};
    bool allMen = false;
    bool allArms = false;
    bool fullScreen = false;
    int resultKind = SHUIHU_RESULT_NONE;
    int linePays[SHUIHU_ICON_KINDS][5] = {};
    int wildIcon = SHUIHU_ICON_WILD;
    int icons[SHUIHU_CELLS] = {};
    int total = 0;
    int stake = 0;
    int lineBet = 0;
    int iconKinds = SHUIHU_ICON_KINDS;
    std::vector<ShuihuWinLine> winLines;
    ShuihuWinLine lineTemplates[SHUIHU_LINES];

private:
    void reset();
    bool checkFullScreen();
    void checkAllMen();
    void checkAllArms();
    void matchLines();
    void checkWildRuns();
    bool inRange(int icon, const int range[3]) const { return icon >= range[0] && icon <= range[2]; }
    int payFigure(int icon, int level) const;
};
