#pragma once
// The baccarat road board: the room's past rounds as beads in a grid of 30
// columns by 6 rows (17 points apart, from "Node_luzibeginpoint" to the right
// and down), one column per run of equal outcomes, with the share of banker
// wins, player wins and ties and the counts of naturals and pairs. A popup of
// the table, draggable while shown; rebuilt whole from the road each time.
//
// "BaccaratLuziNode.csb": "Sprite_bg" (the board's size), "Button_close",
// "Node_luzibeginpoint" and "Layout_Text" with the texts
// "Text_zhuangpercent", "Text_xianpercent", "Text_pingpercent",
// "Text_zhuangtw", "Text_xiantw", "Text_zhuangduizi", "Text_xianduizi".
#include <string>

#include "ui/CocosGUI.h"
#include "widgets/PopupPanel.h"

class BJLPointNode;

class BJLLuziNode : public PopupPanel {
public:
    static constexpr const char* kLayoutFile = "BaccaratLuziNode.csb";
    static constexpr int kColumns = 30;
    static constexpr int kRows = 6;
    static constexpr float kCell = 17.0f;

    static BJLLuziNode* create();
    bool init() override;

    // Rebuilds the board from a road (entries oldest first; an odd last
    // character is ignored, an entry that is no road entry is skipped).
    void loadRoad(std::string road);

    void onCloseTouch(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    // --- Reading (tests) ---
    BJLPointNode* getBead(int column, int row) const;
    int getBeadCount() const;
    int getRow() const { return _row; }
    int getColumn() const { return _column; }
    int getLastOutcome() const { return _lastOutcome; }
    int getBankerWins() const { return _bankerWins; }
    int getPlayerWins() const { return _playerWins; }
    int getTies() const { return _ties; }
    int getTotal() const { return _total; }
    float getBankerNaturals() const { return _bankerNaturals; }
    float getPlayerNaturals() const { return _playerNaturals; }
    float getBankerPairs() const { return _bankerPairs; }
    float getPlayerPairs() const { return _playerPairs; }
    const cocos2d::Vec2& getBegin() const { return _begin; }
    cocos2d::ui::Text* getText(const std::string& name) const;

protected:
    BJLLuziNode();
    ~BJLLuziNode() override = default;

    void initLayout();
    void resetCounters();
    // The bead of an entry, counted; null for a letter outside 'a'-'l'.
    BJLPointNode* createBead(char letter, int digit);
    void addBead(char letter, int digit);
    void scrollLeft();
    void clearBoard();
    void updatePercentTexts(float banker, float player, float tie);
    void updateCountTexts(int bankerNaturals, int playerNaturals, int bankerPairs, int playerPairs);

    cocos2d::ui::Layout* _textLayout;
    cocos2d::Vec2 _begin;
    int _row;
    int _column;
    BJLPointNode* _grid[kColumns][kRows];
    int _lastOutcome;
    int _bankerWins;
    int _playerWins;
    int _ties;
    int _total;
    float _bankerNaturals;
    float _playerNaturals;
    float _bankerPairs;
    float _playerPairs;
};
