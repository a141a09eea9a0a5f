/*
 * Shows one seat's three cards and the picture of its hand type, leaving the card handling to the
 * shared hand node.
 */
#include "games/ye/YEHandCardNode.h"

#include <new>

#include "base/Log.h"
#include "games/ye/YETables.h"

YEHandCardNode* YEHandCardNode::create()
{
    auto* node = new (std::nothrow) YEHandCardNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool YEHandCardNode::init() { return initHand(kLayoutFile, YE_HAND_CARDS, true); }

void YEHandCardNode::setCardType(int type)
{
    const char* frame = YECardTypeImage(type);
    if (frame[0] == '\0') {
        cocos2d::log("YEHandCardNode: hand type %d has no picture", type);
        // Hiding the sprite keeps the picture of an earlier hand from staying beside cards it does
        // not belong to.
        setResultVisible(false);
        return;
    }
    // The frame is changed before the sprite is shown, so the old picture never appears. Type 5,
    // for example, takes "Yeyeye/sangong_px_05.png".
    setResultFrame(frame);
    setResultVisible(true);
}
