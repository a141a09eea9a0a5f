#include "games/sh/SHHandCardNode.h"

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "common/NodeUtils.h"
#include "games/sh/SHGameDelegate.h"
#include "games/sh/SHTables.h"
#include "games/shared/CardFaceImages.h"

USING_NS_CC;

namespace {

constexpr int kFoldedValue = -1;
constexpr int kOverlayZ = 100;
// The card backs of a running swap.
constexpr int kFlyingTag = 900;

} // namespace

SHHandCardNode::SHHandCardNode()
    : _root(nullptr)
    , _swapCard(nullptr)
    , _holeCard(nullptr)
    , _winMark(nullptr)
    , _winFrame(nullptr)
    , _delegate(nullptr)
    , _seat(0)
    , _swapIndex(0)
    , _animating(false)
    , _live(false)
    , _own(false)
    , _shown{}
{
}

SHHandCardNode* SHHandCardNode::create()
{
    auto* node = new (std::nothrow) SHHandCardNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool SHHandCardNode::init()
{
    if (!Node::init()) {
        return false;
    }
    _root = CSLoader::createNode(kLayoutFile);
    if (!_root) {
        return false;
    }
    addChild(_root);
    _holeCard = LayoutLookup::childByTag<Sprite>(_root, kFirstCardTag);
    _winMark = LayoutLookup::child<Sprite>(_root, "Sprite_win");
    _winFrame = LayoutLookup::child<Sprite>(_root, "Sprite_frame");
    if (_winMark) {
        _winMark->setLocalZOrder(kOverlayZ);
    }
    if (_winFrame) {
        _winFrame->setLocalZOrder(kOverlayZ);
    }
    for (int i = 0; i < kCardCount; ++i) {
        if (Sprite* card = getCard(i)) {
            card->setLocalZOrder(i);
        }
    }
    clear();
    return true;
}

void SHHandCardNode::onExit()
{
    Node::onExit();
    _eventDispatcher->removeEventListenersForTarget(this);
}

Sprite* SHHandCardNode::getCard(int index) const
{
    if (!_root || index < 0 || index >= kCardCount) {
        return nullptr;
    }
    return dynamic_cast<Sprite*>(_root->getChildByTag(kFirstCardTag + index));
}

int SHHandCardNode::getShownValue(int index) const { return (index >= 0 && index < kCardCount) ? _shown[index] : 0; }

void SHHandCardNode::showFace(Sprite* card, int value)
{
    if (card) {
        card->setSpriteFrame(cardFaceImage(value));
    }
}

void SHHandCardNode::clear()
{
    if (_root) {
        // A swap still flying would bring its card back after the reset.
        for (Node* child : _root->getChildren()) {
            child->stopAllActions();
        }
        std::vector<Node*> flying;
        for (Node* child : _root->getChildren()) {
            if (child->getTag() == kFlyingTag) {
                flying.push_back(child);
            }
        }
        for (Node* n : flying) {
            n->removeFromParent();
        }
    }
    for (int i = 0; i < kCardCount; ++i) {
        Sprite* card = getCard(i);
        showFace(card, kCardFaceBack);
        if (card) {
            card->setVisible(false);
        }
        _shown[i] = kCardFaceBack;
    }
    if (_winFrame) {
        _winFrame->setVisible(false);
    }
    if (_winMark) {
        _winMark->setVisible(false);
    }
    _animating = false;
    _live = false;
}

void SHHandCardNode::setCard(int index, int value)
{
    Sprite* card = getCard(index);
    if (!card) {
        log("SHHandCardNode: no card %d to set", index);
        return;
    }
    showFace(card, value);
    _shown[index] = (value >= 0 && value < kCardFaceCount) ? value : kCardFaceBack;
}

void SHHandCardNode::showFolded(int count)
{
    for (int i = 0; i < count && i < kCardCount; ++i) {
        if (Sprite* card = getCard(i)) {
            card->setSpriteFrame(SH_FOLDED_CARD);
            _shown[i] = kFoldedValue;
        }
    }
}

void SHHandCardNode::peek(bool show)
{
    if (_animating || !_live || !_own || !_holeCard) {
        return;
    }
    int value = kCardFaceBack;
    if (show && _delegate) {
        value = _delegate->getOwnPlayerInfo().cards[0];
    }
    showFace(_holeCard, value);
    _shown[0] = value;
}

void SHHandCardNode::onMouseMove(EventMouse* event)
{
    if (!event || !_holeCard) {
        return;
    }
    // The hole card's rectangle in the root's space (where the card sits).
    const Vec2 at = _root->convertToNodeSpace(event->getLocation());
    const Size& size = _holeCard->getContentSize();
    const Vec2& centre = _holeCard->getPosition();
    const Rect rect(centre.x - size.width * 0.5f, centre.y - size.height * 0.5f, size.width, size.height);
    peek(rect.containsPoint(at));
}

void SHHandCardNode::playSwap(int lastIndex)
{
    Sprite* swapCard = getCard(lastIndex);
    if (!swapCard || !_holeCard || lastIndex == 0) {
        log("SHHandCardNode: no card %d to swap with the hole card", lastIndex);
        return;
    }
    _swapIndex = lastIndex;
    _swapCard = swapCard;
    _swapCard->setVisible(false);
    _holeCard->setVisible(false);

    Sprite* a = Sprite::createWithSpriteFrameName(CardFaceImages[kCardFaceBack]);
    Sprite* b = Sprite::createWithSpriteFrameName(CardFaceImages[kCardFaceBack]);
    a->setTag(kFlyingTag);
    b->setTag(kFlyingTag);
    a->setPosition(_swapCard->getPosition());
    b->setPosition(_holeCard->getPosition());
    _root->addChild(a, _swapCard->getLocalZOrder());
    _root->addChild(b, _holeCard->getLocalZOrder());
    _animating = true;

    a->runAction(Sequence::create(JumpTo::create(kSwapSeconds, _holeCard->getPosition(), -30.0f, 1),
        CallFuncN::create([this](Node* n) { onSwapCardLanded(n, true); }), nullptr));
    b->runAction(Sequence::create(JumpTo::create(kSwapSeconds, _swapCard->getPosition(), 30.0f, 1),
        CallFuncN::create([this](Node* n) { onSwapCardLanded(n, false); }), nullptr));
}

void SHHandCardNode::onSwapCardLanded(Node* flying, bool toHole)
{
    removeNode(flying);
    if (toHole) {
        // The new hole card is face down again.
        showFace(_holeCard, kCardFaceBack);
        _shown[0] = kCardFaceBack;
        _holeCard->setVisible(true);
    } else if (_swapCard) {
        _swapCard->setVisible(true);
    }
    _animating = false;
}

void SHHandCardNode::showWinFrame(int cardCount)
{
    if (cardCount < 2 || cardCount > kCardCount) {
        log("SHHandCardNode: no winner's frame for %d cards", cardCount);
        return;
    }
    if (_winFrame) {
        _winFrame->setSpriteFrame(SHWinFrameImageTable[cardCount - 2]);
        _winFrame->setVisible(true);
        if (_winMark) {
            _winMark->setPosition(
                Vec2(_winFrame->getPositionX() + _winFrame->getContentSize().width * 0.5f, _winFrame->getPositionY()));
        }
    }
    if (_winMark) {
        _winMark->setVisible(true);
    }
}
