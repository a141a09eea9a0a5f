/*
 * Flies card backs from the deal origin to the queued cards and reveals each card as its back
 * lands. addCard fills _queue; dealCards then starts two separate action sequences per card, one
 * on a flying sprite that is a child of this layer and one on the card itself, and only their
 * timing keeps them in step. _revealing holds the retained cards from dealCards until showNode,
 * cancelDealing or the destructor releases them.
 */
#include "games/nn2/NN2UIOutCardLayer.h"

#include <algorithm>

#include "common/AudioManager.h"
#include "games/nn2/NN2GameScene.h"
#include "games/shared/CardFaceImages.h"

USING_NS_CC;

NN2UIOutCardLayer::NN2UIOutCardLayer() = default;

NN2UIOutCardLayer::~NN2UIOutCardLayer()
{
    for (Node* card : _revealing) {
        card->release();
    }
    _revealing.clear();
}

NN2UIOutCardLayer* NN2UIOutCardLayer::create()
{
    auto* layer = new (std::nothrow) NN2UIOutCardLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool NN2UIOutCardLayer::init() { return Layer::init(); }

Vec2 NN2UIOutCardLayer::getOriginPosition() const { return _origin; }

void NN2UIOutCardLayer::setOriginPosition(float x, float y) { _origin = Vec2(x, y); }

void NN2UIOutCardLayer::addCard(Node* card)
{
    if (card) {
        _queue.push_back(card);
    }
}

void NN2UIOutCardLayer::dealCards()
{
    int n = 0;
    for (Node* card : _queue) {
        ++n;
        auto* flying = Sprite::createWithSpriteFrameName(CardFaceImages[kCardFaceBack]);
        flying->setVisible(false);
        flying->setPosition(_origin);
        // The back has the size the card has where it lands.
        float scale = 1.0f;
        for (Node* n = card; n && n != getParent(); n = n->getParent()) {
            scale *= n->getScaleX();
        }
        flying->setScale(scale);
        addChild(flying);
        const Vec2 destination = card->getParent()
            ? convertToNodeSpace(card->getParent()->convertToWorldSpace(card->getPosition()))
            : card->getPosition();
        // Card 1 leaves at 0.02 s, card 2 at 0.14 s and card 3 at 0.26 s, so departures are one
        // interval plus one gap apart.
        const float leave = static_cast<float>(n - 1) * kCardInterval + static_cast<float>(n) * kCardGap;
        flying->runAction(Sequence::create(DelayTime::create(leave),
            CallFuncN::create(CC_CALLBACK_1(NN2UIOutCardLayer::onCardShown, this)),
            MoveTo::create(kFlightTime, destination),
            CallFuncN::create(CC_CALLBACK_1(NN2UIOutCardLayer::onCardArrived, this)), nullptr));
        // This equals the leaving time plus the flight only because kFlightTime and kCardInterval
        // are both 0.1: card 1 lands at 0.12 s, card 2 at 0.24 s. Changing one constant alone
        // would part the reveal from the landing.
        const float land = static_cast<float>(n) * kCardInterval + static_cast<float>(n) * kCardGap;
        card->retain();
        _revealing.push_back(card);
        card->runAction(Sequence::create(
            DelayTime::create(land), CallFuncN::create(CC_CALLBACK_1(NN2UIOutCardLayer::showNode, this)), nullptr));
    }
    _queue.clear();
}

void NN2UIOutCardLayer::cancelDealing()
{
    _queue.clear();
    for (Node* card : _revealing) {
        // The pending showNode call must stop here, or a card of the old round would turn visible
        // during the new one.
        card->stopAllActions();
        card->release();
    }
    _revealing.clear();
    removeAllChildrenWithCleanup(true);
}

void NN2UIOutCardLayer::onCardShown(Node* flyingCard)
{
    if (flyingCard) {
        flyingCard->setVisible(true);
    }
    AudioManager::getInstance()->playEffect(NN2SoundOutCard);
}

void NN2UIOutCardLayer::onCardArrived(Node* flyingCard)
{
    if (flyingCard) {
        flyingCard->removeFromParentAndCleanup(true);
    }
    _eventDispatcher->dispatchCustomEvent(kCardEndEvent);
}

void NN2UIOutCardLayer::showNode(Node* card)
{
    if (!card) {
        return;
    }
    card->setVisible(true);
    auto it = std::find(_revealing.begin(), _revealing.end(), card);
    if (it != _revealing.end()) {
        _revealing.erase(it);
        card->release();
    }
}
