#include "base/SchedulerLimits.h"
#include "support/EngineTest.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>

USING_NS_CC;

namespace {

class Ticker : public Node {
public:
    CREATE_FUNC(Ticker);
    void tick(float dt)
    {
        ++ticks;
        lastDt = dt;
        firedAtFrame.push_back(Director::getInstance()->getTotalFrames());
    }
    void other(float) { ++others; }
    void selfStop(float)
    {
        ++selfStops;
        unschedule(CC_SCHEDULE_SELECTOR(Ticker::selfStop));
        if (victim) {
            victim->unschedule(CC_SCHEDULE_SELECTOR(Ticker::other));
        }
    }

    int ticks = 0;
    int others = 0;
    int selfStops = 0;
    float lastDt = 0.0f;
    std::vector<unsigned int> firedAtFrame;
    Ticker* victim = nullptr;
};

class SchedulerTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        qeltest::EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        qeltest::runFrames(1);
    }
    Scene* scene = nullptr;
};

TEST_F(SchedulerTest, IntervalSelectorFiresWhenItsTimeIsReached)
{
    auto* t = Ticker::create();
    scene->addChild(t);
    unsigned int start = Director::getInstance()->getTotalFrames();
    t->schedule(CC_SCHEDULE_SELECTOR(Ticker::tick), 6.0f);
    qeltest::runFrames(359);
    EXPECT_EQ(t->ticks, 0);
    qeltest::runFrames(1);
    ASSERT_EQ(t->ticks, 1);
    // Fired in the 360th frame after scheduling, with the whole interval as dt.
    EXPECT_EQ(t->firedAtFrame[0], start + 359);
    EXPECT_NEAR(t->lastDt, 6.0f, 1e-3);
    qeltest::runFrames(360);
    EXPECT_EQ(t->ticks, 2);
}

TEST_F(SchedulerTest, EveryFrameSelectorGetsTheFrameTime)
{
    auto* t = Ticker::create();
    scene->addChild(t);
    t->schedule(CC_SCHEDULE_SELECTOR(Ticker::tick));
    qeltest::runFrames(5, 0.02f);
    EXPECT_EQ(t->ticks, 5);
    EXPECT_FLOAT_EQ(t->lastDt, 0.02f);
}

TEST_F(SchedulerTest, ReschedulingOnlyChangesTheInterval)
{
    auto* t = Ticker::create();
    scene->addChild(t);
    t->schedule(CC_SCHEDULE_SELECTOR(Ticker::tick), 1.0f);
    qeltest::runSeconds(0.5f);
    t->schedule(CC_SCHEDULE_SELECTOR(Ticker::tick), 2.0f);
    // Still one timer, and the half second already counted is kept.
    qeltest::runSeconds(1.0f);
    EXPECT_EQ(t->ticks, 0);
    qeltest::runSeconds(0.5f);
    EXPECT_EQ(t->ticks, 1);
    qeltest::runSeconds(2.0f);
    EXPECT_EQ(t->ticks, 2);
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfAndAnotherWhileIterating)
{
    auto* a = Ticker::create();
    auto* b = Ticker::create();
    scene->addChild(a);
    scene->addChild(b);
    a->victim = b;
    a->schedule(CC_SCHEDULE_SELECTOR(Ticker::selfStop));
    b->schedule(CC_SCHEDULE_SELECTOR(Ticker::other));
    b->schedule(CC_SCHEDULE_SELECTOR(Ticker::tick));
    qeltest::runFrames(3);
    EXPECT_EQ(a->selfStops, 1);
    EXPECT_EQ(b->others, 0);
    EXPECT_EQ(b->ticks, 3);
}

TEST_F(SchedulerTest, RepeatDelayAndOnce)
{
    auto* t = Ticker::create();
    scene->addChild(t);
    t->schedule(CC_SCHEDULE_SELECTOR(Ticker::tick), 0.5f, 2, 1.0f);
    qeltest::runSeconds(0.9f);
    EXPECT_EQ(t->ticks, 0);
    qeltest::runSeconds(0.1f);
    EXPECT_EQ(t->ticks, 1);
    qeltest::runSeconds(5.0f);
    EXPECT_EQ(t->ticks, 3);
    EXPECT_FALSE(t->isScheduled(CC_SCHEDULE_SELECTOR(Ticker::tick)));

    int once = 0;
    t->scheduleOnce([&once](float) { ++once; }, 0.25f, "once");
    qeltest::runSeconds(2.0f);
    EXPECT_EQ(once, 1);
}

TEST_F(SchedulerTest, NodeOffStageDoesNotTickUntilItEnters)
{
    auto* t = Ticker::create();
    t->retain();
    t->schedule(CC_SCHEDULE_SELECTOR(Ticker::tick));
    qeltest::runFrames(3);
    EXPECT_EQ(t->ticks, 0);
    scene->addChild(t);
    qeltest::runFrames(2);
    EXPECT_EQ(t->ticks, 2);
    t->removeFromParentAndCleanup(false);
    qeltest::runFrames(2);
    EXPECT_EQ(t->ticks, 2);
    scene->addChild(t);
    t->release();
    qeltest::runFrames(1);
    EXPECT_EQ(t->ticks, 3);
}

