#include "games/animal/AnimalButterfly.h"

#include <cmath>

#include "common/Utils.h"

USING_NS_CC;

namespace Animal {

namespace {
// Draws before giving up on a far enough target (a rectangle too small for
// MIN_FLIGHT): then the butterfly flies to the farthest corner instead.
constexpr int kMaxDraws = 32;
} // namespace

AnimalButterfly* AnimalButterfly::create()
{
    auto* node = new AnimalButterfly();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool AnimalButterfly::init()
{
    if (!Node::init()) {
        return false;
    }
    setupSprite();
    return true;
}

void AnimalButterfly::setupSprite()
{
    _sprite = Sprite::createWithSpriteFrameName("Animal/feiqin_xs_hudie_01.png");
    if (!_sprite) {
        _sprite = Sprite::create();
    }
    Animation* wings = createAnimation("Animal/feiqin_xs_hudie_%02d.png", 1, 4, false, 1.0f, 1);
    if (wings) {
        _sprite->runAction(RepeatForever::create(Animate::create(wings)));
    }
    addChild(_sprite);
}

void AnimalButterfly::setBounds(float x1, float x2, float y1, float y2)
{
    _x1 = x1;
    _x2 = x2;
    _y1 = y1;
    _y2 = y2;
}

Vec2 AnimalButterfly::randomPoint() const
{
    return Vec2(RandomHelper::random_real(std::min(_x1, _x2), std::max(_x1, _x2)),
        RandomHelper::random_real(std::min(_y1, _y2), std::max(_y1, _y2)));
}

void AnimalButterfly::flyOn()
{
    if (!_sprite) {
        return;
    }
    const Vec2 p = _sprite->getPosition();
    Vec2 q = randomPoint();
    float d = p.distance(q);
    for (int draws = 1; d < MIN_FLIGHT && draws < kMaxDraws; ++draws) {
        q = randomPoint();
        d = p.distance(q);
    }
    if (d < MIN_FLIGHT) {
        // The farthest corner: the flight may be short, but it ends.
        q.x = std::fabs(p.x - _x1) > std::fabs(p.x - _x2) ? _x1 : _x2;
        q.y = std::fabs(p.y - _y1) > std::fabs(p.y - _y2) ? _y1 : _y2;
        d = p.distance(q);
    }
    _sprite->setFlippedX(p.x > q.x);
    // Never a zero-length flight: it would call back at once, for ever.
    const float seconds = std::max(d / SPEED, 0.5f);
    _sprite->runAction(Sequence::create(MoveTo::create(seconds, q), CallFunc::create([this] { flyOn(); }), nullptr));
}

} // namespace Animal
