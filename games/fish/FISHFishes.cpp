/*
 * Builds a fish from its kind and carries it along a planned path to its removal. init() sets the
 * picture, body, a random place outside the window and the swim loop, but starts no path. The
 * run*Path() methods draw a plan from the window size and random numbers, and runPlan() turns that
 * plan into one tagged action sequence. Its last step, endPath(), gives the fish back to its
 * layer.
 */
#include "games/fish/FISHFishes.h"

#include <cstdio>
#include <new>

#include "2d/Animation.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/RandomHelper.h"
#include "games/fish/FISHBodyShapes.h"
#include "games/fish/FISHFishesLayer.h"
#include "games/fish/FISHHeading.h"
#include "games/fish/RotateWithBZAction.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsShape.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "rules/FISHKindTable.h"

USING_NS_CC;

namespace {

const char* const kCloudImage = "fishing/tools/Clouds.png";

Size windowSize() { return Director::getInstance()->getWinSize(); }

} // namespace

FISHFishes* FISHFishes::create(int kind, int id)
{
    FISHFishes* fish = new (std::nothrow) FISHFishes();
    if (fish && fish->init(kind, id)) {
        fish->autorelease();
        return fish;
    }
    delete fish;
    return nullptr;
}

bool FISHFishes::init(int kind, int id)
{
    if (!isFishKind(kind)) {
        log("FISHFishes: no fish of kind %d", kind);
        return false;
    }
    // The cloud has no frame in the sheets, so it is made from a whole texture.
    if (kind == FISH_KIND_CLOUD) {
        Texture2D* cloud = Director::getInstance()->getTextureCache()->addImage(kCloudImage);
        if (!cloud || !initWithTexture(cloud)) {
            return false;
        }
    } else {
        // A frame the cache does not hold fails here rather than drawing a
        // placeholder: a fish nobody can see must not take bullets.
        if (!SpriteFrameCache::getInstance()->getSpriteFrameByName(fishFrameName(kind, 1))) {
            log("FISHFishes: frame %s is missing", fishFrameName(kind, 1).c_str());
            return false;
        }
        if (!initWithSpriteFrameName(fishFrameName(kind, 1))) {
            return false;
        }
    }
    _id = id;
    // The kind and the picture must both be set before makeBody(), which chooses the outline by
    // kind and takes a box from the content size.
    _kind = kind;

    setPhysicsBody(makeBody());
    // A wandering path starts from this point; straight and curved paths replace it with their own
    // start.
    setPosition(randomOutsidePoint());

    const FISHKindInfo& info = fishKindInfo(kind);
    if (info.swimFrames > 0) {
        Vector<SpriteFrame*> frames;
        for (int f = 1; f <= info.swimFrames; ++f) {
            if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(fishFrameName(kind, f))) {
                frames.pushBack(frame);
            }
        }
        // A single frame has nothing to animate, so the still picture is kept.
        if (frames.size() > 1) {
            runAction(
                RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(frames, info.swimDelay))));
        }
    }
    return true;
}

PhysicsBody* FISHFishes::makeBody() const
{
    PhysicsBody* body = nullptr;
    switch (fishBodyType(_kind)) {
    case FISHBodyType::POLYGON: {
        // front() relies on fishBodyPolygons() holding a polygon for each kind that fishBodyType()
        // calls POLYGON.
        const FISHPolygon& p = fishBodyPolygons(_kind).front();
        body = PhysicsBody::createPolygon(p.data(), static_cast<int>(p.size()));
        break;
    }
    case FISHBodyType::SHAPES:
        body = PhysicsBody::create();
        for (const FISHPolygon& p : fishBodyPolygons(_kind)) {
            body->addShape(PhysicsShapePolygon::create(p.data(), static_cast<int>(p.size()), PhysicsMaterial()));
        }
        break;
    case FISHBodyType::BOX: body = PhysicsBody::createBox(getContentSize()); break;
    }
    if (!body) {
        return nullptr;
    }
    // Mirrors the bullet's masks: each side has its own category and tests for the other's, while
    // collision 0 on both sides keeps them from pushing each other.
    body->setCategoryBitmask(FISH_CATEGORY_FISH);
    body->setCollisionBitmask(0);
    body->setContactTestBitmask(FISH_CATEGORY_BULLET);
    // The node leads: no gravity, so a world with gravity never pulls the
    // fish off its path.
    body->setGravityEnable(false);
    body->setRotationEnable(false);
    return body;
}

void FISHFishes::loadSheets()
{
    auto* cache = SpriteFrameCache::getInstance();
    char name[96];
    // Starts at 1 because the cloud, kind 0, uses no sheet.
    for (int kind = 1; kind < FISH_KIND_COUNT; ++kind) {
        // Kind 3 gives "fishing/fish/fish30.plist" here and
        // "fishing/fish/fish_scare3/fish_scare30.plist" below.
        std::snprintf(name, sizeof(name), "fishing/fish/fish%d0.plist", kind);
        if (!cache->isSpriteFramesWithFileLoaded(name)) {
            cache->addSpriteFramesWithFile(name);
        }
        std::snprintf(name, sizeof(name), "fishing/fish/fish_scare%d/fish_scare%d0.plist", kind, kind);
        if (!cache->isSpriteFramesWithFileLoaded(name)) {
            cache->addSpriteFramesWithFile(name);
        }
    }
}

