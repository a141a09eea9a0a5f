#pragma once
// The slot room's rules, without sockets: what a spin of 15 icons pays, how
// many bonus rounds it opens, how a bonus round and a double-up throw are
// decided. The pay figures and lines are the client's own tables, so that
// the lines the client lights are exactly the lines that paid.
//
// Amounts here are credits; the room turns them into coins with its ratio
// (coins per credit).
//
// Double-up rule: two fair dice; a sum of 2 to 6 is small (0), exactly 7 is
// the tie (1), 8 to 12 is big (2). A right guess of small or big returns 2 x
// the stake, a right guess of the tie 6 x the stake (the tie comes up 6 times
// in 36, so that bet is even); a wrong guess returns nothing.
//
// Bonus rule: each wild run of 3, 4 or 5 on a paying line gives 1, 2 or 3
// rounds, a screen of wilds 27. A round lights one of the 24 ring positions;
// the ring's icon pays its figure times the total stake of the spin that
// opened the game, the wild (position of icon 0) pays nothing. The last round
// always stops on a wild, which is how the client knows the game is over.
#include <random>

namespace qelserver {
namespace slot {

constexpr int kCells = 15;
constexpr int kLines = 9;
constexpr int kIconKinds = 9;
constexpr int kRingPositions = 24;

// The ring of the bonus game by position (the client's table).
extern const int kRingIcons[kRingPositions];
// What a ring icon pays, times the total stake; the wild pays 0.
extern const int kRingPays[kIconKinds];

struct SpinScore {
    int lineCredits = 0;   // the paying lines, each its figure x the bet per line
    int screenCredits = 0; // a whole screen (one icon, all men, all arms): multiplier x total stake
    int bonusRounds = 0;
    int kind = 0; // 0 none, 1 one icon everywhere, 2 all men, 3 all arms
    int paidLines = 0;
    int total() const { return lineCredits + screenCredits; }
};

// Scores 15 icons (cell = row x 5 + column) at a bet per line. Icons outside
// 0 to 8 score as nothing.
SpinScore scoreSpin(const int icons[kCells], int betPerLine);

// One icon as the reels draw it: wilds rare, the dearer icons rarer.
int drawIcon(std::mt19937& random);

// 0 small (2..6), 1 tie (7), 2 big (8..12).
int diceOutcome(int left, int right);
// What a guess returns, times the stake: 0 when wrong.
int diceReturn(int choice, int outcome);

} // namespace slot
} // namespace qelserver
