/*
 * Flies a bullet as a chain of straight legs from wall to wall. init() builds the sprite, its
 * contact-only body and its velocity, then starts the first leg; when a leg's MoveTo ends,
 * bounce() computes the new velocity and rotation and calls timeToWall() for the next. The chain
 * has no end of its own: it runs until the bullet's actions are stopped.
 */
#include "games/fish/FISHBullet.h"

#include <cmath>

#include "cocos2d.h"
#include "games/fish/FISHHeading.h"
#include "games/fish/FISHRules.h"
#include "rules/FISHKindTable.h"

using namespace cocos2d;

FISHBullet* FISHBullet::create(const Vec2& start, int level, int seat, float angle)
{
    auto* bullet = new (std::nothrow) FISHBullet();
    if (bullet && bullet->init(level, seat, angle, start)) {
        bullet->autorelease();
        return bullet;
    }
    delete bullet;
    return nullptr;
}

bool FISHBullet::init(int level, int seat, float angle, const Vec2& start)
{
    // The seat indexes the image table below, so it is checked first.
    if (seat < 0 || seat >= FISH_SEAT_COUNT) {
        log("fishing: no bullet for seat %d", seat);
        return false;
    }
    const std::string& image = FISHBulletImages[seat];
    // A bullet without its picture would fly as a placeholder box; it is
    // not made at all, and the shot is neither fired nor paid.
    if (!SpriteFrameCache::getInstance()->getSpriteFrameByName(image)) {
        log("fishing: bullet image \"%s\" is not loaded; no bullet", image.c_str());
        return false;
    }
    if (!Sprite::initWithSpriteFrameName(image)) {
        return false;
    }

    PhysicsBody* body = PhysicsBody::createBox(getContentSize());
    body->setCategoryBitmask(FISH_CATEGORY_BULLET);
    body->setCollisionBitmask(0);
    body->setContactTestBitmask(FISH_CATEGORY_FISH);
    body->setGravityEnable(false);
    setPhysicsBody(body);

    _level = level;
    _seat = seat;
    _startPoint = start;
    _angle = angle;
    _hit = false;

    setPosition(start);
    // The picture faces right when unrotated: a heading of 90 gives 360, no turn, and a heading of
    // 0 gives 270, which points it up.
    setRotation(angle + 270.0f);
    const float radians = fishDegreesToRadians(angle);
    // The heading is measured from straight up, so cosine gives y and sine gives x: at 30 degrees
    // vy is about 260 and vx is 150.
    _velocityY = std::cos(radians) * kSpeed;
    _velocityX = std::sin(radians) * kSpeed;
    // Must come last, since it reads the position and velocity set above.
    timeToWall();
    return true;
}

float FISHBullet::timeToWall()
{
    const Size win = Director::getInstance()->getWinSize();
    const Vec2 p = getPosition();
    const FISHBulletLeg leg = fishBulletLeg(p.x, p.y, _velocityX, _velocityY, win.width, win.height);
    _lastWall = leg.wall;
    _legEnd = Vec2(leg.endX, leg.endY);
    ++_legs;
    // When bounce() calls this, the old sequence is already at its last step. Any other caller
    // needs the stop, or two flights would move the bullet at once.
    stopActionByTag(ACTION_TAG_FLIGHT);
    Action* flight
        = Sequence::create(MoveTo::create(leg.time, _legEnd), CallFunc::create([this] { bounce(); }), nullptr);
    flight->setTag(ACTION_TAG_FLIGHT);
    runAction(flight);
    return leg.time;
}

// Needs _lastWall from the leg just flown, so it must run before timeToWall() replaces it.
void FISHBullet::bounce()
{
    const Size win = Director::getInstance()->getWinSize();
    const Vec2 p = getPosition();
    const FISHBulletBounce b
        = fishBulletBounce(p.x, p.y, _velocityX, _velocityY, getRotation(), _lastWall, win.width, win.height);
    _velocityX = b.vx;
    _velocityY = b.vy;
    setRotation(b.rotation);
    timeToWall();
}
