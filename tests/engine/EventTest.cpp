/*
 * Feeds synthetic mouse, key and text input to a running engine and checks which listeners receive
 * it, in what order, and when a touch is cancelled. Most tests hang nodes under the fixture's
 * scene, register listeners with its dispatcher, and compare the fixture's log with an exact list.
 * Touch tests turn on the claim: a listener whose began callback returns true gets the later
 * phases of that touch, and one returning false waits for the next press. Text takes another path,
 * through the IME dispatcher to the one attached field.
 */
#include <SDL_keycode.h>

#include <string>
#include <vector>

#include "event/KeyCodeMap.h"
#include "support/EngineTest.h"
#include "support/Input.h"

USING_NS_CC;

namespace {

// Gives each test a scene that is already running, its dispatcher and an empty log. The base
// SetUp() has to come first, since the scene is handed to the director it prepares.
class EventTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        qeltest::EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // The scene is entered during this frame. Nodes outside the running scene receive no
        // events, so without it the tests would see nothing.
        qeltest::runFrames(1);
        dispatcher = Director::getInstance()->getEventDispatcher();
    }

    // A node with a rectangle and a touch listener that claims touches inside
    // it, recording what it receives as "<name>:<phase>".
    Node* addButton(Node* parent, const std::string& name, const Rect& rect, int z = 0, bool swallow = true)
    {
        Node* button = Node::create();
        button->setPosition(rect.origin);
        button->setContentSize(rect.size);
        parent->addChild(button, z);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [this, button, name](Touch* touch, Event*) {
            // Tests in the button's own space, so the parent's position does not matter. The left
            // and bottom edges count as inside, the right and top ones do not: a button 100 wide
            // at x 100 takes 100 but not 200.
            Vec2 p = button->convertToNodeSpace(touch->getLocation());
            Size s = button->getContentSize();
            bool inside = p.x >= 0 && p.y >= 0 && p.x < s.width && p.y < s.height;
            if (inside) {
                log.push_back(name + ":began");
            }
            // The return value is the claim: only after true do the moved, ended and cancelled
            // callbacks below run for this touch.
            return inside;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        // Ties the listener to the button, so its turn follows from where the button is drawn and
        // it goes when the button does.
        dispatcher->addEventListenerWithSceneGraphPriority(listener, button);
        return button;
    }

    // A listener on a node that sees every touch and claims none.
    EventListenerTouchOneByOne* addWatcher(Node* node, const std::string& name)
    {
        auto* listener = EventListenerTouchOneByOne::create();
        // Logs the bare name, once per press, because refusing the touch keeps the later phases
        // away. It also leaves the touch for the listeners that come after it.
        listener->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(name);
            return false;
        };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        // Returned so that a test can disable, remove or clone it.
        return listener;
    }

    Scene* scene = nullptr;
    EventDispatcher* dispatcher = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(EventTest, ClickIsATouchInDesignCoordinates)
{
    Vec2 began;
    Vec2 ended;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        began = touch->getLocation();
        // Without this claim the ended callback would not run and the second point would stay at
        // its default.
        return true;
    };
    listener->onTouchEnded = [&](Touch* touch, Event*) { ended = touch->getLocation(); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, scene);
    // Window pixels, origin top left: y 600 is design y 40.
    Director::getInstance()->getOpenGLView()->onMouseDown(1, 100, 600);
    // The y axis is flipped for the release as well: 640 - 590 = 50.
    Director::getInstance()->getOpenGLView()->onMouseUp(1, 130, 590);
    EXPECT_EQ(began, Vec2(100, 40));
    EXPECT_EQ(ended, Vec2(130, 50));
}

TEST_F(EventTest, SwallowingModalAboveAButtonKeepsTheClick)
{
    addButton(scene, "button", Rect(100, 100, 100, 50));
    qeltest::click(Vec2(150, 120));
    EXPECT_EQ(log, (Log{"button:began", "button:ended"}));

    log.clear();
    // Covers the whole 1136 x 640 design area at z 10, so it is served before the button, claims
    // the touch and, by the default argument, swallows it.
    Node* modal = addButton(scene, "modal", Rect(0, 0, 1136, 640), 10);
    qeltest::click(Vec2(150, 120));
    EXPECT_EQ(log, (Log{"modal:began", "modal:ended"}));

    log.clear();
    // The modal's listener must go with the node, or the next click would still be swallowed.
    modal->removeFromParent();
    qeltest::click(Vec2(150, 120));
    EXPECT_EQ(log, (Log{"button:began", "button:ended"}));
}

