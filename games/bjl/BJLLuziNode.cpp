/*
 * Turns a road string into beads on a grid, with running tallies. loadRoad clears the board and
 * hands each two-character entry to addBead, which has createBead make and count the bead, then
 * picks its cell from _row, _column and _lastOutcome. Once the last column is in use, scrollLeft
 * frees it by moving the grid. _grid holds plain pointers to child nodes of the board, so a bead
 * removed from the node tree must leave its cell too.
 */
#include "games/bjl/BJLLuziNode.h"

#include <cstdio>

#include "cocostudio/CocoStudio.h"
#include "common/Utils.h"
#include "games/bjl/BJLPointNode.h"
#include "games/bjl/BJLProtocol.h"

USING_NS_CC;

BJLLuziNode::BJLLuziNode()
    : _textLayout(nullptr)
    , _row(-1)
    , _column(0)
    , _grid{}
    , _lastOutcome(-1)
    , _bankerWins(0)
    , _playerWins(0)
    , _ties(0)
    , _total(0)
    , _bankerNaturals(0.0f)
    , _playerNaturals(0.0f)
    , _bankerPairs(0.0f)
    , _playerPairs(0.0f)
{
}

// The node comes back autoreleased, so the caller has to add it to a parent or retain it. A failed
// allocation or init gives null.
BJLLuziNode* BJLLuziNode::create()
{
    auto* node = new (std::nothrow) BJLLuziNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool BJLLuziNode::init()
{
    if (!initPanel(kLayoutFile, true)) {
        return false;
    }
    initLayout();
    resetCounters();
    return true;
}

void BJLLuziNode::initLayout()
{
    if (auto* close = LayoutLookup::child<ui::Button>(_root, "Button_close")) {
        close->addTouchEventListener(CC_CALLBACK_2(BJLLuziNode::onCloseTouch, this));
    }
    _textLayout = LayoutLookup::child<ui::Layout>(_root, "Layout_Text");
    // Without this marker _begin stays at the Vec2 default (0, 0) and the beads start there.
    if (Node* begin = LayoutLookup::child(_root, "Node_luzibeginpoint")) {
        _begin = begin->getPosition();
    }
}

void BJLLuziNode::resetCounters()
{
    _bankerWins = 0;
    _playerWins = 0;
    _ties = 0;
    _total = 0;
    _bankerNaturals = 0.0f;
    _playerNaturals = 0.0f;
    _bankerPairs = 0.0f;
    _playerPairs = 0.0f;
    // One above the first row: the first bead takes the equal-outcome path in addBead, which steps
    // _row to 0 before placing it.
    _row = -1;
    _column = 0;
    _lastOutcome = -1;
}

void BJLLuziNode::onCloseTouch(Ref* /*sender*/, ui::Widget::TouchEventType type)
{
    if (type == ui::Widget::TouchEventType::ENDED) {
        show(false);
    }
}

ui::Text* BJLLuziNode::getText(const std::string& name) const
{
    return LayoutLookup::child<ui::Text>(_textLayout, name);
}

BJLPointNode* BJLLuziNode::getBead(int column, int row) const
{
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) {
        return nullptr;
    }
    return _grid[column][row];
}

int BJLLuziNode::getBeadCount() const
{
    int n = 0;
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            n += _grid[c][r] ? 1 : 0;
        }
    }
    return n;
}

BJLPointNode* BJLLuziNode::createBead(char letter, int digit)
{
    if (letter < 'a' || letter > 'l') {
        return nullptr;
    }
    BJLPointNode* bead = BJLPointNode::create();
    if (!bead) {
        return nullptr;
    }
    ++_total;
    addChild(bead);
    // The letter's offset from 'a' holds the winner in its fours and the pairs in the remainder,
    // bit 0 for the player and bit 1 for the banker: 'g' is 6, so group 1 (banker wins) and pairs
    // 2 (banker pair only).
    const int group = (letter - 'a') / 4;
    const int pairs = (letter - 'a') % 4;
    const bool playerPair = (pairs & 1) != 0;
    const bool bankerPair = (pairs & 2) != 0;
    bead->setPairs(playerPair, bankerPair);
    // The groups run player, banker, tie, while BJLWinner has the banker at 0 and the player at 1,
    // so group can't serve as the outcome directly.
    if (group == 0) {
        bead->setOutcome(BJL_WINNER_PLAYER);
        ++_playerWins;
    } else if (group == 1) {
        bead->setOutcome(BJL_WINNER_BANKER);
        ++_bankerWins;
    } else {
        bead->setOutcome(BJL_WINNER_TIE);
        ++_ties;
    }
    if (playerPair) {
        _playerPairs += 1.0f;
    }
    if (bankerPair) {
        _bankerPairs += 1.0f;
    }
    // 1 is a player natural, 2 a banker natural, 3 both; any other value adds none.
    switch (digit) {
    case 1: _playerNaturals += 1.0f; break;
    case 2: _bankerNaturals += 1.0f; break;
    case 3:
        _playerNaturals += 1.0f;
        _bankerNaturals += 1.0f;
        break;
    default: break;
    }
    return bead;
}

