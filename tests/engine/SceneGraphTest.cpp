/*
 * Checks how nodes behave as a tree: child order, lookup, parenting, transforms, layers, cascading
 * colour and opacity, and enter and exit events. The tests before the last build small detached
 * trees and read the results straight from the nodes, with no frame run. The last one puts a scene
 * on the Director and runs frames, because entering depends on a running parent. Nodes come from
 * create() and are held by raw pointers, so they live on the autorelease pool's reference or their
 * parent's.
 */
#include "support/EngineTest.h"

USING_NS_CC;

namespace {

class SceneGraphTest : public qeltest::EngineTest {};

TEST_F(SceneGraphTest, ChildrenAreOrderedByZThenArrival)
{
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a, 5);
    parent->addChild(b, -1);
    parent->addChild(c, 5);
    // Sorting is asked for here because no frame runs to do it. b has the lowest z, -1; a and c
    // tie at 5, so arrival decides between them.
    parent->sortAllChildren();
    ASSERT_EQ(parent->getChildrenCount(), 3);
    EXPECT_EQ(parent->getChildren().at(0), b);
    EXPECT_EQ(parent->getChildren().at(1), a);
    EXPECT_EQ(parent->getChildren().at(2), c);

    // Reordering counts as a new arrival among equals.
    a->setLocalZOrder(5);
    // The z is still 5, so only the arrival changes: b, a, c becomes b, c, a.
    parent->reorderChild(a, 5);
    parent->sortAllChildren();
    EXPECT_EQ(parent->getChildren().at(2), a);
}

TEST_F(SceneGraphTest, LookupsSearchDirectChildrenOnly)
{
    Node* root = Node::create();
    Node* child = Node::create();
    Node* grandChild = Node::create();
    // The type of the third argument picks the overload: an int sets the tag, a string sets the
    // name.
    root->addChild(child, 0, 7);
    child->addChild(grandChild, 0, "deep");
    child->setName("child");
    EXPECT_EQ(root->getChildByTag(7), child);
    EXPECT_EQ(root->getChildByName("child"), child);
    EXPECT_EQ(root->getChildByName("deep"), nullptr);
    EXPECT_EQ(root->getChildByTag(99), nullptr);
    EXPECT_EQ(child->getChildByName("deep"), grandChild);
    EXPECT_EQ(root->getChildByName(""), nullptr);
}

TEST_F(SceneGraphTest, AddingTwiceOrToItselfIsRefused)
{
    qeltest::LogCapture logs;
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    b->addChild(b);
    Node* other = Node::create();
    other->addChild(b);
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(other->getChildrenCount(), 0);
    a->addChild(nullptr);
    // One line for each refused call: b to itself, b to a second parent, and the null child. The
    // capture starts before the first addChild, so the count also shows that the accepted call
    // logs nothing.
    EXPECT_EQ(logs.lines().size(), 3u);
}

