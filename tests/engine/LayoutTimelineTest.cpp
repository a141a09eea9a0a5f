// Timelines of layouts: named ranges, keyframes, callbacks, looping.
#include "LayoutTestUtil.h"

// Plays the timeline of a small animated layout frame by frame and compares node values with the
// ones its keyframes imply. The fixture starts a scene, loads the layout into it and creates the
// timeline, but leaves it unbound. A test binds it with runAction() on the layout's root, starts a
// range by name or by frame numbers, and steps the director with runFrames(). At the default step
// and normal speed one run frame moves the playhead by one, so the expected numbers follow
// directly from the keys in the layout text. Changing a key there therefore changes the
// expectations of several tests.
USING_NS_CC;
using cocostudio::timeline::ActionTimeline;
using cocostudio::timeline::AnimationInfo;

namespace {

// The tracks find their nodes in different ways: by action tag (40), by name and by path
// (Node_box/Node_inner). Position and opacity blend between keys, while image and visibility
// switch at a key. The star rests at (600, 300) from frame 60 to 70, which separates "open" from
// "close".
const char* kAnimated = R"({
  "sheets": ["Sheets/Game.plist"],
  "root": { "name": "Root", "children": [
    { "type": "Sprite", "name": "Sprite_star", "actionTag": 40, "image": {"frame": "Game/a.png"} },
    { "name": "Node_box", "children": [
      { "name": "Node_inner", "position": [7, 7] }
    ] }
  ] },
  "timeline": {
    "duration": 100,
    "animations": [ { "name": "open", "start": 0, "end": 60 }, { "name": "close", "start": 70, "end": 100 } ],
    "tracks": [
      { "actionTag": 40, "property": "position",
        "keys": [ { "frame": 0, "value": [0, 0] }, { "frame": 60, "value": [600, 300] },
                  { "frame": 70, "value": [600, 300], "ease": "quadIn" }, { "frame": 100, "value": [0, 0] } ] },
      { "node": "Sprite_star", "property": "opacity",
        "keys": [ { "frame": 0, "value": 0 }, { "frame": 30, "value": 255 } ] },
      { "node": "Sprite_star", "property": "image",
        "keys": [ { "frame": 0, "value": {"frame": "Game/a.png"} }, { "frame": 45, "value": {"frame": "Game/b.png"} } ] },
      { "node": "Node_box", "property": "visible",
        "keys": [ { "frame": 0, "value": false }, { "frame": 20, "value": true } ] },
      { "node": "Node_box/Node_inner", "property": "scale",
        "keys": [ { "frame": 0, "value": 1 }, { "frame": 60, "value": [2, 4] } ] },
      { "node": "Node_inner", "property": "rotation",
        "keys": [ { "frame": 0, "value": 0, "ease": "constant" }, { "frame": 60, "value": 90 } ] },
      { "node": "Node_box", "property": "color",
        "keys": [ { "frame": 0, "value": [0, 0, 0] }, { "frame": 60, "value": [200, 100, 50] } ] },
      { "node": "", "property": "event",
        "keys": [ { "frame": 10, "value": "ten" }, { "frame": 60, "value": "sixty" }, { "frame": 80, "value": "eighty" } ] }
    ]
  }
})";

class TimelineTest : public layouttest::LayoutTest {
protected:
    void SetUp() override
    {
        layouttest::LayoutTest::SetUp();
        writeLayout("Anim.csb", kAnimated);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // The director takes up a new scene in its next main loop pass. Without this frame the
        // scene would not be running yet, and actions on its nodes would stay paused.
        qeltest::runFrames(1);
        root = CSLoader::createNode("Anim.csb");
        scene->addChild(root);
        star = root->getChildByName<Sprite*>("Sprite_star");
        box = root->getChildByName("Node_box");
        // Guards against a missing box, so that the ASSERT below reports the failure instead of a
        // crash here.
        inner = box ? box->getChildByName("Node_inner") : nullptr;
        ASSERT_NE(star, nullptr);
        ASSERT_NE(inner, nullptr);
        timeline = CSLoader::createTimeline("Anim.csb");
        ASSERT_NE(timeline, nullptr);
    }

    Scene* scene = nullptr;
    Node* root = nullptr;
    Sprite* star = nullptr;
    Node* box = nullptr;
    Node* inner = nullptr;
    // Not retained by the fixture. By the cocos2d-x convention a created object is autoreleased,
    // so a test hands the timeline to runAction(), which retains it, before it runs frames.
    ActionTimeline* timeline = nullptr;
};

