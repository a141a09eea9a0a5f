/*
 * Ranks three-card hands and picks robot moves from nothing but the arguments and the random
 * source passed in. evaluate turns a hand into a category and ordered ranks, and the comparisons,
 * the displayed type and the robot's score work from that value. Two hands are compared with the
 * special rule applied directly, while showdownWinners applies it only once the ordinary best hand
 * is known.
 */
#include "server/JinhuaRules.h"

#include <algorithm>

namespace qelserver {
namespace jinhua {

bool validCard(int code) { return code >= 1 && code <= 52; }

// Code 27 gives rank 26 % 13 + 1 = 1 and, below, suit 26 / 13 = 2.
int cardRank(int code) { return validCard(code) ? (code - 1) % 13 + 1 : 0; }

int cardSuit(int code) { return validCard(code) ? (code - 1) / 13 : -1; }

bool validHand(const Hand& hand)
{
    for (int c : hand)
        if (!validCard(c))
            return false;
    return hand[0] != hand[1] && hand[0] != hand[2] && hand[1] != hand[2];
}

// Expects a hand that passes validHand: an invalid code counts as rank 0 here and is not reported.
HandValue evaluate(const Hand& hand, bool specialRule)
{
    HandValue v;
    std::array<int, 3> r{};
    for (std::size_t i = 0; i < 3; ++i) {
        const int rank = cardRank(hand[i]);
        r[i] = rank == 1 ? 14 : rank;
    }
    std::sort(r.begin(), r.end(), [](int a, int b) { return a > b; });
    const int s0 = cardSuit(hand[0]), s1 = cardSuit(hand[1]), s2 = cardSuit(hand[2]);
    const bool flush = s0 == s1 && s1 == s2;
    // An ace sorts as 14, so A-2-3 arrives as 14, 3, 2 and fails the step test. Its ranks become
    // 3, 2, 1, which puts it below 4-3-2.
    const bool lowStraight = r[0] == 14 && r[1] == 3 && r[2] == 2;
    const bool straight = (r[0] == r[1] + 1 && r[1] == r[2] + 1) || lowStraight;
    if (r[0] == r[1] && r[1] == r[2]) {
        v.category = kLeopard;
        v.ranks = r;
    } else if (straight) {
        v.category = flush ? kStraightFlush : kStraight;
        v.ranks = lowStraight ? std::array<int, 3>{3, 2, 1} : r;
    } else if (flush) {
        v.category = kFlush;
        v.ranks = r;
    } else if (r[0] == r[1]) {
        v.category = kPair;
        v.ranks = {r[0], r[1], r[2]};
    } else if (r[1] == r[2]) {
        v.category = kPair;
        // The pair's rank goes first so that it decides before the odd card: Q-6-6 becomes 6, 6,
        // 12.
        v.ranks = {r[1], r[2], r[0]};
    } else {
        v.category = kHighCard;
        v.ranks = r;
        // The category stays kHighCard, so against anything but a leopard the hand competes as a 5
        // high.
        v.special = specialRule && r[0] == 5 && r[1] == 3 && r[2] == 2 && s0 != s1 && s0 != s2 && s1 != s2;
    }
    return v;
}

int handType(const Hand& hand, bool specialRule)
{
    const HandValue v = evaluate(hand, specialRule);
    return v.special ? kSpecial : v.category;
}

namespace {

int compareNormally(const HandValue& a, const HandValue& b)
{
    if (a.category != b.category)
        return a.category > b.category ? 1 : -1;
    for (std::size_t i = 0; i < 3; ++i)
        if (a.ranks[i] != b.ranks[i])
            return a.ranks[i] > b.ranks[i] ? 1 : -1;
    return 0;
}

int compareValues(const HandValue& a, const HandValue& b)
{
    if (a.special && b.category == kLeopard)
        return 1;
    if (b.special && a.category == kLeopard)
        return -1;
    return compareNormally(a, b);
}

} // namespace

int compareHands(const Hand& a, const Hand& b, bool specialRule)
{
    return compareValues(evaluate(a, specialRule), evaluate(b, specialRule));
}

std::vector<int> showdownWinners(const std::vector<Hand>& hands, bool specialRule)
{
    std::vector<int> winners;
    if (hands.empty())
        return winners;
    std::vector<HandValue> values;
    for (const Hand& h : hands)
        values.push_back(evaluate(h, specialRule));
    std::size_t best = 0;
    // The special rule is left out of this scan because it runs in a circle: 2-3-5 beats a
    // leopard, the leopard a pair and the pair 2-3-5, so the result would depend on the order of
    // the hands. With those three open, the leopard tops the scan and the special hand then wins.
    for (std::size_t i = 1; i < values.size(); ++i)
        if (compareNormally(values[i], values[best]) > 0)
            best = i;
    if (values[best].category == kLeopard) {
        for (std::size_t i = 0; i < values.size(); ++i)
            if (values[i].special)
                winners.push_back(static_cast<int>(i));
        if (!winners.empty())
            return winners;
    }
    for (std::size_t i = 0; i < values.size(); ++i)
        if (compareNormally(values[i], values[best]) == 0)
            winners.push_back(static_cast<int>(i));
    return winners;
}

namespace {

// 0..100: how much a looked hand is worth keeping in.
int handScore(const HandValue& v)
{
    switch (v.category) {
    case kLeopard: return 98;
    case kStraightFlush: return 94;
    // Flushes score 80 to 85 and straights 71 to 74, all above the 70 from which robotChoice plays
    // a hand as strong.
    case kFlush: return 78 + v.ranks[0] / 2;
    case kStraight: return 70 + v.ranks[0] / 3;
    case kPair: return 40 + v.ranks[0] * 2; // 44 (pair of 2) .. 68 (pair of aces)
    default: break;
    }
    return v.ranks[0] * 2; // 10 (5 high) .. 28 (ace high)
}

bool chance(std::mt19937& random, int percent)
{
    std::uniform_int_distribution<int> d(0, 99);
    return d(random) < percent;
}

} // namespace

RobotChoice robotChoice(const RobotView& view, std::mt19937& random)
{
    RobotChoice choice;
    const int64_t factor = view.looked ? 2 : 1;
    const int64_t follow = view.stake * factor;
    const int64_t base = view.base > 0 ? view.base : 1;
    const int64_t stepsLeft = view.stakeLimit > view.stake ? (view.stakeLimit - view.stake) / base : 0;
    // Lowers the wanted steps until the purse covers the whole payment. For a looked seat at stake
    // 200 and base 100 with a purse of 700, two steps cost 800 and one costs 600, so 1 comes back.
    auto affordableSteps = [&](int64_t wanted) {
        int64_t steps = std::min<int64_t>(wanted, stepsLeft);
        while (steps > 0 && (view.stake + steps * base) * factor > view.purse)
            --steps;
        return static_cast<int>(steps);
    };
    if (follow > view.purse) {
        choice.move = RobotMove::GiveUp;
        return choice;
    }
    // The chance to look is 35% in circle 1 and 50% in circle 2; from circle 3 it is certain, so
    // blind play cannot go on.
    if (!view.looked) {
        // Blind play is cheap: a circle or two, then a look at the cards.
        if (view.circle >= 3 || chance(random, 20 + 15 * view.circle)) {
            choice.move = RobotMove::Look;
            return choice;
        }
        const int steps = affordableSteps(1);
        if (steps > 0 && chance(random, 15)) {
            choice.move = RobotMove::Add;
            choice.addSteps = steps;
            return choice;
        }
        choice.move = RobotMove::Follow;
        return choice;
    }
    const HandValue v = evaluate(view.cards, view.specialRule);
    const int score = handScore(v);
    // High means the stake has reached 60% of its limit, reckoned in whole numbers: 600 of 1000
    // counts.
    const bool high = view.stakeLimit > 0 && view.stake * 10 >= view.stakeLimit * 6;
    if (score >= 70) {
        if (view.canCompare && view.liveSeats == 2 && view.circle >= 4 && chance(random, 50)) {
            choice.move = RobotMove::Compare;
            return choice;
        }
        const int steps = affordableSteps(score >= 90 ? 2 : 1);
        if (steps > 0 && chance(random, 55)) {
            choice.move = RobotMove::Add;
            choice.addSteps = steps;
            return choice;
        }
        choice.move = RobotMove::Follow;
        return choice;
    }
    if (score >= 40) {
        if (view.canCompare && (view.liveSeats <= 2 || high) && chance(random, 50)) {
            choice.move = RobotMove::Compare;
            return choice;
        }
        // Scores below 52 in this band are the pairs of 2 to 5.
        if (high && score < 52 && chance(random, 35)) {
            choice.move = RobotMove::GiveUp;
            return choice;
        }
        choice.move = RobotMove::Follow;
        return choice;
    }
    // High card: an ace or a king may still take a compare or a circle.
    if (v.ranks[0] >= 13) {
        if (view.canCompare && chance(random, 50)) {
            choice.move = RobotMove::Compare;
            return choice;
        }
        choice.move = view.circle <= 2 && !high ? RobotMove::Follow : RobotMove::GiveUp;
        return choice;
    }
    if (view.canCompare && chance(random, 25)) {
        choice.move = RobotMove::Compare;
        return choice;
    }
    choice.move = chance(random, 75) ? RobotMove::GiveUp : RobotMove::Follow;
    return choice;
}

} // namespace jinhua
} // namespace qelserver
