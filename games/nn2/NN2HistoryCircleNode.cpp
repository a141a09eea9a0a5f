/*
 * Draws one page of past rounds as a grid of won and lost marks. The rounds are kept as a string,
 * and _lastShown is the index of the round the page ends with. New data moves _lastShown to the
 * newest round, while the page buttons move it through the HistoryPager functions; showPage then
 * redraws the grid from these two fields.
 */
#include "games/nn2/NN2HistoryCircleNode.h"

#include <cstdio>

#include "cocostudio/CocoStudio.h"
#include "games/nn2/NN2HistoryDigit.h"
#include "widgets/HistoryPager.h"

USING_NS_CC;

namespace {

const char* const kAreaPanelNames[NN2_AREA_COUNT] = {"Layout_tian", "Layout_di", "Layout_xuan", "Layout_huang"};

} // namespace

NN2HistoryCircleNode::NN2HistoryCircleNode() : _root(nullptr), _areaPanels{}, _marks{}, _lastShown(-1) {}

NN2HistoryCircleNode* NN2HistoryCircleNode::create()
{
    auto* node = new (std::nothrow) NN2HistoryCircleNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool NN2HistoryCircleNode::init()
{
    if (!Layer::init()) {
        return false;
    }
    _root = CSLoader::createNode(kLayoutFile);
    addChild(_root);
    for (int k = 0; k < NN2_AREA_COUNT; ++k) {
        _areaPanels[k] = LayoutLookup::child<ui::Layout>(_root, kAreaPanelNames[k]);
        for (int c = 0; c < kColumns; ++c) {
            char name[32];
            // Columns count from 0 but the layout's names from 1, so column 9 is "Sprite_10".
            snprintf(name, sizeof(name), "Sprite_%d", c + 1);
            _marks[k][c] = LayoutLookup::child<Sprite>(_areaPanels[k], name);
        }
    }
    for (int tag : {TAG_OLDER, TAG_NEWER}) {
        if (auto* button = LayoutLookup::childByTag<ui::Button>(_root, tag)) {
            button->addTouchEventListener(this, toucheventselector(NN2HistoryCircleNode::onPageButton));
        }
    }
    for (int c = 0; c < kColumns; ++c) {
        for (int k = 0; k < NN2_AREA_COUNT; ++k) {
            setMark(k, c, false, false);
        }
    }
    return true;
}

Sprite* NN2HistoryCircleNode::getMark(int area, int column) const
{
    if (area < 0 || area >= NN2_AREA_COUNT || column < 0 || column >= kColumns) {
        return nullptr;
    }
    return _marks[area][column];
}

void NN2HistoryCircleNode::setMark(int area, int column, bool shown, bool won)
{
    Sprite* mark = getMark(area, column);
    if (!mark) {
        return;
    }
    // A hidden mark keeps its old picture, which does no harm because showing it again sets the
    // frame.
    mark->setVisible(shown);
    if (shown) {
        mark->setSpriteFrame(won ? kWonFrame : kLostFrame);
    }
}

void NN2HistoryCircleNode::setHistory(std::string history)
{
    _digits = std::move(history);
    // An empty history gives -1, the same value the constructor sets.
    _lastShown = static_cast<int>(_digits.size()) - 1;
    showPage();
}

void NN2HistoryCircleNode::appendDigit(char digit)
{
    // Dropping one round for each one added keeps the length steady: "7a3" with '1' appended
    // becomes "a31". An empty history grows to one digit instead.
    if (!_digits.empty()) {
        _digits.erase(0, 1);
    }
    _digits.push_back(digit);
    _lastShown = static_cast<int>(_digits.size()) - 1;
    showPage();
}

void NN2HistoryCircleNode::showPage()
{
    const HistoryPage page = historyPage(_lastShown);
    const int start = page.start;
    const int count = page.count;
    for (int c = 0; c < kColumns; ++c) {
        // A column past the page's rounds, or one whose character is no
        // digit, shows nothing rather than the marks of another round.
        const NN2HistoryDigit digit(c < count ? _digits[static_cast<size_t>(start + c)] : '\0');
        // With start 20 and count 3, column 2 reads digit 22, while columns 3 to 9 get '\0', which
        // is no valid digit, so their marks are hidden in all areas.
        for (int k = 0; k < NN2_AREA_COUNT; ++k) {
            setMark(k, c, digit.isValid(), digit.winsArea(k));
        }
    }
}

void NN2HistoryCircleNode::onPageButton(Ref* sender, ui::Widget::TouchEventType type)
{
    auto* button = dynamic_cast<Node*>(sender);
    if (type != ui::Widget::TouchEventType::ENDED || !button) {
        return;
    }
    const int size = static_cast<int>(_digits.size());
    // Starts as "stay here, no redraw", so a sender with any other tag changes nothing.
    HistoryTurn turn{_lastShown, false};
    if (button->getTag() == TAG_OLDER) {
        turn = historyOlder(size, _lastShown);
    } else if (button->getTag() == TAG_NEWER) {
        turn = historyNewer(size, _lastShown);
    }
    _lastShown = turn.lastShown;
    if (turn.redraw) {
        showPage();
    }
}
