#pragma once
// One fish: a sprite of its kind with a physics body that bullets touch, a
// looping swim animation and a path across the window that ends with its
// quiet removal by its fishes layer. The cloud (kind 0) is drawn from its own
// image, has no swim frames and always crosses straight.
//
// The body follows the node: actions move the sprite and the world takes the
// body along each step. The body feels no gravity and pushes nothing
// (collision mask 0), so it never moves the fish by itself.
#include "2d/Sprite.h"
#include "games/fish/FISHPaths.h"
#include "math/Vec2.h"

namespace cocos2d {
class Action;
class PhysicsBody;
} // namespace cocos2d

class FISHFishes : public cocos2d::Sprite {
public:
    // Null when the kind is out of range or its first frame (the cloud's
    // image) is missing.
    static FISHFishes* create(int kind, int id);

    // The sprite's own init stays callable beside this one.
    using cocos2d::Sprite::init;
    virtual bool init(int kind, int id);
    // Whether a hit of the player's own bullet awaits the server's answer.
    virtual bool isPending() const { return _pending != 0; }
    virtual void setPending(int pending) { _pending = pending; }
    virtual int getKind() const { return _kind; }
    virtual void setKind(int kind) { _kind = kind; }
    virtual int getId() const { return _id; }
    virtual void setId(int id) { _id = id; }
    // Set when the fish leaves its layer without dying.
    virtual bool isPathEnded() const { return _pathEnded != 0; }
    virtual void setPathEnded(int pathEnded) { _pathEnded = pathEnded; }

    // The ordinary path of the fish's kind (wander, straight or a curve),
    // ending with its removal.
    void runPath();
    void runWanderPath();
    void runStraightPath();
    void runCornerCurvePath();
    void runRandomCurvePath();
    // Runs a planned path (FISHPaths) as MoveTo, RotateTo and
    // RotateWithBZAction legs followed by the removal. Tests give their own
    // plans; the run* above draw one.
    void runPlan(const FISHPathPlan& plan);

    // Loads the fish sheets (swim and dying frames of every kind) into the
    // sprite-frame cache, as the loading scene does; again harmless.
    static void loadSheets();

    // The uniform numbers every draw of the game takes: the engine's random
    // engine (cocos2d::RandomHelper, seeded by tests).
    static FISHUniform uniform();
    // Random points of the running window (its live design size).
    static cocos2d::Vec2 randomEdgePoint(int side);
    static cocos2d::Vec2 randomCornerPoint(int corner);
    static cocos2d::Vec2 randomInnerPoint();
    static cocos2d::Vec2 randomOutsidePoint();

    // The tag of the path's action, so a shoal can tell it from others.
    static constexpr int kPathActionTag = 0x5f15;

protected:
    FISHFishes() = default;
    // The body of the kind: a box of the content size, one polygon, or
    // several polygon shapes on an empty body, with the fish masks.
    cocos2d::PhysicsBody* makeBody() const;
    // The end of every path: the fishes layer's quiet removal.
    void endPath();

    int _pending = 0;
    int _kind = 0;
    int _id = 0;
    int _pathEnded = 0;
};