TEST_F(EventTest, NonSwallowingClaimLetsTheTouchThrough)
{
    addButton(scene, "below", Rect(0, 0, 200, 200), 0);
    // Claims without swallowing, so both buttons own the same touch. Each phase then reaches both,
    // upper one first, and the single drag step gives one "moved" each.
    addButton(scene, "above", Rect(0, 0, 200, 200), 1, false);
    qeltest::drag(Vec2(10, 10), Vec2(20, 20), 1);
    EXPECT_EQ(log, (Log{"above:began", "below:began", "above:moved", "below:moved", "above:ended", "below:ended"}));
}

TEST_F(EventTest, SceneGraphListenersAreServedInReverseDrawOrder)
{
    // Draw order: A (z -1), P, B (z 0), C (z 1, added first), D (z 1), E under D.
    Node* p = Node::create();
    scene->addChild(p);
    Node* c = Node::create();
    p->addChild(c, 1);
    Node* a = Node::create();
    p->addChild(a, -1);
    Node* b = Node::create();
    p->addChild(b, 0);
    Node* d = Node::create();
    p->addChild(d, 1);
    Node* e = Node::create();
    // A child with a negative z is drawn before its parent, so E lies behind D and is served after
    // it.
    d->addChild(e, -5);
    // Registered in an order unrelated to drawing.
    addWatcher(b, "B");
    addWatcher(p, "P");
    addWatcher(e, "E");
    addWatcher(a, "A");
    addWatcher(d, "D");
    addWatcher(c, "C");
    addWatcher(c, "C2");
    qeltest::click(Vec2(1, 1));
    // Nodes are served from the last drawn to the first, but the two listeners on C keep the order
    // in which they were registered.
    EXPECT_EQ(log, (Log{"D", "E", "C", "C2", "B", "P", "A"}));

    // Reordering changes the order at the next event.
    log.clear();
    // At z 5, A is drawn after all its siblings and moves from last to first; the rest keep their
    // order.
    a->setLocalZOrder(5);
    qeltest::click(Vec2(1, 1));
    EXPECT_EQ(log, (Log{"A", "D", "E", "C", "C2", "B", "P"}));
}

TEST_F(EventTest, FixedPrioritiesSurroundTheSceneGraph)
{
    auto fixed = [this](const std::string& name, int priority) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(name);
            return false;
        };
        // Negative priorities run before the scene graph listeners and positive ones after them,
        // lowest number first within each group.
        dispatcher->addEventListenerWithFixedPriority(listener, priority);
        return listener;
    };
    fixed("+5", 5);
    fixed("-1", -1);
    addWatcher(scene, "graph");
    fixed("+1", 1);
    auto* movable = fixed("-3", -3);
    qeltest::click(Vec2(1, 1));
    EXPECT_EQ(log, (Log{"-3", "-1", "graph", "+1", "+5"}));

    log.clear();
    // Moves a registered listener across the scene graph: from -3, served first, to 7, served
    // after +5.
    dispatcher->setPriority(movable, 7);
    qeltest::click(Vec2(1, 1));
    EXPECT_EQ(log, (Log{"-1", "graph", "+1", "+5", "-3"}));
}

