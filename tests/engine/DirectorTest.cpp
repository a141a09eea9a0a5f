/*
 * Steps the Director frame by frame and checks when scene changes, shutdown and queued functions
 * take effect, then checks the letterbox arithmetic of a separate view. Scenes append their
 * lifecycle steps to a log owned by the fixture, so a test can compare the exact order with a
 * list. Calls such as replaceScene() only make a request, and the frames run afterwards carry it
 * out, which is why the checks sit on both sides of runFrames().
 */
#include "support/EngineTest.h"

USING_NS_CC;

namespace {

// Writes "<name>.<step>" to a log it does not own. The destructor writes too, so the log must
// still exist when the last reference to the scene is dropped.
class TracedScene : public Scene {
public:
    static TracedScene* create(std::vector<std::string>* log, const std::string& name)
    {
        auto* s = new TracedScene(log, name);
        s->init();
        s->autorelease();
        return s;
    }
    TracedScene(std::vector<std::string>* log, const std::string& name) : _log(log), _n(name) {}
    ~TracedScene() override { _log->push_back(_n + ".free"); }
    void onEnter() override
    {
        Scene::onEnter();
        _log->push_back(_n + ".enter");
        // Scheduled on each entry, so every frame in which the scene runs adds one ".update"
        // entry.
        scheduleUpdate();
    }
    void onExit() override
    {
        Scene::onExit();
        _log->push_back(_n + ".exit");
    }
    void update(float) override { _log->push_back(_n + ".update"); }

private:
    std::vector<std::string>* _log;
    std::string _n;
};

class DirectorTest : public qeltest::EngineTest {
protected:
    // Outlives the scenes, which the fixture's TearDown purges.
    std::vector<std::string> log;
};

TEST_F(DirectorTest, ReplaceSceneTakesEffectAtTheStartOfTheNextFrame)
{
    auto* director = Director::getInstance();
    director->runWithScene(TracedScene::create(&log, "old"));
    qeltest::runFrames(1);
    EXPECT_EQ(log, std::vector<std::string>({"old.enter", "old.update"}));
    qeltest::runFrames(1);
    // Clears the first scene's start-up entries so that the lists below hold only what the
    // replacement causes.
    log.clear();

    auto* next = TracedScene::create(&log, "new");
    director->replaceScene(next);
    // The outgoing scene is still the running one for the rest of this frame.
    EXPECT_NE(director->getRunningScene(), next);
    EXPECT_TRUE(log.empty());

    qeltest::runFrames(1);
    EXPECT_EQ(director->getRunningScene(), next);
    // The switch comes before the scheduler's updates: the old scene gets no update in this frame,
    // and the new one gets its first.
    EXPECT_EQ(log, std::vector<std::string>({"old.exit", "new.enter", "old.free", "new.update"}));
}

TEST_F(DirectorTest, TwoReplacementsInOneFrameKeepTheLast)
{
    auto* director = Director::getInstance();
    director->runWithScene(TracedScene::create(&log, "a"));
    qeltest::runFrames(1);
    director->replaceScene(TracedScene::create(&log, "b"));
    director->replaceScene(TracedScene::create(&log, "c"));
    qeltest::runFrames(1);
    // "b" is displaced while still pending, so it never enters or exits. It is freed last, after
    // the first update of "c", while "a" goes during the switch itself.
    EXPECT_EQ(
        log, std::vector<std::string>({"a.enter", "a.update", "a.exit", "c.enter", "a.free", "c.update", "b.free"}));
}

TEST_F(DirectorTest, EndPurgesTheSceneGraphAndEveryCallback)
{
    auto* director = Director::getInstance();
    auto* scene = TracedScene::create(&log, "s");
    director->runWithScene(scene);
    qeltest::runFrames(1);
    Node* child = Node::create();
    scene->addChild(child);
    int fired = 0;
    child->schedule([&fired](float) { ++fired; }, 1.0f, "tick");
    // This callback's target is the director, not a node, so tearing down the scene graph alone
    // would not remove it. The timer on the child covers the other case.
    director->getScheduler()->schedule([&fired](float) { ++fired; }, director, 0.0f, false, "global");
    EXPECT_GT(director->getScheduler()->getScheduledCount(), 0u);

    director->end();
    qeltest::runFrames(1);
    EXPECT_TRUE(director->isEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getScheduler()->getScheduledCount(), 0u);
    EXPECT_EQ(log.back(), "s.free");
    // Read after the purge, so calls made before it do not matter; only a callback that survived
    // could change the count.
    int before = fired;
    qeltest::runFrames(3);
    EXPECT_EQ(fired, before);
}

TEST_F(DirectorTest, TaskQueueRunsOnTheNextFrameInOrder)
{
    std::vector<int> order;
    auto* scheduler = Director::getInstance()->getScheduler();
    scheduler->performFunctionInCocosThread([&order] { order.push_back(1); });
    scheduler->performFunctionInCocosThread([&order] { order.push_back(2); });
    // Even on the calling thread the functions are queued, not run on the spot.
    EXPECT_TRUE(order.empty());
    qeltest::runFrames(1);
    EXPECT_EQ(order, std::vector<int>({1, 2}));
}

TEST(GLViewTest, ShowAllLetterBoxesTheDesignArea)
{
    GLView* view = GLView::create();
    // A 1920-wide screen: the start-up asks for 0.8 of it with the design aspect.
    float w = 1920 * 0.8f;
    // The height is 1920 * 640 * 0.8 / 1136 = 865.35, which has the design's aspect, so both
    // scales come to 1536 / 1136, about 1.352.
    float h = 1920 * 640 * 0.8f / 1136;
    view->setFrameSize(w, h);
    view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
    EXPECT_FLOAT_EQ(view->getFrameSize().width, 1536.0f);
    EXPECT_NEAR(view->getFrameSize().height, 865.35f, 0.01f);
    EXPECT_NEAR(view->getScaleX(), 1536.0f / 1136.0f, 1e-4);
    EXPECT_FLOAT_EQ(view->getScaleX(), view->getScaleY());

    // A wider frame gets bars left and right.
    view->setFrameSize(1600, 640);
    // The height limits the scale to 640 / 640 = 1, so the design area stays 1136 wide and each
    // bar is 232.
    EXPECT_FLOAT_EQ(view->getViewPortRect().origin.x, (1600 - 1136) / 2.0f);
    EXPECT_FLOAT_EQ(view->getViewPortRect().origin.y, 0.0f);
    // Frame points count y from the top and design points from the bottom. (232, 0) is the top
    // left corner of the design area, just inside the left bar, hence (0, 640).
    Vec2 p = view->convertFramePointToDesign(Vec2(232, 0));
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 640.0f);

    // The design resolution can change while running.
    view->setDesignResolutionSize(800, 450, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(800, 450));
    EXPECT_EQ(view->getVisibleSize(), Size(800, 450));
}

} // namespace
