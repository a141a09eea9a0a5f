/*
 * Fills the three limit texts of a popup whose layout file the calling game names: create builds
 * the panel, setLimits later writes the amounts into it.
 */
#include "games/shared/BankerRoomInfoNode.h"

#include "cocostudio/CocoStudio.h"
#include "common/Money.h"
#include "common/Utils.h"
#include "ui/CocosGUI.h"

USING_NS_CC;

BankerRoomInfoNode* BankerRoomInfoNode::create(const std::string& layoutFile)
{
    auto* node = new (std::nothrow) BankerRoomInfoNode();
    if (node && node->init(layoutFile)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool BankerRoomInfoNode::init(const std::string& layoutFile) { return initPanel(layoutFile, false); }

void BankerRoomInfoNode::setLimits(float bankerLimit, float areaLimit, float playerLimit)
{
    // The two arrays pair up by index, so they must keep the same order; a text the layout lacks
    // is skipped.
    const char* const names[3] = {"Text_bankerlimit", "Text_arealimit", "Text_playerlimit"};
    const float values[3] = {bankerLimit, areaLimit, playerLimit};
    for (int i = 0; i < 3; ++i) {
        if (auto* text = LayoutLookup::child<ui::Text>(_root, names[i])) {
            text->setString(formatMoney(values[i]));
        }
    }
}
