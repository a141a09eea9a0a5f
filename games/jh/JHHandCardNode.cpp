/*
 * Draws one hand as three card sprites and four marks taken from a layout file. Card faces and
 * whole-hand pictures share the same sprites, so of setCard and setFaceState the later call wins.
 * Visibility of the cards is kept apart from both, and a sprite the layout lacks is passed over.
 */
#include "games/jh/JHHandCardNode.h"

#include <new>

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "games/jh/JHTables.h"

using namespace cocos2d;

JHHandCardNode::JHHandCardNode()
    : _layout(nullptr)
    , _cards{}
    , _win(nullptr)
    , _frame(nullptr)
    , _giveUp(nullptr)
    , _looked(nullptr)
{
}

JHHandCardNode::~JHHandCardNode() = default;

// The node comes back autoreleased, so the caller must add it to a parent or retain it.
JHHandCardNode* JHHandCardNode::create()
{
    auto* node = new (std::nothrow) JHHandCardNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool JHHandCardNode::init()
{
    if (!Node::init()) {
        return false;
    }
    _layout = CSLoader::createNode(kLayoutFile);
    addChild(_layout);
    for (int i = 0; i < JH_HAND_CARDS; ++i) {
        // Cards 0, 1 and 2 carry the tags 101, 102 and 103.
        _cards[i] = LayoutLookup::childByTag<Sprite>(_layout, kFirstCardTag + i);
    }
    _win = LayoutLookup::child<Sprite>(_layout, "Sprite_win");
    _frame = LayoutLookup::child<Sprite>(_layout, "Sprite_frame");
    _giveUp = LayoutLookup::child<Sprite>(_layout, "Sprite_qipai");
    _looked = LayoutLookup::child<Sprite>(_layout, "Sprite_mingpai");
    // Must follow the lookups above, since both calls work on the sprites found there.
    setCardsVisible(false);
    setFaceState(FACE_BACKS);
    return true;
}

Sprite* JHHandCardNode::getCardSprite(int index) const
{
    return (index >= 0 && index < JH_HAND_CARDS) ? _cards[index] : nullptr;
}

void JHHandCardNode::setCard(int index, int card)
{
    Sprite* sprite = getCardSprite(index);
    if (!sprite) {
        // Tells a bad index, which is logged, from a sprite the layout lacks, which is passed over
        // silently.
        if (index < 0 || index >= JH_HAND_CARDS) {
            cocos2d::log("zha jin hua: no card %d in a hand", index);
        }
        return;
    }
    sprite->setSpriteFrame(JHCardFaceImage(card));
}

void JHHandCardNode::setCardsVisible(bool visible)
{
    for (Sprite* card : _cards) {
        if (card) {
            card->setVisible(visible);
        }
    }
}

static void showSprite(Sprite* sprite, bool visible)
{
    if (sprite) {
        sprite->setVisible(visible);
    }
}

// The gave-up and looked marks are hidden even when visible is false, so a mark that is to remain
// must be set after this call.
void JHHandCardNode::setWinVisible(bool visible)
{
    showSprite(_win, visible);
    showSprite(_frame, visible);
    showSprite(_giveUp, false);
    showSprite(_looked, false);
}

void JHHandCardNode::setGiveUpVisible(bool visible) { showSprite(_giveUp, visible); }

void JHHandCardNode::setLookedVisible(bool visible) { showSprite(_looked, visible); }

void JHHandCardNode::setAllFaces(const char* frame)
{
    for (Sprite* card : _cards) {
        if (card) {
            card->setSpriteFrame(frame);
        }
    }
}

void JHHandCardNode::setFaceState(int state)
{
    switch (state) {
    case FACE_GIVEN_UP:
        setAllFaces(kGiveUpFace);
        showSprite(_looked, false);
        showSprite(_win, false);
        showSprite(_frame, false);
        showSprite(_giveUp, true);
        break;
    case FACE_LOST:
        setAllFaces(kLostFace);
        showSprite(_looked, false);
        showSprite(_giveUp, false);
        showSprite(_win, false);
        showSprite(_frame, false);
        break;
    case FACE_BACKS:
        setAllFaces(JH_CARD_BACK_IMAGE);
        showSprite(_looked, false);
        showSprite(_win, false);
        showSprite(_frame, false);
        showSprite(_giveUp, false);
        break;
    default: break;
    }
}
