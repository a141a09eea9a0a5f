/*
 * Runs callbacks every frame or at intervals, plus functions queued through
 * performFunctionInCocosThread. Each timer is held twice: in a run-order list (_updates by
 * priority, _timers by arrival) and in its target's entry, which serves lookup and carries the
 * pause flag. Removal marks a timer dead and takes it out of the entry, while the run-order lists
 * are swept later, so a callback may remove any timer, its own included. update runs the queued
 * functions first, then updates, then timers, and sweeps last. Only the function queue is guarded
 * by a mutex; the rest belongs to one thread.
 */
#include "base/Scheduler.h"

#include "base/FrameActivity.h"
#include "base/SchedulerLimits.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace cocos2d {

// The lowest int is set apart: updates at this priority survive unscheduleAll and are left out of
// the scheduled count, the deadline and the activity notes. Ordinary updates start one above it.
const int Scheduler::PRIORITY_SYSTEM = INT_MIN;
const int Scheduler::PRIORITY_NON_SYSTEM_MIN = INT_MIN + 1;

namespace {
// Frame times are summed in floating point; a timer due at 6.0 s must not slip a
// frame because 360 sixtieths add up to 5.9999999.
const double kDueEpsilon = 1e-5;
} // namespace

// One scheduled callback. Either selector and refTarget are set, or callback is; keyed timers
// leave selector null, which is how findTimer tells the two kinds apart.
struct Scheduler::Timer {
    void* target = nullptr;
    Ref* refTarget = nullptr;
    SEL_SCHEDULE selector = nullptr;
    std::string key;
    ccSchedulerFunc callback;
    bool isUpdate = false;
    int priority = 0;
    unsigned long long sequence = 0;

    double interval = 0.0;
    double delay = 0.0;
    // Scaled seconds gathered since the last run, or since scheduling before the first. It stands
    // still while the target is paused.
    double elapsed = 0.0;
    // Counts the runs after the first: with repeat 2 the timer ends when timesExecuted reaches 3,
    // so it runs three times. A delayed first run counts as well.
    unsigned int repeat = CC_REPEAT_FOREVER;
    unsigned int timesExecuted = 0;
    bool useDelay = false;
    bool runForever = true;
    bool alive = true;
    // Set when the timer is made during a frame: it first runs in the next one.
    bool fresh = false;

    void trigger(float dt)
    {
        if (selector && refTarget) {
            (refTarget->*selector)(dt);
        } else if (callback) {
            callback(dt);
        }
    }
};

Scheduler::Scheduler() : _timeScale(1.0f), _updating(false), _deadCount(0), _sequence(0) {}

Scheduler::~Scheduler() = default;

// paused matters only when the entry is created. A target that is already known keeps its own
// state, so scheduling with paused false on a paused target does not start it.
Scheduler::TargetEntry& Scheduler::entryFor(void* target, bool paused)
{
    auto it = _targets.find(target);
    if (it == _targets.end()) {
        TargetEntry entry;
        entry.paused = paused;
        it = _targets.emplace(target, std::move(entry)).first;
    }
    return it->second;
}

// Callers pass either a key or a selector and leave the other null. Dead timers are skipped, so a
// key can be scheduled again before the old timer has been swept.
std::shared_ptr<Scheduler::Timer> Scheduler::findTimer(
    void* target, const std::string* key, SEL_SCHEDULE selector) const
{
    auto it = _targets.find(target);
    if (it == _targets.end()) {
        return nullptr;
    }
    for (const auto& timer : it->second.timers) {
        if (!timer->alive) {
            continue;
        }
        if (key && !timer->selector && timer->key == *key) {
            return timer;
        }
        if (!key && selector && timer->selector == selector) {
            return timer;
        }
    }
    return nullptr;
}

