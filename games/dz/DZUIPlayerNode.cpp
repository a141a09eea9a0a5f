/*
 * Runs one seat from a loaded layout: init caches the cards, frames and time node, while tips,
 * mask and texts are looked up by name through findPart at each use. The visibility of these parts
 * is itself the seat's state: the fold tip blocks showHoleCard, and the offline mark blocks every
 * action tip but the fold. reset leaves both as they are, so after a fold the tips must be cleared
 * through setActionTip before new hole cards can appear.
 */
#include "games/dz/DZUIPlayerNode.h"

#include <new>

#include "cocostudio/CocoStudio.h"
#include "games/shared/CardFaceImages.h"
#include "games/shared/CountdownRing.h"
#include "games/shared/PokerChips.h"

using namespace cocos2d;

namespace {

// The parts setActionTip hides before it shows a new tip. The mask and the offline mark are among
// them, so a fold also takes the offline mark away.
const char* const kTipNames[] = {"Sprite_allin", "Sprite_genzhu", "Sprite_jiazhu", "Sprite_qipai", "Sprite_rangpai",
    "Sprite_mask", "Sprite_diaoxian"};

// The tip of an action code (0..5); null for other codes.
const char* tipOfCode(int code)
{
    switch (code) {
    case 0: return "Sprite_qipai";
    case 1: return "Sprite_rangpai";
    case 2: return "Sprite_genzhu";
    case 3:
    case 4: return "Sprite_jiazhu";
    case 5: return "Sprite_allin";
    default: return nullptr;
    }
}

void setCardImage(Sprite* sprite, int card)
{
    if (sprite) {
        sprite->setSpriteFrame(cardFaceImage(card));
    }
}

} // namespace

