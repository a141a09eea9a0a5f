/*
 * Plans a run as pure numbers: make fixes the step count, phase sorts a step count into a part of
 * the run, and stepTime turns that into seconds. BenzStepClock then shortens later steps by the
 * time earlier ones overran.
 */
#include "games/benz/BenzRun.h"

#include <algorithm>

#include "games/benz/BenzTypes.h"

namespace Benz {

namespace {

int wrap(int position)
{
    // The remainder keeps the sign of a negative position: -1 gives -1, then 31.
    const int p = position % BENZ_TRACK_SIZE;
    return p < 0 ? p + BENZ_TRACK_SIZE : p;
}

} // namespace

BenzRunPlan BenzRunPlan::make(int current, int target, int accelSteps)
{
    BenzRunPlan plan;
    plan.current = wrap(current);
    plan.target = wrap(target);
    // From 30 to 2 this is 2 - 30 + 96 = 68 steps, and the last one (count 67) moves to 98 mod 32
    // = 2.
    plan.steps = plan.target - plan.current + BENZ_RUN_LAPS_STEPS;
    plan.accelSteps = std::min(BENZ_MAX_ACCEL_STEPS, std::max(BENZ_MIN_ACCEL_STEPS, accelSteps));
    return plan;
}

int BenzRunPlan::destination(int stepCount) const { return wrap(stepCount + 1 + current); }

BenzRunPhase BenzRunPlan::phase(int stepCount) const
{
    if (stepCount >= steps) {
        return BenzRunPhase::STOPPED;
    }
    if (stepCount < accelSteps) {
        return BenzRunPhase::ACCELERATING;
    }
    // With 96 steps and n = 12, counts 0 to 11 accelerate, 12 to 84 cruise and 85 to 95 brake.
    if (steps - stepCount < accelSteps) {
        return BenzRunPhase::BRAKING;
    }
    return BenzRunPhase::CRUISING;
}

float BenzRunPlan::stepTime(int stepCount) const
{
    const float dt = (slow - fast) / static_cast<float>(accelSteps);
    switch (phase(stepCount)) {
    case BenzRunPhase::ACCELERATING: return slow - static_cast<float>(stepCount) * dt;
    case BenzRunPhase::BRAKING: return fast + static_cast<float>(stepCount - steps + accelSteps) * dt;
    case BenzRunPhase::CRUISING: return fast;
    case BenzRunPhase::STOPPED: break;
    }
    return 0.0f;
}

float BenzRunPlan::plannedDuration() const
{
    const float n = static_cast<float>(accelSteps);
    return static_cast<float>(steps - 2 * accelSteps) * fast + (slow * 2.0f) * n;
}

float BenzRunPlan::runningTime() const
{
    double total = 0.0;
    for (int i = 0; i < steps; ++i) {
        total += stepTime(i);
    }
    return static_cast<float>(total);
}

float BenzStepClock::take(float planned)
{
    const double left = static_cast<double>(planned) - _carried;
    // With 0.05 s carried, a 0.03 s step is skipped and 0.02 s stays carried; the next such step
    // runs for 0.01 s.
    if (left <= 0.0) {
        _carried = -left;
        return -1.0f;
    }
    _carried = 0.0;
    return static_cast<float>(left);
}

void BenzStepClock::overran(float ran, float elapsed)
{
    const double over = static_cast<double>(elapsed) - static_cast<double>(ran);
    if (over > 0.0) {
        _carried += over;
    }
}

} // namespace Benz
