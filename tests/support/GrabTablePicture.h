#pragma once
// Pictures of a banker-grab table (seated niuniu, san gong) in its busiest
// moments: five seats with their bet pills and the banker's badge under the
// grab panel, then under the bet panel, then the open button over the dealt
// hands and the result box. The checks name what a player must read side by
// side; QEL_SHOTS names a folder that gets each moment as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "cocos2d.h"
#include "cocostudio/LayoutLookup.h"
#include "games/shared/GrabTableScene.h"
#include "support/GrabTableSceneFixture.h"
#include "support/NoOverlap.h"

namespace grabtabletest {

using Part = std::pair<cocos2d::Rect, std::string>;

inline void savePicture(const std::string& name)
{
    if (const char* folder = std::getenv("QEL_SHOTS")) {
        EXPECT_TRUE(cocos2d::Director::getInstance()->renderFrameToPNG(std::string(folder) + "/" + name)) << name;
    }
}

// A shown node's box under a name, or nothing for a hidden one.
inline void addShown(std::vector<Part>& parts, cocos2d::Node* node, const std::string& name)
{
    if (shown(node)) {
        parts.emplace_back(qeltest::worldBox(node), name);
    }
}

// The seats, their bet pills with their texts, and the banker's badge.
inline std::vector<Part> seatParts(GrabTableScene* table)
{
    std::vector<Part> parts;
    for (int v = 0; v < GrabTableScene::kSeats; ++v) {
        const std::string n = std::to_string(v);
        if (GrabTablePlayerNode* player = table->getPlayerNode(v)) {
            addShown(parts, cocos2d::LayoutLookup::child(player->getRoot(), "Sprite_bg"), "seat " + n);
        }
        addShown(parts, table->betMarker(v), "bet pill " + n);
    }
    addShown(parts, table->getBankerMark(), "banker badge");
    return parts;
}

// A hand node of a seat under the seat's view in its name.
using Hand = std::pair<GrabTableHandNode*, std::string>;

// The hand node of each seat.
inline std::vector<Hand> seatHands(GrabTableScene* table)
{
    std::vector<Hand> hands;
    for (int v = 0; v < GrabTableScene::kSeats; ++v) {
        hands.emplace_back(table->getHandNode(v), std::to_string(v));
    }
    return hands;
}

// Each hand's shown cards as one box and the picture of its type as
// another: the type stands beside its cards, not over their faces.
inline std::vector<Part> handParts(const std::vector<Hand>& hands)
{
    std::vector<Part> parts;
    for (const Hand& h : hands) {
        GrabTableHandNode* hand = h.first;
        if (!shown(hand)) {
            continue;
        }
        cocos2d::Rect box;
        bool any = false;
        for (int k = 0; k < hand->getCardCount(); ++k) {
            cocos2d::Node* card = hand->getCardSprite(k);
            if (shown(card)) {
                box = any ? box.unionWithRect(qeltest::worldBox(card)) : qeltest::worldBox(card);
                any = true;
            }
        }
        if (any) {
            parts.emplace_back(box, "cards " + h.second);
        }
        addShown(parts, hand->getResultSprite(), "hand type " + h.second);
    }
    return parts;
}

// Every shown child button of a panel.
inline std::vector<Part> buttonParts(cocos2d::Node* panel, const std::string& name)
{
    std::vector<Part> parts;
    if (!panel) {
        return parts;
    }
    for (cocos2d::Node* child : panel->getChildren()) {
        if (dynamic_cast<cocos2d::ui::Button*>(child) && shown(child)) {
            parts.emplace_back(qeltest::worldBox(child), name + " " + child->getName());
        }
    }
    return parts;
}

// Each of `front` inside the window and clear of each of `back`; each of
// `back` clear of the others.
inline void expectApart(const std::vector<Part>& front, const std::vector<Part>& back)
{
    for (const Part& f : front) {
        EXPECT_TRUE(qeltest::insideBox(f.first, f.second, qeltest::windowBox(), "the window"));
        for (const Part& b : back) {
            EXPECT_TRUE(qeltest::noOverlap(f.first, f.second, b.first, b.second));
        }
    }
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_TRUE(qeltest::insideBox(back[i].first, back[i].second, qeltest::windowBox(), "the window"));
        for (size_t j = i + 1; j < back.size(); ++j) {
            EXPECT_TRUE(qeltest::noOverlap(back[i].first, back[i].second, back[j].first, back[j].second));
        }
    }
}

} // namespace grabtabletest