TEST_F(TimelineTest, TheFileGivesTracksRangesAndDuration)
{
    EXPECT_EQ(timeline->getDuration(), 100);
    // One timeline for each of the eight tracks in the layout text, although three of them drive
    // the same sprite.
    EXPECT_EQ(timeline->getTimelines().size(), 8u);
    EXPECT_TRUE(timeline->IsAnimationInfoExists("open"));
    EXPECT_EQ(timeline->getAnimationInfo("close").startIndex, 70);
    EXPECT_EQ(timeline->getAnimationInfo("close").endIndex, 100);
    EXPECT_EQ(timeline->getAnimationInfo("nothing").name, "");
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_FALSE(timeline->isDone()) << "a timeline stays on its root";
}

TEST_F(TimelineTest, PlayingANamedRangeDrivesTheNodesAndFiresTheLastFrameCallbackOnce)
{
    root->runAction(timeline);
    int lastFrameCalls = 0;
    timeline->setLastFrameCallFunc([&] { ++lastFrameCalls; });
    timeline->play("open", false);

    // The first frame shows at once.
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
    EXPECT_TRUE(star->getPosition().equals(Vec2(0, 0)));
    EXPECT_EQ(star->getOpacity(), 0);
    EXPECT_FALSE(box->isVisible());

    // Frame 15 is a quarter of the way to the position key at 60: x is 600 / 4 = 150 and y is 300
    // / 4 = 75. Opacity is halfway to its key at 30, 127.5, hence the tolerance of 1. The box
    // waits for its key at 20.
    qeltest::runFrames(15);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    EXPECT_NEAR(star->getPositionX(), 150, 0.01);
    EXPECT_NEAR(star->getPositionY(), 75, 0.01);
    EXPECT_NEAR(star->getOpacity(), 128, 1);
    EXPECT_FALSE(box->isVisible()) << "visibility holds its key";
    EXPECT_FLOAT_EQ(inner->getRotation(), 0) << "a constant key holds until the next";

    // Frame 30 is halfway to the keys at 60: scale goes from 1 to (2, 4) and stands at (1.5, 2.5),
    // and the colour is half of (200, 100, 50). The image changes at 45, so the first frame still
    // shows.
    qeltest::runFrames(15);
    EXPECT_EQ(star->getOpacity(), 255);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(star->getSpriteFrame(), SpriteFrameCache::getInstance()->findSpriteFrame("Game/a.png"));
    EXPECT_NEAR(inner->getScaleX(), 1.5f, 1e-4);
    EXPECT_NEAR(inner->getScaleY(), 2.5f, 1e-4);
    EXPECT_EQ(box->getColor(), Color3B(100, 50, 25));

    qeltest::runFrames(15);
    EXPECT_EQ(star->getSpriteFrame(), SpriteFrameCache::getInstance()->findSpriteFrame("Game/b.png"));
    EXPECT_EQ(lastFrameCalls, 0);

    qeltest::runFrames(15);
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    EXPECT_EQ(lastFrameCalls, 1);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_TRUE(star->getPosition().equals(Vec2(600, 300)));
    // The constant key at 0 held the rotation at 0 until now. It jumps to 90 on reaching the key
    // at 60, with no values in between.
    EXPECT_FLOAT_EQ(inner->getRotation(), 90);

    qeltest::runFrames(30);
    EXPECT_EQ(timeline->getCurrentFrame(), 60) << "played once: it stays on the end frame";
    EXPECT_EQ(lastFrameCalls, 1);
    EXPECT_TRUE(star->getPosition().equals(Vec2(600, 300)));
}

