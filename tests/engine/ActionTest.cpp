/*
 * Runs cocos2d actions on plain nodes frame by frame and checks the state they leave behind. A
 * table of short cases compares a node's look after a set number of frames; the other tests cover
 * timing, callbacks, stopping, pausing, removal, easing, reversing and bad input. The fixture
 * starts a scene before each test, since actions step only on a node in a running scene. Time
 * moves only when runFrames is called, normally by 1/60 s a frame, so 30 frames are half a second.
 */
#include <cmath>
#include <functional>

#include "support/EngineTest.h"

USING_NS_CC;

namespace {

// Gives each test a running scene with one plain node in it.
class ActionTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        qeltest::EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // runWithScene only queues the scene; the frame brings it on. A node added after that
        // enters at once and its actions are not left paused.
        qeltest::runFrames(1);
        node = Node::create();
        scene->addChild(node);
    }

    // Neither pointer owns its object: the director keeps the scene and the scene keeps the node.
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// What a node looks like after some frames of an action.
struct Look {
    Vec2 position;
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;
    int opacity = 255;
    bool visible = true;
};

// One row of the table. It holds a function that builds the action, not the action itself, because
// an action carries its own elapsed time and target and is made fresh for the run.
struct Case {
    const char* name;
    std::function<Action*()> make;
    int frames;
    Look expected;
};

// Builds an expected look. The defaults are a new node's state, so a row names just what its
// action changes, up to the last value that differs.
Look look(float x, float y, float sx = 1, float sy = 1, float rotation = 0, int opacity = 255, bool visible = true)
{
    Look l;
    l.position = Vec2(x, y);
    l.scale = Vec2(sx, sy);
    l.rotation = rotation;
    l.opacity = opacity;
    l.visible = visible;
    return l;
}

// Control points for the Bezier rows. From (0, 0) at half time the weights are 1/8, 3/8, 3/8, 1/8:
// x = 37.5 + 12.5 = 50 and y = 37.5 + 37.5 = 75.
ccBezierConfig curve()
{
    ccBezierConfig c;
    c.controlPoint_1 = Vec2(0, 100);
    c.controlPoint_2 = Vec2(100, 100);
    c.endPosition = Vec2(100, 0);
    return c;
}