TEST_F(EventTest, HiddenDisabledPausedOrOffStageNodesReceiveNothing)
{
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* child = Node::create();
    parent->addChild(child);
    EventListenerTouchOneByOne* listener = addWatcher(child, "child");
    // This node has no parent, and the scene below is never run, so neither may ever show up in
    // the log.
    Node* offStage = Node::create();
    addWatcher(offStage, "offstage");
    Scene* other = Scene::create();
    addWatcher(other, "other scene");

    qeltest::click(Vec2(1, 1));
    EXPECT_EQ(log, (Log{"child"}));

    struct Step {
        const char* what;
        std::function<void()> apply;
        std::function<void()> undo;
    };
    // Each entry blocks the child in one way and then takes that back. The undo has to restore
    // everything, since the entries share the same nodes and run one after another.
    const Step steps[] = {
        {"node hidden", [&] { child->setVisible(false); }, [&] { child->setVisible(true); }},
        {"ancestor hidden", [&] { parent->setVisible(false); }, [&] { parent->setVisible(true); }},
        {"listener disabled", [&] { listener->setEnabled(false); }, [&] { listener->setEnabled(true); }},
        {"node paused", [&] { child->pause(); }, [&] { child->resume(); }},
        {"dispatcher disabled", [&] { dispatcher->setEnabled(false); }, [&] { dispatcher->setEnabled(true); }},
        {"removed from the scene",
            [&] {
                // The parent's child list holds a reference that removal drops, so this one keeps
                // the node alive until it is added again. Passing false skips the cleanup, so the
                // child's listener is still registered when the node returns.
                parent->retain();
                parent->removeFromParentAndCleanup(false);
            },
            [&] {
                scene->addChild(parent);
                // The scene holds the node again, so the extra reference can go; releasing before
                // addChild() could destroy it.
                parent->release();
            }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        log.clear();
        step.apply();
        qeltest::click(Vec2(1, 1));
        EXPECT_TRUE(log.empty());
        step.undo();
        qeltest::click(Vec2(1, 1));
        // The second click shows that the block was temporary and the listener was not lost.
        EXPECT_EQ(log, (Log{"child"}));
    }
}

TEST_F(EventTest, TouchGoesOnlyToItsClaimer)
{
    addButton(scene, "left", Rect(0, 0, 100, 100));
    addButton(scene, "right", Rect(200, 0, 100, 100));
    // Pressed on the left, released over the right: the left one keeps the touch.
    qeltest::drag(Vec2(50, 50), Vec2(250, 50), 2);
    // Two drag steps give two moves, and the release goes to the left button although the pointer
    // is then outside it. The rectangle is tested only at the press.
    EXPECT_EQ(log, (Log{"left:began", "left:moved", "left:moved", "left:ended"}));
    // A move without a press is no touch.
    log.clear();
    qeltest::mouseMove(Vec2(50, 50));
    EXPECT_TRUE(log.empty());
}

TEST_F(EventTest, PressAfterALostReleaseCancelsTheOldTouch)
{
    addButton(scene, "button", Rect(0, 0, 100, 100));
    qeltest::touchDown(Vec2(10, 10));
    // A second press with no release between. The old touch has to be closed first, so its
    // "cancelled" comes before the new "began" and each "began" has one matching end.
    qeltest::touchDown(Vec2(20, 20));
    qeltest::touchUp(Vec2(20, 20));
    EXPECT_EQ(log, (Log{"button:began", "button:cancelled", "button:began", "button:ended"}));
}

TEST_F(EventTest, AClaimerThatCannotBeServedTheReleaseIsToldTheTouchWasCancelled)
{
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* button = addButton(parent, "button", Rect(0, 0, 100, 100));
    struct Case {
        const char* what;
        std::function<void()> apply;
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"node hidden", [&] { button->setVisible(false); }, [&] { button->setVisible(true); }},
        {"ancestor hidden", [&] { parent->setVisible(false); }, [&] { parent->setVisible(true); }},
        {"node paused", [&] { button->pause(); }, [&] { button->resume(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        qeltest::touchDown(Vec2(10, 10));
        c.apply();
        // The claimer cannot be served at this moment, so in place of "ended" it gets "cancelled"
        // and does not go on believing it is pressed.
        qeltest::touchUp(Vec2(10, 10));
        // Undone before the click, so that the button can claim again and any leftover of the old
        // touch would show up as an extra entry.
        c.undo();
        // Once, and the next press is a touch of its own.
        qeltest::click(Vec2(10, 10));
        EXPECT_EQ(log, (Log{"button:began", "button:cancelled", "button:began", "button:ended"}));
    }
}

// A layer that binds its own virtual handlers to listeners on entering and drops them on leaving,
// the usual pattern in scene code. It counts what arrives so that the test can check the binding.
class HandlerLayer : public Layer {
public:
    CREATE_FUNC(HandlerLayer);
    bool onTouchBegan(Touch* touch, Event*) override
    {
        lastTouch = touch->getLocation();
        return true;
    }
    void onTouchEnded(Touch*, Event*) override { ++ended; }
    void onKeyReleased(EventKeyboard::KeyCode keyCode, Event*) override
    {
        // Other keys reach this handler too; only Escape is counted.
        if (keyCode == EventKeyboard::KeyCode::KEY_ESCAPE) {
            ++escapes;
        }
    }
    void onEnter() override
    {
        Layer::onEnter();
        auto* touch = EventListenerTouchOneByOne::create();
        // The began handler accepts any position, so together with swallowing this layer keeps
        // every touch from what lies below it.
        touch->setSwallowTouches(true);
        touch->onTouchBegan = CC_CALLBACK_2(HandlerLayer::onTouchBegan, this);
        touch->onTouchEnded = CC_CALLBACK_2(HandlerLayer::onTouchEnded, this);
        _eventDispatcher->addEventListenerWithSceneGraphPriority(touch, this);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = CC_CALLBACK_2(HandlerLayer::onKeyReleased, this);
        _eventDispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    }
    void onExit() override
    {
        // Pairs with onEnter(), which makes new listeners every time. If they stayed registered,
        // entering again would deliver each event twice.
        _eventDispatcher->removeEventListenersForTarget(this);
        Layer::onExit();
    }
    Vec2 lastTouch;
    int ended = 0;
    int escapes = 0;
};

TEST_F(EventTest, LayerHandlersBoundToListeners)
{
    auto* layer = HandlerLayer::create();
    scene->addChild(layer);
    qeltest::click(Vec2(7, 8));
    qeltest::pressKey(SDLK_ESCAPE);
    // A second key that must not count: it arrives at the same handler and leaves the number of
    // escapes at 1.
    qeltest::pressKey(SDLK_TAB);
    EXPECT_EQ(layer->lastTouch, Vec2(7, 8));
    EXPECT_EQ(layer->ended, 1);
    EXPECT_EQ(layer->escapes, 1);
    layer->removeFromParent();
    // The fixture registers nothing itself, so zero means that both of the layer's listeners are
    // gone.
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
}

TEST_F(EventTest, HidingAClaimerMidTouchCancelsTheTouchForIt)
{
    Node* button = addButton(scene, "button", Rect(0, 0, 100, 100));
    qeltest::touchDown(Vec2(10, 10));
    button->setVisible(false);
    qeltest::touchMove(Vec2(20, 20));
    qeltest::touchUp(Vec2(20, 20));
    // No move or release while hidden: the touch is cancelled for it.
    EXPECT_EQ(log, (Log{"button:began", "button:cancelled"}));
    // The next press starts afresh.
    log.clear();
    button->setVisible(true);
    qeltest::click(Vec2(10, 10));
    EXPECT_EQ(log, (Log{"button:began", "button:ended"}));
}

TEST_F(EventTest, ListenerRemovedInsideItsOwnCallback)
{
    int selfCalls = 0;
    auto* self = EventListenerTouchOneByOne::create();
    self->setSwallowTouches(true);
    self->onTouchBegan = [&](Touch*, Event*) {
        ++selfCalls;
        // The dispatcher is in the middle of calling this listener, so removal has to leave the
        // running callback and its captures usable until it returns.
        dispatcher->removeEventListener(self);
        // Removing it again, or removing what was never registered, does nothing.
        dispatcher->removeEventListener(self);
        // Claims after its own removal. The claim must not count: the watcher below still gets
        // this same touch.
        return true;
    };
    self->onTouchEnded = [&](Touch*, Event*) { log.push_back("self ended"); };
    Node* top = Node::create();
    scene->addChild(top, 1);
    dispatcher->addEventListenerWithSceneGraphPriority(self, top);
    addWatcher(scene, "below");
    size_t before = dispatcher->getListenerCount();

    qeltest::click(Vec2(1, 1));
    qeltest::click(Vec2(1, 1));
    EXPECT_EQ(selfCalls, 1);
    // Removed while claiming: no end, and the claim does not swallow anything afterwards.
    EXPECT_EQ(log, (Log{"below", "below"}));
    // Exactly one fewer, so the repeated removal did not take another listener with it.
    EXPECT_EQ(dispatcher->getListenerCount(), before - 1);
}

TEST_F(EventTest, ListenerRemovingALaterOneOrAddingANewOne)
{
    EventListenerTouchOneByOne* later = addWatcher(scene, "later");
    EventListenerTouchOneByOne* added = nullptr;
    Node* top = Node::create();
    // At z 1 this node is served before the scene itself, so "first" runs while "later" is still
    // waiting in the same dispatch.
    scene->addChild(top, 1);
    auto* first = EventListenerTouchOneByOne::create();
    first->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("first");
        dispatcher->removeEventListener(later);
        // Adds just one watcher; without the check every click would add another.
        if (!added) {
            added = addWatcher(top, "added");
        }
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(first, top);
    qeltest::click(Vec2(1, 1));
    // The removed one gets nothing more; the added one waits for the next event.
    EXPECT_EQ(log, (Log{"first"}));
    log.clear();
    qeltest::click(Vec2(1, 1));
    EXPECT_EQ(log, (Log{"first", "added"}));
}

TEST_F(EventTest, ListenersAddedInANestedDispatchWaitForTheOutermostToEnd)
{
    int lateCalls = 0;
    auto* outer = EventListenerTouchOneByOne::create();
    outer->onTouchBegan = [&](Touch*, Event*) {
        // Both dispatches run inside the touch dispatch. The first one registers the late
        // listener, so the second would reach it if additions took effect at the end of a nested
        // dispatch.
        dispatcher->dispatchCustomEvent("nested");
        dispatcher->dispatchCustomEvent("nested");
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(outer, scene);
    dispatcher->addCustomEventListener("nested", [&](EventCustom*) {
        log.push_back("nested");
        // The counter is also the flag for having added the listener. -1 means added but not yet
        // called, which stops further additions.
        if (lateCalls == 0) {
            lateCalls = -1;
            dispatcher->addCustomEventListener("nested", [&](EventCustom*) { ++lateCalls; });
        }
    });
    qeltest::click(Vec2(1, 1));
    EXPECT_EQ(log, (Log{"nested", "nested"}));
    EXPECT_EQ(lateCalls, -1);
    dispatcher->dispatchCustomEvent("nested");
    // One call takes it from -1 to 0. A value of 1 or more would mean that it was called too
    // often.
    EXPECT_EQ(lateCalls, 0);
}

// Reports its own destruction through a flag the test owns, which must outlive the node. The
// pointer is optional and nothing is written when it is null.
class Popup : public Node {
public:
    CREATE_FUNC(Popup);
    ~Popup() override
    {
        if (destroyed) {
            *destroyed = true;
        }
    }
    bool* destroyed = nullptr;
};

TEST_F(EventTest, NodeDestroyedByItsOwnCallbackTakesItsListenersAlong)
{
    bool destroyed = false;
    auto* popup = Popup::create();
    popup->destroyed = &destroyed;
    scene->addChild(popup, 5);
    Node* child = Node::create();
    popup->addChild(child);
    addWatcher(child, "child");
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&](Touch*, Event*) { return true; };
    // Drops the last reference to the popup from inside its own listener, so the node dies while
    // the dispatcher is still delivering to it.
    listener->onTouchEnded = [&](Touch*, Event*) { popup->removeFromParent(); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, popup);
    addWatcher(scene, "scene");
    size_t before = dispatcher->getListenerCount();
    // Only the scene graph holds the popup now.
    qeltest::runFrames(1);

    qeltest::click(Vec2(1, 1));
    EXPECT_TRUE(destroyed);
    // Two are gone: the popup's listener and the watcher on its child. The one on the scene stays.
    EXPECT_EQ(dispatcher->getListenerCount(), before - 2);
    // The child is drawn over the popup and sees the press first. The popup then swallows it, so
    // the scene gets nothing from this click.
    EXPECT_EQ(log, (Log{"child"}));
    log.clear();
    qeltest::click(Vec2(1, 1));
    EXPECT_EQ(log, (Log{"scene"}));
}

TEST_F(EventTest, RemoveForTargetRecursiveOrNot)
{
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* child = Node::create();
    parent->addChild(child);
    addWatcher(parent, "parent");
    addWatcher(child, "child");
    // Without the second argument only the node's own listeners go and those of its children stay.
    dispatcher->removeEventListenersForTarget(parent);
    qeltest::click(Vec2(1, 1));
    EXPECT_EQ(log, (Log{"child"}));
    addWatcher(parent, "parent");
    // With true the whole subtree is covered, so the child's watcher goes along with the one just
    // added again.
    dispatcher->removeEventListenersForTarget(parent, true);
    log.clear();
    qeltest::click(Vec2(1, 1));
    EXPECT_TRUE(log.empty());
}

TEST_F(EventTest, RegisteringTwiceOrWithoutCallbacksIsRefused)
{
    // Collects the engine's log output, so that a refusal can be checked by its message as well as
    // by its effect.
    qeltest::LogCapture capture;
    auto* listener = addWatcher(scene, "once");
    // A listener has one registration at most. If this second one were accepted, the click below
    // would log "once" twice.
    dispatcher->addEventListenerWithSceneGraphPriority(listener, scene);
    EXPECT_TRUE(capture.contains("already registered"));
    // A listener with no callbacks set is incomplete and is turned away; isRegistered() shows
    // this, since nothing is thrown or returned.
    auto* empty = EventListenerTouchOneByOne::create();
    dispatcher->addEventListenerWithFixedPriority(empty, -1);
    EXPECT_FALSE(empty->isRegistered());
    dispatcher->addEventListenerWithSceneGraphPriority(EventListenerKeyboard::create(), scene);
    qeltest::click(Vec2(1, 1));
    EXPECT_EQ(log, (Log{"once"}));
    // A clone can be registered again and works like the original.
    dispatcher->addEventListenerWithFixedPriority(listener->clone(), 1);
    log.clear();
    qeltest::click(Vec2(1, 1));
    // The clone carries the same callback and so logs the same name, this time from a fixed
    // priority after the scene graph.
    EXPECT_EQ(log, (Log{"once", "once"}));
}

TEST_F(EventTest, CustomEventsReachOnlyTheirName)
{
    std::vector<std::string> got;
    // Travels as an untyped pointer to this local, so the listener has to cast it back to the type
    // that was sent. It is valid because the dispatch finishes before the call returns.
    int payload = 42;
    auto* a = EventListenerCustom::create("custom_event_a",
        [&](EventCustom* e) { got.push_back("a:" + std::to_string(*static_cast<int*>(e->getUserData()))); });
    dispatcher->addEventListenerWithSceneGraphPriority(a, scene);
    dispatcher->addCustomEventListener("custom_event_a", [&](EventCustom*) { got.push_back("a2"); });
    dispatcher->addCustomEventListener("custom_event_b", [&](EventCustom*) { got.push_back("b"); });
    // A touch listener id used as a custom name stays a custom event.
    dispatcher->addCustomEventListener(
        EventListenerTouchOneByOne::LISTENER_ID, [&](EventCustom*) { got.push_back("odd"); });

    dispatcher->dispatchCustomEvent("custom_event_a", &payload);
    // The listener on the scene runs before the one added by name alone, and the one for the other
    // name is not called.
    EXPECT_EQ(got, (std::vector<std::string>{"a:42", "a2"}));
    got.clear();
    dispatcher->dispatchCustomEvent("custom_event_c");
    EXPECT_TRUE(got.empty());
    // A real touch must not reach the custom listener that was registered under the touch
    // listener's id.
    qeltest::click(Vec2(1, 1));
    EXPECT_TRUE(got.empty());
    // Removes every listener of that name, both the one tied to the scene and the one added by
    // name.
    dispatcher->removeCustomEventListeners("custom_event_a");
    dispatcher->dispatchCustomEvent("custom_event_a", &payload);
    dispatcher->dispatchCustomEvent("custom_event_b");
    EXPECT_EQ(got, (std::vector<std::string>{"b"}));
}

TEST_F(EventTest, StopPropagationEndsTheDispatch)
{
    dispatcher->addCustomEventListener("e", [&](EventCustom* e) {
        log.push_back("first");
        // Listeners of equal priority run in the order they were added, so the second one is still
        // due here and gets skipped.
        e->stopPropagation();
    });
    dispatcher->addCustomEventListener("e", [&](EventCustom*) { log.push_back("second"); });
    dispatcher->dispatchCustomEvent("e");
    EXPECT_EQ(log, (Log{"first"}));
}

TEST_F(EventTest, MouseButtonsPositionsAndScroll)
{
    struct Seen {
        std::string what;
        int button;
        Vec2 at;
        float scrollY;
    };
    std::vector<Seen> seen;
    auto record = [&](const char* what) {
        // The label is captured by value because the returned callback outlives this call; the
        // list is shared by reference.
        return [&seen, what](EventMouse* e) {
            seen.push_back(
                {what, static_cast<int>(e->getMouseButton()), Vec2(e->getCursorX(), e->getCursorY()), e->getScrollY()});
            EXPECT_EQ(e->getLocationInView(), Vec2(e->getCursorX(), e->getCursorY()));
        };
    };
    auto* mouse = EventListenerMouse::create();
    mouse->onMouseDown = record("down");
    mouse->onMouseUp = record("up");
    mouse->onMouseMove = record("move");
    mouse->onMouseScroll = record("scroll");
    dispatcher->addEventListenerWithSceneGraphPriority(mouse, scene);
    // Counts touches next to the mouse events, so the test can tell which buttons also produce
    // one.
    addWatcher(scene, "touch");

    qeltest::rightClick(Vec2(300, 200));
    qeltest::mouseDown(2, Vec2(10, 20));
    qeltest::mouseUp(2, Vec2(10, 20));
    qeltest::mouseMove(Vec2(400, 500));
    qeltest::scroll(0, 2);
    qeltest::click(Vec2(5, 6));

    // Two entries each for the right, middle and left clicks, plus one move and one scroll. It is
    // an ASSERT because the indexing below needs all eight.
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen[0].what, "down");
    EXPECT_EQ(seen[0].button, EventMouse::MouseButton::BUTTON_RIGHT);
    EXPECT_EQ(seen[0].button, 1);
    EXPECT_EQ(seen[0].at, Vec2(300, 200));
    EXPECT_EQ(seen[1].what, "up");
    EXPECT_EQ(seen[1].button, 1);
    EXPECT_EQ(seen[2].button, EventMouse::BUTTON_MIDDLE);
    EXPECT_EQ(seen[3].button, 2);
    EXPECT_EQ(seen[4].what, "move");
    // A plain move has no button, so the event carries the unset value.
    EXPECT_EQ(seen[4].button, EventMouse::BUTTON_UNSET);
    EXPECT_EQ(seen[4].at, Vec2(400, 500));
    // The wheel turned away from the user scrolls up: a negative y, at the cursor.
    EXPECT_EQ(seen[5].what, "scroll");
    EXPECT_EQ(seen[5].scrollY, -2.0f);
    // The scroll call passes only deltas, so the position is the one left by the last move.
    EXPECT_EQ(seen[5].at, Vec2(400, 500));
    EXPECT_EQ(seen[6].what, "down");
    EXPECT_EQ(seen[6].button, EventMouse::BUTTON_LEFT);
    EXPECT_EQ(seen[6].at, Vec2(5, 6));
    EXPECT_EQ(seen[7].what, "up");
    // Only the left button made a touch.
    EXPECT_EQ(log, (Log{"touch"}));
}

TEST_F(EventTest, KeyCodeTable)
{
    // One row ties an SDL key to the engine's code and to that code's number. The numbers are
    // written out so that reordering the enum fails here.
    struct Key {
        int sdl;
        EventKeyboard::KeyCode code;
        int number;
    };
    using K = EventKeyboard::KeyCode;
    // Several SDL keys may share one code: Return and keypad Enter both give 164, and keypad 5
    // gives 81, the same as the digit row's 76 + 5.
    const Key keys[] = {
        {SDLK_ESCAPE, K::KEY_ESCAPE, 6},
        {SDLK_BACKSPACE, K::KEY_BACKSPACE, 7},
        {SDLK_TAB, K::KEY_TAB, 8},
        {SDLK_RETURN, K::KEY_ENTER, 164},
        {SDLK_KP_ENTER, K::KEY_ENTER, 164},
        {SDLK_LSHIFT, K::KEY_SHIFT, 12},
        {SDLK_LEFT, K::KEY_LEFT_ARROW, 26},
        {SDLK_RIGHT, K::KEY_RIGHT_ARROW, 27},
        {SDLK_UP, K::KEY_UP_ARROW, 28},
        {SDLK_DOWN, K::KEY_DOWN_ARROW, 29},
        {SDLK_F1, K::KEY_F1, 47},
        {SDLK_F12, K::KEY_F12, 58},
        {SDLK_SPACE, K::KEY_SPACE, 59},
        {SDLK_0, K::KEY_0, 76},
        {SDLK_9, K::KEY_9, 85},
        {SDLK_KP_5, K::KEY_5, 81},
        {SDLK_a, K::KEY_A, 124},
        {SDLK_z, K::KEY_Z, 149},
        {SDLK_DELETE, K::KEY_DELETE, 23},
        {SDLK_HOME, K::KEY_HOME, 21},
        {SDLK_PAGEDOWN, K::KEY_PG_DOWN, 25},
        {SDLK_PERIOD, K::KEY_PERIOD, 74},
        {SDLK_SLASH, K::KEY_SLASH, 75},
        {SDLK_UNKNOWN, K::KEY_NONE, 0},
    };
    // Holds the code's number and true for a press, false for a release.
    std::vector<std::pair<int, bool>> got;
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyPressed
        = [&](EventKeyboard::KeyCode code, Event*) { got.emplace_back(static_cast<int>(code), true); };
    keyboard->onKeyReleased
        = [&](EventKeyboard::KeyCode code, Event*) { got.emplace_back(static_cast<int>(code), false); };
    dispatcher->addEventListenerWithSceneGraphPriority(keyboard, scene);
    for (const Key& key : keys) {
        SCOPED_TRACE(key.number);
        EXPECT_EQ(static_cast<int>(key.code), key.number);
        EXPECT_EQ(keyCodeFromSDLKeycode(key.sdl), key.code);
        got.clear();
        qeltest::pressKey(key.sdl);
        // One press and one release per key, even for the unknown key, which is delivered as
        // KEY_NONE. ASSERT guards the two index reads.
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0], std::make_pair(key.number, true));
        EXPECT_EQ(got[1], std::make_pair(key.number, false));
    }
    // The way back, for tests that press keys by engine code.
    EXPECT_EQ(sdlKeycodeFromKeyCode(K::KEY_ENTER), SDLK_RETURN);
    EXPECT_EQ(sdlKeycodeFromKeyCode(K::KEY_ESCAPE), SDLK_ESCAPE);
    got.clear();
    qeltest::pressKey(EventKeyboard::KeyCode::KEY_BACK);
    // KEY_BACK arrives as 6, the number the table gives for KEY_ESCAPE.
    EXPECT_EQ(got[0], std::make_pair(6, true));
}