void Scheduler::addTimer(void* target, bool paused, std::shared_ptr<Timer> timer)
{
    timer->sequence = ++_sequence;
    // A timer added by an update callback is already in _timers when update copies that list; this
    // flag holds it back until the next frame.
    timer->fresh = _updating;
    TargetEntry& entry = entryFor(target, paused);
    entry.timers.push_back(timer);
    _timers.push_back(std::move(timer));
}

void Scheduler::schedule(const ccSchedulerFunc& callback, void* target, float interval, unsigned int repeat,
    float delay, bool paused, const std::string& key)
{
    if (!target || key.empty()) {
        log("Scheduler: a callback needs a target and a key");
        return;
    }
    // Scheduling a live key again changes only its interval. The new callback, repeat, delay and
    // paused are ignored and the elapsed time is kept; to change those, unschedule first. The
    // selector overload does the same.
    if (auto existing = findTimer(target, &key, nullptr)) {
        existing->interval = interval;
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = callback;
    timer->interval = interval;
    timer->delay = delay;
    // A positive delay replaces the first interval instead of adding to it: interval 2 with delay
    // 5 runs at about 5, 7 and 9 seconds. Without a delay the first run comes after one interval.
    timer->useDelay = delay > 0.0f;
    timer->repeat = repeat;
    timer->runForever = repeat == CC_REPEAT_FOREVER;
    addTimer(target, paused, std::move(timer));
}

void Scheduler::schedule(
    const ccSchedulerFunc& callback, void* target, float interval, bool paused, const std::string& key)
{
    schedule(callback, target, interval, CC_REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::schedule(
    SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay, bool paused)
{
    if (!target || !selector) {
        log("Scheduler: a selector needs a target");
        return;
    }
    if (auto existing = findTimer(target, nullptr, selector)) {
        existing->interval = interval;
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->refTarget = target;
    timer->selector = selector;
    timer->interval = interval;
    timer->delay = delay;
    timer->useDelay = delay > 0.0f;
    timer->repeat = repeat;
    timer->runForever = repeat == CC_REPEAT_FOREVER;
    addTimer(target, paused, std::move(timer));
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused)
{
    schedule(selector, target, interval, CC_REPEAT_FOREVER, 0.0f, paused);
}

void Scheduler::scheduleUpdateFunc(const ccSchedulerFunc& callback, void* target, int priority, bool paused)
{
    if (!target) {
        return;
    }
    TargetEntry& entry = entryFor(target, paused);
    if (entry.update && entry.update->alive) {
        // At the same priority the running update stays and the new callback is dropped. Only a
        // different priority replaces it, because its place in _updates has to change.
        if (entry.update->priority == priority) {
            return;
        }
        // Replaced in place: the entry must outlive the old update.
        markDead(*entry.update);
        entry.update.reset();
    }
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->callback = callback;
    timer->isUpdate = true;
    timer->priority = priority;
    timer->sequence = ++_sequence;
    timer->fresh = _updating;
    entry.update = timer;
    // Stable by priority: equal priorities keep their arrival order.
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), timer,
        [](const std::shared_ptr<Timer>& a, const std::shared_ptr<Timer>& b) { return a->priority < b->priority; });
    _updates.insert(pos, timer);
    buryCallbacks();
}

// Callers check alive first: a second call would count the timer twice in _deadCount, which
// decides when to sweep.
void Scheduler::markDead(Timer& timer)
{
    timer.alive = false;
    ++_deadCount;
    // Outside a frame no callback is running: what the callback holds goes
    // when the call that removed it returns (buryCallbacks), as if the timer
    // had been erased, not when the lists are next swept.
    if (!_updating && timer.callback) {
        _graveyard.push_back(std::move(timer.callback));
        timer.callback = nullptr;
    }
}

void Scheduler::buryCallbacks()
{
    // Dropping a callback may release a node that unschedules itself: by
    // now the lists are whole again.
    std::vector<ccSchedulerFunc> dropped;
    // The callbacks are destroyed when the local vector goes out of scope. _graveyard is empty by
    // then, so a removal made from one of their destructors can add to it without touching the
    // vector being destroyed.
    dropped.swap(_graveyard);
}

// May erase the entry, so the iterator must not be used after the call.
void Scheduler::forgetTarget(std::unordered_map<void*, TargetEntry>::iterator it)
{
    auto dead = [](const std::shared_ptr<Timer>& t) { return !t->alive; };
    TargetEntry& entry = it->second;
    entry.timers.erase(std::remove_if(entry.timers.begin(), entry.timers.end(), dead), entry.timers.end());
    if (entry.update && !entry.update->alive) {
        entry.update.reset();
    }
    // A paused target keeps its entry so that new timers start paused too.
    if (entry.timers.empty() && !entry.update && !entry.paused) {
        _targets.erase(it);
    }
}

void Scheduler::sweepIfMostlyDead()
{
    // The run-order lists are swept once dead timers make up half of them,
    // not on every removal: taking down a scene of many scheduled nodes
    // would otherwise cost the square of their number.
    const size_t total = _timers.size() + _updates.size();
    // The total includes the dead ones: of 10 timers, 4 dead are left alone and the fifth starts a
    // sweep. During a frame update does the sweeping at its end.
    if (!_updating && _deadCount > 0 && _deadCount * 2 >= total) {
        sweep();
    }
}

// Accepts null, so unscheduling something unknown does nothing. The reference may be the entry's
// own update pointer, which forgetTarget resets; timer must not be read after that call.
void Scheduler::removeTimer(const std::shared_ptr<Timer>& timer)
{
    if (!timer || !timer->alive) {
        return;
    }
    markDead(*timer);
    auto it = _targets.find(timer->target);
    if (it != _targets.end()) {
        forgetTarget(it);
    }
    sweepIfMostlyDead();
    buryCallbacks();
}

void Scheduler::sweep()
{
    auto dead = [](const std::shared_ptr<Timer>& t) { return !t->alive; };
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), dead), _timers.end());
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), dead), _updates.end());
    for (auto it = _targets.begin(); it != _targets.end();) {
        // Taken first because forgetTarget may erase the entry that it points to.
        auto next = std::next(it);
        forgetTarget(it);
        it = next;
    }
    _deadCount = 0;
}