// Frames are 1/60 s; the node starts at (0, 0), scale 1, rotation 0, opacity 255, visible.
const Case kCases[] = {
    {"MoveTo half", [] { return MoveTo::create(1.0f, Vec2(100, 50)); }, 30, look(50, 25)},
    {"MoveTo end", [] { return MoveTo::create(1.0f, Vec2(100, 50)); }, 60, look(100, 50)},
    {"MoveTo after end", [] { return MoveTo::create(1.0f, Vec2(100, 50)); }, 90, look(100, 50)},
    {"MoveBy", [] { return MoveBy::create(2.0f, Vec2(60, -120)); }, 60, look(30, -60)},
    {"Sequence first part",
        [] {
            // Frame 15 is 0.25 s, half of the first move; the second has not begun, so y is still
            // 0.
            return Sequence::create(MoveTo::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100)), nullptr);
        },
        15, look(50, 0)},
    {"Sequence second part",
        [] {
            // Frame 45 is 0.75 s: the first move ended at 0.5 s and the second is halfway, which
            // gives (100, 50).
            return Sequence::create(MoveTo::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100)), nullptr);
        },
        45, look(100, 50)},
    {"Sequence end",
        [] {
            return Sequence::create(MoveTo::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100)), nullptr);
        },
        60, look(100, 100)},
    {"Spawn move and fade",
        [] { return Spawn::create(MoveTo::create(1.0f, Vec2(120, 0)), FadeOut::create(0.5f), nullptr); }, 15,
        look(30, 0, 1, 1, 0, 127)},
    {"Spawn after the short part",
        [] { return Spawn::create(MoveTo::create(1.0f, Vec2(120, 0)), FadeOut::create(0.5f), nullptr); }, 45,
        look(90, 0, 1, 1, 0, 0)},
    {"Repeat second run", [] { return Repeat::create(MoveBy::create(0.5f, Vec2(10, 0)), 3); }, 45, look(15, 0)},
    {"Repeat end", [] { return Repeat::create(MoveBy::create(0.5f, Vec2(10, 0)), 3); }, 120, look(30, 0)},
    {"RepeatForever rotation", [] { return RepeatForever::create(RotateBy::create(0.5f, 90)); }, 75,
        look(0, 0, 1, 1, 225)},
    {"DelayTime then Hide, before", [] { return Sequence::create(DelayTime::create(0.5f), Hide::create(), nullptr); },
        29, look(0, 0)},
    {"DelayTime then Hide, at", [] { return Sequence::create(DelayTime::create(0.5f), Hide::create(), nullptr); }, 30,
        look(0, 0, 1, 1, 0, 255, false)},
    {"Place and toggle",
        [] {
            // Place takes no time, so the delay starts at once and the toggle fires in frame 30,
            // as the delay ends.
            return Sequence::create(
                Place::create(Vec2(5, 6)), DelayTime::create(0.5f), ToggleVisibility::create(), nullptr);
        },
        30, look(5, 6, 1, 1, 0, 255, false)},
    {"ScaleTo", [] { return ScaleTo::create(1.0f, 2.0f); }, 30, look(0, 0, 1.5f, 1.5f)},
    {"ScaleTo xy", [] { return ScaleTo::create(1.0f, 3.0f, 0.0f); }, 60, look(0, 0, 3, 0)},
    {"ScaleBy", [] { return ScaleBy::create(1.0f, 3.0f); }, 60, look(0, 0, 3, 3)},
    {"RotateTo the short way", [] { return RotateTo::create(1.0f, 270.0f); }, 30, look(0, 0, 1, 1, -45)},
    {"RotateBy", [] { return RotateBy::create(2.0f, 720.0f); }, 30, look(0, 0, 1, 1, 180)},
    {"FadeTo", [] { return FadeTo::create(1.0f, 55); }, 30, look(0, 0, 1, 1, 0, 155)},
    {"FadeOut then FadeIn", [] { return Sequence::create(FadeOut::create(0.5f), FadeIn::create(0.5f), nullptr); }, 45,
        look(0, 0, 1, 1, 0, 127)},
    {"Blink off part", [] { return Blink::create(1.0f, 2); }, 10, look(0, 0, 1, 1, 0, 255, false)},
    {"Blink on part", [] { return Blink::create(1.0f, 2); }, 20, look(0, 0, 1, 1, 0, 255, true)},
    {"Blink restores", [] { return Blink::create(1.0f, 2); }, 60, look(0, 0, 1, 1, 0, 255, true)},
    {"JumpBy top", [] { return JumpBy::create(1.0f, Vec2(100, 0), 50.0f, 1); }, 30, look(50, 50)},
    {"JumpBy lands", [] { return JumpBy::create(1.0f, Vec2(100, 0), 50.0f, 1); }, 60, look(100, 0)},
    {"JumpTo dip", [] { return JumpTo::create(0.5f, Vec2(40, 0), -30.0f, 1); }, 15, look(20, -30)},
    {"BezierTo middle", [] { return BezierTo::create(1.0f, curve()); }, 30, look(50, 75)},
    {"BezierTo end", [] { return BezierTo::create(1.0f, curve()); }, 60, look(100, 0)},
    {"EaseIn rate 2", [] { return EaseIn::create(MoveTo::create(1.0f, Vec2(100, 0)), 2.0f); }, 30, look(25, 0)},
    {"EaseOut rate 2", [] { return EaseOut::create(MoveTo::create(1.0f, Vec2(100, 0)), 2.0f); }, 15, look(50, 0)},
    {"EaseSineInOut middle", [] { return EaseSineInOut::create(MoveTo::create(1.0f, Vec2(100, 0))); }, 30, look(50, 0)},
    {"EaseExponentialIn end", [] { return EaseExponentialIn::create(MoveTo::create(1.0f, Vec2(100, 0))); }, 60,
        look(100, 0)},
    {"EaseBackOut end", [] { return EaseBackOut::create(ScaleTo::create(0.5f, 2.0f)); }, 30, look(0, 0, 2, 2)},
    {"Speed doubles", [] { return Speed::create(MoveTo::create(1.0f, Vec2(100, 0)), 2.0f); }, 15, look(50, 0)},
    {"Orbit turn away half", [] { return OrbitCamera::create(0.2f, 1, 0, 0, 90, 0, 0); }, 6,
        look(0, 0, std::cos(0.25f * 3.14159265f), 1)},
    {"Orbit turn away end", [] { return OrbitCamera::create(0.2f, 1, 0, 0, 90, 0, 0); }, 12, look(0, 0, 0, 1)},
    {"Orbit turn back", [] { return OrbitCamera::create(0.2f, 1, 0, 270, 90, 0, 0); }, 12, look(0, 0, 1, 1)},
    {"Card flip sequence",
        [] {
            // The first turn ends at frame 12, where Hide and Show both pass in no time. Six
            // frames later the second turn has gone from 270 to 315 degrees, and cos 315 equals
            // cos 45, about 0.707.
            return Sequence::create(OrbitCamera::create(0.2f, 1, 0, 0, 90, 0, 0), Hide::create(), Show::create(),
                OrbitCamera::create(0.2f, 1, 0, 270, 90, 0, 0), nullptr);
        },
        18, look(0, 0, std::cos(0.25f * 3.14159265f), 1)},
};

