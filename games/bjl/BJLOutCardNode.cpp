/*
 * Plays out a round's deal as a chain of actions, one card at a time. The order of calls is reset,
 * setCards, then dealNext or showAll: reset zeroes the card counts, so running it after setCards
 * would leave nothing to deal. dealNext launches a temporary card-back sprite, whose action
 * sequence ends in onCardArrived; that shows the real card, advances _dealStep and calls dealNext
 * again. The chain ends in showPoints once no step with a card is left.
 */
#include "games/bjl/BJLOutCardNode.h"

#include <algorithm>
#include <cstdio>

#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "games/shared/CardFaceImages.h"

USING_NS_CC;

BJLOutCardNode::BJLOutCardNode()
    : _root(nullptr)
    , _playerPanel(nullptr)
    , _bankerPanel(nullptr)
    , _playerPointsText(nullptr)
    , _bankerPointsText(nullptr)
    , _playerPoints(0)
    , _bankerPoints(0)
    , _dealStep(0)
    , _playerCardCount(0)
    , _bankerCardCount(0)
    , _playerThirdCard(false)
    , _bankerThirdCard(false)
{
}

BJLOutCardNode* BJLOutCardNode::create()
{
    auto* node = new (std::nothrow) BJLOutCardNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool BJLOutCardNode::init()
{
    if (!Node::init()) {
        return false;
    }
    _root = CSLoader::createNode(kLayoutFile);
    addChild(_root);
    if (Node* begin = LayoutLookup::child(_root, "Node_beginPoint")) {
        _startPoint = begin->getPosition();
    }
    _playerPointsText = LayoutLookup::child<ui::Text>(_root, "Text_xianpos");
    _bankerPointsText = LayoutLookup::child<ui::Text>(_root, "Text_zhuangpos");
    _playerPanel = LayoutLookup::child<ui::Layout>(_root, "Panel_xian");
    _bankerPanel = LayoutLookup::child<ui::Layout>(_root, "Panel_zhuang");
    return true;
}

// Even steps are the player's and odd ones the banker's, with step / 2 as the card's place in the
// hand: step 4 is tag 303, the player's third card, and step 5 is tag 403.
Sprite* BJLOutCardNode::cardOfStep(int step) const
{
    if (step < 0 || step >= kDealSteps) {
        return nullptr;
    }
    if (step % 2 == 0) {
        return LayoutLookup::childByTag<Sprite>(_playerPanel, kPlayerCardTag + step / 2);
    }
    return LayoutLookup::childByTag<Sprite>(_bankerPanel, kBankerCardTag + step / 2);
}

// Counts by tag, hidden sprites included. While onCardArrived runs, the landed sprite is still a
// child, so it counts beside the next one.
int BJLOutCardNode::getFlyingCards() const
{
    int n = 0;
    for (Node* child : getChildren()) {
        n += child->getTag() == kFlyingCardTag ? 1 : 0;
    }
    return n;
}

void BJLOutCardNode::reset()
{
    for (int step = 0; step < kDealSteps; ++step) {
        if (Sprite* card = cardOfStep(step)) {
            card->setVisible(false);
        }
    }
    // A deal cut short by a new round must not turn up its cards later.
    while (Node* flying = getChildByTag(kFlyingCardTag)) {
        // The cleanup stops the sprite's actions, so its onCardArrived callback can't run any
        // more. Each pass removes the child just found, which is what ends the loop.
        flying->removeFromParentAndCleanup(true);
    }
    if (_playerPointsText) {
        _playerPointsText->setString("");
    }
    if (_bankerPointsText) {
        _bankerPointsText->setString("");
    }
    _dealStep = 0;
    _playerCardCount = 0;
    _bankerCardCount = 0;
    _playerThirdCard = false;
    _bankerThirdCard = false;
}

void BJLOutCardNode::setCards(
    std::vector<int> playerCards, std::vector<int> bankerCards, int playerPoints, int bankerPoints)
{
    // Clamped before the loops, so that 2 * i and 2 * i + 1 stay within the six deal steps.
    _playerCardCount = std::min(static_cast<int>(playerCards.size()), kCardsPerHand);
    _bankerCardCount = std::min(static_cast<int>(bankerCards.size()), kCardsPerHand);
    if (static_cast<int>(playerCards.size()) > kCardsPerHand || static_cast<int>(bankerCards.size()) > kCardsPerHand) {
        log("baccarat cards: a hand of more than %d cards; the first %d shown", kCardsPerHand, kCardsPerHand);
    }
    for (int i = 0; i < _playerCardCount; ++i) {
        if (Sprite* card = cardOfStep(2 * i)) {
            card->setSpriteFrame(cardFaceImage(playerCards[i]));
        }
    }
    for (int i = 0; i < _bankerCardCount; ++i) {
        if (Sprite* card = cardOfStep(2 * i + 1)) {
            card->setSpriteFrame(cardFaceImage(bankerCards[i]));
        }
    }
    _playerThirdCard = _playerCardCount > 2;
    _bankerThirdCard = _bankerCardCount > 2;
    _playerPoints = playerPoints;
    _bankerPoints = bankerPoints;
}

bool BJLOutCardNode::stepHasCard(int step) const
{
    // With two player cards and three banker cards, step 4 gives 2 < 2 and has no card, while step
    // 5 gives 2 < 3 and is dealt.
    const int index = step / 2;
    return index < (step % 2 == 0 ? _playerCardCount : _bankerCardCount);
}

void BJLOutCardNode::dealNext()
{
    // Steps without a card of this round (the third cards not drawn) are
    // passed over; when none is left, the points show.
    while (_dealStep < kDealSteps && !stepHasCard(_dealStep)) {
        ++_dealStep;
    }
    if (_dealStep >= kDealSteps) {
        showPoints();
        return;
    }
    Sprite* target = cardOfStep(_dealStep);
    if (!target) {
        // No place for the card (a broken layout): on to the next one.
        ++_dealStep;
        dealNext();
        return;
    }
    AudioManager::getInstance()->playEffect(kDealSound, false);
    // The target's position is in its panel's space, but the flying sprite is a child of this
    // node, so the point goes through world space.
    const Vec2 destination = convertToNodeSpace(target->getParent()->convertToWorldSpace(target->getPosition()));

    Sprite* flying = Sprite::createWithSpriteFrameName(CardFaceImages[kCardFaceBack]);
    if (!flying) {
        // Without a flying sprite the card is shown at once, and the deal goes on instead of
        // stalling at this step.
        onCardArrived(nullptr);
        return;
    }
    flying->setScale(target->getScaleX(), target->getScaleY());
    flying->setRotation(0.0f);
    flying->setPosition(_startPoint);
    flying->setVisible(false);
    addChild(flying, 1, kFlyingCardTag);
    // The sprite starts hidden and Show reveals it as the sequence begins. It drops to y 0, flies
    // to its place and makes a half turn, 0.2 + 0.2 + 0.15 s in all, then hides just before the
    // callback shows the real card there. RemoveSelf comes last, as removing the sprite earlier
    // would stop the sequence before the callback.
    flying->runAction(Sequence::create(Show::create(), MoveTo::create(kDropTime, Vec2(_startPoint.x, 0.0f)),
        MoveTo::create(kFlyTime, destination), OrbitCamera::create(kTurnTime, 1.0f, 0.0f, 0.0f, 180.0f, 0.0f, 0.0f),
        Hide::create(), Place::create(_startPoint),
        CallFuncN::create(CC_CALLBACK_1(BJLOutCardNode::onCardArrived, this)), RemoveSelf::create(), nullptr));
}

// The card's place follows from _dealStep, not from the argument, so dealNext can pass null.
// _dealStep must still be the landed card's step here.
void BJLOutCardNode::onCardArrived(Node* /*card*/)
{
    if (Sprite* card = cardOfStep(_dealStep)) {
        card->setVisible(true);
    }
    ++_dealStep;
    dealNext();
}

void BJLOutCardNode::showPoints()
{
    char buffer[16];
    if (_playerPointsText) {
        snprintf(buffer, sizeof(buffer), "%d", _playerPoints);
        _playerPointsText->setString(buffer);
    }
    if (_bankerPointsText) {
        snprintf(buffer, sizeof(buffer), "%d", _bankerPoints);
        _bankerPointsText->setString(buffer);
    }
}

// Only turns cards on, so a third card left from an earlier round is hidden by reset, not here.
// _dealStep stays as it is.
void BJLOutCardNode::showAll()
{
    for (int i = 0; i < _playerCardCount; ++i) {
        if (Sprite* card = cardOfStep(2 * i)) {
            card->setVisible(true);
        }
    }
    for (int i = 0; i < _bankerCardCount; ++i) {
        if (Sprite* card = cardOfStep(2 * i + 1)) {
            card->setVisible(true);
        }
    }
    showPoints();
}
