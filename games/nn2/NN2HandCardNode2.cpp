/*
 * Shows a finished hand together with the picture of its niu type. Unlike NN2HandCardNode it has
 * no way to hide single cards: the scene sets the faces and the type, and shows or hides the node
 * as a whole. Bad indexes and types are logged and change nothing.
 */
#include "games/nn2/NN2HandCardNode2.h"

#include "cocostudio/CocoStudio.h"
#include "games/nn2/NN2GameScene.h"
#include "games/shared/CardFaceImages.h"

USING_NS_CC;

NN2HandCardNode2::NN2HandCardNode2() : _root(nullptr), _cards{}, _result(nullptr) {}

NN2HandCardNode2* NN2HandCardNode2::create()
{
    auto* node = new (std::nothrow) NN2HandCardNode2();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool NN2HandCardNode2::init()
{
    if (!Node::init()) {
        return false;
    }
    _root = CSLoader::createNode(kLayoutFile);
    addChild(_root);
    for (int i = 0; i < kCardCount; ++i) {
        _cards[i] = LayoutLookup::childByTag<Sprite>(_root, TAG_FIRST_CARD + i);
        // Shown here once, because setCard changes only the face and would leave a sprite hidden
        // by the layout unseen.
        if (_cards[i]) {
            _cards[i]->setVisible(true);
        }
    }
    _result = LayoutLookup::child<Sprite>(_root, "Sprite_result");
    return true;
}

void NN2HandCardNode2::setCard(int index, int cardCode)
{
    if (index < 0 || index >= kCardCount) {
        log("NN2HandCardNode2: card index %d is out of range; ignored", index);
        return;
    }
    if (_cards[index]) {
        _cards[index]->setSpriteFrame(cardFaceImage(cardCode));
    }
}

void NN2HandCardNode2::setResultType(int niuType)
{
    // Guards the array index below. Type 0 is refused as well, since a hand without niu is shown
    // by the plain node.
    if (niuType < 1 || niuType > NN2_MAX_NIU_TYPE) {
        log("NN2HandCardNode2: niu type %d has no image; ignored", niuType);
        return;
    }
    if (_result) {
        _result->setSpriteFrame(NN2NiuTypeImages[niuType]);
    }
}

Sprite* NN2HandCardNode2::getCard(int index) const
{
    return (index >= 0 && index < kCardCount) ? _cards[index] : nullptr;
}