TEST_F(ActionTest, TableOfLooksAtExactFrames)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new node per row starts from the default look, so one case cannot colour the next.
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(c.make());
        qeltest::runFrames(c.frames);
        EXPECT_NEAR(n->getPositionX(), c.expected.position.x, 1e-3);
        EXPECT_NEAR(n->getPositionY(), c.expected.position.y, 1e-3);
        // Orbit rows show up as horizontal scale: after half of a 90 degree turn it is cos 45.
        EXPECT_NEAR(n->getScaleX(), c.expected.scale.x, 1e-3);
        EXPECT_NEAR(n->getScaleY(), c.expected.scale.y, 1e-3);
        // RotateTo 270 takes the short way, -90, so half of it is -45. The endless RotateBy has
        // done 2.5 runs of 90 after 75 frames: 225.
        EXPECT_NEAR(n->getRotation(), c.expected.rotation, 1e-3);
        // Opacity is compared exactly, so the cut to a whole number counts: half of a fade from
        // 255 is 127.5, which becomes 127.
        EXPECT_EQ(n->getOpacity(), c.expected.opacity);
        // Two blinks in one second last 0.5 s each, hidden first: frame 10 (0.17 s) is hidden,
        // frame 20 (0.33 s) is shown.
        EXPECT_EQ(n->isVisible(), c.expected.visible);
        n->removeFromParent();
    }
}

// Pins an action's end to one exact frame, for several durations and frame lengths.
TEST_F(ActionTest, FinishesAtTheFrameWhereTheSummedTimeReachesTheDuration)
{
    struct Timing {
        float duration;
        float dt;
        int frames;
    };
    // Float sums of dt drift above or below the exact time; the action still ends in its frame.
    const Timing timings[] = {{1.0f, 1.0f / 60.0f, 60}, {0.7f, 0.1f, 7}, {0.3f, 0.1f, 3}, {100.0f, 1.0f / 60.0f, 6000},
        {2.5f, 1.0f / 30.0f, 75}};
    for (const Timing& t : timings) {
        SCOPED_TRACE(t.duration);
        // The same node serves all rows, so it has to go back to the start, or the next move would
        // have no distance to cover.
        node->setPosition(0, 0);
        node->runAction(MoveTo::create(t.duration, Vec2(100, 0)));
        // One frame short of the end the action must still be running and not yet at its target.
        qeltest::runFrames(t.frames - 1, t.dt);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1);
        EXPECT_LT(node->getPositionX(), 100.0f);
        qeltest::runFrames(1, t.dt);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0);
        // Exact equality on purpose: the last step has to land on the end itself, not on a value a
        // rounding error away.
        EXPECT_EQ(node->getPositionX(), 100.0f);
    }
}

TEST_F(ActionTest, ActionRunDuringAFrameFirstStepsInTheNext)
{
    int frameOfSecond = -1;
    int frame = 0;
    // The callback starts a new action while the manager is in the middle of stepping this node's
    // actions.
    auto* watcher = CallFunc::create([&] { node->runAction(MoveBy::create(1.0f, Vec2(60, 0))); });
    node->runAction(Sequence::create(DelayTime::create(0.5f), watcher, nullptr));
    // The loop stops at the first frame that shows movement, so the position checked below is from
    // that very frame. The limit of 40 ends the loop if the node never moves.
    for (frame = 1; frame <= 40 && frameOfSecond < 0; ++frame) {
        qeltest::runFrames(1);
        if (node->getPositionX() > 0.0f) {
            frameOfSecond = frame;
        }
    }
    // Started in frame 30 (the delay's end), first moved in frame 31 by one frame's worth.
    EXPECT_EQ(frameOfSecond, 31);
    // 60 points in one second is one point per frame.
    EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-3);
}

