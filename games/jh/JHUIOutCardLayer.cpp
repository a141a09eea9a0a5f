/*
 * Animates a deal as delayed actions that are all started at once. enqueue() collects borrowed
 * card pointers, deal() gives each card a flying back and a delayed appearance and then empties
 * the queue, and cancelDeal() stops what is still pending. The origin is read when deal() runs, so
 * it has to be set before.
 */
#include "games/jh/JHUIOutCardLayer.h"

#include <cmath>
#include <new>

#include "cocos2d.h"
#include "common/AudioManager.h"
#include "common/NodeUtils.h"
#include "games/jh/JHTables.h"

using namespace cocos2d;

namespace {
const int kFlyingBackTag = 77;
const int kCardAppearTag = 78;
} // namespace

JHUIOutCardLayer::JHUIOutCardLayer() = default;

// Only _dealt owns references, one for each retain() in deal(); the queue's pointers are dropped
// without a release.
JHUIOutCardLayer::~JHUIOutCardLayer()
{
    std::vector<Sprite*>().swap(_queue);
    for (Sprite* card : _dealt) {
        card->release();
    }
}

JHUIOutCardLayer* JHUIOutCardLayer::create()
{
    auto* layer = new (std::nothrow) JHUIOutCardLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool JHUIOutCardLayer::init() { return Layer::init(); }

void JHUIOutCardLayer::enqueue(Sprite* card)
{
    if (card) {
        _queue.push_back(card);
    }
}

void JHUIOutCardLayer::clearQueue() { _queue.clear(); }

void JHUIOutCardLayer::cancelDeal()
{
    _queue.clear();
    for (Sprite* card : _dealt) {
        card->stopActionByTag(kCardAppearTag);
        card->release();
    }
    _dealt.clear();
    // getChildByTag() returns one match at a time, so this repeats until no back is left. A back
    // stopped here sends no kDealEndEvent.
    while (Node* back = getChildByTag(kFlyingBackTag)) {
        back->stopAllActions();
        back->removeFromParent();
    }
}

void JHUIOutCardLayer::deal()
{
    // Cards still waiting from an earlier deal keep their own timing; they
    // are forgotten here only so the list does not grow without end.
    for (Sprite* card : _dealt) {
        card->release();
    }
    _dealt.clear();
    int n = 0;
    for (Sprite* card : _queue) {
        ++n;
        Sprite* back = Sprite::createWithSpriteFrameName(JH_CARD_BACK_IMAGE);
        if (!back) {
            continue;
        }
        back->setTag(kFlyingBackTag);
        back->setVisible(false);
        back->setPosition(_origin);
        // The back lands at the size the card is drawn at.
        Vec2 destination = _origin;
        float scale = 1.0f;
        if (card->getParent()) {
            destination = convertToNodeSpace(card->getParent()->convertToWorldSpace(card->getPosition()));
            // The length of the transformed x axis is the card's overall scale whatever its
            // rotation: nested scales of 0.8 and 0.5 give 0.4.
            AffineTransform t = card->getNodeToWorldAffineTransform();
            scale = std::sqrt(t.a * t.a + t.b * t.b);
        }
        back->setScale(scale);
        addChild(back);
        const float fn = static_cast<float>(n);
        // The first back leaves at 0.12 s and lands at 0.171 s; the second leaves at 0.291 s and
        // lands at 0.342 s, so one is down before the next starts.
        back->runAction(Sequence::create(DelayTime::create((fn - 1.0f) * kFlight + fn * kGap),
            CallFuncN::create(CC_CALLBACK_1(JHUIOutCardLayer::onCardShown, this)), MoveTo::create(kFlight, destination),
            CallFuncN::create(CC_CALLBACK_1(JHUIOutCardLayer::onCardArrived, this)), nullptr));
        // This runs on the card itself and ends as its back lands. deal() does not hide the card,
        // so one that is already visible stays so during the flight.
        Action* appear = Sequence::create(DelayTime::create(fn * kFlight + fn * kGap), Show::create(), nullptr);
        appear->setTag(kCardAppearTag);
        card->runAction(appear);
        card->retain();
        _dealt.push_back(card);
    }
    _queue.clear();
}

void JHUIOutCardLayer::onCardShown(Node* node)
{
    if (node) {
        node->setVisible(true);
    }
    AudioManager::getInstance()->playEffect(kOutCardSound, false);
}

void JHUIOutCardLayer::onCardArrived(Node* node)
{
    removeNode(node);
    // Sent for each back that lands, not once for the whole deal: three cards give three events.
    getEventDispatcher()->dispatchCustomEvent(kDealEndEvent);
}
