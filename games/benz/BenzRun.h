#pragma once
// The car's run round the 32-position track, as numbers: how many steps it
// takes, how long each step lasts and how long the scene waits for it. No
// engine here; the table (BenzGameLayer) drives the car from these.
//
// A run of s steps starts with n accelerating steps (0.2 s down towards the
// fast time), cruises at the fast time and brakes over its last n - 1 steps.
// The scene waits the planned duration d = (s - 2n) * fast + 2 * slow * n,
// which is longer than the steps add up to, so the stop effects play before
// the result shows. Steps end on engine frames, so a step overruns its time
// by part of a frame; BenzStepClock carries that overrun into the next steps
// so the chain keeps to its plan whatever the frame rate.
namespace Benz {

constexpr float BENZ_SLOW_STEP = 0.2f;
constexpr float BENZ_FAST_STEP = 0.03f;
// A run goes three times round the track before it reaches the target.
constexpr int BENZ_RUN_LAPS_STEPS = 96;
constexpr int BENZ_MIN_ACCEL_STEPS = 12;
constexpr int BENZ_MAX_ACCEL_STEPS = 14;

enum class BenzRunPhase { ACCELERATING, CRUISING, BRAKING, STOPPED };

struct BenzRunPlan {
    int current = 0;                       // where the car stands, 0 to 31
    int target = 0;                        // where it stops, 0 to 31
    int steps = 0;                         // s
    int accelSteps = BENZ_MIN_ACCEL_STEPS; // n
    float slow = BENZ_SLOW_STEP;
    float fast = BENZ_FAST_STEP;

    // A plan from one position to another (both taken mod 32) with n
    // accelerating steps (clamped to 12 to 14): s = target - current + 96.
    static BenzRunPlan make(int current, int target, int accelSteps);

    // The position the step with this count moves to: (count + 1 + current) mod 32.
    int destination(int stepCount) const;
    // The phase of a step count; STOPPED from count s on.
    BenzRunPhase phase(int stepCount) const;
    // Seconds of the step with this count; 0 once stopped.
    float stepTime(int stepCount) const;
    // The scene's wait: (s - 2n) * fast + 2 * slow * n.
    float plannedDuration() const;
    // What the steps add up to (before frame rounding).
    float runningTime() const;
};

// Carries the part of a frame by which a step overran into the following
// steps. take() gives the time the next step should be run for; a step whose
// whole time is already used up by the carried overrun gets a negative
// answer and is to be done at once (the car put on its destination).
class BenzStepClock {
public:
    void reset() { _carried = 0.0; }
    // The step planned to last `planned` seconds: the seconds to run it for
    // (> 0), or -1 when the carried time covers it.
    float take(float planned);
    // A step that was run for `ran` seconds took `elapsed` on the engine's clock.
    void overran(float ran, float elapsed);
    double carried() const { return _carried; }

private:
    double _carried = 0.0;
};

} // namespace Benz
