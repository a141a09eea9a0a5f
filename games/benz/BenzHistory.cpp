/*
 * Keeps the result types in HistoryList and shows a window of them, from _first to _last with both
 * ends included. Filling, adding and paging all work the same way: they change the list or the
 * window, then refresh splits the visible types into the two columns and builds the rows anew from
 * the layout's templates. New results go in at the back and old ones leave at the front, so the
 * back is the newest.
 */
#include "games/benz/BenzHistory.h"

#include <cstdlib>
#include <ctime>
#include <new>

#include "cocostudio/CocoStudio.h"
#include "games/benz/BenzTypes.h"

using namespace cocos2d;

namespace Benz {

BenzHistory* BenzHistory::create()
{
    auto* history = new (std::nothrow) BenzHistory();
    if (history && history->init()) {
        history->autorelease();
        return history;
    }
    delete history;
    return nullptr;
}

BenzHistory::~BenzHistory()
{
    CC_SAFE_RELEASE(_bigItem);
    CC_SAFE_RELEASE(_smallItem);
}

bool BenzHistory::init()
{
    if (!Node::init()) {
        return false;
    }
    loadLayout();
    return true;
}

void BenzHistory::loadLayout()
{
    _root = CSLoader::createNode("BenzHistory.csb");
    addChild(_root);
    Node* panel = LayoutLookup::child(_root, "Node_history");
    if (auto* pre = LayoutLookup::child<ui::Button>(panel, "Button_pre")) {
        pre->setTag(0);
        pre->addTouchEventListener(CC_CALLBACK_2(BenzHistory::onPageButton, this));
    }
    if (auto* next = LayoutLookup::child<ui::Button>(panel, "Button_next")) {
        next->setTag(1);
        next->addTouchEventListener(CC_CALLBACK_2(BenzHistory::onPageButton, this));
    }
    _bigList = LayoutLookup::child<ui::ListView>(panel, "ListView_big");
    _smallList = LayoutLookup::child<ui::ListView>(panel, "ListView_small");
    // The templates are kept aside, never shown as rows.
    auto takeTemplate = [](ui::ListView* list) -> ui::Widget* {
        auto* item = LayoutLookup::child<ui::Widget>(list, "Panel_item");
        if (item) {
            // Retained before the list is emptied, which would otherwise free the template; the
            // destructor releases it.
            item->retain();
            list->removeAllItems();
        }
        return item;
    };
    _bigItem = takeTemplate(_bigList);
    _smallItem = takeTemplate(_smallList);
    _first = 0;
    _last = 0;
}

// The bounds are running sums of the weights. For example, r = 105 is not below 103 but below 107,
// so it gives BENZ_BIG_2; 113 to 124 fall through to BENZ_BIG_4.
int BenzHistory::weightedType(int r)
{
    if (r < 25)
        return BENZ_SMALL_1;
    if (r < 50)
        return BENZ_SMALL_2;
    if (r < 75)
        return BENZ_SMALL_3;
    if (r < 100)
        return BENZ_SMALL_4;
    if (r < 103)
        return BENZ_BIG_1;
    if (r < 107)
        return BENZ_BIG_2;
    if (r < 113)
        return BENZ_BIG_3;
    return BENZ_BIG_4;
}

void BenzHistory::fillRandom(int n)
{
    if (n < 0 || n > kMaxCapacity) {
        log("benz: history length %d taken as %d", n, n < 0 ? 0 : kMaxCapacity);
        n = n < 0 ? 0 : kMaxCapacity;
    }
    _capacity = n;
    // Seeds the program's shared rand in whole seconds, so two fills within one second append the
    // same results.
    srand(static_cast<unsigned>(time(nullptr)));
    // The new entries go behind the old ones and the trim takes from the front, so just the n new
    // ones remain: 26 old and 26 new make 52, and the 26 old ones go.
    for (int i = 0; i < n; ++i) {
        HistoryList.push_back(weightedType(rand() % 125));
    }
    // A second settings message must not grow the history past its length.
    while (static_cast<int>(HistoryList.size()) > _capacity) {
        HistoryList.erase(HistoryList.begin());
    }
    showLastPage();
    refresh();
}

void BenzHistory::addResult(int type)
{
    if (type < BENZ_SMALL_1 || type > BENZ_BIG_4) {
        log("benz: history result %d ignored", type);
        return;
    }
    HistoryList.push_back(type);
    // With capacity 0 the result just added is dropped again and the list stays empty.
    while (static_cast<int>(HistoryList.size()) > _capacity && !HistoryList.empty()) {
        HistoryList.erase(HistoryList.begin());
    }
    showLastPage();
    refresh();
}

// With 30 results the window is 17 to 29, with 5 it is 0 to 4. An empty list gives _last = -1, and
// refresh then draws no rows.
void BenzHistory::showLastPage()
{
    _last = static_cast<int>(HistoryList.size()) - 1;
    _first = _last - (kPageRows - 1);
    if (_first < 0) {
        _first = 0;
    }
}

// Goes back a full page while one fits: 17 to 29 becomes 4 to 16. From there _first would be -9,
// so the first page 0 to 12 shows, overlapping the one before.
void BenzHistory::showPreviousPage()
{
    const int f = _first - kPageRows;
    if (f >= 0) {
        _last = _first - 1;
        _first = f;
    } else {
        _first = 0;
        const int size = static_cast<int>(HistoryList.size());
        _last = size >= kPageRows ? kPageRows - 1 : size - 1;
    }
    refresh();
}

// With 30 results 0 to 12 becomes 13 to 25; the next page would end at 38, so the last full page,
// 17 to 29, shows instead.
void BenzHistory::showNextPage()
{
    const int e = _last + kPageRows;
    if (e < static_cast<int>(HistoryList.size())) {
        _first += kPageRows;
        _last = e;
    } else {
        showLastPage();
    }
    refresh();
}

void BenzHistory::onPageButton(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    auto* button = dynamic_cast<Node*>(sender);
    if (button && button->getTag() == 0) {
        showPreviousPage();
    } else {
        showNextPage();
    }
}

// Each result puts an entry in both columns, its type in one and 0 in the other, so the rows stay
// level: type BENZ_SMALL_3 leaves a blank row among the big logos. The split relies on the big
// types being numbered above the small ones.
void BenzHistory::refresh()
{
    _big.clear();
    _small.clear();
    const int size = static_cast<int>(HistoryList.size());
    for (int i = _first; i <= _last && i < size; ++i) {
        if (i < 0) {
            continue;
        }
        const int t = HistoryList[static_cast<size_t>(i)];
        _small.push_back(t < BENZ_BIG_1 ? t : 0);
        _big.push_back(t < BENZ_BIG_1 ? 0 : t);
    }
    fillList(_bigList, _bigItem, _big);
    fillList(_smallList, _smallItem, _small);
}

void BenzHistory::fillList(ui::ListView* list, ui::Widget* item, const std::vector<int>& values)
{
    if (!list || !item) {
        return;
    }
    list->removeAllItems();
    for (int value : values) {
        ui::Widget* row = item->clone();
        if (!row) {
            continue;
        }
        row->setVisible(true);
        if (auto* icon = LayoutLookup::child<ui::ImageView>(row, "Image_icon")) {
            icon->setVisible(value != 0);
            if (value != 0) {
                icon->loadTexture(benzTableEntry(BenzHistoryLogos, value), ui::Widget::TextureResType::PLIST);
            }
        }
        list->pushBackCustomItem(row);
    }
}

} // namespace Benz