TEST_F(TimelineTest, ALoopedRangeStartsOverAndCallsBackOncePerPass)
{
    root->runAction(timeline);
    int lastFrameCalls = 0;
    timeline->setLastFrameCallFunc([&] { ++lastFrameCalls; });
    // Ranges can be added in code next to those of the file. Both ends belong to the range.
    timeline->addAnimationInfo(AnimationInfo("short", 0, 9));
    timeline->play("short", true);
    qeltest::runFrames(9);
    EXPECT_EQ(timeline->getCurrentFrame(), 9);
    EXPECT_EQ(lastFrameCalls, 1);
    qeltest::runFrames(1);
    EXPECT_EQ(timeline->getCurrentFrame(), 0) << "frames 0 to 9 make a pass of ten frames";
    EXPECT_TRUE(star->getPosition().equals(Vec2(0, 0)));
    qeltest::runFrames(25);
    EXPECT_EQ(timeline->getCurrentFrame(), 5);
    // In all 35 steps have run. The playhead stood on frame 9 after steps 9, 19 and 29, which
    // makes three calls, and step 35 is frame 5 of the fourth pass.
    EXPECT_EQ(lastFrameCalls, 3);
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelineTest, AHeldValueIsSetWhenItsKeyComesSoTheCodeMayChangeItMeanwhile)
{
    root->runAction(timeline);
    timeline->play("open", false);
    // Frame 35 is past the last visibility key (20) and the last opacity key (30), so neither
    // track has anything left to set in this range.
    qeltest::runFrames(35);
    ASSERT_TRUE(box->isVisible());
    // The code hides the box and fades the star after their last keys: the
    // timeline leaves both alone until a key of theirs comes again.
    box->setVisible(false);
    star->setOpacity(50);
    // Runs on to frame 55, still inside "open". A timeline that wrote its values on each frame
    // would undo both changes here.
    qeltest::runFrames(20);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(star->getOpacity(), 50);
    // Playing again sets every value afresh.
    timeline->play("open", false);
    EXPECT_FALSE(box->isVisible());
    // Back at frame 30, past the visibility key at 20 and on the opacity key at 30, so both tracks
    // have replaced what the code had set.
    qeltest::runFrames(30);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(star->getOpacity(), 255);
}

TEST_F(TimelineTest, PauseResumeGotoAndSpeed)
{
    root->runAction(timeline);
    timeline->gotoFrameAndPause(30);
    EXPECT_FALSE(timeline->isPlaying());
    // The jump applies frame 30 at once, with no frame run: 600 x 30 / 60 = 300.
    EXPECT_NEAR(star->getPositionX(), 300, 0.01);
    qeltest::runFrames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);

    timeline->resume();
    qeltest::runFrames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 40);
    timeline->pause();
    qeltest::runFrames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 40);

    timeline->setTimeSpeed(2.0f);
    timeline->gotoFrameAndPlay(70, 100, false);
    qeltest::runFrames(5);
    // Five steps at double speed cover ten frames, 70 + 10 = 80. That is 10 / 30 of the ease, so x
    // should be near 533.3. Without the ease it would be 400, far outside the tolerance.
    EXPECT_EQ(timeline->getCurrentFrame(), 80);
    // quadIn from (600, 300) to (0, 0): a third of the way in time, a ninth in distance.
    EXPECT_NEAR(star->getPositionX(), 600 - 600.0f / 9, 0.5);

    // Without an end, a range runs to the end of the timeline.
    timeline->setTimeSpeed(1.0f);
    timeline->gotoFrameAndPlay(90, false);
    EXPECT_EQ(timeline->getEndFrame(), 100);
    // Ten steps reach frame 100 from 90. The other ten show that the playhead stays there.
    qeltest::runFrames(20);
    EXPECT_EQ(timeline->getCurrentFrame(), 100);
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(TimelineTest, AnUnknownAnimationIsLoggedAndChangesNothing)
{
    root->runAction(timeline);
    timeline->play("open", false);
    qeltest::runFrames(10);
    // Opened after "open" has started, so the single line expected below comes from the unknown
    // name.
    qeltest::LogCapture logs;
    timeline->play("kaishi", false);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("\"kaishi\""), std::string::npos);
    EXPECT_TRUE(timeline->isPlaying());
    qeltest::runFrames(5);
    // 10 + 5 = 15: the failed play() neither restarted nor stopped the range that was running.
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
}

TEST_F(TimelineTest, EventsFireAsThePlayheadReachesThem)
{
    root->runAction(timeline);
    std::vector<std::pair<std::string, int>> events;
    timeline->setFrameEventCallFunc([&](cocostudio::timeline::Frame* frame) {
        auto* ev = dynamic_cast<cocostudio::timeline::EventFrame*>(frame);
        // Inside the lambda an ASSERT leaves just the lambda, not the test. It keeps a null
        // pointer from being used below.
        ASSERT_NE(ev, nullptr);
        EXPECT_EQ(ev->getNode(), root);
        events.emplace_back(ev->getEvent(), ev->getFrameIndex());
    });
    timeline->gotoFrameAndPlay(0, 100, false);
    EXPECT_TRUE(events.empty()) << "nothing fires inside play()";
    // Big steps skip frames but never events.
    qeltest::runFrames(10, 1.0f / 6);
    // At 60 frames per second a step of a sixth of a second covers ten frames, so ten steps go
    // from 0 to 100 and pass all three events, which must arrive in frame order.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], std::make_pair(std::string("ten"), 10));
    EXPECT_EQ(events[1], std::make_pair(std::string("sixty"), 60));
    EXPECT_EQ(events[2], std::make_pair(std::string("eighty"), 80));
}

