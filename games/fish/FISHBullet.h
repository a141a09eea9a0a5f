#pragma once
// One bullet of a cannon: it flies straight at 300 points a second and
// bounces off the window's edges until it touches a fish, when the scene
// opens a net where it is and takes it away. Its box body only reports
// contacts with fish (category 16, collision 0, contact test 1); the node
// carries the tag FISH_TAG_BULLET.
#include <string>

#include "2d/Sprite.h"
#include "math/Vec2.h"

class FISHBullet : public cocos2d::Sprite {
public:
    static constexpr float kSpeed = 300.0f;
    // The action tag of the flight, so that a test or a stop finds it.
    static constexpr int ACTION_TAG_FLIGHT = 1001;

    // A bullet of the seat's image at the start point, turned to the heading
    // (degrees clockwise from straight up) and already flying. Null, logged,
    // when the seat's image is not loaded or the seat is not 0 to 3.
    static FISHBullet* create(const cocos2d::Vec2& start, int level, int seat, float angle);

    // The sprite's own init stays callable beside this one.
    using cocos2d::Sprite::init;
    virtual bool init(int level, int seat, float angle, const cocos2d::Vec2& start);
    virtual int getLevel() const { return _level; }
    virtual void setLevel(int level) { _level = level; }
    virtual int getSeat() const { return _seat; }
    virtual void setSeat(int seat) { _seat = seat; }
    virtual cocos2d::Vec2 getStartPoint() const { return _startPoint; }
    virtual void setStartPoint(const cocos2d::Vec2& point) { _startPoint = point; }
    virtual float getAngle() const { return _angle; }
    virtual void setAngle(float angle) { _angle = angle; }
    // Set on the first contact with a fish; later contacts are ignored.
    virtual bool isHit() const { return _hit; }
    virtual void setHit(bool hit) { _hit = hit; }

    float getVelocityX() const { return _velocityX; }
    float getVelocityY() const { return _velocityY; }
    // 1 when the present leg ends at a side wall, 0 at the top or bottom.
    int getLastWall() const { return _lastWall; }
    // Where the present leg ends.
    const cocos2d::Vec2& getLegEnd() const { return _legEnd; }
    // Legs flown so far, the first included.
    int getLegCount() const { return _legs; }

    // Starts the flight to the next wall of the window; bounce() follows it.
    float timeToWall();
    void bounce();

protected:
    FISHBullet() = default;
    ~FISHBullet() override = default;

    int _level = 1;
    int _seat = 0;
    cocos2d::Vec2 _startPoint;
    float _angle = 0.0f;
    bool _hit = false;
    float _velocityY = 0.0f;
    float _velocityX = 0.0f;
    int _lastWall = 0;
    cocos2d::Vec2 _legEnd;
    int _legs = 0;
};
