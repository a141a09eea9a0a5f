/*
 * Loads a hand's layout, looks up its card sprites and result image once, and then lets callers
 * change a card's face and its visibility separately. That split allows a face to be set while the
 * card is still hidden, before the deal reveals it. Sprites that were not found stay null, and the
 * methods here test for that before using them.
 */
#include "games/nn2/NN2HandCardNode.h"

#include "cocostudio/CocoStudio.h"
#include "games/shared/CardFaceImages.h"

USING_NS_CC;

NN2HandCardNode::NN2HandCardNode() : _root(nullptr), _cards{}, _result(nullptr) {}

NN2HandCardNode* NN2HandCardNode::create()
{
    auto* node = new (std::nothrow) NN2HandCardNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool NN2HandCardNode::init()
{
    if (!Node::init()) {
        return false;
    }
    _root = CSLoader::createNode(kLayoutFile);
    addChild(_root);
    for (int i = 0; i < kCardCount; ++i) {
        _cards[i] = LayoutLookup::childByTag<Sprite>(_root, TAG_FIRST_CARD + i);
    }
    _result = LayoutLookup::child<Sprite>(_root, "Sprite_result");
    // Sets the starting state in code, so it does not depend on the visibility saved in the
    // layout.
    hideCards();
    return true;
}

void NN2HandCardNode::hideCards()
{
    for (Sprite* card : _cards) {
        if (card) {
            card->setVisible(false);
        }
    }
    if (_result) {
        _result->setVisible(false);
    }
}

void NN2HandCardNode::setCard(int index, int cardCode)
{
    if (index < 0 || index >= kCardCount) {
        log("NN2HandCardNode: card index %d is out of range; ignored", index);
        return;
    }
    if (_cards[index]) {
        _cards[index]->setSpriteFrame(cardFaceImage(cardCode));
    }
}

void NN2HandCardNode::setResultVisible(bool visible)
{
    if (_result) {
        _result->setVisible(visible);
    }
}

Sprite* NN2HandCardNode::getCard(int index) const
{
    return (index >= 0 && index < kCardCount) ? _cards[index] : nullptr;
}
