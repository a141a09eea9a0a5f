#pragma once
// Zha jin hua as the back end plays it: three cards a seat, ranked leopard
// (three of a kind) > straight flush > flush > straight > pair > high card.
// Aces rank high, and A-2-3 is the lowest straight. Between hands of the same
// kind the ranks decide, highest first (a pair by its rank, then the odd
// card); suits never do, so two hands can tie. With the special-hand rule a
// 2-3-5 of three different suits beats any leopard and is the lowest high
// card against everything else.
//
// Card codes are those the client draws: 1 + 13 x suit + (rank - 1), suits
// club, diamond, heart, spade, ranks 1 (ace) to 13 (king).
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace qelserver {
namespace jinhua {

// The hand types the client shows.
constexpr int kHighCard = 0;
constexpr int kPair = 1;
constexpr int kStraight = 2;
constexpr int kFlush = 3;
constexpr int kStraightFlush = 4;
constexpr int kLeopard = 5;
constexpr int kSpecial = 99;

using Hand = std::array<int, 3>;

bool validCard(int code);
int cardRank(int code); // 1..13, 0 for an invalid code
int cardSuit(int code); // 0..3, -1 for an invalid code
// Three different valid cards.
bool validHand(const Hand& hand);

struct HandValue {
    int category = kHighCard;   // kHighCard .. kLeopard
    std::array<int, 3> ranks{}; // in comparing order, ace 14 (1 in A-2-3)
    bool special = false;       // 2-3-5 of three suits, under the special rule
};

HandValue evaluate(const Hand& hand, bool specialRule);
// The type the client shows: the category, or kSpecial.
int handType(const Hand& hand, bool specialRule);
// Above 0: a beats b; 0: a tie; below 0: b beats a.
int compareHands(const Hand& a, const Hand& b, bool specialRule);
// The indexes of the best hands when every hand is opened; several on a tie.
// A leopard at the top loses to any special hand there.
std::vector<int> showdownWinners(const std::vector<Hand>& hands, bool specialRule);

// A robot's choice on its turn.
enum class RobotMove { Look, Follow, Add, Compare, GiveUp };
struct RobotView {
    Hand cards{};
    bool looked = false;
    int circle = 1;    // betting circles so far, from 1
    int liveSeats = 2; // seats still in the hand, the robot's own included
    int64_t stake = 0; // the stake of a seat that has not looked
    int64_t stakeLimit = 0;
    int64_t base = 1;
    int64_t purse = 0;
    bool canCompare = false; // allowed and affordable
    bool specialRule = true;
};
struct RobotChoice {
    RobotMove move = RobotMove::Follow;
    int addSteps = 0; // for Add: base steps above the stake
};
// Plays its cards sensibly: blind for a circle or two, then looks; keeps
// strong hands in and raises with them, compares middling ones, gives weak
// ones up as the stake grows. Never picks what it cannot afford.
RobotChoice robotChoice(const RobotView& view, std::mt19937& random);

} // namespace jinhua
} // namespace qelserver