TEST_F(SchedulerTest, DestroyedTargetLeavesNothingScheduled)
{
    auto* scheduler = Director::getInstance()->getScheduler();
    size_t before = scheduler->getScheduledCount();
    {
        auto* t = Ticker::create();
        scene->addChild(t);
        t->schedule(CC_SCHEDULE_SELECTOR(Ticker::tick), 0.1f);
        t->scheduleUpdate();
        EXPECT_EQ(scheduler->getScheduledCount(), before + 2);
        t->removeFromParent();
    }
    qeltest::runFrames(1);
    EXPECT_EQ(scheduler->getScheduledCount(), before);
}

// A scene of many scheduled nodes taken down one node at a time: the rest run
// on, and what a removed callback holds goes with the call that removed it.
TEST_F(SchedulerTest, ManyTargetsTakenDownOneByOneLeaveTheRestRunning)
{
    auto* scheduler = Director::getInstance()->getScheduler();
    const size_t before = scheduler->getScheduledCount();
    auto token = std::make_shared<int>(0);
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 400; ++i) {
        auto* t = Ticker::create();
        scene->addChild(t);
        t->schedule(CC_SCHEDULE_SELECTOR(Ticker::tick), 0.0f);
        t->schedule([t, token](float) { ++t->others; }, "held");
        tickers.push_back(t);
    }
    ASSERT_EQ(token.use_count(), 401);
    for (int i = 0; i < 400; i += 2) {
        tickers[i]->removeFromParent();
    }
    EXPECT_EQ(token.use_count(), 201);
    EXPECT_EQ(scheduler->getScheduledCount(), before + 400);
    qeltest::runFrames(1);
    for (int i = 1; i < 400; i += 2) {
        ASSERT_EQ(tickers[i]->ticks, 1) << i;
        ASSERT_EQ(tickers[i]->others, 1) << i;
        tickers[i]->unschedule("held");
    }
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(scheduler->getScheduledCount(), before + 200);
    qeltest::runFrames(1);
    EXPECT_EQ(tickers[1]->ticks, 2);
    EXPECT_EQ(tickers[1]->others, 1);
}

// A dropped callback that held the last reference to a node with timers of
// its own: the node unschedules itself while it is destroyed.
TEST_F(SchedulerTest, ADroppedCallbackMayDestroyAScheduledNode)
{
    auto* scheduler = Director::getInstance()->getScheduler();
    const size_t before = scheduler->getScheduledCount();
    auto* owner = Ticker::create();
    scene->addChild(owner);
    auto* held = Ticker::create();
    held->retain();
    held->schedule(CC_SCHEDULE_SELECTOR(Ticker::tick), 0.0f);
    std::shared_ptr<Ticker> hold(held, [](Ticker* t) { t->release(); });
    owner->schedule([hold](float) {}, "hold");
    hold.reset();
    qeltest::runFrames(1); // the pool lets go of its reference
    EXPECT_EQ(scheduler->getScheduledCount(), before + 2);
    owner->unscheduleAllCallbacks();
    EXPECT_EQ(scheduler->getScheduledCount(), before);
    qeltest::runFrames(1);
}

TEST_F(SchedulerTest, CallbackScheduledDuringAFrameStartsInTheNext)
{
    auto* scheduler = Director::getInstance()->getScheduler();
    int inner = 0;
    int outer = 0;
    scheduler->schedule(
        [&](float) {
            ++outer;
            scheduler->schedule([&inner](float) { ++inner; }, scene, 0.0f, false, "inner");
        },
        scene, 0.0f, false, "outer");
    qeltest::runFrames(1);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 0);
    qeltest::runFrames(1);
    EXPECT_EQ(inner, 1);
}

// Timers shorter than a frame keep their own rate: one call per elapsed
// interval, each told the interval, the remainder carried to the next frame.
TEST_F(SchedulerTest, ShortIntervalCatchesUpWithinTheFrame)
{
    struct Case {
        float interval;
        float frame;
        int frames;
        int expected;
    };
    const Case cases[] = {
        {0.01f, 1.0f / 60.0f, 60, 100},   // one second at 60 frames a second
        {0.01f, 1.0f / 30.0f, 30, 100},   // the same second at 30
        {0.004f, 1.0f / 60.0f, 120, 500}, // two seconds
    };
    for (const Case& c : cases) {
        auto* t = Ticker::create();
        scene->addChild(t);
        t->schedule(CC_SCHEDULE_SELECTOR(Ticker::tick), c.interval);
        qeltest::runFrames(c.frames, c.frame);
        // Rounding of the summed frame times may shift the last call by one.
        EXPECT_NEAR(t->ticks, c.expected, 1) << c.interval << " at " << c.frame;
        EXPECT_FLOAT_EQ(t->lastDt, c.interval);
        t->removeFromParent();
    }
}

