/*
 * Chooses a poker robot's action by simulation. The decision first estimates equity by dealing the
 * unseen cards repeatedly, then relates it to an even share of the pot and to the price of a call,
 * and mixes in random draws. Bets are sized from the pot, rounded to the base bet and clamped to
 * the turn's limits. The caller's generator drives every draw, so its state advances with each
 * call.
 */
#include "server/PokerRobot.h"

#include <algorithm>
#include <cmath>

namespace qelserver {
namespace poker {

namespace {

double uniform(std::mt19937& random)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    return u(random);
}

// A whole number of base bets, at least one.
int64_t roundToBase(int64_t cents, int64_t base)
{
    if (base <= 0)
        return cents;
    // Adding half a base rounds to the nearest multiple: 250 with a base of 100 gives (250 + 50) /
    // 100 = 3, so 300. A result of zero is lifted to one base.
    int64_t n = (cents + base / 2) / base;
    return (n < 1 ? 1 : n) * base;
}

// A fixed raise overrides the wanted amount and the limits. Otherwise the maximum is applied last,
// so it wins if the two limits ever conflict.
int64_t clampRaise(const RobotTurn& turn, int64_t wanted)
{
    if (turn.fixedRaise > 0)
        return turn.fixedRaise;
    if (wanted < turn.minRaise)
        wanted = turn.minRaise;
    if (wanted > turn.maxRaise)
        wanted = turn.maxRaise;
    return wanted;
}

} // namespace

double estimateEquity(const RobotTurn& turn, std::mt19937& random, int samples)
{
    if (turn.opponents.empty())
        return 1.0;
    if (samples < 1)
        samples = 1;
    // Indexed by card code 1 to 52; slot 0 stays unused. Invalid codes are skipped, so a hidden
    // card passed that way remains among the unknown ones.
    bool known[53] = {false};
    auto mark = [&known](const CardList& cards) {
        for (int c : cards)
            if (validCard(c))
                known[c] = true;
    };
    mark(turn.own);
    mark(turn.board);
    for (const CardList& o : turn.opponents)
        mark(o);
    // The lists keep their room from one sample to the next: robots decide
    // every few seconds of every hand.
    CardList unknown;
    unknown.reserve(52);
    for (int c = 1; c <= 52; ++c)
        if (!known[c])
            unknown.push_back(c);

    // Hold'em completes the shared board to five cards and deals two to each opponent; showhand
    // has no board and fills up each hand to five instead.
    const std::size_t boardNeed = turn.holdem ? 5 - std::min<std::size_t>(turn.board.size(), 5) : 0;
    const std::size_t ownNeed = turn.holdem ? 0 : 5 - std::min<std::size_t>(turn.own.size(), 5);
    std::size_t need = boardNeed + ownNeed;
    for (const CardList& o : turn.opponents)
        need += turn.holdem ? 2 : 5 - std::min<std::size_t>(o.size(), 5);
    // Too few unseen cards to finish a deal: an even chance is returned, since the draw below
    // would run off the list.
    if (need > unknown.size())
        return 0.5;

    double won = 0;
    CardList board, mine, theirs;
    board.reserve(7);
    mine.reserve(7);
    theirs.reserve(7);
    for (int s = 0; s < samples; ++s) {
        // Draw the cards this deal needs from the front of a partial shuffle.
        for (std::size_t i = 0; i < need; ++i) {
            // Only the first places need shuffling. Starting the pick at i keeps cards already
            // drawn from being drawn again, and the order left by the last sample does no harm to
            // the next.
            std::uniform_int_distribution<std::size_t> pick(i, unknown.size() - 1);
            std::swap(unknown[i], unknown[pick(random)]);
        }
        std::size_t next = 0;
        board = turn.board;
        for (std::size_t i = 0; i < boardNeed; ++i)
            board.push_back(unknown[next++]);
        mine = turn.own;
        for (std::size_t i = 0; i < ownNeed; ++i)
            mine.push_back(unknown[next++]);
        if (turn.holdem)
            mine.insert(mine.end(), board.begin(), board.end());
        const int64_t myScore = evaluateHand(mine).score;
        bool lost = false;
        int ties = 0;
        for (const CardList& o : turn.opponents) {
            if (turn.holdem)
                theirs.clear();
            else
                theirs = o;
            const std::size_t want = turn.holdem ? 2 : 5 - std::min<std::size_t>(o.size(), 5);
            for (std::size_t i = 0; i < want; ++i)
                theirs.push_back(unknown[next++]);
            if (turn.holdem)
                theirs.insert(theirs.end(), board.begin(), board.end());
            const int64_t score = evaluateHand(theirs).score;
            // One better hand settles the sample, so the remaining opponents need no scoring; the
            // draw position starts afresh with the next sample.
            if (score > myScore) {
                lost = true;
                break;
            }
            if (score == myScore)
                ++ties;
        }
        // A tie counts as the robot's share of a split pot: level with two opponents it earns 1/3.
        if (!lost)
            won += 1.0 / (1 + ties);
    }
    return won / samples;
}

int64_t robotDecision(const RobotTurn& turn, std::mt19937& random, int samples)
{
    const double equity = estimateEquity(turn, random, samples);
    // With three opponents an even share is 0.25, so an equity of 0.5 gives a strength of 2.
    const double fair = 1.0 / (1.0 + static_cast<double>(turn.opponents.size()));
    const double strength = equity / fair; // 1: an average hand at this table
    // One draw serves all the action thresholds below, so they are not independent chances. Bet
    // sizes take a fresh draw.
    const double r = uniform(random);
    const bool mayRaise = turn.fixedRaise > 0 || (turn.minRaise > 0 && turn.maxRaise >= turn.minRaise);
    const int64_t base = turn.baseCents > 0 ? turn.baseCents : 1;

    // A monster goes all in now and then, once the price of waiting is low.
    if (turn.allIn > 0 && turn.allIn > turn.toCall && equity > 0.8 && (turn.lastRound || strength > 2.5) && r < 0.3)
        return turn.allIn;

    if (turn.toCall == 0) {
        // A strong hand bets three times in four; the 0.05 branch is an occasional bluff whatever
        // the hand.
        if (mayRaise && ((strength > 1.5 && r < 0.75) || r < 0.05)) {
            const double share = 0.4 + 0.6 * uniform(random);
            return clampRaise(turn, roundToBase(static_cast<int64_t>(std::llround(turn.pot * share)), base));
        }
        return 0;
    }

    // The price is the equity at which a call breaks even: 100 to call into a pot of 300 costs
    // 0.25. The call below asks for 15 percent more, here 0.2875.
    const double price = static_cast<double>(turn.toCall) / static_cast<double>(turn.pot + turn.toCall);
    if (mayRaise && strength > 2.0 && equity > 0.45 && r < 0.5) {
        const double share = 0.5 + 0.5 * uniform(random);
        // The call is added on top because a raise is the total put in now, not just the increase.
        const int64_t raise = turn.toCall + roundToBase(static_cast<int64_t>(std::llround(turn.pot * share)), base);
        return clampRaise(turn, raise);
    }
    const bool cheap = turn.toCall <= 2 * base && strength > 0.8;
    if (equity >= price * 1.15 || cheap || r < 0.03) {
        // A call that takes everything is a bigger decision.
        const bool everything = turn.allIn > 0 && turn.toCall >= turn.allIn;
        // Against two opponents an equity of 0.38 is a strength of 1.14, so the robot folds here
        // even where the price alone would allow the call.
        if (everything && equity < 0.4 && strength < 1.3)
            return -1;
        return everything ? turn.allIn : turn.toCall;
    }
    return -1;
}

bool robotSwaps(const CardList& cards, std::mt19937& random)
{
    if (cards.size() < 3)
        return false;
    const int newest = cards.back();
    bool pairs = false;
    // The loop skips the face-down card at index 0 and the newest card itself, so only the other
    // showing cards can pair it.
    for (std::size_t i = 1; i + 1 < cards.size(); ++i)
        if (validCard(cards[i]) && validCard(newest) && cardRank(cards[i]) == cardRank(newest))
            pairs = true;
    const double r = uniform(random);
    return pairs ? r < 0.7 : r < 0.15;
}

} // namespace poker
} // namespace qelserver
