/*
 * Turns a set number into an open navigator: the set's table entry picks the layout, its pages
 * become buttons, and the finished node goes under this layer with kNavigatorTag. That tag is the
 * one record of an open navigator, so lookup, replacement and closing search the children by it
 * and no pointer is kept that could dangle.
 */
#include "hall/HALLWebPageLayer.h"

#include "base/Director.h"
#include "base/Log.h"
#include "hall/HALLWebPageNode.h"
#include "hall/HALLWebPageSets.h"

USING_NS_CC;

HALLWebPageLayer* HALLWebPageLayer::create()
{
    auto* layer = new HALLWebPageLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool HALLWebPageLayer::init() { return Layer::init(); }

void HALLWebPageLayer::showPage(int set)
{
    const HALLWebPageSetInfo* info = findWebPageSet(set);
    if (!info) {
        log("HALLWebPageLayer: no member-page set %d", set);
        return;
    }
    HALLWebPageNode* node = HALLWebPageNode::create();
    if (!node) {
        return;
    }
    // Has to come before the add calls: they clone button templates that the layout supplies, and
    // add nothing without them.
    node->setupLayout(info->mode);
    if (info->mode == WEBPAGE_ONE_PAGE) {
        for (int i = 0; i < info->count; ++i) {
            node->addPage(info->pages[i].page, info->pages[i].title);
        }
    } else {
        node->addGroup(0, info->groupTitle);
        for (int i = 0; i < info->count; ++i) {
            node->addGroupPage(0, info->pages[i].title, info->pages[i].page);
        }
    }
    // The old node leaves before the new one joins, since both would carry the same tag and a
    // lookup by tag gives one child.
    if (Node* open = getChildByTag(kNavigatorTag)) {
        open->removeFromParentAndCleanup(true);
    }
    Size win = Director::getInstance()->getWinSize();
    node->setPosition(win.width / 2, win.height / 2);
    node->onClosed = [this]() {
        if (onNavigatorClosed) {
            onNavigatorClosed();
        }
    };
    addChild(node, 0, kNavigatorTag);
    node->openFirstPage();
}

HALLWebPageNode* HALLWebPageLayer::getNavigator() const
{
    return dynamic_cast<HALLWebPageNode*>(getChildByTag(kNavigatorTag));
}

bool HALLWebPageLayer::closeNavigator()
{
    Node* open = getChildByTag(kNavigatorTag);
    if (!open) {
        return false;
    }
    open->removeFromParentAndCleanup(true);
    if (onNavigatorClosed) {
        onNavigatorClosed();
    }
    return true;
}
