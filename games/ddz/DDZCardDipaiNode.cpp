/*
 * Places three small card sprites on the markers of a layout and switches them between hidden,
 * face down and face up. The sprites are created once in init and reused; later calls change only
 * their card and visibility.
 */
#include "games/ddz/DDZCardDipaiNode.h"

#include <cstdio>

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "games/ddz/DDZPokerCard.h"
#include "rules/DDZCardDefs.h"

USING_NS_CC;

namespace DDZ {

namespace {
const char* const kDipaiLayout = "DDZCardDipaiNode.csb";
}

DDZCardDipaiNode::DDZCardDipaiNode() : _root(nullptr), _cards{} {}

DDZCardDipaiNode* DDZCardDipaiNode::create()
{
    auto* node = new (std::nothrow) DDZCardDipaiNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool DDZCardDipaiNode::init()
{
    if (!Node::init()) {
        return false;
    }
    _root = CSLoader::createNode(kDipaiLayout);
    addChild(_root);
    for (int i = 0; i < CARD_COUNT; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "Node_cardpos%d", i);
        // If the marker is missing, the card stands at x = -60, 0 or 60 for index 0, 1 or 2.
        Node* marker = LayoutLookup::child<Node>(_root, name);
        DDZPokerCard* card = DDZPokerCard::create(DDZ_CARD_UNKNOWN);
        // A card that cannot be created leaves its slot null, which is why the loops below and
        // setCard test each pointer.
        if (!card) {
            continue;
        }
        card->setScale(CARD_SCALE);
        // Without the marker the cards still stand side by side.
        card->setPosition(marker ? marker->getPosition() : Vec2((i - 1) * 60.0f, 0));
        addChild(card);
        _cards[i] = card;
    }
    reset();
    return true;
}

void DDZCardDipaiNode::reset()
{
    for (DDZPokerCard* card : _cards) {
        if (card) {
            card->setCard(DDZ_CARD_UNKNOWN);
            card->setVisible(false);
        }
    }
}

void DDZCardDipaiNode::showBacks()
{
    for (DDZPokerCard* card : _cards) {
        if (card) {
            card->setCard(DDZ_CARD_UNKNOWN);
            card->setVisible(true);
        }
    }
}

void DDZCardDipaiNode::setCard(int index, unsigned char card)
{
    DDZPokerCard* sprite = getCard(index);
    if (!sprite) {
        log("DDZCardDipaiNode: no bottom card %d", index);
        return;
    }
    sprite->setVisible(true);
    // The sprite is already visible at this point, so a byte without an image shows whatever the
    // sprite held before, such as the back left by showBacks.
    if (DDZPokerCard::hasCardImage(card)) {
        sprite->setCard(card);
    }
}

DDZPokerCard* DDZCardDipaiNode::getCard(int index) const
{
    return (index >= 0 && index < CARD_COUNT) ? _cards[index] : nullptr;
}

} // namespace DDZ
