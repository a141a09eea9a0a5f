#pragma once
// Per-target timers and per-frame updates, run once per frame by the Director.
//
// A timer is keyed by its target and either its selector or a text key.
// Scheduling one that exists only changes its interval. Callbacks may schedule
// and unschedule anything, themselves included, while the scheduler runs:
// removed entries stop at once, new ones start with the next frame.
#include <atomic>
#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Ref.h"

namespace cocos2d {

typedef std::function<void(float)> ccSchedulerFunc;

class Scheduler : public Ref {
public:
    static const int PRIORITY_SYSTEM;
    static const int PRIORITY_NON_SYSTEM_MIN;

    Scheduler();
    ~Scheduler() override;

    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float timeScale) { _timeScale = timeScale; }

    // Runs every due callback of one frame of length dt.
    void update(float dt);

    // interval 0 runs every frame; repeat n runs n + 1 times; CC_REPEAT_FOREVER never stops.
    void schedule(const ccSchedulerFunc& callback, void* target, float interval, unsigned int repeat, float delay,
        bool paused, const std::string& key);
    void schedule(const ccSchedulerFunc& callback, void* target, float interval, bool paused, const std::string& key);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay, bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);
    // The older name of the selector form.
    void scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, bool paused)
    {
        schedule(selector, target, interval, paused);
    }

    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused)
    {
        scheduleUpdateFunc([target](float dt) { target->update(dt); }, target, priority, paused);
    }
    void scheduleUpdateFunc(const ccSchedulerFunc& callback, void* target, int priority, bool paused);

    void unschedule(const std::string& key, void* target);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    void unscheduleSelector(SEL_SCHEDULE selector, Ref* target) { unschedule(selector, target); }
    void unscheduleUpdate(void* target);
    void unscheduleAllForTarget(void* target);
    // Removes every timer and update except the engine's own system-priority
    // updates (the action manager), which live as long as the scheduler.
    void unscheduleAll();

    bool isScheduled(const std::string& key, void* target) const;
    bool isScheduled(SEL_SCHEDULE selector, Ref* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Queues a function to run on the main thread at the start of the next frame.
    // Callable from any thread; functions run in the order they were queued.
    void performFunctionInCocosThread(std::function<void()> function);
    void removeAllFunctionsToBePerformedInCocosThread();
    // Called (from the queuing thread) each time a function is queued, so that
    // a main loop waiting for input wakes up for it. Null for none.
    void setWakeHandler(void (*wake)()) { _wake.store(wake); }

    // Seconds of frame time until the next timer is due: 0 when a per-frame
    // update runs or a function waits to be performed, infinity when nothing
    // is scheduled. The engine's own system-priority updates and timers of
    // paused targets do not count (the action manager is asked apart).
    double getTimeToNextDeadline() const;

    // A polling target's timers and update still run on every frame, but do
    // not count in getTimeToNextDeadline: something else wakes a sleeping
    // loop for them (a descriptor in ReadableWatch). Forgotten by
    // unscheduleAll and unscheduleAllForTarget, which leaves the target
    // keeping the loop awake again when it schedules anew: never a missed poll.
    void setPollingTarget(void* target, bool polling);
    bool isPollingTarget(void* target) const;

    // Number of live timers and updates, the system-priority ones left out;
    // for tests and diagnostics.
    size_t getScheduledCount() const;

private:
    struct Timer;
    struct TargetEntry {
        bool paused = false;
        std::vector<std::shared_ptr<Timer>> timers;
        std::shared_ptr<Timer> update;
    };

    TargetEntry& entryFor(void* target, bool paused);
    std::shared_ptr<Timer> findTimer(void* target, const std::string* key, SEL_SCHEDULE selector) const;
    void addTimer(void* target, bool paused, std::shared_ptr<Timer> timer);
    void removeTimer(const std::shared_ptr<Timer>& timer);
    void markDead(Timer& timer);
    void buryCallbacks();
    // Drops the target's dead timers, and the target when nothing is left.
    void forgetTarget(std::unordered_map<void*, TargetEntry>::iterator it);
    void sweepIfMostlyDead();
    void runFunctionsToBePerformed();
    void sweep();

    float _timeScale;
    std::unordered_map<void*, TargetEntry> _targets;
    std::unordered_set<void*> _pollingTargets;
    // Execution order: updates by priority, then timers in the order they were made.
    std::vector<std::shared_ptr<Timer>> _updates;
    std::vector<std::shared_ptr<Timer>> _timers;
    bool _updating;
    // Timers marked dead but still in _timers or _updates.
    size_t _deadCount;
    std::vector<ccSchedulerFunc> _graveyard;
    unsigned long long _sequence;

    mutable std::mutex _performMutex;
    std::vector<std::function<void()>> _functionsToPerform;
    std::atomic<void (*)()> _wake{nullptr};
};

} // namespace cocos2d
