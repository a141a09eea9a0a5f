/*
 * Keeps the past results, oldest first, and shows one page of them on a board of three rows, with
 * each result marked in the row of its kind. The list changes through fillRandom and addResult,
 * which both jump to the newest page, while the page buttons only move the window _startIndex to
 * _endIndex, both ends included. Either way refresh turns the window into _columns, and
 * fillHistoryList turns each of those into cloned list items. loadLayout supplies the lists and
 * item templates, and a row lacking either is skipped when drawing.
 */
#include "games/animal/AnimalHistory.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "cocostudio/CocoStudio.h"
#include "cocostudio/LayoutLookup.h"
#include "games/animal/AnimalTypes.h"

USING_NS_CC;

namespace Animal {

namespace {

const char* const kHistoryLayout = "AnimalHistory.csb";
// Indexed by row, so the order must match ROW_BIRDS, ROW_BEASTS and ROW_SHARK, which refresh uses
// to pick the column.
const char* const kListNames[AnimalHistory::ROW_COUNT] = {"ListView_zoushou", "ListView_feiqin", "ListView_shayu"};

// Upper bounds (exclusive) of the draws 0..124 for the types 1 to 9.
const int kDrawBounds[9] = {25, 35, 50, 60, 80, 95, 110, 120, 125};

} // namespace

AnimalHistory::AnimalHistory()
    : _root(nullptr)
    , _lists{}
    , _templates{}
    , _preButton(nullptr)
    , _nextButton(nullptr)
    , _endIndex(0)
    , _startIndex(0)
    , _capacity(DEFAULT_CAPACITY)
{
}

AnimalHistory::~AnimalHistory()
{
    // Balances the retain in loadLayout; rows that found no template hold null and are passed
    // over.
    for (ui::Widget*& t : _templates) {
        CC_SAFE_RELEASE_NULL(t);
    }
}

AnimalHistory* AnimalHistory::create()
{
    auto* node = new AnimalHistory();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool AnimalHistory::init()
{
    if (!Node::init()) {
        return false;
    }
    loadLayout();
    return true;
}

void AnimalHistory::loadLayout()
{
    _root = CSLoader::createNode(kHistoryLayout);
    addChild(_root);
    Node* board = LayoutLookup::child(_root, "Node_history");
    _preButton = LayoutLookup::child<ui::Button>(board, "Button_pre");
    _nextButton = LayoutLookup::child<ui::Button>(board, "Button_next");
    ui::Button* buttons[2] = {_preButton, _nextButton};
    for (int tag = 0; tag < 2; ++tag) {
        if (buttons[tag]) {
            // The tag tells onPageButton which way to turn: 0 is back, 1 is forward.
            buttons[tag]->setTag(tag);
            buttons[tag]->addTouchEventListener(CC_CALLBACK_2(AnimalHistory::onPageButton, this));
        }
    }
    for (int row = 0; row < ROW_COUNT; ++row) {
        _lists[row] = LayoutLookup::child<ui::ListView>(board, kListNames[row]);
        if (!_lists[row]) {
            continue;
        }
        // The template leaves the list: only clones of it are ever shown.
        if (auto* item = LayoutLookup::child<ui::Widget>(_lists[row], "Panel_item")) {
            // Removing the items drops the list's reference, so the retain has to come first or
            // the template would be destroyed.
            item->retain();
            _templates[row] = item;
            _lists[row]->removeAllItems();
        }
    }
    _startIndex = 0;
    _endIndex = 0;
}

// Maps any integer to a type by the first bound above it: 59 is below 60 and gives 4, 60 gives 5.
// A negative remainder is lifted into range, so -1 becomes 124 and gives 9.
int AnimalHistory::typeForDraw(int r)
{
    r %= 125;
    if (r < 0) {
        r += 125;
    }
    for (int i = 0; i < 9; ++i) {
        if (r < kDrawBounds[i]) {
            return i + 1;
        }
    }
    return ANIMAL_SHARK;
}

void AnimalHistory::fillRandom(int n)
{
    if (n < 0 || n > MAX_CAPACITY) {
        log("animal: history length %d from the server; held to 0..%d", n, MAX_CAPACITY);
        n = n < 0 ? 0 : MAX_CAPACITY;
    }
    // Also the length addResult trims to from now on; with 0 the board stays empty.
    _capacity = n;
    srand(static_cast<unsigned int>(time(nullptr)));
    // A second room-settings message starts the board again rather than
    // growing it past its length.
    _historyList.clear();
    for (int i = 0; i < n; ++i) {
        _historyList.push_back(typeForDraw(rand() % 125));
    }
    showNewestPage();
}

void AnimalHistory::addResult(int type)
{
    _historyList.push_back(type);
    while (static_cast<int>(_historyList.size()) > _capacity && !_historyList.empty()) {
        _historyList.erase(_historyList.begin());
    }
    showNewestPage();
}

void AnimalHistory::showNewestPage()
{
    const int size = static_cast<int>(_historyList.size());
    _endIndex = size - 1;
    _startIndex = size < PAGE_COLUMNS ? 0 : size - PAGE_COLUMNS;
    refresh();
}

int AnimalHistory::newestType() const { return _historyList.empty() ? ANIMAL_NONE : _historyList.back(); }

// Moves the window only; the caller must refresh. The oldest page is filled up rather than left
// short, so it may overlap the one before: if a page had 10 columns, 25 results would show as
// 15-24, 5-14, then 0-9.
void AnimalHistory::showPreviousPage()
{
    const int size = static_cast<int>(_historyList.size());
    if (_startIndex - PAGE_COLUMNS < 0) {
        _startIndex = 0;
        _endIndex = size < PAGE_COLUMNS ? size - 1 : PAGE_COLUMNS - 1;
    } else {
        // Taken from the old start, so it must be set before the start moves.
        _endIndex = _startIndex - 1;
        _startIndex -= PAGE_COLUMNS;
    }
}

// The counterpart at the new end: when no full page is left, the window snaps to the last results,
// so with 10 columns and 25 results 10-19 is followed by 15-24.
void AnimalHistory::showNextPage()
{
    const int size = static_cast<int>(_historyList.size());
    if (_endIndex + PAGE_COLUMNS < size) {
        _startIndex += PAGE_COLUMNS;
        _endIndex += PAGE_COLUMNS;
    } else {
        _endIndex = size - 1;
        _startIndex = size < PAGE_COLUMNS ? 0 : size - PAGE_COLUMNS;
    }
}

void AnimalHistory::onPageButton(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) {
        return;
    }
    if (button->getTag() == 1) {
        showNextPage();
    } else if (button->getTag() == 0) {
        showPreviousPage();
    }
    refresh();
}

// Every shown result adds one entry to all three rows, its type in its own row and 0 in the
// others, which keeps the rows aligned column by column. A type of no known kind adds to none.
void AnimalHistory::refresh()
{
    for (auto& column : _columns) {
        column.clear();
    }
    const int size = static_cast<int>(_historyList.size());
    int newestRow = -1;
    for (int a = _startIndex; a <= _endIndex && a < size; ++a) {
        if (a < 0) {
            continue;
        }
        const int t = _historyList[static_cast<size_t>(a)];
        int row = -1;
        if (isAnimalBird(t)) {
            row = ROW_BIRDS;
        } else if (isAnimalBeast(t)) {
            row = ROW_BEASTS;
        } else if (t == ANIMAL_SHARK) {
            row = ROW_SHARK;
        }
        if (row < 0) {
            continue;
        }
        for (int r = 0; r < ROW_COUNT; ++r) {
            _columns[r].push_back(r == row ? t : 0);
        }
        // True only when the window reaches the end of the list, so older pages highlight nothing.
        if (a == size - 1) {
            newestRow = row;
        }
    }
    for (int r = 0; r < ROW_COUNT; ++r) {
        fillHistoryList(r, r == newestRow);
    }
}

void AnimalHistory::fillHistoryList(int row, bool holdsNewest)
{
    ui::ListView* list = _lists[row];
    ui::Widget* model = _templates[row];
    if (!list || !model) {
        return;
    }
    list->removeAllItems();
    const std::vector<int>& column = _columns[row];
    for (size_t i = 0; i < column.size(); ++i) {
        ui::Widget* item = model->clone();
        if (!item) {
            continue;
        }
        list->pushBackCustomItem(item);
        auto* icon = LayoutLookup::child<ui::ImageView>(item, "Image_icon");
        if (!icon) {
            continue;
        }
        const int value = column[i];
        // The blank item stays in the list with its icon hidden, holding the column's place.
        if (value == 0) {
            icon->setVisible(false);
            continue;
        }
        icon->setVisible(true);
        // The newest result is the last column of its row, and it alone gets frame number 2.
        const bool newest = holdsNewest && i + 1 == column.size();
        char frame[96];
        snprintf(frame, sizeof(frame), animalTableEntry(AnimalHistoryIconFormats, value), newest ? 2 : 1);
        icon->loadTexture(frame, ui::Widget::TextureResType::PLIST);
    }
    list->refreshView();
}

ui::ListView* AnimalHistory::getListView(int row) const
{
    return (row >= 0 && row < ROW_COUNT) ? _lists[row] : nullptr;
}

const std::vector<int>& AnimalHistory::getColumn(int row) const
{
    // Static because a reference is returned and must outlive the call.
    static const std::vector<int> none;
    return (row >= 0 && row < ROW_COUNT) ? _columns[row] : none;
}

} // namespace Animal
