#pragma once
// The run of the light around the 28-position ring, as plain numbers: where
// it stops, how many steps it takes and how long each step waits. The game
// layer drives the pictures from these; tests call them directly.
#include <vector>

namespace Animal {

// Ticks of the run's timer, in seconds.
constexpr float ANIMAL_SPIN_TICK = 0.01f;

// One of the type's ring positions, chosen with rand() (each the same
// chance); -1 for a type without positions (0, 10 and above).
int randomRingPosition(int type);

// Steps from the current position to the target after two to four full
// turns: 28 * (3 + turnsDraw mod 2) - current + target. A target of -1 ends
// the run on position 27.
int ringStepCount(int current, int target, int turnsDraw);

// Ticks each step waits: the slow start, the cruise for the middle steps and
// the slow end; exactly `count` entries. A run shorter than the two slow ends
// keeps only its first `count` entries.
std::vector<int> buildStepDelays(int count);

// Whether step `index` of a run of `count` steps sounds the alarm: the last
// step, the first four, the last eight and every even one.
bool isAlarmStep(int index, int count);

// Ticks a whole run of these delays takes, the closing tick included.
int runTicks(const std::vector<int>& delays);

} // namespace Animal