TEST_F(SchedulerTest, ShortIntervalCatchUpIsCappedAndStopsWithTheTimer)
{
    auto* t = Ticker::create();
    scene->addChild(t);
    t->schedule(CC_SCHEDULE_SELECTOR(Ticker::tick), 0.01f);
    // A one-second stall: the cap, not a hundred calls, and no backlog after.
    qeltest::runFrames(1, 1.0f);
    EXPECT_EQ(t->ticks, static_cast<int>(kSchedulerMaxCatchUpCalls));
    t->ticks = 0;
    qeltest::runFrames(1, 0.02f);
    EXPECT_EQ(t->ticks, 2);

    // A callback that unschedules itself is not called again in the same frame.
    auto* s = Ticker::create();
    scene->addChild(s);
    s->schedule(CC_SCHEDULE_SELECTOR(Ticker::selfStop), 0.01f);
    qeltest::runFrames(1, 0.1f);
    EXPECT_EQ(s->selfStops, 1);

    // A repeat count holds inside one frame too.
    auto* r = Ticker::create();
    scene->addChild(r);
    r->schedule(CC_SCHEDULE_SELECTOR(Ticker::tick), 0.01f, 2, 0.0f);
    qeltest::runFrames(3, 0.1f);
    EXPECT_EQ(r->ticks, 3);
    EXPECT_FALSE(r->isScheduled(CC_SCHEDULE_SELECTOR(Ticker::tick)));
}

TEST_F(SchedulerTest, TimeToNextDeadlineIsTheSoonestLiveTimer)
{
    Scheduler* sched = Director::getInstance()->getScheduler();
    // The action manager's own update does not count: nothing else is due.
    EXPECT_TRUE(std::isinf(sched->getTimeToNextDeadline()));

    auto* slow = Ticker::create();
    auto* fast = Ticker::create();
    scene->addChild(slow);
    scene->addChild(fast);
    slow->schedule(CC_SCHEDULE_SELECTOR(Ticker::tick), 2.0f);
    fast->schedule(CC_SCHEDULE_SELECTOR(Ticker::other), 0.5f, 0, 1.0f); // once, after a 1 s delay
    qeltest::runFrames(1, 0.25f);
    EXPECT_NEAR(sched->getTimeToNextDeadline(), 0.75, 1e-4); // the delay, not the interval, counts first

    struct Case {
        const char* what;
        std::function<void()> change;
        double expected;
    };
    const std::vector<Case> cases = {
        {"a paused target is left out", [&] { sched->pauseTarget(fast); }, 1.75},
        {"a faster time scale brings it nearer", [&] { sched->setTimeScale(2.0f); }, 0.875},
        {"stopped time brings nothing due", [&] { sched->setTimeScale(0.0f); }, INFINITY},
        {"a per-frame update is due at once",
            [&] {
                sched->setTimeScale(1.0f);
                slow->scheduleUpdate();
            },
            0.0},
        {"so is a queued function",
            [&] {
                slow->unscheduleUpdate();
                sched->performFunctionInCocosThread([] {});
            },
            0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const double got = sched->getTimeToNextDeadline();
        if (std::isinf(c.expected)) {
            EXPECT_TRUE(std::isinf(got)) << got;
        } else {
            EXPECT_NEAR(got, c.expected, 1e-4);
        }
    }
    qeltest::runFrames(1, 0.0f);
    EXPECT_NEAR(sched->getTimeToNextDeadline(), 1.75, 1e-4);

    // A polling target (a socket polled each frame) still runs every frame
    // but lets the loop sleep; unscheduling it all forgets the mark, so a
    // fresh schedule keeps the loop awake again rather than missing a poll.
    auto* poller = Ticker::create();
    scene->addChild(poller);
    poller->schedule(CC_SCHEDULE_SELECTOR(Ticker::tick), 0.0f);
    EXPECT_DOUBLE_EQ(sched->getTimeToNextDeadline(), 0.0);
    sched->setPollingTarget(poller, true);
    EXPECT_NEAR(sched->getTimeToNextDeadline(), 1.75, 1e-4);
    qeltest::runFrames(2, 0.0f);
    EXPECT_EQ(poller->ticks, 2) << "a polling target is not skipped";
    sched->unscheduleAllForTarget(poller);
    EXPECT_FALSE(sched->isPollingTarget(poller));
    poller->schedule(CC_SCHEDULE_SELECTOR(Ticker::tick), 0.0f);
    EXPECT_DOUBLE_EQ(sched->getTimeToNextDeadline(), 0.0);
}

TEST_F(SchedulerTest, QueuingAFunctionFromAnotherThreadWakesTheLoop)
{
    static std::atomic<int> wakes{0};
    wakes = 0;
    Scheduler* sched = Director::getInstance()->getScheduler();
    sched->setWakeHandler([] { ++wakes; });
    int ran = 0;
    std::thread([&] { sched->performFunctionInCocosThread([&] { ++ran; }); }).join();
    sched->setWakeHandler(nullptr);
    EXPECT_EQ(wakes.load(), 1);
    qeltest::runFrames(1);
    EXPECT_EQ(ran, 1);
    sched->performFunctionInCocosThread([] {});
    EXPECT_EQ(wakes.load(), 1);
}

} // namespace