// Stopping an action by tag leaves the node where it was and does not touch its other actions.
TEST_F(ActionTest, TaggedActionStoppedMidway)
{
    Action* move = MoveTo::create(1.0f, Vec2(100, 0));
    move->setTag(7);
    node->runAction(move);
    node->runAction(FadeOut::create(1.0f));
    qeltest::runFrames(30);
    ASSERT_EQ(node->getActionByTag(7), move);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    qeltest::runFrames(30);
    // Half the way was covered before the stop, and the next 30 frames add nothing.
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3);
    // The other action ran on.
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, AllTaggedActionsStopTogetherWhateverElseRuns)
{
    // Only tagged actions: stopping them all leaves the node with none, and
    // every one of them stops, the last included.
    for (int n : {1, 2, 3}) {
        // No frame runs between adding and stopping, so these moves never take a step.
        for (int i = 0; i < n; ++i) {
            Action* a = MoveBy::create(1.0f, Vec2(10, 0));
            a->setTag(9);
            node->runAction(a);
        }
        node->stopAllActionsByTag(9);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0) << n;
    }
    // Tagged between untagged ones; the same by flags.
    Action* kept = FadeOut::create(1.0f);
    for (int i = 0; i < 3; ++i) {
        Action* a = MoveBy::create(1.0f, Vec2(10, 0));
        a->setTag(9);
        a->setFlags(4);
        node->runAction(a);
        // The untagged fade goes in after the second tagged move, so the list is tagged, tagged,
        // untagged, tagged, and removal has to step over it.
        if (i == 1) {
            node->runAction(kept);
        }
    }
    node->stopAllActionsByTag(9);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    // The node and the action manager must report the same count.
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(node), 1);
    for (int i = 0; i < 2; ++i) {
        Action* a = RotateBy::create(1.0f, 90.0f);
        // These carry the flag but no tag, so the call below has to find them by flag alone.
        a->setFlags(4);
        node->runAction(a);
    }
    Director::getInstance()->getActionManager()->removeActionsByFlags(4, node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    // One frame more than the fade's 60. Position and rotation are still zero because the moves
    // and turns were removed before their first step.
    qeltest::runFrames(61);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(node->getRotation(), 0.0f);
    EXPECT_EQ(node->getOpacity(), 0);
}

// A node that reports its own destruction, so a test can tell that it was freed and not merely
// detached.
class Watched : public Node {
public:
    CREATE_FUNC(Watched);
    ~Watched() override
    {
        if (destroyed) {
            *destroyed = true;
        }
    }
    // Points at a bool owned by the test, which has to live longer than the node. With null the
    // destructor reports nothing.
    bool* destroyed = nullptr;
};

// Removing a node with cleanup drops its actions, so nothing holds the node any longer and the
// rest of the sequence never runs.
TEST_F(ActionTest, NodeRemovedWhileItsActionRuns)
{
    bool destroyed = false;
    int calls = 0;
    auto* n = Watched::create();
    n->destroyed = &destroyed;
    scene->addChild(n);
    n->runAction(Sequence::create(MoveTo::create(1.0f, Vec2(100, 0)), CallFunc::create([&] { ++calls; }), nullptr));
    qeltest::runFrames(30);
    n->removeFromParent();
    qeltest::runFrames(60);
    EXPECT_TRUE(destroyed);
    // The callback stood after the move, which was cut off halfway.
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionTest, NodeRemovedWithoutCleanupPausesAndResumesWhenAddedBack)
{
    // The parent's reference goes with the removal; without this one the node would be freed
    // before it is added back.
    node->retain();
    node->runAction(MoveTo::create(1.0f, Vec2(100, 0)));
    qeltest::runFrames(30);
    // With false the action is kept and merely paused, as leaving the scene pauses a node. Removal
    // with cleanup would have dropped it.
    node->removeFromParentAndCleanup(false);
    qeltest::runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3);
    // Entering the running scene again resumes the move with its half second still to go.
    scene->addChild(node);
    qeltest::runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3);
    node->release();
}