// Returns an autoreleased seat that the caller must add or retain, or null when init fails.
DZUIPlayerNode* DZUIPlayerNode::create()
{
    auto* node = new (std::nothrow) DZUIPlayerNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool DZUIPlayerNode::init()
{
    if (!Node::init()) {
        return false;
    }
    _root = CSLoader::createNode(kLayoutFile);
    addChild(_root);
    _cardNode = LayoutLookup::child(_root, "Node_card");
    _leftCard = LayoutLookup::child<Sprite>(_cardNode, "Sprite_leftcard");
    _rightCard = LayoutLookup::child<Sprite>(_cardNode, "Sprite_rightcard");
    _leftFrame = LayoutLookup::child<Sprite>(_cardNode, "Sprite_leftframe");
    _rightFrame = LayoutLookup::child<Sprite>(_cardNode, "Sprite_rightframe");
    _winMark = LayoutLookup::child<Sprite>(_cardNode, "Sprite_ying");
    _timeNode = LayoutLookup::child(_root, "Node_time");

    _countdown = CountdownRing::create(kClockSound);
    if (_countdown) {
        // Without a time node in the layout the ring hangs on the seat itself, so the countdown
        // still works.
        if (_timeNode) {
            _timeNode->addChild(_countdown);
        } else {
            addChild(_countdown);
        }
    }
    reset();
    return true;
}

// The order decides which part wins when a name occurs twice: a direct child of the root, then a
// child of "Node_result", and last the general lookup from the root.
Node* DZUIPlayerNode::findPart(const std::string& name) const
{
    if (!_root) {
        return nullptr;
    }
    if (Node* direct = _root->getChildByName(name)) {
        return direct;
    }
    if (Node* results = _root->getChildByName("Node_result")) {
        if (Node* tip = results->getChildByName(name)) {
            return tip;
        }
    }
    return LayoutLookup::find(_root, name);
}

bool DZUIPlayerNode::isPartVisible(const std::string& name) const
{
    Node* part = findPart(name);
    return part && part->isVisible();
}

// Also run at the end of init, so a fresh seat and a reset one start with the same cards, frames
// and countdown.
void DZUIPlayerNode::reset()
{
    if (Node* mask = findPart("Sprite_mask")) {
        mask->setVisible(false);
    }
    for (Sprite* card : {_leftCard, _rightCard}) {
        if (card) {
            card->stopAllActions();
            setCardImage(card, kCardFaceBack);
            card->setVisible(false);
        }
    }
    for (Sprite* frame : {_leftFrame, _rightFrame, _winMark}) {
        if (frame) {
            frame->setVisible(false);
        }
    }
    stopCountdown();
}

void DZUIPlayerNode::setIdText(const std::string& text)
{
    if (auto* label = dynamic_cast<ui::Text*>(findPart("Text_id"))) {
        label->setString(text);
    }
}

void DZUIPlayerNode::setAddressText(const std::string& text)
{
    if (auto* label = dynamic_cast<ui::Text*>(findPart("Text_address"))) {
        label->setString(text);
    }
}

void DZUIPlayerNode::setActionTip(int code)
{
    Node* offline = findPart("Sprite_diaoxian");
    // Going online or offline only switches the mark; a tip that is showing or fading is not
    // disturbed.
    if (code == TIP_ONLINE || code == TIP_OFFLINE) {
        if (offline) {
            offline->setVisible(code == TIP_OFFLINE);
        }
        return;
    }
    // While the mark is up, codes 1 to 5 and TIP_CLEAR end here and change nothing. Only a fold
    // gets through.
    if (offline && offline->isVisible() && code != 0) {
        return;
    }
    for (const char* name : kTipNames) {
        if (Node* tip = findPart(name)) {
            tip->stopAllActions();
            tip->setVisible(false);
        }
    }
    // The loop above has just hidden the mask, so the fold must switch it on after the loop.
    if (code == 0) {
        if (Node* mask = findPart("Sprite_mask")) {
            mask->setVisible(true);
        }
        hideHoleCards();
    }
    const char* name = tipOfCode(code);
    Node* tip = name ? findPart(name) : nullptr;
    if (tip) {
        tip->setVisible(true);
        // An earlier fade leaves the tip at opacity 0, or partway if it was stopped, so it must be
        // made opaque again. The fade changes only the opacity: the tip still counts as visible
        // afterwards, which is how the fold tip keeps blocking showHoleCard after its 3 seconds.
        tip->setOpacity(255);
        tip->runAction(FadeOut::create(kTipFade));
    }
}

void DZUIPlayerNode::showHoleCard(int index, int card)
{
    if (isPartVisible("Sprite_qipai")) {
        return;
    }
    Sprite* sprite = index == 0 ? _leftCard : _rightCard;
    if (sprite) {
        sprite->stopAllActions();
        setCardImage(sprite, card);
        sprite->setVisible(true);
    }
}

void DZUIPlayerNode::hideHoleCards()
{
    for (Sprite* card : {_leftCard, _rightCard}) {
        if (card) {
            card->stopAllActions();
            card->setVisible(false);
        }
    }
}

void DZUIPlayerNode::throwCards(const Vec2& target)
{
    // Turns the target from the parent's space into the seat's by subtracting the seat's position,
    // which holds while the seat is neither scaled nor rotated. A seat at (100, 50) with target
    // (400, 300) gives (300, 250).
    const Vec2 relative = target - getPosition();
    for (Sprite* card : {_leftCard, _rightCard}) {
        if (!card) {
            continue;
        }
        // The cards sit in "Node_card"; the backs fly in the seat's own space.
        const Vec2 start = convertToNodeSpace(card->getParent()->convertToWorldSpace(card->getPosition()));
        Sprite* back = Sprite::createWithSpriteFrameName(cardFaceImage(kCardFaceBack));
        if (!back) {
            continue;
        }
        back->setScale(0.5f);
        back->setPosition(start);
        addChild(back);
        // Moving and shrinking run side by side for the same 0.5 s, and the back removes itself
        // once the move ends.
        back->runAction(
            Spawn::create(Sequence::create(MoveTo::create(kThrowTime, relative), RemoveSelf::create(), nullptr),
                ScaleTo::create(kThrowTime, 0.0f), nullptr));
    }
    // The flying backs are children of the seat, not of the cards, so hiding the cards doesn't
    // hide them.
    hideHoleCards();
}

void DZUIPlayerNode::flyChip(Vec2 target)
{
    // Without a time node the chip starts from the seat's own origin.
    flyPokerChip(this, _timeNode ? _timeNode->getPosition() : Vec2::ZERO, target);
}

void DZUIPlayerNode::startCountdown(float seconds)
{
    if (_countdown) {
        _countdown->start(seconds);
    }
}

void DZUIPlayerNode::stopCountdown()
{
    if (_countdown) {
        _countdown->stop();
    }
}