// A minimal text field that always agrees to attach and detach, and records each IME callback so
// that tests can check order as well as content.
class Field : public Node, public IMEDelegate {
public:
    CREATE_FUNC(Field);
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    void didAttachWithIME() override { events.push_back("attach"); }
    void didDetachWithIME() override { events.push_back("detach"); }
    void insertText(const char* text, size_t len) override
    {
        // Uses the given length and does not look for a terminator.
        content.append(text, len);
        events.push_back("insert");
    }
    void deleteBackward() override
    {
        if (!content.empty()) {
            // Removes one byte, not one character, so a multi-byte character is left cut short.
            // The record below is made even when the field is empty.
            content.pop_back();
        }
        events.push_back("delete");
    }
    const std::string& getContentText() override { return content; }

    std::string content;
    std::vector<std::string> events;
};

TEST_F(EventTest, TextInputReachesTheAttachedField)
{
    GLView* view = Director::getInstance()->getOpenGLView();
    auto* first = Field::create();
    auto* second = Field::create();
    scene->addChild(first);
    scene->addChild(second);
    // Lets the autorelease pool drop its references, so that the scene alone keeps the fields
    // alive. The removal near the end relies on this to destroy the first one.
    qeltest::runFrames(1);

    // No field is attached yet, so the text goes nowhere and is not held back for the field that
    // attaches next.
    qeltest::typeText("lost");
    EXPECT_TRUE(first->content.empty());

    ASSERT_TRUE(first->attachWithIME());
    EXPECT_TRUE(view->isIMEKeyboardOpen());
    qeltest::typeText("ab");
    qeltest::typeText("\xE4\xB8\xAD");
    qeltest::backspace();
    // The inserted character is three bytes in UTF-8, E4 B8 AD. One backspace takes off the last
    // of them, and E4 B8 stays.
    EXPECT_EQ(first->content, "ab\xE4\xB8");
    EXPECT_EQ(IMEDispatcher::sharedDispatcher()->getContentText(), first->content);

    // Attaching another field detaches the first.
    ASSERT_TRUE(second->attachWithIME());
    qeltest::typeText("x");
    EXPECT_EQ(second->content, "x");
    // "detach" comes last although nobody called detachWithIME() on this field: attaching the
    // second one caused it.
    EXPECT_EQ(first->events, (std::vector<std::string>{"attach", "insert", "insert", "delete", "detach"}));

    ASSERT_TRUE(second->detachWithIME());
    EXPECT_FALSE(view->isIMEKeyboardOpen());
    // Already detached, so the call reports false and changes nothing.
    EXPECT_FALSE(second->detachWithIME());
    qeltest::typeText("y");
    qeltest::backspace();
    EXPECT_EQ(second->content, "x");

    // A field destroyed while attached stops receiving, and nothing dangles.
    ASSERT_TRUE(first->attachWithIME());
    first->removeFromParent();
    // The first field is destroyed by now, so its pointer may not be used any more; the dispatcher
    // is asked instead.
    EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isAnyDelegateAttachedWithIME());
    qeltest::typeText("z");
    qeltest::backspace();
    EXPECT_EQ(second->content, "x");
}

TEST_F(EventTest, BadInputIsIgnored)
{
    qeltest::LogCapture capture;
    addWatcher(scene, "touch");
    GLView* view = Director::getInstance()->getOpenGLView();
    view->onMouseDown(0, 10, 10);
    view->onMouseDown(99, 10, 10);
    view->onTextInput(nullptr);
    std::string huge(5000, 'a');
    // No field is attached that could show whether the text arrived, so the captured log is what
    // gets checked.
    view->onTextInput(huge.c_str());
    // A release without a press is no touch.
    view->onMouseUp(1, 10, 10);
    // Null as event, as listener and as node: each call has to return without doing anything, and
    // getting past them is part of the check.
    dispatcher->dispatchEvent(nullptr);
    dispatcher->removeEventListener(nullptr);
    dispatcher->addEventListenerWithSceneGraphPriority(nullptr, scene);
    dispatcher->addEventListenerWithSceneGraphPriority(EventListenerMouse::create(), nullptr);
    // The watcher logs every press it sees, so an empty log means that neither odd button number
    // nor the lone release became a touch.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(capture.contains("mouse button 99"));
    EXPECT_TRUE(capture.contains("text input"));
}

} // namespace