TEST_F(ActionTest, RemoveSelfInASequenceRemovesAndFreesTheNode)
{
    bool destroyed = false;
    auto* n = Watched::create();
    n->destroyed = &destroyed;
    scene->addChild(n);
    // Delay and fade take 60 frames together, and RemoveSelf takes no time, so it fires in frame
    // 60.
    n->runAction(Sequence::create(DelayTime::create(0.5f), FadeOut::create(0.5f), RemoveSelf::create(), nullptr));
    qeltest::runFrames(59);
    EXPECT_EQ(n->getParent(), scene);
    qeltest::runFrames(1);
    // The node is freed within the frame that removed it, so its pointer must not be used from
    // here on. The child left in the scene is the fixture's node.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene->getChildrenCount(), 1);
}

// Target for the callbacks given as an object and a member function. It counts the calls and keeps
// the node it was handed.
class Receiver : public Node {
public:
    CREATE_FUNC(Receiver);
    void onDone() { ++done; }
    void onNode(Node* n) { lastNode = n; }
    int done = 0;
    Node* lastNode = nullptr;
};

TEST_F(ActionTest, CallbacksFireOnceAtTheirPlace)
{
    auto* receiver = Receiver::create();
    scene->addChild(receiver);
    int first = 0;
    int last = 0;
    Node* passed = nullptr;
    // Three callbacks stand side by side after the first delay. They take no time, so all three
    // fire in the frame where the delay ends.
    node->runAction(Sequence::create(CallFunc::create([&] { ++first; }), DelayTime::create(0.5f),
        CallFuncN::create([&](Node* n) { passed = n; }),
        CallFunc::create(receiver, callfunc_selector(Receiver::onDone)),
        CallFuncN::create(receiver, callfuncN_selector(Receiver::onNode)), DelayTime::create(0.5f),
        CallFunc::create([&] { ++last; }), nullptr));
    // A callback at the front runs in the first frame, without waiting for the delay behind it.
    qeltest::runFrames(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(passed, nullptr);
    // Frame 30 ends the first delay. CallFuncN passes on the node that runs the sequence, not the
    // receiver.
    qeltest::runFrames(29);
    EXPECT_EQ(passed, node);
    EXPECT_EQ(receiver->done, 1);
    EXPECT_EQ(receiver->lastNode, node);
    EXPECT_EQ(last, 0);
    qeltest::runFrames(30);
    EXPECT_EQ(last, 1);
    // Half a second past the end, no callback may fire again.
    qeltest::runFrames(30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(receiver->done, 1);
    EXPECT_EQ(last, 1);
}

TEST_F(ActionTest, RepeatedCallbacksCountTheirRuns)
{
    int repeated = 0;
    int forever = 0;
    // The callback leads each run, so it counts starts: the first comes in frame 1, the others as
    // the run before them ends.
    node->runAction(
        Repeat::create(Sequence::create(CallFunc::create([&] { ++repeated; }), DelayTime::create(0.25f), nullptr), 4));
    node->runAction(RepeatForever::create(
        Sequence::create(CallFunc::create([&] { ++forever; }), DelayTime::create(0.5f), nullptr)));
    qeltest::runFrames(1);
    EXPECT_EQ(repeated, 1);
    EXPECT_EQ(forever, 1);
    qeltest::runFrames(59);
    // Runs start at 0, 0.25, 0.5, 0.75 s and at 0, 0.5, 1.0 s.
    EXPECT_EQ(repeated, 4);
    // The third start falls exactly on frame 60, where the second delay ends.
    EXPECT_EQ(forever, 3);
    qeltest::runFrames(120);
    EXPECT_EQ(repeated, 4);
    // At 3.0 s the endless one has started at 0, 0.5 and so on up to 3.0, seven times; the limited
    // one stopped at four.
    EXPECT_EQ(forever, 7);
}

TEST_F(ActionTest, RepeatCountsFromTheEndOfEachRun)
{
    // Four runs of show, wait, hide, wait: it ends hidden after 4 s.
    node->setVisible(false);
    // One run lasts a second: shown for the first half, hidden for the second. The checks below
    // fall at 0.25, 0.75, 3.25 and 4.0 s, away from the switches except for the last, where the
    // whole repeat ends.
    node->runAction(Repeat::create(
        Sequence::create(Show::create(), DelayTime::create(0.5f), Hide::create(), DelayTime::create(0.5f), nullptr),
        4));
    qeltest::runFrames(15);
    EXPECT_TRUE(node->isVisible());
    qeltest::runFrames(30);
    EXPECT_FALSE(node->isVisible());
    // Frame 195 is 3.25 s, in the shown half of the fourth run. Time lost or gained between runs
    // would add up and could shift this check into a hidden half.
    qeltest::runFrames(150);
    EXPECT_TRUE(node->isVisible());
    qeltest::runFrames(45);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

// A paused node's actions keep their elapsed time, so the move needs its remaining 30 frames after
// the resume, not fewer.
TEST_F(ActionTest, PausedNodeHoldsItsActions)
{
    node->runAction(MoveTo::create(1.0f, Vec2(100, 0)));
    qeltest::runFrames(30);
    node->pause();
    qeltest::runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3);
    node->resume();
    qeltest::runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3);
}

// Relative moves running together must add up and not overwrite one another: x = 100 + 10 and y =
// 100 + 10 at the end.
TEST_F(ActionTest, MovesStackWithOtherMovement)
{
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    node->runAction(MoveBy::create(1.0f, Vec2(0, 100)));
    ccBezierConfig c;
    // With both control points at the start, the curve still ends at its full offset of (10, 10).
    c.controlPoint_1 = Vec2(0, 0);
    c.controlPoint_2 = Vec2(0, 0);
    c.endPosition = Vec2(10, 10);
    node->runAction(BezierBy::create(1.0f, c));
    qeltest::runFrames(60);
    EXPECT_NEAR(node->getPositionX(), 110.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 110.0f, 1e-3);
}

// A move that turns its target to face a centre, reading the stored start and
// end the way a derived move does.
class MoveFacing : public MoveTo {
public:
    static MoveFacing* create(float duration, const Vec2& to, const Vec2& centre)
    {
        // The duration is set through ActionInterval and the end is stored directly. The distance
        // used in update is not set here: MoveTo works it out from the node's position when the
        // action starts.
        auto* ret = new MoveFacing();
        ret->ActionInterval::initWithDuration(duration);
        ret->_endPosition = to;
        ret->_centre = centre;
        // Hands the new object to the autorelease pool; whoever wants to keep it has to retain it.
        ret->autorelease();
        return ret;
    }
    void update(float t) override
    {
        if (!_target) {
            return;
        }
        Vec2 now = _target->getPosition();
        // Movement made by others since the last step is added to the start, so this move stacks
        // with them and does not undo their work.
        _startPosition += now - _previousPosition;
        Vec2 p = _startPosition + _positionDelta * t;
        _target->setPosition(p);
        // atan2 takes x before y because rotation 0 points up and grows clockwise. At (50, 50)
        // with the centre at (0, 0) it is atan2(-50, -50), which is -135 degrees.
        _target->setRotation(CC_RADIANS_TO_DEGREES(std::atan2(_centre.x - p.x, _centre.y - p.y)));
        // Has to hold the position just set, or the next step would take this move's own progress
        // for someone else's.
        _previousPosition = p;
        seenEnd = _endPosition;
    }
    Vec2 _centre;
    // Copy of the stored end as update saw it, so a test can check it from outside.
    Vec2 seenEnd;
};

TEST_F(ActionTest, DerivedMoveReadsStartAndEnd)
{
    node->setPosition(0, 100);
    auto* move = MoveFacing::create(1.0f, Vec2(100, 0), Vec2(0, 0));
    node->runAction(move);
    // Keeps the action readable through this pointer until the release below, whatever the manager
    // does with it.
    move->retain();
    qeltest::runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50.0f, 1e-3);
    EXPECT_NEAR(node->getRotation(), -135.0f, 1e-2);
    // Nothing else moved the node, so the start has not shifted.
    EXPECT_EQ(move->getStartPosition(), Vec2(0, 100));
    EXPECT_EQ(move->getEndPosition(), Vec2(100, 0));
    EXPECT_EQ(move->seenEnd, Vec2(100, 0));
    move->release();
}