TEST_F(SceneGraphTest, TransformsFollowPositionAnchorScaleAndRotation)
{
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize(Size(20, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    parent->addChild(child);

    // The child's centre sits at its position in the parent.
    Vec2 centre = child->convertToWorldSpace(Vec2(10, 5));
    // (10, 5) is the middle of the 20 by 10 content, so it lands on the child's position (10, 10).
    // The parent doubles that to (20, 20) and shifts it by (100, 50), giving (120, 70).
    EXPECT_NEAR(centre.x, 120.0f, 1e-4);
    EXPECT_NEAR(centre.y, 70.0f, 1e-4);
    Vec2 back = child->convertToNodeSpace(Vec2(120, 70));
    EXPECT_NEAR(back.x, 10.0f, 1e-4);
    EXPECT_NEAR(back.y, 5.0f, 1e-4);

    // Rotation is clockwise in degrees.
    Node* r = Node::create();
    r->setRotation(90.0f);
    Vec2 p = PointApplyAffineTransform(Vec2(1, 0), r->getNodeToParentAffineTransform());
    // With y pointing up, a clockwise quarter turn takes (1, 0) to (0, -1). The tolerance is there
    // because the cosine of 90 degrees does not come out as an exact zero in floats.
    EXPECT_NEAR(p.x, 0.0f, 1e-5);
    EXPECT_NEAR(p.y, -1.0f, 1e-5);

    // The box is in the parent's coordinates, so the parent's scale of 2 plays no part: the left
    // edge is 10 - 10 = 0 and the top is 10 + 5 = 15.
    Rect box = child->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 0.0f);
    EXPECT_FLOAT_EQ(box.getMaxY(), 15.0f);
}

TEST_F(SceneGraphTest, LayersIgnoreTheirAnchorAndCoverTheDesignArea)
{
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(1136, 640));
    layer->setPosition(10, 20);
    // The layer's own origin lands exactly on its position. An anchor at the centre would shift it
    // by half the size, to (-558, -300).
    Vec2 origin = layer->convertToWorldSpace(Vec2::ZERO);
    EXPECT_FLOAT_EQ(origin.x, 10.0f);
    EXPECT_FLOAT_EQ(origin.y, 20.0f);
    LayerColor* colour = LayerColor::create(Color4B(10, 20, 30, 128));
    EXPECT_EQ(colour->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(colour->getOpacity(), 128);
}

TEST_F(SceneGraphTest, OpacityAndColourCascadeOnlyWhenEnabled)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    // Switching the flag on reaches children that are already attached, at once and without a
    // frame.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    // Displayed opacity is the child's own times the parent's displayed one over 255: 128 * 128 /
    // 255 is 64 after rounding.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 255));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 255));
    parent->setCascadeOpacityEnabled(false);
    // With the cascade off the child returns to its own 128, not to 255, so the parent's share was
    // not written into the child's own value.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(SceneGraphTest, ChildAddedLaterTakesTheCascadedTintDownItsBranch)
{
    Node* root = Node::create();
    root->setCascadeOpacityEnabled(true);
    root->setCascadeColorEnabled(true);
    root->setOpacity(128);
    root->setColor(Color3B(255, 0, 255));
    Node* layer = Node::create();
    layer->setCascadeOpacityEnabled(true);
    layer->setCascadeColorEnabled(true);
    root->addChild(layer);
    Node* sibling = Node::create();
    sibling->setOpacity(200);
    layer->addChild(sibling);

    Node* chip = Node::create();
    chip->setCascadeOpacityEnabled(true);
    chip->setCascadeColorEnabled(true);
    chip->setOpacity(128);
    Node* number = Node::create();
    chip->addChild(number);
    // number joined chip while chip was still detached, so this call has to carry the tint two
    // levels down. layer shows 128, chip 128 * 128 / 255 = 64, and number, at full opacity itself,
    // also 64. sibling stays at 200 * 128 / 255 = 100.
    layer->addChild(chip);
    EXPECT_EQ(chip->getDisplayedOpacity(), 64);
    EXPECT_EQ(number->getDisplayedOpacity(), 64) << "the grandchild gets the whole chain";
    EXPECT_EQ(number->getDisplayedColor(), Color3B(255, 0, 255));
    EXPECT_EQ(sibling->getDisplayedOpacity(), 100) << "a sibling keeps what it had";

    // A parent that does not cascade leaves the child its own values.
    Node* plain = Node::create();
    plain->setOpacity(10);
    Node* own = Node::create();
    plain->addChild(own);
    EXPECT_EQ(own->getDisplayedOpacity(), 255);
}

// Node that writes its life events to a log owned by the caller. The destructor writes too, so the
// log has to outlive the node.
class Recorder : public Node {
public:
    static Recorder* create(std::vector<std::string>* log, const std::string& name)
    {
        auto* r = new Recorder(log, name);
        r->autorelease();
        return r;
    }
    Recorder(std::vector<std::string>* log, const std::string& name) : _log(log), _n(name) {}
    ~Recorder() override { _log->push_back(_n + ".free"); }
    void onEnter() override
    {
        // The base call comes first, so a logged line means Node has finished its own part.
        Node::onEnter();
        _log->push_back(_n + ".enter");
    }
    void onExit() override
    {
        Node::onExit();
        _log->push_back(_n + ".exit");
    }

private:
    std::vector<std::string>* _log;
    std::string _n;
};

TEST_F(SceneGraphTest, AddingToARunningNodeEntersAndRemovingExits)
{
    // Static storage keeps the log alive for a node destroyed after the test body returns.
    static std::vector<std::string> log;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    qeltest::runFrames(1);
    scene->addChild(Recorder::create(&log, "a"), 0, 3);
    // The event is logged inside addChild itself, before another frame runs.
    EXPECT_EQ(log, std::vector<std::string>({"a.enter"}));
    // This frame lets the autorelease pool drop its reference. The scene then holds the last one,
    // so the removal below exits and frees the node in the same call.
    qeltest::runFrames(1);
    scene->removeChildByTag(3);
    EXPECT_EQ(log, std::vector<std::string>({"a.enter", "a.exit", "a.free"}));
}

} // namespace
