/*
 * Runs small physics scenes frame by frame and checks which contacts are reported, how bodies move
 * their nodes, and when bodies and shapes enter or leave the world. The fixture starts a physics
 * scene without gravity; tests then add nodes with bodies, run frames and compare positions or
 * recorded event strings. Listeners append to one shared list as contacts happen, so a test that
 * reuses it clears it between stages. A wrapper around the library's hull function forwards its
 * calls and counts buffers that are too short, in a global that has to be reset before it is read.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <dlfcn.h>

#include <chipmunk/chipmunk.h>

#include "support/EngineTest.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

// The hull routine in the physics library reads one point past its result
// buffer, and the library is not instrumented, so the sanitizer never sees the
// overread itself. Standing in front of the library's symbol lets a test check
// the buffers the engine hands it against the one extra slot it needs.
namespace {
// Totals for the whole process, not for one test. Without the address sanitizer shortBuffers stays
// 0 whatever the engine passes.
struct HullCalls {
    int calls = 0;
    int shortBuffers = 0;
};
HullCalls g_hullCalls;
} // namespace

// The unmangled C name is what makes the engine's calls bind here. The signature has to stay the
// library's, since the arguments are handed on as they came.
extern "C" int cpConvexHull(int count, const cpVect* verts, cpVect* result, int* first, cpFloat tol)
{
    using Real = int (*)(int, const cpVect*, cpVect*, int*, cpFloat);
    // RTLD_NEXT looks only in the objects loaded after this one, so it finds the library's
    // function; a plain lookup could return this very function and recurse without end. Being
    // static, the lookup is done once, on the first call.
    static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "cpConvexHull"));
    ++g_hullCalls.calls;
#if defined(__SANITIZE_ADDRESS__)
    // The result needs count + 1 slots: 4 for a triangle. The sanitizer returns the first poisoned
    // address in the range, or null if all of it may be used, so a non-null answer means the
    // buffer is too short.
    if (count > 0 && __asan_region_is_poisoned(result, static_cast<size_t>(count + 1) * sizeof(cpVect))) {
        ++g_hullCalls.shortBuffers;
    }
#endif
    return real(count, verts, result, first, tol);
}

USING_NS_CC;

namespace {

// The two categories are different bits, so a mask made of one never matches the other.
constexpr int kFishCategory = 1;
constexpr int kBulletCategory = 16;
// These tags end up in the event strings. With four digits each, their order as text is also their
// order as numbers.
constexpr int kFishTag = 2000;
constexpr int kBulletTag = 1000;

// A node that reports its destruction.
class Probe : public Node {
public:
    static Probe* create(bool* destroyed)
    {
        auto* p = new Probe(destroyed);
        p->init();
        p->autorelease();
        return p;
    }
    explicit Probe(bool* destroyed) : _destroyed(destroyed) {}
    // The pointer may be null when nobody asks; otherwise the bool must outlive the node.
    ~Probe() override
    {
        if (_destroyed) {
            *_destroyed = true;
        }
    }

private:
    bool* _destroyed;
};

std::string tagOf(PhysicsShape* shape)
{
    // Any link can be missing: a shape may have left its body, and a body may have lost its node.
    // Both read as "-", which lets a test tell what was still attached when the event came.
    if (!shape || !shape->getBody() || !shape->getBody()->getNode()) {
        return "-";
    }
    return std::to_string(shape->getBody()->getNode()->getTag());
}

const char* codeName(PhysicsContact::EventCode code)
{
    switch (code) {
    case PhysicsContact::EventCode::BEGIN: return "begin";
    case PhysicsContact::EventCode::PRESOLVE: return "presolve";
    case PhysicsContact::EventCode::POSTSOLVE: return "postsolve";
    case PhysicsContact::EventCode::SEPARATE: return "separate";
    default: return "none";
    }
}

// The pair of a contact as "code:tagA+tagB" with the tags in order, so that
// the shapes' order inside the contact does not matter.
std::string describe(PhysicsContact& contact)
{
    std::string a = tagOf(contact.getShapeA());
    std::string b = tagOf(contact.getShapeB());
    // The tags are compared as text, and "-" sorts before digits, so a pair that lost one side
    // reads "-+1000", never "1000+-".
    if (b < a) {
        std::swap(a, b);
    }
    return std::string(codeName(contact.getEventCode())) + ":" + a + "+" + b;
}

class PhysicsTest : public qeltest::EngineTest {
protected:
    // Zero gravity keeps bodies where a test puts them, so any movement has its cause in the test
    // itself. The frame at the end makes the scene the running one; nodes added afterwards enter
    // it at once, and their bodies join the world with them.
    void SetUp() override
    {
        qeltest::EngineTest::SetUp();
        scene = Scene::createWithPhysics();
        ASSERT_NE(scene, nullptr);
        world = scene->getPhysicsWorld();
        ASSERT_NE(world, nullptr);
        world->setGravity(Vec2::ZERO);
        layer = Layer::create();
        scene->addChild(layer);
        Director::getInstance()->runWithScene(scene);
        qeltest::runFrames(1);
    }

    // Records every contact event as describe() has it.
    EventListenerPhysicsContact* listen(bool withSolves = false)
    {
        // Begin returns true so that the contact goes on. Solve events repeat on each step while a
        // colliding pair touches, so they are recorded only on request and exact event counts stay
        // possible. A fixed priority ties the listener to no node, and it must not be 0, which
        // cocos2d keeps for scene-graph listeners.
        auto* listener = EventListenerPhysicsContact::create();
        listener->onContactBegin = [this](PhysicsContact& c) {
            events.push_back(describe(c));
            return true;
        };
        listener->onContactSeparate = [this](PhysicsContact& c) { events.push_back(describe(c)); };
        if (withSolves) {
            listener->onContactPreSolve = [this](PhysicsContact& c, PhysicsContactPreSolve&) {
                events.push_back(describe(c));
                return true;
            };
            listener->onContactPostSolve
                = [this](PhysicsContact& c, const PhysicsContactPostSolve&) { events.push_back(describe(c)); };
        }
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        return listener;
    }

    // A node centred on its anchor, as sprites are, carrying the body.
    Node* addBodyNode(
        Node* parent, const Vec2& position, const Size& size, PhysicsBody* body, int tag, Node* node = nullptr)
    {
        // A caller brings its own node, such as a Probe, when it wants to know of the destruction.
        if (!node) {
            node = Node::create();
        }
        node->setContentSize(size);
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        node->setPosition(position);
        // The parent comes last, so the body first enters the world where the test wants it.
        node->setPhysicsBody(body);
        parent->addChild(node, 0, tag);
        return node;
    }

    // A collision mask of 0 lets bullets pass through the fish, while the contact test mask still
    // has the touch reported.
    PhysicsBody* fishBody(float radius = 30.0f)
    {
        auto* body = PhysicsBody::createCircle(radius);
        body->setCategoryBitmask(kFishCategory);
        body->setCollisionBitmask(0);
        body->setContactTestBitmask(kBulletCategory);
        return body;
    }

    // Half the width is 5, so on a horizontal line a bullet touches a fish of the default radius
    // while their centres are less than 30 + 5 = 35 apart.
    PhysicsBody* bulletBody()
    {
        auto* body = PhysicsBody::createBox(Size(10, 20));
        body->setCategoryBitmask(kBulletCategory);
        body->setCollisionBitmask(0);
        body->setContactTestBitmask(kFishCategory);
        return body;
    }

    // Whole strings are compared, so the tags must be given in the order describe() puts them:
    // "begin:2000+1000" would never be found.
    int count(const std::string& event) const
    {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    // None of these pointers is retained. The director holds the running scene, and the scene
    // holds the layer and the world, so they are not to be used once a test has replaced the
    // scene.
    Scene* scene = nullptr;
    PhysicsWorld* world = nullptr;
    Layer* layer = nullptr;
    std::vector<std::string> events;
};

// A game scene that sets itself up with physics from its own init().
class OwnPhysicsScene : public Scene {
public:
    CREATE_FUNC(OwnPhysicsScene);
    // Here the world comes from the ordinary create() route, without createWithPhysics().
    bool init() override { return Scene::initWithPhysics(); }
};

TEST_F(PhysicsTest, OnlyAPhysicsSceneHasAWorld)
{
    EXPECT_EQ(Scene::create()->getPhysicsWorld(), nullptr);
    Scene* own = OwnPhysicsScene::create();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own->getPhysicsWorld(), nullptr);
    EXPECT_EQ(own->getContentSize(), Director::getInstance()->getWinSize());
    EXPECT_EQ(&world->getScene(), scene);
    world->setGravity(Vec2(0, -10));
    EXPECT_EQ(world->getGravity(), Vec2(0, -10));
}

TEST_F(PhysicsTest, BulletMovedByAnActionReportsOneBeginWithTheRightShapes)
{
    // The event strings only prove the tags; the pointers prove that the contact carried the very
    // shapes of these two bodies.
    std::vector<std::pair<PhysicsShape*, PhysicsShape*>> begins;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&](PhysicsContact& c) {
        begins.emplace_back(c.getShapeA(), c.getShapeB());
        events.push_back(describe(c));
        return true;
    };
    listener->onContactSeparate = [this](PhysicsContact& c) { events.push_back(describe(c)); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    // The fish sits in a shifted layer: the world works in scene coordinates.
    Layer* fishes = Layer::create();
    fishes->setPosition(50, 0);
    scene->addChild(fishes);
    Node* fish = addBodyNode(fishes, Vec2(350, 300), Size(60, 60), fishBody(), kFishTag);
    Node* bullet = addBodyNode(layer, Vec2(100, 300), Size(10, 20), bulletBody(), kBulletTag);
    // 400 points in a second are about 6.7 per frame. The fish stands at 350 + 50 = 400 in the
    // scene, so the shapes overlap while the bullet is between about 365 and 435, and the move
    // ends clear of the fish at 500.
    bullet->runAction(MoveTo::create(1.0f, Vec2(500, 300)));

    // Sixty frames cover the move; the ten after it show that nothing more is reported.
    qeltest::runFrames(70);

    EXPECT_EQ(count("begin:1000+2000"), 1);
    EXPECT_EQ(count("separate:1000+2000"), 1) << "collision mask 0: the bullet passes through";
    EXPECT_EQ(events.size(), 2u);
    ASSERT_EQ(begins.size(), 1u);
    PhysicsShape* bulletShape = bullet->getPhysicsBody()->getFirstShape();
    PhysicsShape* fishShape = fish->getPhysicsBody()->getFirstShape();
    // Which shape comes first in a contact is not fixed, so either order will do.
    EXPECT_TRUE((begins[0].first == bulletShape && begins[0].second == fishShape)
        || (begins[0].first == fishShape && begins[0].second == bulletShape));
    // Neither node was moved by the physics: the action alone placed the bullet.
    EXPECT_EQ(bullet->getPosition(), Vec2(500, 300));
    EXPECT_EQ(fish->getPosition(), Vec2(350, 300));
    // The body counts in scene coordinates, the node in those of its layer: 350 + 50 = 400.
    EXPECT_EQ(fish->getPhysicsBody()->getPosition(), Vec2(400, 300));
}

TEST_F(PhysicsTest, MasksDecideWhatIsReportedAndWhatPushes)
{
    // A pair is reported when either test mask meets the other side's category, but pushed only
    // when both collision masks do. In the one-sided case A's mask 2 meets B's category 2 while
    // B's mask 0 meets nothing, so nothing moves. A group shared by both overrides the collision
    // masks: positive forces the push, negative forbids it. The value -1 has all bits set.
    struct Case {
        const char* name;
        int catA, testA, colA;
        int catB, testB, colB;
        int group; // of both
        bool reported;
        bool pushed;
    };
    // In this order: the world remembers who listens for what.
    const Case cases[] = {
        {"fish and bullet", kFishCategory, kBulletCategory, 0, kBulletCategory, kFishCategory, 0, 0, true, false},
        {"fish and fish", kFishCategory, kBulletCategory, 0, kFishCategory, kBulletCategory, 0, 0, false, false},
        {"only A listens for B", 4, 8, 0, 8, 0, 0, 0, true, false},
        {"only B listens for A", 32, 0, 0, 64, 32, 0, 0, true, false},
        {"nobody listens", 1, 4, 0, 2, 8, 0, 0, false, false},
        {"defaults", -1, 0, -1, -1, 0, -1, 0, false, true},
        {"collide and report", 1, 2, 2, 2, 1, 1, 0, true, true},
        {"one-sided collision pushes nothing", 1, 0, 2, 2, 0, 0, 0, false, false},
        {"a positive group collides whatever the masks", 1, 0, 0, 2, 0, 0, 3, false, true},
        {"a negative group never collides", -1, 0, -1, -1, 0, -1, -3, false, false},
        {"a listener without a category", 0, 128, 0, 128, 0, 0, 0, true, false},
        {"and after it, fish and bullet", kFishCategory, kBulletCategory, 0, kBulletCategory, kFishCategory, 0, 0, true,
            false},
    };
    listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        auto* bodyA = PhysicsBody::createCircle(20);
        bodyA->setCategoryBitmask(c.catA);
        bodyA->setContactTestBitmask(c.testA);
        bodyA->setCollisionBitmask(c.colA);
        auto* bodyB = PhysicsBody::createCircle(20);
        bodyB->setCategoryBitmask(c.catB);
        bodyB->setContactTestBitmask(c.testB);
        bodyB->setCollisionBitmask(c.colB);
        if (c.group != 0) {
            bodyA->setGroup(c.group);
            bodyB->setGroup(c.group);
        }
        // Two radii of 20 with the centres 10 apart overlap by 30 points, so a pair that collides
        // moves within the three frames.
        Node* a = addBodyNode(layer, Vec2(300, 300), Size(40, 40), bodyA, 1);
        Node* b = addBodyNode(layer, Vec2(310, 300), Size(40, 40), bodyB, 2);

        qeltest::runFrames(3);

        EXPECT_EQ(count("begin:1+2"), c.reported ? 1 : 0);
        // An exact comparison is enough: without gravity or velocity, only a push can change these
        // positions.
        bool pushed = a->getPosition() != Vec2(300, 300) || b->getPosition() != Vec2(310, 300);
        EXPECT_EQ(pushed, c.pushed);
        a->removeFromParent();
        b->removeFromParent();
        // The removals end the contact outside a step. The separate may come while the nodes can
        // still be reached or after they are gone, so both spellings are counted and their sum
        // must be one.
        EXPECT_EQ(count("separate:-+-") + count("separate:1+2"), c.reported ? 1 : 0);
    }
    EXPECT_TRUE(world->getAllBodies().empty());
}

TEST_F(PhysicsTest, ListenerRemovingBothNodesInsideBeginIsSafe)
{
    bool bulletGone = false;
    bool fishGone[2] = {false, false};
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [this](PhysicsContact& c) {
        events.push_back(describe(c));
        Node* a = c.getShapeA()->getBody()->getNode();
        Node* b = c.getShapeB()->getBody()->getNode();
        // A body can have lost its node by the time a contact is told, so both are checked before
        // either is removed.
        if (a && b) {
            a->removeFromParent();
            b->removeFromParent();
        }
        return true;
    };
    listener->onContactSeparate = [this](PhysicsContact& c) { events.push_back(describe(c)); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    // The bullet touches two fish in the same step; the first hit removes it,
    // so the other fish hears nothing.
    PhysicsBody* keptBody = bulletBody();
    // Retained so that its world and node can still be asked for once the bullet's node is
    // destroyed.
    keptBody->retain();
    Node* fish[2];
    fish[0] = addBodyNode(layer, Vec2(300, 300), Size(60, 60), fishBody(), kFishTag, Probe::create(&fishGone[0]));
    fish[1] = addBodyNode(layer, Vec2(300, 330), Size(60, 60), fishBody(), kFishTag + 1, Probe::create(&fishGone[1]));
    Node* bullet = addBodyNode(layer, Vec2(600, 600), Size(10, 20), keptBody, kBulletTag, Probe::create(&bulletGone));
    ASSERT_EQ(world->getAllBodies().size(), 3);
    // A frame first, so that only the layer holds the nodes: removing one frees it.
    qeltest::runFrames(1);
    // At y 315 the bullet is 15 points from both fish centres, well inside their radius of 30, so
    // both pairs begin to touch in the same step.
    bullet->setPosition(300, 315);

    qeltest::runFrames(3);

    EXPECT_TRUE(bulletGone);
    ASSERT_NE(fishGone[0], fishGone[1]) << "exactly one fish was hit";
    // Which of the two pairs is told first is not fixed, so the survivor is worked out from the
    // flags.
    Node* survivor = fishGone[0] ? fish[1] : fish[0];
    const std::string survivorTag = std::to_string(survivor->getTag());
    ASSERT_EQ(events.size(), 2u);
    // The first 11 characters end with the plus sign; the tag after it depends on which fish was
    // hit.
    EXPECT_EQ(events[0].substr(0, 11), "begin:1000+");
    EXPECT_EQ(events[1], "separate:-+-") << "the nodes were gone when the pair separated";
    ASSERT_EQ(world->getAllBodies().size(), 1);
    EXPECT_EQ(world->getAllBodies().front(), survivor->getPhysicsBody());
    EXPECT_EQ(keptBody->getWorld(), nullptr);
    EXPECT_EQ(keptBody->getNode(), nullptr);
    keptBody->release();

    // The world goes on working with what is left.
    events.clear();
    // This spot touches either survivor: the bullet spans y 320 to 340, and the fish centred at
    // 300 reaches up to 330.
    addBodyNode(layer, Vec2(300, 330), Size(10, 20), bulletBody(), kBulletTag);
    qeltest::runFrames(2);
    EXPECT_EQ(count("begin:1000+" + survivorTag), 1);
}

TEST_F(PhysicsTest, SeparateListenerMayRemoveTheOtherNode)
{
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [this](PhysicsContact& c) {
        events.push_back(describe(c));
        return true;
    };
    listener->onContactSeparate = [this](PhysicsContact& c) {
        events.push_back(describe(c));
        for (PhysicsShape* shape : {c.getShapeA(), c.getShapeB()}) {
            // A shape may have left its body before the separate comes, so the body is checked
            // before its node is asked for.
            Node* node = shape->getBody() ? shape->getBody()->getNode() : nullptr;
            if (node && node->getTag() == kFishTag) {
                node->removeFromParent();
            }
        }
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    bool fishGone = false;
    addBodyNode(layer, Vec2(300, 300), Size(60, 60), fishBody(), kFishTag, Probe::create(&fishGone));
    Node* bullet = addBodyNode(layer, Vec2(300, 300), Size(10, 20), bulletBody(), kBulletTag);
    // These frames also drain the pool. The layer is then the only owner of the fish, and removing
    // it frees it at once.
    qeltest::runFrames(2);
    ASSERT_EQ(count("begin:1000+2000"), 1);

    // Removed outside any step: the separate comes at once and takes the fish along.
    bullet->removeFromParent();
    EXPECT_EQ(count("separate:1000+2000"), 1);
    EXPECT_TRUE(fishGone);
    EXPECT_TRUE(world->getAllBodies().empty());
    // Further steps would trip over anything the world still kept of the two removed bodies.
    qeltest::runFrames(2);
}

TEST_F(PhysicsTest, ShapesMayChangeInsideACallback)
{
    PhysicsBody* fish = fishBody();
    PhysicsBody* bullet = bulletBody();
    // The second begin removes the bullet's node, and the checks at the end still read this body.
    bullet->retain();
    addBodyNode(layer, Vec2(300, 300), Size(60, 60), fish, kFishTag);
    Node* bulletNode = addBodyNode(layer, Vec2(600, 600), Size(10, 20), bullet, kBulletTag);
    int begins = 0;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&](PhysicsContact& c) {
        events.push_back(describe(c));
        // The first begin swaps the fish's shape and the second takes the bullet apart, so the
        // bullet has to be brought onto the fish exactly twice.
        if (++begins == 1) {
            // The circle gives way to a box 100 points further right.
            fish->removeShape(fish->getFirstShape());
            fish->addShape(PhysicsShapeBox::create(Size(20, 20), PHYSICSSHAPE_MATERIAL_DEFAULT, Vec2(100, 0)));
        } else {
            // The bullet leaves, then loses its shapes while still leaving.
            bulletNode->removeFromParent();
            bullet->removeAllShapes();
        }
        return true;
    };
    listener->onContactSeparate = [this](PhysicsContact& c) { events.push_back(describe(c)); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    bulletNode->setPosition(300, 300);
    qeltest::runFrames(2);
    // The circle left the fish before it left the world: no body by then.
    EXPECT_EQ(events, (std::vector<std::string>{"begin:1000+2000", "separate:-+1000"}));

    // The new box covers x 390 to 410 in the scene. Once these frames have run the bullet's node
    // may be freed, so from then on only the retained body is read.
    bulletNode->setPosition(400, 300);
    qeltest::runFrames(2);
    EXPECT_EQ(count("begin:1000+2000"), 2) << "the new box is in the world";
    EXPECT_EQ(bullet->getWorld(), nullptr);
    EXPECT_TRUE(bullet->getShapes().empty());
    ASSERT_EQ(world->getAllBodies().size(), 1);
    bullet->release();
}

TEST_F(PhysicsTest, DynamicBodyWithVelocityMovesItsNode)
{
    // Inside a shifted, turned parent: the node is moved in its parent's space.
    Node* sea = Node::create();
    // The node starts at the parent's origin, which is (100, 50) in the scene. Velocity is in
    // scene coordinates: 60 points a second for sixty frames take the body to x 160, which the
    // turned parent sees as (0, 60).
    sea->setPosition(100, 50);
    sea->setRotation(90);
    scene->addChild(sea);
    auto* body = PhysicsBody::createCircle(10);
    Node* node = addBodyNode(sea, Vec2(0, 0), Size(20, 20), body, 1);
    body->setVelocity(Vec2(60, 0));
    // In radians per second, counter-clockwise: a quarter turn over the sixty frames.
    body->setAngularVelocity(3.14159265f / 2.0f);

    qeltest::runFrames(60);

    EXPECT_NEAR(body->getPosition().x, 160.0f, 0.01f);
    EXPECT_NEAR(body->getPosition().y, 50.0f, 0.01f);
    // Turned 90° clockwise, the parent's y axis points along the scene's x.
    EXPECT_NEAR(node->getPosition().x, 0.0f, 0.01f);
    EXPECT_NEAR(node->getPosition().y, 60.0f, 0.01f);
    // A quarter turn counter-clockwise on screen: -90° of node rotation.
    EXPECT_NEAR(node->getRotation(), -90.0f, 0.05f);
    // The velocity is the same after sixty steps, so nothing damps it by default.
    EXPECT_EQ(body->getVelocity(), Vec2(60, 0));
}

TEST_F(PhysicsTest, SpeedRateAndSubstepsShareOutTheFramesTime)
{
    struct Case {
        const char* name;
        float speed;
        int rate;
        int substeps;
        float expectedX; // after 60 frames at 60 points per second
    };
    // From x 100 the full speed covers 60 points and half speed 30. At a rate of 3 the world steps
    // on every third frame but makes up the time of the frames between; 60 divides evenly by 3, so
    // no time is left waiting at the end. Substeps split a frame's time and do not add to it.
    const Case cases[] = {
        {"plain", 1.0f, 1, 1, 160.0f},
        {"half speed", 0.5f, 1, 1, 130.0f},
        {"stopped", 0.0f, 1, 1, 100.0f},
        {"every third frame", 1.0f, 3, 1, 160.0f},
        {"four substeps", 1.0f, 1, 4, 160.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one world, so each sets all three values again.
        world->setSpeed(c.speed);
        world->setUpdateRate(c.rate);
        world->setSubsteps(c.substeps);
        auto* body = PhysicsBody::createCircle(5);
        Node* node = addBodyNode(layer, Vec2(100, 100), Size(10, 10), body, 1);
        body->setVelocity(Vec2(60, 0));
        qeltest::runFrames(60);
        EXPECT_NEAR(node->getPositionX(), c.expectedX, 0.01f);
        // Left in place, the body of the stopped case would still be at 100, where the next one
        // starts, and the two would collide.
        node->removeFromParent();
    }
}

TEST_F(PhysicsTest, DebugDrawOutlinesTheShapesAboveTheScene)
{
    const Vec2 triangle[] = {Vec2(0, 0), Vec2(20, 0), Vec2(0, 20)};
    addBodyNode(layer, Vec2(100, 100), Size(20, 20), PhysicsBody::createPolygon(triangle, 3), 1);
    addBodyNode(layer, Vec2(200, 100), Size(20, 20), PhysicsBody::createCircle(10), 2);
    addBodyNode(layer, Vec2(300, 100), Size(20, 20), PhysicsBody::createEdgeBox(Size(20, 20)), 3);
    // Taken before the drawing is switched on, so that one more child can only be the outline.
    size_t children = scene->getChildrenCount();

    world->setDebugDrawMask(PhysicsWorld::DEBUGDRAW_ALL);
    qeltest::runFrames(1);
    ASSERT_EQ(scene->getChildrenCount(), children + 1);
    // The outline lies above the rest of the scene, which makes it the last child once the
    // children are sorted.
    auto* outline = dynamic_cast<DrawNode*>(scene->getChildren().back());
    ASSERT_NE(outline, nullptr);
    EXPECT_GT(outline->getTriangleCount(), 0u);
    // The triangle starts at x 100 and the edge box ends at 300 + 10 = 310. Bounds that reach
    // below 101 and above 309 show that both were drawn, and at their places in the scene.
    Rect drawn = outline->getDrawnBounds();
    EXPECT_LT(drawn.getMinX(), 101.0f);
    EXPECT_GT(drawn.getMaxX(), 309.0f);

    world->setDebugDrawMask(PhysicsWorld::DEBUGDRAW_NONE);
    // No frame runs in between: switching the mask off takes the outline away at once.
    EXPECT_EQ(scene->getChildrenCount(), children);
}

TEST_F(PhysicsTest, GravityPullsOnlyBodiesThatFeelIt)
{
    world->setGravity(Vec2(0, -100));
    auto* falling = PhysicsBody::createBox(Size(10, 10));
    auto* floating = PhysicsBody::createBox(Size(10, 10));
    // Two ways of not falling: this body stays dynamic and only ignores gravity, while the wall is
    // not dynamic at all.
    floating->setGravityEnable(false);
    auto* wall = PhysicsBody::createBox(Size(10, 10));
    wall->setDynamic(false);
    Node* a = addBodyNode(layer, Vec2(100, 500), Size(10, 10), falling, 1);
    Node* b = addBodyNode(layer, Vec2(200, 500), Size(10, 10), floating, 2);
    Node* c = addBodyNode(layer, Vec2(300, 500), Size(10, 10), wall, 3);

    qeltest::runFrames(60);

    // About g t² / 2 = 50 points in a second.
    EXPECT_LT(a->getPositionY(), 452.0f);
    // Stepping only comes close to 50 points: sixty steps of 1/60 second add up to about 49.2 or
    // 50.8, depending on whether position or velocity is advanced first. The bounds allow a fall
    // of 48 to 54 points and so take in both.
    EXPECT_GT(a->getPositionY(), 446.0f);
    EXPECT_EQ(a->getPositionX(), 100.0f);
    EXPECT_EQ(b->getPosition(), Vec2(200, 500));
    EXPECT_EQ(c->getPosition(), Vec2(300, 500));
}

TEST_F(PhysicsTest, BodyEntersAndLeavesWithItsNode)
{
    auto* body = fishBody();
    Node* node = Node::create();
    // The node goes in and out of several parents here; this reference keeps it alive whatever
    // they release.
    node->retain();
    node->setPhysicsBody(body);
    EXPECT_EQ(body->getNode(), node);
    EXPECT_EQ(body->getWorld(), nullptr);

    layer->addChild(node);
    EXPECT_EQ(body->getWorld(), world);
    node->removeFromParent();
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_TRUE(world->getAllBodies().empty());

    // A plain scene has no world: the body waits.
    Scene* plain = Scene::create();
    plain->addChild(node);
    EXPECT_EQ(body->getWorld(), nullptr);
    node->removeFromParent();

    // A body set on a running node joins at once; handed to another node, it moves.
    layer->addChild(node);
    Node* other = Node::create();
    layer->addChild(other);
    other->setPhysicsBody(body);
    EXPECT_EQ(node->getPhysicsBody(), nullptr);
    EXPECT_EQ(body->getNode(), other);
    EXPECT_EQ(body->getWorld(), world);
    // No frame has run, so the autorelease pool still holds the body and it can be read after its
    // node has let it go.
    other->setPhysicsBody(nullptr);
    EXPECT_EQ(body->getWorld(), nullptr);
    node->release();
}

TEST_F(PhysicsTest, BeginReturningFalseKeepsThePairApart)
{
    // Masks that collide, and a scene-graph listener that says no.
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [this](PhysicsContact& c) {
        events.push_back(describe(c));
        return false;
    };
    listener->onContactPreSolve = [this](PhysicsContact& c, PhysicsContactPreSolve&) {
        events.push_back(describe(c));
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    auto* bodyA = PhysicsBody::createCircle(20);
    // A new body has all its category and collision bits set, so the test mask is all that is
    // needed to have the contact reported.
    bodyA->setContactTestBitmask(1);
    auto* bodyB = PhysicsBody::createCircle(20);
    bodyB->setContactTestBitmask(1);
    Node* a = addBodyNode(layer, Vec2(300, 300), Size(40, 40), bodyA, 1);
    Node* b = addBodyNode(layer, Vec2(310, 300), Size(40, 40), bodyB, 2);

    qeltest::runFrames(5);

    EXPECT_EQ(count("begin:1+2"), 1);
    // The refusal lasts as long as the two overlap: five frames bring one begin, no pre-solve and
    // no push.
    EXPECT_EQ(count("presolve:1+2"), 0);
    EXPECT_EQ(a->getPosition(), Vec2(300, 300));
    EXPECT_EQ(b->getPosition(), Vec2(310, 300));

    // Without that listener the same kind of pair pushes apart, with solves reported.
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    // The first listener has to be gone by now, or its false would keep the second pair apart as
    // well.
    listen(true);
    events.clear();
    auto* bodyC = PhysicsBody::createCircle(20);
    bodyC->setContactTestBitmask(1);
    auto* bodyD = PhysicsBody::createCircle(20);
    bodyD->setContactTestBitmask(1);
    // A place far from the first pair, which still overlaps around x 300, so the two pairs cannot
    // disturb each other.
    Node* c = addBodyNode(layer, Vec2(600, 300), Size(40, 40), bodyC, 3);
    Node* d = addBodyNode(layer, Vec2(610, 300), Size(40, 40), bodyD, 4);
    qeltest::runFrames(5);
    EXPECT_EQ(count("begin:3+4"), 1);
    EXPECT_GT(count("presolve:3+4"), 0);
    EXPECT_GT(count("postsolve:3+4"), 0);
    EXPECT_LT(c->getPositionX(), 600.0f);
    EXPECT_GT(d->getPositionX(), 610.0f);
}

TEST_F(PhysicsTest, ShapesAddedToAnEmptyBodyTakeItsMasks)
{
    listen();
    // As the large fish are built: masks on the body, then shapes without density.
    auto* fish = PhysicsBody::create();
    fish->setCategoryBitmask(kFishCategory);
    fish->setCollisionBitmask(0);
    fish->setContactTestBitmask(kBulletCategory);
    const Vec2 head[] = {Vec2(42, 33), Vec2(90, 23), Vec2(89, -23), Vec2(43, -36), Vec2(-87, 1)};
    const Vec2 tail[] = {Vec2(89, -23), Vec2(90, 23), Vec2(124, 56), Vec2(124, -61)};
    auto* tailShape = PhysicsShapePolygon::create(tail, 4, PhysicsMaterial(0, 0, 0));
    fish->addShape(PhysicsShapePolygon::create(head, 5, PhysicsMaterial(0, 0, 0)));
    fish->addShape(tailShape);
    EXPECT_EQ(tailShape->getContactTestBitmask(), kBulletCategory);
    EXPECT_EQ(tailShape->getBody(), fish);
    EXPECT_FLOAT_EQ(fish->getMass(), 1.0f) << "no density: the body weighs 1";

    addBodyNode(layer, Vec2(400, 300), Size(250, 120), fish, kFishTag);
    // The bullet touches the tail only (the tail spans x 489..524 in the scene).
    addBodyNode(layer, Vec2(515, 300), Size(10, 20), bulletBody(), kBulletTag);
    // Both shapes belong to one body and give the same event string, so only the pointer tells
    // head from tail. The head ends at 400 + 90 = 490, and the bullet spans 510 to 520.
    PhysicsShape* touched = nullptr;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&touched, fish](PhysicsContact& c) {
        // The fish can be on either side of the contact.
        touched = c.getShapeA()->getBody() == fish ? c.getShapeA() : c.getShapeB();
        return true;
    };
    // Lower fixed priorities run first, so this one follows the recording listener at 1.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 2);
    qeltest::runFrames(2);
    EXPECT_EQ(count("begin:1000+2000"), 1);
    EXPECT_EQ(touched, tailShape);
}

TEST_F(PhysicsTest, BadNumbersAreRefusedWithALogLine)
{
    // Stands before the calls below so that it catches what they log.
    qeltest::LogCapture logs;
    const Vec2 two[] = {Vec2(0, 0), Vec2(10, 0)};
    auto* empty = PhysicsBody::createPolygon(two, 2);
    ASSERT_NE(empty, nullptr);
    // Two points still give a body with a shape, but that shape holds nothing for the physics
    // library.
    EXPECT_EQ(empty->getFirstShape()->getChipmunkShapes().size(), 0u);
    EXPECT_TRUE(logs.contains("at least 3 points"));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto* body = PhysicsBody::createCircle(10);
    body->setMass(0);
    body->setMass(nan);
    // Zero and NaN are both refused and a usable mass remains. The comparison would also catch a
    // stored NaN, since NaN is not greater than anything.
    EXPECT_GT(body->getMass(), 0.0f);
    body->setVelocity(Vec2(nan, 0));
    // One bad component is enough to refuse the whole vector, so the old value stays.
    EXPECT_EQ(body->getVelocity(), Vec2::ZERO);
    world->setGravity(Vec2(0, nan));
    EXPECT_EQ(world->getGravity(), Vec2::ZERO);

    // A node put at no finite place must not take the simulation down with it.
    Node* node = addBodyNode(layer, Vec2(100, 100), Size(20, 20), body, 1);
    // The body without library shapes joins the world too, so the frames below also step with an
    // empty one.
    addBodyNode(layer, Vec2(100, 100), Size(20, 20), PhysicsBody::createPolygon(two, 2), 2);
    node->setPosition(nan, 100);
    qeltest::runFrames(3);
    EXPECT_TRUE(logs.contains("no finite place"));
    // The body keeps the last finite place its node had.
    EXPECT_EQ(body->getPosition(), Vec2(100, 100));
}

TEST_F(PhysicsTest, SceneFreedWithBodiesAndContactsLeaksNothing)
{
    bool oldSceneGone = false;
    // One listener serves both worlds of this test, so a separate from either would be counted
    // here.
    int separates = 0;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [](PhysicsContact&) { return true; };
    listener->onContactSeparate = [&separates](PhysicsContact&) { ++separates; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    // The probe hangs in the old scene's layer, so its destruction shows that the scene has let go
    // of its nodes.
    addBodyNode(layer, Vec2(300, 300), Size(60, 60), fishBody(), kFishTag, Probe::create(&oldSceneGone));
    addBodyNode(layer, Vec2(300, 300), Size(10, 20), bulletBody(), kBulletTag);
    qeltest::runFrames(2);

    // A scene that never ran, with a world stepped by hand and a live contact in it.
    {
        Scene* offstage = Scene::createWithPhysics();
        offstage->retain();
        PhysicsWorld* w = offstage->getPhysicsWorld();
        // With automatic stepping off, the step() call below is what drives this world.
        w->setAutoStep(false);
        auto* a = PhysicsBody::createCircle(10);
        // All bits set, so the mask meets b's default category. Both bodies go in without a node
        // and lie at the same place, so a single step is enough to start a contact.
        a->setContactTestBitmask(-1);
        auto* b = PhysicsBody::createCircle(10);
        w->addBody(a);
        w->addBody(b);
        w->step(1.0f / 60.0f);
        offstage->release();
    }
    EXPECT_EQ(separates, 0) << "a world going away tells nobody";

    Director::getInstance()->replaceScene(Scene::create());
    qeltest::runFrames(2);
    EXPECT_TRUE(oldSceneGone);
    // The one separate belongs to the fish and the bullet, told as their bodies leave with the
    // scene; the offstage pair must add nothing to it.
    EXPECT_EQ(separates, 1) << "leaving the scene ends the running contact";
}

TEST_F(PhysicsTest, PolygonHullGetsTheSlotTheLibraryReadsPastItsBuffer)
{
#if !defined(__SANITIZE_ADDRESS__)
    // Skipping leaves the test here, so without the sanitizer none of the checks below are run.
    GTEST_SKIP() << "the buffer sizes are only known to the address sanitizer";
#endif
    // The first four make the library read past the end (a triangle will do,
    // repeated points too); a fish outline that does not stands beside them.
    const std::vector<std::vector<Vec2>> polygons = {
        {Vec2(2, 0), Vec2(0, 4), Vec2(3, 3)},
        {Vec2(3, 1), Vec2(4, 2), Vec2(2, 0), Vec2(0, 2)},
        {Vec2(2, 2), Vec2(2, 2), Vec2(2, 2), Vec2(2, 2), Vec2(1, 0), Vec2(2, 3)},
        {Vec2(2, 2), Vec2(4, 1), Vec2(4, 1), Vec2(4, 3), Vec2(0, 3)},
        {Vec2(42, 33), Vec2(90, 23), Vec2(89, -23), Vec2(43, -36), Vec2(-87, 1)},
    };
    // Tests that ran earlier in the same process have built polygons and boxes too, and their
    // calls are in the totals.
    g_hullCalls = HullCalls();
    for (const auto& points : polygons) {
        auto* shape = PhysicsShapePolygon::create(points.data(), static_cast<int>(points.size()));
        ASSERT_NE(shape, nullptr);
        // The hull may drop points, such as repeated ones, so only the least a polygon needs is
        // asked for.
        EXPECT_GE(shape->getPointsCount(), 3);
    }
    ASSERT_NE(PhysicsBody::createBox(Size(30, 20)), nullptr);
    // Five polygons and the box make 6 calls. The exact number shows that the engine's calls came
    // through the wrapper; had they gone past it, a shortBuffers of 0 would mean nothing.
    EXPECT_EQ(g_hullCalls.calls, static_cast<int>(polygons.size()) + 1);
    EXPECT_EQ(g_hullCalls.shortBuffers, 0) << "a hull buffer ending at a page boundary would fault";
}

} // namespace
