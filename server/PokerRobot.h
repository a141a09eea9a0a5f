#pragma once
// How the house's robots play poker: they estimate their chance to win the
// pot by dealing out the unknown cards many times (what they see: their own
// cards, the board, the other players' showing cards), then fold weak hands
// facing a bet, check or call middling ones when the price is right, and bet
// or raise strong ones, with a little randomness so they cannot be read.
#include <cstdint>
#include <random>
#include <vector>

#include "server/PokerRules.h"

namespace qelserver {
namespace poker {

// What a robot knows when it is to act, and what it may do (amounts are
// what it would put in now, in cents).
struct RobotTurn {
    int seat = -1;
    // Hold'em: the two hole cards, the board so far, 2 unknown cards per
    // opponent. Showhand: all own cards (the first face down), each
    // opponent's showing cards, 5 cards per hand in the end.
    CardList own;
    CardList board;
    std::vector<CardList> opponents; // one entry per opponent still in the hand
    bool holdem = true;
    bool lastRound = false; // no more cards come

    int64_t pot = 0;       // everything in the middle, this round's bets included
    int64_t toCall = 0;    // 0: the robot may check
    int64_t minRaise = 0;  // the least a bet or raise puts in; 0 when it may not raise
    int64_t maxRaise = 0;  // the most a bet or raise puts in
    int64_t allIn = 0;     // everything it may put in (its stack, or the show-hand amount)
    int64_t baseCents = 0; // the table's base bet
    // When set, a raise is this amount only (the last showhand round).
    int64_t fixedRaise = 0;
};

// The share of the pot the robot's hand wins on average against the
// opponents (0 to 1; ties count as shares).
double estimateEquity(const RobotTurn& turn, std::mt19937& random, int samples);

// The amount to send: -1 folds, 0 checks, toCall calls, otherwise a raise
// between minRaise and maxRaise or allIn.
int64_t robotDecision(const RobotTurn& turn, std::mt19937& random, int samples);

// Showhand: whether to trade the face-down card for the newest showing one.
// The robot hides a newest card that pairs its showing cards, sometimes.
bool robotSwaps(const CardList& cards, std::mt19937& random);

} // namespace poker
} // namespace qelserver