TEST_F(ActionTest, EveryEaseStartsAndEndsExactly)
{
    // Pairs a name with a function that wraps a given action in that ease, so one loop can treat
    // them alike.
    std::vector<std::pair<const char*, std::function<ActionInterval*(ActionInterval*)>>> eases = {
        {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 3.0f); }},
        {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 3.0f); }},
        {"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 3.0f); }},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }},
        {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }},
        {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }},
        {"EaseExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }},
        {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }},
        {"EaseElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }},
        {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }},
        {"EaseElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a); }},
        {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }},
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }},
        {"EaseBounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }},
        {"EaseQuadraticActionIn", [](ActionInterval* a) { return EaseQuadraticActionIn::create(a); }},
        {"EaseQuadraticActionOut", [](ActionInterval* a) { return EaseQuadraticActionOut::create(a); }},
        {"EaseQuadraticActionInOut", [](ActionInterval* a) { return EaseQuadraticActionInOut::create(a); }},
        {"EaseCubicActionIn", [](ActionInterval* a) { return EaseCubicActionIn::create(a); }},
        {"EaseCubicActionOut", [](ActionInterval* a) { return EaseCubicActionOut::create(a); }},
        {"EaseCubicActionInOut", [](ActionInterval* a) { return EaseCubicActionInOut::create(a); }},
    };
    for (const auto& ease : eases) {
        SCOPED_TRACE(ease.first);
        // The previous ease left the node at 300, where a move to 300 would prove nothing.
        node->setPosition(0, 0);
        ActionInterval* eased = ease.second(MoveTo::create(0.5f, Vec2(300, 0)));
        ASSERT_NE(eased, nullptr);
        node->runAction(eased);
        // A clone and a reverse exist for each, and the clone runs the same way.
        ActionInterval* copy = eased->clone();
        // The copy is checked for its duration only; it is not run.
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getDuration(), 0.5f);
        // Wraps a MoveBy, since a MoveTo has no reverse for the ease to build on.
        EXPECT_NE(ease.second(MoveBy::create(0.5f, Vec2(1, 0)))->reverse(), nullptr);
        qeltest::runFrames(30);
        // Exact even for curves made of sines and powers: the end may not be off by a rounding
        // error.
        EXPECT_EQ(node->getPositionX(), 300.0f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    }
}