void Scheduler::unschedule(const std::string& key, void* target) { removeTimer(findTimer(target, &key, nullptr)); }

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) { removeTimer(findTimer(target, nullptr, selector)); }

void Scheduler::unscheduleUpdate(void* target)
{
    auto it = _targets.find(target);
    if (it != _targets.end() && it->second.update) {
        removeTimer(it->second.update);
    }
}

void Scheduler::unscheduleAllForTarget(void* target)
{
    // Dropped before the early return, so the mark goes even when the target has no timers.
    _pollingTargets.erase(target);
    auto it = _targets.find(target);
    if (it == _targets.end()) {
        return;
    }
    for (auto& timer : it->second.timers) {
        if (timer->alive) {
            markDead(*timer);
        }
    }
    if (it->second.update && it->second.update->alive) {
        markDead(*it->second.update);
    }
    // forgetTarget keeps paused entries, so the flag is cleared to let this one go. Otherwise an
    // object later created at the same address would start paused.
    it->second.paused = false;
    forgetTarget(it);
    sweepIfMostlyDead();
    buryCallbacks();
}

void Scheduler::unscheduleAll()
{
    _pollingTargets.clear();
    for (auto& timer : _timers) {
        if (timer->alive) {
            markDead(*timer);
        }
    }
    for (auto& timer : _updates) {
        // System updates stay scheduled, though the loop below lifts a pause on their targets too.
        if (timer->alive && timer->priority != PRIORITY_SYSTEM) {
            markDead(*timer);
        }
    }
    for (auto& kv : _targets) {
        kv.second.paused = false;
    }
    if (!_updating) {
        sweep();
    }
    buryCallbacks();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const
{
    return findTimer(target, &key, nullptr) != nullptr;
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, Ref* target) const
{
    return findTimer(target, nullptr, selector) != nullptr;
}

void Scheduler::pauseTarget(void* target)
{
    if (!target) {
        return;
    }
    // Creates an entry for a target that has no timers yet, so that those scheduled later start
    // paused.
    entryFor(target, true).paused = true;
}

void Scheduler::resumeTarget(void* target)
{
    auto it = _targets.find(target);
    if (it != _targets.end()) {
        it->second.paused = false;
    }
}

bool Scheduler::isTargetPaused(void* target) const
{
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.paused;
}

size_t Scheduler::getScheduledCount() const
{
    size_t n = 0;
    for (const auto& t : _timers) {
        n += t->alive ? 1 : 0;
    }
    for (const auto& t : _updates) {
        n += (t->alive && t->priority != PRIORITY_SYSTEM) ? 1 : 0;
    }
    return n;
}

// The function is queued before wake is called, so the woken loop finds it, and the lock is
// released first so that wake does not run under it. With no handler set, the function waits for
// the next update.
void Scheduler::performFunctionInCocosThread(std::function<void()> function)
{
    {
        std::lock_guard<std::mutex> lock(_performMutex);
        _functionsToPerform.push_back(std::move(function));
    }
    if (auto wake = _wake.load()) {
        wake();
    }
}

// Real seconds the loop may sleep: 0 when a function is queued or an ordinary update is running,
// infinity when nothing is due. Paused and polling targets do not count.
double Scheduler::getTimeToNextDeadline() const
{
    {
        std::lock_guard<std::mutex> lock(_performMutex);
        if (!_functionsToPerform.empty()) {
            return 0.0;
        }
    }
    double next = std::numeric_limits<double>::infinity();
    for (const auto& t : _updates) {
        if (t->alive && t->priority != PRIORITY_SYSTEM && !isTargetPaused(t->target) && !isPollingTarget(t->target)) {
            return 0.0;
        }
    }
    for (const auto& t : _timers) {
        if (!t->alive || isTargetPaused(t->target) || isPollingTarget(t->target)) {
            continue;
        }
        // Worked out in scaled time and divided by the scale at the end: interval 2 with 0.5
        // elapsed leaves 1.5, which at a time scale of 0.5 is 3 real seconds. An overdue timer
        // gives 0.
        const double due = (t->useDelay ? t->delay : t->interval) - t->elapsed;
        next = std::min(next, std::max(0.0, due));
    }
    // Stopped time never brings a timer due.
    return _timeScale > 0.0f ? next / _timeScale : std::numeric_limits<double>::infinity();
}

// The pointer is only compared. unscheduleAllForTarget and unscheduleAll drop the mark, so it has
// to be set again after either.
void Scheduler::setPollingTarget(void* target, bool polling)
{
    if (polling) {
        _pollingTargets.insert(target);
    } else {
        _pollingTargets.erase(target);
    }
}

bool Scheduler::isPollingTarget(void* target) const
{
    return !_pollingTargets.empty() && _pollingTargets.count(target) > 0;
}

void Scheduler::removeAllFunctionsToBePerformedInCocosThread()
{
    std::lock_guard<std::mutex> lock(_performMutex);
    _functionsToPerform.clear();
}

void Scheduler::runFunctionsToBePerformed()
{
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(_performMutex);
        // The functions run outside the lock, so one of them may queue another without deadlock;
        // that one waits for the next update.
        functions.swap(_functionsToPerform);
    }
    if (!functions.empty()) {
        noteFrameActivity();
    }
    for (auto& fn : functions) {
        if (fn) {
            fn();
        }
    }
}

