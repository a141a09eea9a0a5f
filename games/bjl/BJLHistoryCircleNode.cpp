#include "games/bjl/BJLHistoryCircleNode.h"

#include "cocostudio/CocoStudio.h"
#include "common/Utils.h"
#include "games/bjl/BJLProtocol.h"
#include "widgets/HistoryPager.h"

USING_NS_CC;

BJLHistoryCircleNode::BJLHistoryCircleNode() : _root(nullptr), _historyPanel(nullptr), _lastShown(-1) {}

BJLHistoryCircleNode* BJLHistoryCircleNode::create()
{
    auto* node = new (std::nothrow) BJLHistoryCircleNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool BJLHistoryCircleNode::init()
{
    if (!Layer::init()) {
        return false;
    }
    _root = CSLoader::createNode(kLayoutFile);
    addChild(_root);
    _historyPanel = LayoutLookup::child<ui::Layout>(_root, "Layout_history");
    for (int tag : {kOlderTag, kNewerTag}) {
        if (auto* button = LayoutLookup::childByTag<ui::Button>(_root, tag)) {
            button->addTouchEventListener(CC_CALLBACK_2(BJLHistoryCircleNode::onPageButton, this));
        }
    }
    for (int c = 0; c < kHistoryPageSize; ++c) {
        if (Sprite* circle = getCircle(c)) {
            circle->setVisible(false);
        }
    }
    return true;
}

Sprite* BJLHistoryCircleNode::getCircle(int column) const
{
    if (column < 0 || column >= kHistoryPageSize) {
        return nullptr;
    }
    return LayoutLookup::childByTag<Sprite>(_historyPanel, kFirstCircleTag + column);
}

void BJLHistoryCircleNode::setHistory(std::string road)
{
    // The road is the whole history: a second full state must not count
    // its rounds twice.
    _outcomes.clear();
    for (size_t k = 0; 2 * k + 1 < road.size(); ++k) {
        const char letter = road[2 * k];
        if (letter >= 'a' && letter <= 'd') {
            _outcomes.push_back(BJL_WINNER_PLAYER);
        } else if (letter >= 'e' && letter <= 'h') {
            _outcomes.push_back(BJL_WINNER_BANKER);
        } else if (letter >= 'i' && letter <= 'l') {
            _outcomes.push_back(BJL_WINNER_TIE);
        }
    }
    if (_outcomes.size() > kMaxOutcomes) {
        _outcomes.erase(_outcomes.begin(), _outcomes.end() - kMaxOutcomes);
    }
    _lastShown = static_cast<int>(_outcomes.size()) - 1;
    showPage();
    showCounts();
}

void BJLHistoryCircleNode::appendResult(int winner)
{
    if (winner != BJL_WINNER_BANKER && winner != BJL_WINNER_PLAYER && winner != BJL_WINNER_TIE) {
        log("baccarat history: winner %d is not a round's outcome; not added", winner);
        return;
    }
    // An empty history (the full state brought no road) grows by the round.
    if (!_outcomes.empty()) {
        _outcomes.erase(_outcomes.begin());
    }
    _outcomes.push_back(winner);
    _lastShown = static_cast<int>(_outcomes.size()) - 1;
    showPage();
    showCounts();
}

void BJLHistoryCircleNode::showPage()
{
    const HistoryPage page = historyPage(_lastShown);
    for (int c = 0; c < page.count; ++c) {
        const size_t index = static_cast<size_t>(page.start + c);
        Sprite* circle = getCircle(c);
        if (!circle || index >= _outcomes.size()) {
            continue;
        }
        circle->setVisible(true);
        const int outcome = _outcomes[index];
        const float y = outcome == BJL_WINNER_BANKER ? kBankerY : outcome == BJL_WINNER_PLAYER ? kPlayerY : kTieY;
        circle->setPositionY(y);
    }
}

void BJLHistoryCircleNode::showCounts()
{
    int counts[3] = {0, 0, 0};
    for (int outcome : _outcomes) {
        if (outcome >= 0 && outcome < 3) {
            ++counts[outcome];
        }
    }
    const char* const names[3] = {"Text_zhuangjushu", "Text_xianjushu", "Text_pingjushu"};
    for (int i = 0; i < 3; ++i) {
        if (auto* text = LayoutLookup::child<ui::Text>(_root, names[i])) {
            text->setString(toString(counts[i]));
        }
    }
}

void BJLHistoryCircleNode::onPageButton(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) {
        return;
    }
    const int size = static_cast<int>(_outcomes.size());
    HistoryTurn turn{_lastShown, false};
    if (node->getTag() == kOlderTag) {
        turn = historyOlder(size, _lastShown);
    } else if (node->getTag() == kNewerTag) {
        turn = historyNewer(size, _lastShown);
    }
    _lastShown = turn.lastShown;
    if (turn.redraw) {
        showPage();
    }
}
