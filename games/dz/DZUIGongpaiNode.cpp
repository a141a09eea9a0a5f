/*
 * Builds the community card row from a layout file, looks its slots and frames up once in init,
 * and then addresses them by position. showCard puts a face up at once, while revealCard hides the
 * face and lets a temporary back turn away first. markWinning and reset share one piece of state,
 * the visibility of a slot's frame, which tells whether that slot is raised. Null slots, cards and
 * frames are skipped.
 */
#include "games/dz/DZUIGongpaiNode.h"

#include <new>

#include "cocostudio/CocoStudio.h"
#include "games/shared/CardFaceImages.h"
#include "protocol/PokerProtocol.h"

using namespace cocos2d;

// The node comes back autoreleased, so the caller must add it to a parent or retain it. A failed
// init deletes it and gives null.
DZUIGongpaiNode* DZUIGongpaiNode::create()
{
    auto* node = new (std::nothrow) DZUIGongpaiNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool DZUIGongpaiNode::init()
{
    if (!Node::init()) {
        return false;
    }
    _root = CSLoader::createNode(kLayoutFile);
    addChild(_root);
    Node* panel = LayoutLookup::child(_root, "Panel_gongpai");
    for (int i = 0; i < DZ_BOARD_CARD_COUNT; ++i) {
        // Slots are found by consecutive tags: position 0 has tag 101 and position 4 has tag 105.
        // Each frame is looked up inside its slot, so it rises together with the card.
        _cardSlots[i] = LayoutLookup::childByTag(panel, TAG_FIRST_SLOT + i);
        _cardFrames[i] = LayoutLookup::child<Sprite>(_cardSlots[i], "Sprite_frame");
    }
    _cardTypeNode = LayoutLookup::child(_root, "Node_cardtype");
    // Comes last because it works on the slots, frames and type node cached above.
    reset();
    return true;
}

// The text in what only tells the log which call was refused. getSlot and getFrame test the same
// range but answer null without logging.
bool DZUIGongpaiNode::validPosition(int position, const char* what) const
{
    if (position < 0 || position >= DZ_BOARD_CARD_COUNT) {
        log("DZUIGongpaiNode: %s at position %d ignored", what, position);
        return false;
    }
    return true;
}

Node* DZUIGongpaiNode::getSlot(int position) const
{
    return (position >= 0 && position < DZ_BOARD_CARD_COUNT) ? _cardSlots[position] : nullptr;
}

Sprite* DZUIGongpaiNode::getCard(int position) const
{
    Node* slot = getSlot(position);
    return slot ? dynamic_cast<Sprite*>(slot->getChildByName("Sprite_card")) : nullptr;
}

Sprite* DZUIGongpaiNode::getFrame(int position) const
{
    return (position >= 0 && position < DZ_BOARD_CARD_COUNT) ? _cardFrames[position] : nullptr;
}

void DZUIGongpaiNode::reset()
{
    for (int i = 0; i < DZ_BOARD_CARD_COUNT; ++i) {
        Node* slot = _cardSlots[i];
        if (!slot) {
            continue;
        }
        Sprite* card = getCard(i);
        if (card) {
            card->stopAllActions();
            card->setVisible(false);
            card->setRotation(0.0f);
            card->setPosition(_restPositions[i]);
        }
        Sprite* frame = _cardFrames[i];
        if (frame) {
            // A visible frame means markWinning has raised this slot, so the raise is taken back
            // exactly once. This test must come before the frame is hidden, or the slot would stay
            // 20 units too high.
            if (frame->isVisible()) {
                slot->setPositionY(slot->getPositionY() - kWinRaise);
            }
            frame->setVisible(false);
            frame->setPosition(_restPositions[i]);
        }
    }
    hideCardTypes();
}

void DZUIGongpaiNode::hideCardTypes()
{
    if (!_cardTypeNode) {
        return;
    }
    for (int type = 0; type < DZ_CARD_TYPE_COUNT; ++type) {
        // The child's tag is the hand type itself; a type without a child is passed over.
        if (Node* picture = _cardTypeNode->getChildByTag(type)) {
            picture->setVisible(false);
        }
    }
}

void DZUIGongpaiNode::showCard(int position, int card)
{
    if (!validPosition(position, "card") || !isPokerCard(card)) {
        return;
    }
    if (Sprite* sprite = getCard(position)) {
        // A turn still running from revealCard would go on rotating the face, so it is stopped
        // before the card is set flat.
        sprite->stopAllActions();
        sprite->setRotation(0.0f);
        sprite->setSpriteFrame(cardFaceImage(card));
        sprite->setVisible(true);
    }
}

void DZUIGongpaiNode::revealCard(int position, int card)
{
    if (!validPosition(position, "flip") || !isPokerCard(card)) {
        return;
    }
    Sprite* sprite = getCard(position);
    if (!sprite) {
        return;
    }
    sprite->stopAllActions();
    sprite->setSpriteFrame(cardFaceImage(card));
    // The new face is already in place but stays hidden until the back has turned edge-on. If no
    // back can be made, it is shown at once without a flip.
    sprite->setVisible(false);

    Sprite* back = Sprite::createWithSpriteFrameName(cardFaceImage(kCardFaceBack));
    if (!back) {
        sprite->setVisible(true);
        return;
    }
    // The back is a sibling of the face in the same slot, so the face's position and scale can be
    // copied as they are.
    back->setPosition(sprite->getPosition());
    back->setScale(sprite->getScaleX(), sprite->getScaleY());
    _cardSlots[position]->addChild(back);
    // The back turns edge-on, the face turns from edge-on to flat.
    auto* showFace = CallFunc::create([sprite] {
        sprite->setVisible(true);
        sprite->runAction(OrbitCamera::create(kFlipHalf, 1.0f, 0.0f, 270.0f, 90.0f, 0.0f, 0.0f));
    });
    // The back turns from 0 to 90 degrees in 0.2 s and is hidden, then showFace turns the face
    // from 270 to 360 degrees in another 0.2 s. The whole flip takes 0.4 s, after which the back
    // removes itself.
    back->runAction(Sequence::create(OrbitCamera::create(kFlipHalf, 1.0f, 0.0f, 0.0f, 90.0f, 0.0f, 0.0f),
        Hide::create(), showFace, DelayTime::create(kFlipHalf), RemoveSelf::create(), nullptr));
}

void DZUIGongpaiNode::markWinning(int position)
{
    Sprite* frame = getFrame(position);
    // A slot already marked is left alone, so repeated calls don't add up: a slot at y 100 goes to
    // 120 and stays there until reset.
    if (!frame || frame->isVisible()) {
        return;
    }
    frame->setVisible(true);
    _cardSlots[position]->setPositionY(_cardSlots[position]->getPositionY() + kWinRaise);
}

void DZUIGongpaiNode::showCardType(int type)
{
    if (type < 0 || type >= DZ_CARD_TYPE_COUNT) {
        log("DZUIGongpaiNode: hand type %d has no picture", type);
        return;
    }
    // Only this picture is switched on; one shown earlier stays until hideCardTypes or reset hides
    // it.
    if (Node* picture = _cardTypeNode ? _cardTypeNode->getChildByTag(type) : nullptr) {
        picture->setVisible(true);
    }
}
