/*
 * Owns the bullets in flight and shows a net where one of them hits. addBullet() hands back a
 * bullet that the layer keeps as its child, and hitBullet() swaps that bullet for a net animation
 * that removes itself.
 */
#include "games/fish/FISHBulletLayer.h"

#include <cstdio>

#include "cocos2d.h"
#include "common/Utils.h"
#include "games/fish/FISHBullet.h"
#include "rules/FISHKindTable.h"

using namespace cocos2d;

FISHBulletLayer* FISHBulletLayer::create()
{
    auto* layer = new (std::nothrow) FISHBulletLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

FISHBullet* FISHBulletLayer::addBullet(int level, int seat, const Vec2& start, float angle)
{
    FISHBullet* bullet = FISHBullet::create(start, level, seat, angle);
    if (!bullet) {
        return nullptr;
    }
    addChild(bullet, 0, FISH_TAG_BULLET);
    return bullet;
}

bool FISHBulletLayer::hitBullet(FISHBullet* bullet)
{
    if (!bullet) {
        return false;
    }
    // The position is read before the removal, which may free the bullet.
    showNet(bullet->getPosition());
    bullet->stopAllActions();
    bullet->removeFromParentAndCleanup(true);
    return true;
}

void FISHBulletLayer::showNet(const Vec2& point)
{
    char first[32];
    snprintf(first, sizeof(first), "IonNet_%02d.png", kNetFirstFrame);
    Sprite* net = Sprite::createWithSpriteFrameName(first);
    // Without its first frame the net is left out, but hitBullet() still removes the bullet.
    if (!net) {
        return;
    }
    net->setPosition(point);
    // Order 1 draws the net over the bullets at 0, and its own tag keeps it out of
    // getBulletCount().
    addChild(net, 1, TAG_NET);
    // Both end frames count: 16 - 4 + 1 = 13 frames, and 13 * 0.05 gives 0.65 s.
    const int frames = kNetLastFrame - kNetFirstFrame + 1;
    Animation* animation
        = createAnimation("IonNet_%02d.png", kNetFirstFrame, kNetLastFrame, false, frames * kNetFrameDelay, 1);
    net->runAction(Sequence::create(Animate::create(animation), RemoveSelf::create(), nullptr));
}

int FISHBulletLayer::getBulletCount() const
{
    int n = 0;
    for (Node* child : getChildren()) {
        if (child->getTag() == FISH_TAG_BULLET) {
            ++n;
        }
    }
    return n;
}
