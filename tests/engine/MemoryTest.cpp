/*
 * Checks when cocos2d frees an object and who holds references to it, plus a few string and random
 * number helpers. A small node type sets a caller's bool in its destructor, so a test sees the
 * moment of freeing without touching a dead pointer. An object from create() starts with a count
 * of 1 that is owed to the autorelease pool, and running frames drains that pool. A test that
 * needs an object beyond a frame therefore retains it first and releases it itself.
 */
#include "support/EngineTest.h"

USING_NS_CC;

namespace {

// A node that reports its destruction.
class DestroyProbe : public Node {
public:
    static DestroyProbe* create(bool* destroyed)
    {
        auto* p = new DestroyProbe(destroyed);
        p->autorelease();
        return p;
    }
    explicit DestroyProbe(bool* destroyed) : _destroyed(destroyed) {}
    // The flag is written without a null check and must outlive the node.
    ~DestroyProbe() override { *_destroyed = true; }

private:
    bool* _destroyed;
};

class MemoryTest : public qeltest::EngineTest {};

TEST_F(MemoryTest, AutoreleasedObjectIsFreedAtTheEndOfItsFrame)
{
    bool destroyed = false;
    DestroyProbe::create(&destroyed);
    EXPECT_FALSE(destroyed);
    qeltest::runFrames(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(MemoryTest, RetainedObjectSurvivesTheFrameUntilReleased)
{
    bool destroyed = false;
    DestroyProbe* p = DestroyProbe::create(&destroyed);
    p->retain();
    qeltest::runFrames(2);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(p->getReferenceCount(), 1u);
    p->release();
    EXPECT_TRUE(destroyed);
}

TEST_F(MemoryTest, ChildIsReleasedWithItsParent)
{
    bool parentGone = false;
    bool childGone = false;
    DestroyProbe* parent = DestroyProbe::create(&parentGone);
    parent->retain();
    parent->addChild(DestroyProbe::create(&childGone));
    // Drains the pool, which leaves the parent as the child's only owner.
    qeltest::runFrames(1);
    EXPECT_FALSE(childGone);
    parent->release();
    EXPECT_TRUE(parentGone);
    EXPECT_TRUE(childGone);
}

TEST_F(MemoryTest, RemovedChildIsFreedButAKeptOneSurvives)
{
    bool goneA = false;
    bool goneB = false;
    Node* parent = Node::create();
    parent->retain();
    DestroyProbe* a = DestroyProbe::create(&goneA);
    DestroyProbe* b = DestroyProbe::create(&goneB);
    parent->addChild(a);
    parent->addChild(b);
    qeltest::runFrames(1);
    b->retain();
    // The parent holds the last reference to a, so a dies here, while b only drops from 2 to 1.
    parent->removeChild(a);
    parent->removeChild(b);
    EXPECT_TRUE(goneA);
    EXPECT_FALSE(goneB);
    EXPECT_EQ(b->getParent(), nullptr);
    b->release();
    EXPECT_TRUE(goneB);
    parent->release();
}

TEST_F(MemoryTest, VectorAndMapHoldOneReferenceEach)
{
    Node* n = Node::create();
    EXPECT_EQ(n->getReferenceCount(), 1u);
    {
        Vector<Node*> v;
        v.pushBack(n);
        v.pushBack(n);
        EXPECT_EQ(n->getReferenceCount(), 3u);
        Vector<Node*> copy = v;
        EXPECT_EQ(n->getReferenceCount(), 5u);
        // With true both entries go: 5 - 2 = 3. The copy keeps its own two references.
        v.eraseObject(n, true);
        EXPECT_EQ(n->getReferenceCount(), 3u);
        Map<std::string, Node*> m;
        m.insert("a", n);
        m.insert("a", n);
        // The second insert replaces the entry under the same key, so the map adds one reference,
        // not two: 3 + 1 = 4.
        EXPECT_EQ(n->getReferenceCount(), 4u);
        EXPECT_EQ(m.at("a"), n);
        EXPECT_EQ(m.at("missing"), nullptr);
        EXPECT_EQ(v.at(5), nullptr);
    }
    EXPECT_EQ(n->getReferenceCount(), 1u);
}

TEST_F(MemoryTest, StringValuesReadAsAtoiAndAtof)
{
    EXPECT_EQ(__String::create("42abc")->intValue(), 42);
    EXPECT_EQ(__String::create("x")->intValue(), 0);
    EXPECT_FLOAT_EQ(__String::create("2.5")->floatValue(), 2.5f);
    EXPECT_STREQ(__String::createWithFormat("%d-%s", 7, "a")->getCString(), "7-a");
}

TEST(RandomHelperTest, SeededGeneratorRepeats)
{
    RandomHelper::seed(1234);
    int a = RandomHelper::random_int(0, 1000000);
    float f = RandomHelper::random_real(0.0f, 1.0f);
    RandomHelper::seed(1234);
    EXPECT_EQ(RandomHelper::random_int(0, 1000000), a);
    EXPECT_FLOAT_EQ(RandomHelper::random_real(0.0f, 1.0f), f);
    // Bounds in the wrong order give back the first one.
    EXPECT_EQ(RandomHelper::random_int(5, 1), 5);
}

} // namespace
