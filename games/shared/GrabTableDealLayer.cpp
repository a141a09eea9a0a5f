/*
 * Animates the dealing of card sprites that stay in their own hands. Each queued card gets a
 * temporary back in this layer, and two separate action chains run: the back waits, flies and
 * removes itself, while the real card waits and then shows. Only their matching delays keep the
 * two in step. The origin is read when the deal starts, so it must be set before.
 */
#include "games/shared/GrabTableDealLayer.h"

#include "2d/Sprite.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Director.h"
#include "common/AudioManager.h"
#include "event/EventDispatcher.h"
#include "games/shared/CardFaceImages.h"

using namespace cocos2d;

bool GrabTableDealLayer::initDeal(const char* cardSound)
{
    if (!Layer::init()) {
        return false;
    }
    _cardSound = cardSound ? cardSound : "";
    return true;
}

Vec2 GrabTableDealLayer::getOriginPosition() const { return _origin; }

void GrabTableDealLayer::setOriginPosition(float x, float y) { _origin = Vec2(x, y); }

void GrabTableDealLayer::queueCard(Sprite* card)
{
    if (card) {
        _queue.pushBack(card);
    }
}

void GrabTableDealLayer::deal()
{
    int n = 0;
    for (Sprite* card : _queue) {
        ++n;
        // Where the card lies, in this layer's space (the hands may be scaled).
        Vec2 target = card->getPosition();
        float scale = card->getScale();
        if (Node* parent = card->getParent()) {
            target = convertToNodeSpace(parent->convertToWorldSpace(card->getPosition()));
            // The back hangs in this layer, not in the hand, so it takes on the hand's scale: a
            // card of 0.5 in a hand of 0.8 flies at 0.4.
            for (Node* p = parent; p && p != getParent(); p = p->getParent()) {
                scale *= p->getScale();
            }
        }
        Sprite* back = Sprite::createWithSpriteFrameName(CardFaceImages[kCardFaceBack]);
        if (back) {
            back->setVisible(false);
            back->setPosition(_origin);
            back->setScale(scale);
            addChild(back);
            const float leave = static_cast<float>(n - 1) * kGap + static_cast<float>(n) * kStep;
            back->runAction(Sequence::create(DelayTime::create(leave),
                CallFuncN::create(CC_CALLBACK_1(GrabTableDealLayer::onCardShown, this)),
                MoveTo::create(kFlight, target),
                CallFuncN::create(CC_CALLBACK_1(GrabTableDealLayer::onCardArrived, this)), nullptr));
        }
        // Equals the back's delay plus its flight: card 3 leaves at 0.08 + 0.30 = 0.38 s and lands
        // at 0.42 s. Changing one timing means changing the other.
        const float land = static_cast<float>(n) * (kGap + kStep);
        card->runAction(Sequence::create(DelayTime::create(land), Show::create(), nullptr));
    }
    _queue.clear();
}

void GrabTableDealLayer::clear()
{
    _queue.clear();
    removeAllChildrenWithCleanup(true);
}

void GrabTableDealLayer::onCardShown(Node* node)
{
    if (node) {
        node->setVisible(true);
    }
    AudioManager::getInstance()->playEffect(_cardSound);
}

void GrabTableDealLayer::onCardArrived(Node* node)
{
    if (node) {
        node->removeFromParentAndCleanup(true);
    }
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kCardArrivedEvent);
}
