/*
 * Fills the baccarat parts of the banker panel on top of what initPanel sets up. The two point
 * lists are looked up once in init and then rewritten row by row through the tags of their texts,
 * while the limit texts are looked up by name on each call. A widget that is not found is skipped.
 */
#include "games/bjl/BJLBankInfoNode.h"

#include <cstdio>

#include "cocostudio/CocoStudio.h"
#include "common/Money.h"
#include "common/Utils.h"

USING_NS_CC;

namespace {

const char* const kStateFrames[3] = {
    "baccarat/baijia_xs_time_02.png", // free
    "baccarat/baijia_xs_time_01.png", // betting
    "baccarat/baijia_xs_time_03.png", // result
};

// Thirteen blanks between the id and the gold.
const char* const kGoldRowFormat = "%s             %.02f";

} // namespace

BJLBankInfoNode::BJLBankInfoNode() : _bankerPointList(nullptr), _playerPointList(nullptr) {}

BJLBankInfoNode* BJLBankInfoNode::create()
{
    auto* node = new (std::nothrow) BJLBankInfoNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool BJLBankInfoNode::init()
{
    // The lookups below start from _root, so they come after the panel has been set up.
    if (!initPanel(kLayoutFile, kStateFrames, kGoldRowFormat)) {
        return false;
    }
    _bankerPointList = LayoutLookup::child<ui::ListView>(_root, "ListView_zhuang");
    _playerPointList = LayoutLookup::child<ui::ListView>(_root, "ListView_xian");
    return true;
}

void BJLBankInfoNode::setRemainingLimits(float banker, float player, float tie)
{
    const char* const names[3] = {"Text_zhuangkexiafen", "Text_xiankexiafen", "Text_pingkexiafen"};
    const float values[3] = {banker, player, tie};
    // Names and values are paired by index, so both arrays must keep the order banker, player,
    // tie.
    for (int i = 0; i < 3; ++i) {
        if (ui::Text* text = panelText(names[i])) {
            text->setString(formatMoneyFixed(values[i]));
        }
    }
}

void BJLBankInfoNode::setPointLists(std::vector<int> bankerPoints, std::vector<int> playerPoints)
{
    const size_t n = playerPoints.size();
    // The player's list sets the window for both columns. With 13 rounds first is 2, so round 2
    // goes to tag 5001 and round 12 to tag 5011.
    const size_t first = n > kPointRows ? n - kPointRows : 0;
    for (size_t j = first; j < n; ++j) {
        const int tag = kPlayerPointTag + static_cast<int>(j - first);
        if (auto* text = LayoutLookup::childByTag<ui::Text>(_playerPointList, tag)) {
            text->setString(toString(playerPoints[j]));
        }
    }
    // The banker's list is read for the same rounds; a shorter one leaves
    // its missing rows as they are.
    for (size_t j = first; j < n && j < bankerPoints.size(); ++j) {
        // Counting from the same first keeps a round's banker points in the same row as its player
        // points.
        const int tag = kBankerPointTag + static_cast<int>(j - first);
        if (auto* text = LayoutLookup::childByTag<ui::Text>(_bankerPointList, tag)) {
            text->setString(toString(bankerPoints[j]));
        }
    }
}