TEST_F(TimelineTest, TracksFollowTheirNodesByActionTagAndStayInTheirOwnLayout)
{
    // Renamed by the code, and a second copy of the layout inside the first:
    // the timeline drives only its own root's nodes.
    star->setName("star");
    // The copy's star has the same action tag as the first one and still bears the name that the
    // first one has lost, so a search that entered the copy would find a match there.
    Node* copy = CSLoader::createNode("Anim.csb");
    box->addChild(copy);
    auto* copyStar = copy->getChildByName<Sprite*>("Sprite_star");
    copyStar->setPosition(5, 5);

    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 60, false);
    qeltest::runFrames(30);
    EXPECT_NEAR(star->getPositionX(), 300, 0.01);
    // The copy's star was put at (5, 5), a place the position track does not give at frame 30, so
    // a timeline that drove it would be noticed.
    EXPECT_TRUE(copyStar->getPosition().equals(Vec2(5, 5)));
}

TEST_F(TimelineTest, PlayBeforeRunShowsTheFirstFrameWhenTheTimelineStarts)
{
    timeline->gotoFrameAndPlay(30, 60, false);
    EXPECT_TRUE(star->getPosition().equals(Vec2::ZERO)) << "not bound yet";
    root->runAction(timeline);
    // Binding applies the pending frame 30 at once: 600 x 30 / 60 = 300, before a frame has run.
    EXPECT_NEAR(star->getPositionX(), 300, 0.01);
    qeltest::runFrames(30);
    EXPECT_TRUE(star->getPosition().equals(Vec2(600, 300)));
}

TEST_F(TimelineTest, CallbacksMayStopOrReplaceTheTimeline)
{
    // The last-frame callback removes the layout: the timeline goes with it.
    root->retain();
    root->runAction(timeline);
    // Removing the node with cleanup stops its actions, and so takes away the timeline that is
    // making this very call.
    timeline->setLastFrameCallFunc([this] { root->removeFromParent(); });
    timeline->addAnimationInfo(AnimationInfo("blink", 0, 2));
    timeline->play("blink", true);
    // The range 0 to 2 ends after two steps. It is looped, so nothing but the removal stops it,
    // and the remaining steps run without it.
    qeltest::runFrames(5);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(root->getNumberOfRunningActions(), 0);
    // Pairs with the retain() above, which kept the root alive after its parent let go of it, so
    // that the two checks before this line could still read it.
    root->release();

    // The code's usual pattern: stop everything on the root and run a new one from a callback.
    Node* again = CSLoader::createNode("Anim.csb");
    scene->addChild(again);
    auto* first = CSLoader::createTimeline("Anim.csb");
    again->runAction(first);
    bool replaced = false;
    first->setLastFrameCallFunc([&] {
        // This takes the running timeline off the node from inside its own callback, so nothing
        // after it may use first.
        again->stopAllActions();
        auto* second = CSLoader::createTimeline("Anim.csb");
        again->runAction(second);
        second->play("close", false);
        replaced = true;
    });
    first->gotoFrameAndPlay(0, 3, false);
    qeltest::runFrames(10);
    EXPECT_TRUE(replaced);
    // The one action left is the second timeline. The first was removed by stopAllActions(), and
    // "close" is 30 frames long, so it is still playing.
    EXPECT_EQ(again->getNumberOfRunningActions(), 1);
}

TEST_F(TimelineTest, ACloneIsAFreshTimelineOfTheSameTracks)
{
    auto* copy = timeline->clone();
    EXPECT_EQ(copy->getTimelines().size(), timeline->getTimelines().size());
    EXPECT_EQ(copy->getDuration(), 100);
    EXPECT_TRUE(copy->IsAnimationInfoExists("close"));
    // The original is never run in this test, so the star's movement proves that the clone binds
    // and plays its own tracks.
    root->runAction(copy);
    copy->play("open", false);
    qeltest::runFrames(60);
    EXPECT_TRUE(star->getPosition().equals(Vec2(600, 300)));
}

} // namespace
