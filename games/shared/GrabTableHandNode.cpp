/*
 * Shows one seat's hand by finding the card sprites and the type picture once in a loaded layout
 * and afterwards changing just their frames and visibility. initHand has to run first: until then
 * the count is 0 and the sprite pointers are null, so the other methods change nothing. A sprite
 * the layout lacks stays null and is passed over.
 */
#include "games/shared/GrabTableHandNode.h"

#include "2d/Sprite.h"
#include "base/Log.h"
#include "cocostudio/CocoStudio.h"
#include "games/shared/CardFaceImages.h"

using namespace cocos2d;

GrabTableHandNode::GrabTableHandNode() : _root(nullptr), _cards{}, _result(nullptr), _cardCount(0) {}

bool GrabTableHandNode::initHand(const char* layoutFile, int cardCount, bool hideAtStart)
{
    if (!Node::init()) {
        return false;
    }
    _root = CSLoader::createNode(layoutFile);
    if (!_root) {
        log("GrabTableHandNode: no layout %s", layoutFile);
        // An empty node takes the layout's place, so the hand still initialises and getRoot() is
        // not null; it merely has no sprites to show.
        _root = Node::create();
    }
    addChild(_root);
    // The clamp keeps every loop inside _cards: 7 becomes 5 and -1 becomes 0. A count of 3 looks
    // up tags 101 to 103.
    _cardCount = cardCount < 0 ? 0 : (cardCount > kMaxCards ? kMaxCards : cardCount);
    for (int k = 0; k < _cardCount; ++k) {
        _cards[k] = LayoutLookup::childByTag<Sprite>(_root, kFirstCardTag + k);
    }
    _result = LayoutLookup::child<Sprite>(_root, kResultName);
    if (hideAtStart) {
        hideCards();
    }
    return true;
}

Sprite* GrabTableHandNode::getCardSprite(int index) const
{
    return (index >= 0 && index < _cardCount) ? _cards[index] : nullptr;
}

void GrabTableHandNode::hideCards()
{
    for (int k = 0; k < _cardCount; ++k) {
        if (_cards[k]) {
            // A deal still under way must not show the card later.
            _cards[k]->stopAllActions();
            _cards[k]->setVisible(false);
        }
    }
    setResultVisible(false);
}

void GrabTableHandNode::setCard(int index, int code)
{
    if (index < 0 || index >= _cardCount) {
        log("GrabTableHandNode: no card %d in a hand of %d; ignored", index, _cardCount);
        return;
    }
    if (_cards[index]) {
        _cards[index]->setSpriteFrame(cardFaceImage(code));
    }
}

void GrabTableHandNode::setCardsVisible(bool visible)
{
    for (int k = 0; k < _cardCount; ++k) {
        if (_cards[k]) {
            _cards[k]->setVisible(visible);
        }
    }
}

void GrabTableHandNode::setResultVisible(bool visible)
{
    if (_result) {
        _result->setVisible(visible);
    }
}

void GrabTableHandNode::setResultFrame(const char* frame)
{
    if (_result && frame && frame[0] != '\0') {
        _result->setSpriteFrame(frame);
    }
}
