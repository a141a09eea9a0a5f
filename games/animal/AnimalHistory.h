#pragma once
// The board of past results on the birds-and-beasts table: three rows
// (beasts, birds, shark), one column per round, 14 columns to a page, the
// newest result's icon highlighted. The server sends no history, so the
// client keeps its own list: on the room settings it is filled with invented
// results drawn with fixed odds (so the board never starts empty and the
// ring has a start position), then every finished round appends the real
// result and drops the oldest beyond the room's length.
//
// Layout "AnimalHistory.csb": "Node_history" holding the list views
// "ListView_zoushou", "ListView_feiqin" and "ListView_shayu" (each with an
// item template "Panel_item" holding "Image_icon") and the page buttons
// "Button_pre" (tag 0) and "Button_next" (tag 1).
#include <vector>

#include "cocos2d.h"
#include "ui/CocosGUI.h"

namespace Animal {

class AnimalHistory : public cocos2d::Node {
public:
    static constexpr int PAGE_COLUMNS = 14;
    static constexpr int DEFAULT_CAPACITY = 28;
    // A room asking for more is held to this many entries.
    static constexpr int MAX_CAPACITY = 200;
    enum Row { ROW_BEASTS = 0, ROW_BIRDS = 1, ROW_SHARK = 2, ROW_COUNT = 3 };

    static AnimalHistory* create();

    // Replaces the list with n invented results (n held to 0..MAX_CAPACITY),
    // seeding rand() with the time in seconds, and shows the newest page.
    void fillRandom(int n);
    // Appends a result, drops the oldest beyond the capacity and shows the
    // newest page.
    void addResult(int type);
    void showPreviousPage();
    void showNextPage();
    void refresh();
    // The newest entry's type; 0 while the list is empty.
    int newestType() const;

    // The invented type for a draw r (taken mod 125) with the board's odds.
    static int typeForDraw(int r);

    const std::vector<int>& getHistoryList() const { return _historyList; }
    int getCapacity() const { return _capacity; }
    int getStartIndex() const { return _startIndex; }
    int getEndIndex() const { return _endIndex; }
    cocos2d::ui::ListView* getListView(int row) const;
    // The values shown in a row (0 a blank) after the last refresh.
    const std::vector<int>& getColumn(int row) const;
    cocos2d::ui::Button* getPageButton(int tag) const { return tag == 0 ? _preButton : _nextButton; }

protected:
    AnimalHistory();
    ~AnimalHistory() override;
    bool init() override;
    void loadLayout();
    void onPageButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    void showNewestPage();
    void fillHistoryList(int row, bool holdsNewest);

private:
    cocos2d::Node* _root;
    cocos2d::ui::ListView* _lists[ROW_COUNT];
    cocos2d::ui::Widget* _templates[ROW_COUNT];
    cocos2d::ui::Button* _preButton;
    cocos2d::ui::Button* _nextButton;
    int _endIndex;
    int _startIndex;
    int _capacity;
    std::vector<int> _historyList;
    std::vector<int> _columns[ROW_COUNT];
};

} // namespace Animal