// The ease hands the sequence a time share above 1. The last part has to take it as it is and move
// past its end; cutting it to 1 would hide the overshoot.
TEST_F(ActionTest, OvershootingEasePassesBeyondTheEndOfASequence)
{
    // Back-out overshoots in the middle and settles on the end.
    node->runAction(
        EaseBackOut::create(Sequence::create(DelayTime::create(0.2f), MoveTo::create(0.8f, Vec2(100, 0)), nullptr)));
    float maxX = 0.0f;
    // One frame at a time, since the peak lies between the start and the end and would be missed
    // by a single long run.
    for (int i = 0; i < 60; ++i) {
        qeltest::runFrames(1);
        maxX = std::max(maxX, node->getPositionX());
    }
    EXPECT_GT(maxX, 100.5f);
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3);
}

TEST_F(ActionTest, ReverseAndCloneRunBackAndAgain)
{
    // Four parts of 0.5 s each, so one pass takes 120 frames.
    auto* go = Sequence::create(MoveBy::create(0.5f, Vec2(40, 0)), RotateBy::create(0.5f, 90),
        ScaleBy::create(0.5f, 2.0f), FadeOut::create(0.5f), nullptr);
    // The action is used again after it has finished, when the manager has let go of it.
    go->retain();
    node->runAction(go);
    qeltest::runFrames(120);
    ASSERT_NEAR(node->getPositionX(), 40.0f, 1e-3);
    // The reverse undoes the parts from last to first: fade in, scale by a half, turn by -90, move
    // by -40.
    node->runAction(go->reverse());
    qeltest::runFrames(120);
    EXPECT_NEAR(node->getPositionX(), 0.0f, 1e-3);
    EXPECT_NEAR(node->getRotation(), 0.0f, 1e-3);
    EXPECT_NEAR(node->getScale(), 1.0f, 1e-3);
    EXPECT_EQ(node->getOpacity(), 255);
    node->runAction(go->clone());
    qeltest::runFrames(120);
    // A clone starts with no time elapsed, and the move goes from 0 to 40 a second time.
    EXPECT_NEAR(node->getPositionX(), 40.0f, 1e-3);
    // A MoveTo knows where it goes but not where it came from, so it has nothing to reverse to and
    // gives null.
    EXPECT_EQ(MoveTo::create(1.0f, Vec2::ZERO)->reverse(), nullptr);
    go->release();
}

