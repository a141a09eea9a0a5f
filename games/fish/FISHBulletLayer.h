#pragma once
// The layer of the bullets in flight and of their nets. Bullets are its
// children at z-order 0 with the tag FISH_TAG_BULLET.
#include "2d/Layer.h"
#include "math/Vec2.h"

class FISHBullet;

class FISHBulletLayer : public cocos2d::Layer {
public:
    static constexpr int kNetFirstFrame = 4;
    static constexpr int kNetLastFrame = 16;
    static constexpr float kNetFrameDelay = 0.05f;
    // The tag of a net sprite while it plays.
    static constexpr int TAG_NET = 1100;

    static FISHBulletLayer* create();

    // A new bullet in flight, or null (logged by the bullet) when it could
    // not be made: then nothing is added, and the caller charges nothing.
    FISHBullet* addBullet(int level, int seat, const cocos2d::Vec2& start, float angle);
    // The net where the bullet is, and the bullet taken away; false for null.
    bool hitBullet(FISHBullet* bullet);
    // A net of 13 frames at the point, which removes itself after 0.65 s.
    void showNet(const cocos2d::Vec2& point);

    int getBulletCount() const;

protected:
    FISHBulletLayer() = default;
    ~FISHBulletLayer() override = default;
};
