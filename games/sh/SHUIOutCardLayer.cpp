#include "games/sh/SHUIOutCardLayer.h"

#include "cocos2d.h"
#include "common/AudioManager.h"
#include "common/NodeUtils.h"
#include "games/shared/CardFaceImages.h"

USING_NS_CC;

SHUIOutCardLayer::~SHUIOutCardLayer() { clearQueue(); }

SHUIOutCardLayer* SHUIOutCardLayer::create()
{
    auto* layer = new (std::nothrow) SHUIOutCardLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool SHUIOutCardLayer::init() { return Layer::init(); }

void SHUIOutCardLayer::queueCard(Sprite* card)
{
    if (!card) {
        return;
    }
    // Held until the deal, so a card removed meanwhile is never touched
    // after it is gone.
    card->retain();
    _queue.push_back(card);
}

void SHUIOutCardLayer::clearQueue()
{
    for (Sprite* card : _queue) {
        card->release();
    }
    _queue.clear();
}

void SHUIOutCardLayer::deal()
{
    int k = 0;
    for (Sprite* card : _queue) {
        ++k;
        const float x = 0.12f * static_cast<float>(k);
        const float wait = static_cast<float>(k - 1) * 0.1f + x;

        // Where the card sits, in this layer's space (the hand views may be
        // scaled, so the card's own transform is used).
        Vec2 target = _origin;
        float scale = 1.0f;
        if (Node* parent = card->getParent()) {
            target = convertToNodeSpace(parent->convertToWorldSpace(card->getPosition()));
            const AffineTransform t = parent->getNodeToWorldAffineTransform();
            scale = card->getScaleX() * t.a;
        }

        Sprite* flying = Sprite::createWithSpriteFrameName(CardFaceImages[kCardFaceBack]);
        flying->setPosition(_origin);
        flying->setScale(scale);
        flying->setVisible(false);
        addChild(flying);
        flying->runAction(Sequence::create(DelayTime::create(wait), Show::create(),
            CallFunc::create([] { AudioManager::getInstance()->playEffect(kDealSound, false); }),
            MoveTo::create(kFlightSeconds, target), CallFuncN::create([](Node* n) {
                EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
                removeNode(n);
                dispatcher->dispatchCustomEvent(kEndEvent);
            }),
            nullptr));

        card->setVisible(false);
        card->runAction(Sequence::create(DelayTime::create(static_cast<float>(k) * 0.1f + x), Show::create(), nullptr));
    }
    clearQueue();
}