TEST_F(ActionTest, SequenceBuilders)
{
    // The same two moves also go into the Spawn below. That one is never run and is asked for its
    // duration alone.
    Vector<FiniteTimeAction*> list;
    list.pushBack(MoveBy::create(0.25f, Vec2(10, 0)));
    list.pushBack(MoveBy::create(0.25f, Vec2(10, 0)));
    auto* fromVector = Sequence::create(list);
    // A sequence adds its parts, 0.25 + 0.25.
    EXPECT_EQ(fromVector->getDuration(), 0.5f);
    auto* two = Sequence::createWithTwoActions(MoveBy::create(0.25f, Vec2(0, 10)), DelayTime::create(0.75f));
    EXPECT_EQ(two->getDuration(), 1.0f);
    // A spawn lasts as long as its longest part. Below, Hide adds nothing to the 2.0 s delay.
    EXPECT_EQ(Spawn::create(list)->getDuration(), 0.25f);
    EXPECT_EQ(Spawn::createWithTwoActions(DelayTime::create(2.0f), Hide::create())->getDuration(), 2.0f);
    node->runAction(fromVector);
    node->runAction(two);
    qeltest::runFrames(60);
    // Both moves of the list ran, one after the other, beside the second sequence.
    EXPECT_NEAR(node->getPositionX(), 20.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 10.0f, 1e-3);

    qeltest::LogCapture log;
    // A missing part gives no sequence at all and a logged line, not one that fails when it runs.
    EXPECT_EQ(Sequence::createWithTwoActions(nullptr, Hide::create()), nullptr);
    EXPECT_TRUE(log.contains("Sequence"));
    // A null in the middle ends the list, as with the classic terminator, and is logged.
    log.clear();
    auto* cut = Sequence::create(DelayTime::create(1.0f), nullptr, DelayTime::create(1.0f), nullptr);
    // Just the first delay counts; the one behind the null would have made it 2.0 s.
    EXPECT_EQ(cut->getDuration(), 1.0f);
    EXPECT_TRUE(log.contains("ignored"));
}

TEST_F(ActionTest, TargetedActionAndTint)
{
    auto* other = Node::create();
    scene->addChild(other);
    // The sequence runs on one node while its second part moves another. At frame 45 that part is
    // half done, so the other node is at 40 and the running node has not moved.
    node->runAction(Sequence::create(
        DelayTime::create(0.5f), TargetedAction::create(other, MoveTo::create(0.5f, Vec2(0, 80))), nullptr));
    node->runAction(TintTo::create(1.0f, 0, 0, 255));
    // TintBy works from the current colour: red goes from 255 to 155, and green and blue stay.
    other->runAction(TintBy::create(1.0f, -100, 0, 0));
    qeltest::runFrames(45);
    EXPECT_NEAR(other->getPositionY(), 40.0f, 1e-3);
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
    qeltest::runFrames(15);
    EXPECT_NEAR(other->getPositionY(), 80.0f, 1e-3);
    EXPECT_EQ(node->getColor(), Color3B(0, 0, 255));
    EXPECT_EQ(other->getColor(), Color3B(155, 255, 255));
}

TEST_F(ActionTest, StopAllActionsAndBadInput)
{
    // An endless action never finishes by itself, so it shows that stopAllActions does not wait
    // for an end.
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    node->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
    qeltest::runFrames(10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);

    qeltest::LogCapture log;
    // Null input gives null back here and in the factories below, which lets a caller test the
    // result.
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
    EXPECT_EQ(Speed::create(nullptr, 2.0f), nullptr);
    EXPECT_EQ(TargetedAction::create(nullptr, Hide::create()), nullptr);
    // A negative duration finishes at once instead of never.
    node->runAction(MoveTo::create(-1.0f, Vec2(7, 7)));
    qeltest::runFrames(1);
    // The target is reached in a single frame, because a negative duration counts as already over.
    EXPECT_EQ(node->getPosition(), Vec2(7, 7));
    EXPECT_FALSE(log.lines().empty());
}

} // namespace
