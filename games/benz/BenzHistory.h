#pragma once
// The past results of the car wheel, in two columns (small logos, big
// logos), thirteen rows a page, oldest at the top. The server sends no
// history: entering a room fills it with as many weighted random results as
// the room's history length, and every shown result is appended, the oldest
// dropped beyond that length. After every change the last page shows.
//
// Layout "BenzHistory.csb": "Node_history" holds "Button_pre" (tag 0),
// "Button_next" (tag 1), "ListView_big" and "ListView_small", each list
// with its row template "Panel_item" whose "Image_icon" shows a logo.
#include <vector>

#include "cocos2d.h"
#include "ui/CocosGUI.h"

namespace Benz {

class BenzHistory : public cocos2d::Node {
public:
    static constexpr int kPageRows = 13;
    static constexpr int kDefaultCapacity = 26;
    // A history length above this (from the server) is cut to it.
    static constexpr int kMaxCapacity = 1000;

    static BenzHistory* create();

    // Capacity n and n random results appended (seeded from the time).
    void fillRandom(int n);
    // The result appended, the oldest dropped beyond the capacity.
    void addResult(int type);
    // The newest result, 0 when there is none.
    int newest() const { return HistoryList.empty() ? 0 : HistoryList.back(); }
    void onPageButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    void showPreviousPage();
    void showNextPage();

    // A random result with the weights of the made-up history: types 1 to 4
    // 25 in 125 each, 5 to 8 3, 4, 6 and 12 in 125; r is rand() % 125.
    static int weightedType(int r);

    int getFirst() const { return _first; }
    int getLast() const { return _last; }
    int getCapacity() const { return _capacity; }
    const std::vector<int>& getBigColumn() const { return _big; }
    const std::vector<int>& getSmallColumn() const { return _small; }
    cocos2d::ui::ListView* getBigList() const { return _bigList; }
    cocos2d::ui::ListView* getSmallList() const { return _smallList; }

    // The result types, oldest first.
    std::vector<int> HistoryList;

protected:
    BenzHistory() = default;
    ~BenzHistory() override;
    bool init() override;
    void loadLayout();
    void showLastPage();
    void refresh();
    void fillList(cocos2d::ui::ListView* list, cocos2d::ui::Widget* item, const std::vector<int>& values);

private:
    cocos2d::Node* _root = nullptr;
    cocos2d::ui::ListView* _bigList = nullptr;
    cocos2d::ui::ListView* _smallList = nullptr;
    cocos2d::ui::Widget* _bigItem = nullptr;
    cocos2d::ui::Widget* _smallItem = nullptr;
    int _last = 0;
    int _first = 0;
    int _capacity = kDefaultCapacity;
    std::vector<int> _big;
    std::vector<int> _small;
};

} // namespace Benz
