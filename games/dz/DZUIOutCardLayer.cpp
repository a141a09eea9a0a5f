/*
 * Animates dealt card backs, each a short-lived child sprite that waits hidden, appears with a
 * sound, flies and removes itself.
 */
#include "games/dz/DZUIOutCardLayer.h"

#include <new>

#include "common/AudioManager.h"
#include "games/shared/CardFaceImages.h"

using namespace cocos2d;

DZUIOutCardLayer* DZUIOutCardLayer::create()
{
    auto* layer = new (std::nothrow) DZUIOutCardLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

void DZUIOutCardLayer::dealCard(const Vec2& target, float delay)
{
    Sprite* card = Sprite::createWithSpriteFrameName(cardFaceImage(kCardFaceBack));
    if (!card) {
        return;
    }
    card->setScale(kCardScale);
    card->setAnchorPoint(Vec2(0.0f, 0.0f));
    card->setVisible(false);
    card->setPosition(_origin);
    addChild(card);
    // With a delay of 0.3 the back appears at 0.42 s and lands at 0.62 s. The world target is
    // converted now, not at take-off, so moving the layer in between shifts the landing point.
    card->runAction(Sequence::create(DelayTime::create(delay + kShowDelay),
        CallFuncN::create([this](Node* shown) { onCardShown(shown); }),
        MoveTo::create(kFlightTime, convertToNodeSpace(target)), RemoveSelf::create(), nullptr));
}

void DZUIOutCardLayer::onCardShown(Node* card)
{
    AudioManager::getInstance()->playEffect(kDealSound, false);
    if (card) {
        card->setVisible(true);
    }
}