FISHUniform FISHFishes::uniform()
{
    return [] { return RandomHelper::random_real(0.0f, 1.0f); };
}

Vec2 FISHFishes::randomEdgePoint(int side)
{
    Size s = windowSize();
    return fishRandomEdgePoint(side, s.width, s.height, uniform());
}

Vec2 FISHFishes::randomCornerPoint(int corner)
{
    Size s = windowSize();
    return fishRandomCornerPoint(corner, s.width, s.height, uniform());
}

Vec2 FISHFishes::randomInnerPoint()
{
    Size s = windowSize();
    return fishRandomInnerPoint(s.width, s.height, uniform());
}

Vec2 FISHFishes::randomOutsidePoint()
{
    Size s = windowSize();
    return fishRandomOutsidePoint(s.width, s.height, uniform());
}

// The current position goes into the plan, so a fish that is to start elsewhere must be moved
// before this call.
void FISHFishes::runPath()
{
    Size s = windowSize();
    runPlan(fishPlanPath(_kind, getPosition(), s.width, s.height, uniform()));
}

void FISHFishes::runWanderPath()
{
    Size s = windowSize();
    runPlan(fishPlanWanderPath(getPosition(), s.width, s.height, uniform()));
}

void FISHFishes::runStraightPath()
{
    Size s = windowSize();
    runPlan(fishPlanStraightPath(s.width, s.height, uniform()));
}

void FISHFishes::runCornerCurvePath()
{
    Size s = windowSize();
    runPlan(fishPlanCornerCurvePath(s.width, s.height, uniform()));
}

void FISHFishes::runRandomCurvePath()
{
    Size s = windowSize();
    runPlan(fishPlanRandomCurvePath(s.width, s.height, uniform()));
}

// Expects a fish without a path: an earlier path is not stopped and would move the fish at the
// same time. A plan whose points and durations do not match starts nothing, and then no removal is
// scheduled either.
void FISHFishes::runPlan(const FISHPathPlan& plan)
{
    const auto& pts = plan.points;
    Vector<FiniteTimeAction*> legs;
    switch (plan.kind) {
    case FISHPathKind::WANDER:
        // One duration belongs to each leg between two points, so 3 points need 2 durations.
        if (pts.size() < 2 || plan.durations.size() + 1 != pts.size()) {
            return;
        }
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            // The first leg needs no turn because startRotation, set below, already covers it.
            // Three points give move, turn, move.
            if (i > 0) {
                // The art faces right, so 90 is taken off a heading to get the rotation: a heading
                // of 90 leaves the sprite unturned.
                legs.pushBack(RotateTo::create(0.2f, fishHeading(pts[i], pts[i + 1]) - 90.0f));
            }
            legs.pushBack(MoveTo::create(plan.durations[i], pts[i + 1]));
        }
        break;
    case FISHPathKind::STRAIGHT:
        if (pts.size() != 2 || plan.durations.size() != 1) {
            return;
        }
        // This plan was drawn without the fish's position, so the fish has to be put at its start.
        // MoveTo sets off from wherever the node stands.
        setPosition(pts[0]);
        legs.pushBack(MoveTo::create(plan.durations[0], pts[1]));
        break;
    case FISHPathKind::CORNER_CURVE:
    case FISHPathKind::RANDOM_CURVE: {
        if (pts.size() != 4 || plan.durations.size() != 1) {
            return;
        }
        // ccBezierConfig has no field for the start point, so the curve's first point is given as
        // the node's position.
        setPosition(pts[0]);
        ccBezierConfig config;
        config.controlPoint_1 = pts[1];
        config.controlPoint_2 = pts[2];
        config.endPosition = pts[3];
        legs.pushBack(RotateWithBZAction::create(plan.durations[0], config));
        break;
    }
    }
    setRotation(plan.startRotation);
    // Placed after all the legs, so the removal comes when the last one is done.
    legs.pushBack(CallFunc::create([this] { endPath(); }));
    Action* path = Sequence::create(legs);
    path->setTag(kPathActionTag);
    runAction(path);
}

// Runs inside the fish's own path action. removeFish() keeps the fish alive until the frame ends,
// so the action can finish.
void FISHFishes::endPath()
{
    if (auto* layer = dynamic_cast<FISHFishesLayer*>(getParent())) {
        layer->removeFish(this);
    } else {
        // A fish that is not in a fishes layer marks and removes itself.
        setPathEnded(1);
        removeFromParentAndCleanup(true);
    }
}