void Scheduler::update(float dt)
{
    // The action manager's own update notes the actions it steps; a polling
    // target notes what it finds (see FrameActivity.h).
    auto noteActivity = [this](const Timer& timer) {
        if (timer.priority != PRIORITY_SYSTEM && !isPollingTarget(timer.target)) {
            noteFrameActivity();
        }
    };
    // Runs before _updating is set, so timers scheduled by these functions are not fresh and take
    // part in this frame.
    runFunctionsToBePerformed();

    if (_timeScale != 1.0f) {
        dt *= _timeScale;
    }

    // From here markDead leaves callbacks in place, because the one being removed may be the one
    // that is running.
    _updating = true;
    for (auto& t : _updates) {
        t->fresh = false;
    }
    for (auto& t : _timers) {
        t->fresh = false;
    }

    // Snapshots keep iteration safe while callbacks add or remove entries.
    std::vector<std::shared_ptr<Timer>> updates = _updates;
    for (auto& t : updates) {
        // Checked at each timer's turn, not when the list is copied, so a removal or pause by an
        // earlier callback takes effect within the frame.
        if (!t->alive || t->fresh || isTargetPaused(t->target)) {
            continue;
        }
        noteActivity(*t);
        t->trigger(dt);
    }

    std::vector<std::shared_ptr<Timer>> timers = _timers;
    for (auto& t : timers) {
        if (!t->alive || t->fresh || isTargetPaused(t->target)) {
            continue;
        }
        t->elapsed += dt;
        if (t->useDelay) {
            // The callback is told the whole time waited: delay 1 with frames of 0.3 fires at 1.2
            // and passes 1.2. The 0.2 beyond the delay is not carried into the first interval.
            if (t->elapsed + kDueEpsilon >= t->delay) {
                t->useDelay = false;
                noteActivity(*t);
                t->trigger(static_cast<float>(t->elapsed));
                t->elapsed = 0.0;
                ++t->timesExecuted;
            }
        } else if (t->interval > 0.0 && t->interval < dt) {
            // Shorter than the frame: once for every whole interval that has
            // passed, each call told one interval, the remainder kept for the
            // next frame, so a 0.01 s tick runs 100 times a second whatever
            // the frame rate. After a stall only kSchedulerMaxCatchUpCalls
            // run and the rest of the backlog is dropped, so one slow frame
            // cannot snowball into the next.
            unsigned int calls = 0;
            // With interval 0.01 and 0.035 elapsed, this makes three calls of 0.01 and keeps
            // 0.005, if the cap allows that many. alive is tested each time because a callback may
            // remove its own timer.
            while (t->alive && t->elapsed + kDueEpsilon >= t->interval && calls < kSchedulerMaxCatchUpCalls) {
                t->elapsed -= t->interval;
                ++calls;
                ++t->timesExecuted;
                noteActivity(*t);
                t->trigger(static_cast<float>(t->interval));
                if (!t->runForever && t->timesExecuted > t->repeat) {
                    break;
                }
            }
            // True when the loop stopped early with whole intervals left; fmod discards those and
            // keeps the part interval.
            if (t->elapsed + kDueEpsilon >= t->interval) {
                t->elapsed = std::fmod(t->elapsed, t->interval);
            }
            // kDueEpsilon lets a call come up to 1e-5 s early, and the subtraction then leaves a
            // tiny negative value.
            if (t->elapsed < 0.0) {
                t->elapsed = 0.0;
            }
        } else if (t->elapsed + kDueEpsilon >= t->interval) {
            // At most one call a frame, told the real time passed: interval 0.5 with frames of 0.2
            // fires at 0.6, and the extra 0.1 is dropped. An interval of 0 fires every frame.
            float fired = static_cast<float>(t->elapsed);
            t->elapsed = 0.0;
            noteActivity(*t);
            t->trigger(fired);
            ++t->timesExecuted;
        }
        // alive is tested because the callback may have removed its own timer, which is then
        // already counted. The target's entry is cleaned up by the sweep below.
        if (t->alive && !t->runForever && t->timesExecuted > t->repeat) {
            markDead(*t);
        }
    }

    _updating = false;
    // Timers in the snapshots outlive this sweep; their callbacks are destroyed when update
    // returns, with _updating false and the lists whole.
    if (_deadCount > 0) {
        sweep();
    }
}

} // namespace cocos2d