void BJLLuziNode::addBead(char letter, int digit)
{
    BJLPointNode* bead = createBead(letter, digit);
    if (!bead) {
        return;
    }
    const int outcome = bead->getOutcome();
    // The first bead has to match itself below, or it would open column 1 and leave column 0
    // empty.
    if (_lastOutcome == -1) {
        _lastOutcome = outcome;
    }
    if (outcome == _lastOutcome) {
        ++_row;
        // A seventh equal bead takes _row from 5 to 6, so the run goes on at the top of the next
        // column.
        if (_row > kRows - 1) {
            _row = 0;
            if (_column == kColumns - 1) {
                scrollLeft();
            } else {
                ++_column;
            }
        }
    } else {
        _lastOutcome = outcome;
        _row = 0;
        // At column 29 the grid moves and _column stays, so the new bead lands in the freed last
        // column. This has to come before the position and cell are set below.
        if (_column == kColumns - 1) {
            scrollLeft();
        } else {
            ++_column;
        }
    }
    // The y axis points up, so rows subtract: column 2, row 3 lies 34 right of _begin and 51 below
    // it.
    bead->setPosition(Vec2(_begin.x + kCell * _column, _begin.y - kCell * _row));
    // The cell of a scrolled-in column is free; one already taken (never, by
    // the rules above) would lose its old bead from the grid.
    if (BJLPointNode* old = _grid[_column][_row]) {
        old->removeFromParentAndCleanup(true);
    }
    _grid[_column][_row] = bead;
}

void BJLLuziNode::scrollLeft()
{
    for (int r = 0; r < kRows; ++r) {
        BJLPointNode* bead = _grid[0][r];
        if (!bead) {
            continue;
        }
        if (bead->hasBankerPair()) {
            _bankerPairs -= 1.0f;
        }
        if (bead->hasPlayerPair()) {
            _playerPairs -= 1.0f;
        }
        switch (bead->getOutcome()) {
        case BJL_WINNER_BANKER: --_bankerWins; break;
        case BJL_WINNER_PLAYER: --_playerWins; break;
        case BJL_WINNER_TIE: --_ties; break;
        default: break;
        }
        bead->removeFromParentAndCleanup(true);
        _grid[0][r] = nullptr;
    }
    // Going left to right, each column is copied into one already emptied; the last one ends with
    // null in all its cells.
    for (int c = 1; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            BJLPointNode* bead = _grid[c][r];
            if (bead) {
                bead->setPositionX(bead->getPositionX() - kCell);
            }
            _grid[c - 1][r] = bead;
            _grid[c][r] = nullptr;
        }
    }
}

void BJLLuziNode::clearBoard()
{
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            if (_grid[c][r]) {
                _grid[c][r]->removeFromParentAndCleanup(true);
                _grid[c][r] = nullptr;
            }
        }
    }
    resetCounters();
}

void BJLLuziNode::loadRoad(std::string road)
{
    clearBoard();
    int skipped = 0;
    // The bound asks for both characters of an entry: with "a1b", i = 1 tests 3 < 3 and the lone
    // 'b' is left out.
    for (size_t i = 0; 2 * i + 1 < road.size(); ++i) {
        const char letter = road[2 * i];
        if (letter < 'a' || letter > 'l') {
            ++skipped;
            continue;
        }
        addBead(letter, road[2 * i + 1] - '0');
    }
    if (skipped > 0) {
        log("baccarat road board: %d entries that are no road entry skipped", skipped);
    }
    // An empty board has no share of anything: 0.0% each.
    if (_total > 0) {
        // Integer division cuts each share to a whole percent before the cast: 1 win in 3 gives
        // 33, shown as 33.0%.
        updatePercentTexts(static_cast<float>(_bankerWins * 100 / _total),
            static_cast<float>(_playerWins * 100 / _total), static_cast<float>(_ties * 100 / _total));
    } else {
        updatePercentTexts(0.0f, 0.0f, 0.0f);
    }
    updateCountTexts(static_cast<int>(_bankerNaturals), static_cast<int>(_playerNaturals),
        static_cast<int>(_bankerPairs), static_cast<int>(_playerPairs));
}

void BJLLuziNode::updatePercentTexts(float banker, float player, float tie)
{
    const char* const names[3] = {"Text_zhuangpercent", "Text_xianpercent", "Text_pingpercent"};
    const float values[3] = {banker, player, tie};
    char buffer[32];
    for (int i = 0; i < 3; ++i) {
        if (ui::Text* text = getText(names[i])) {
            snprintf(buffer, sizeof(buffer), "%.1f%%", values[i]);
            text->setString(buffer);
        }
    }
}

void BJLLuziNode::updateCountTexts(int bankerNaturals, int playerNaturals, int bankerPairs, int playerPairs)
{
    // Names and values pair up by index, so both arrays must keep the same order.
    const char* const names[4] = {"Text_zhuangtw", "Text_xiantw", "Text_zhuangduizi", "Text_xianduizi"};
    const int values[4] = {bankerNaturals, playerNaturals, bankerPairs, playerPairs};
    for (int i = 0; i < 4; ++i) {
        if (ui::Text* text = getText(names[i])) {
            text->setString(toString(values[i]));
        }
    }
}
