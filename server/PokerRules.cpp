/*
 * Evaluates poker hands and divides the money staked on them. A hand becomes one integer score
 * that orders by category and then by ranks; the best-five search, the showing-card order and the
 * pot awards all rest on comparing such scores. On the money side, contributions are layered into
 * pots with their eligible seats, and each pot is then paid to its best scores. The functions
 * share no mutable state, and the deck shuffle draws from the caller's generator.
 */
#include "server/PokerRules.h"

#include <algorithm>

namespace qelserver {
namespace poker {

namespace {

// Five ranks of 4 bits each under the category.
int64_t packScore(int category, const int* ranks, int count)
{
    // The category sits above 20 bits of ranks, so it outweighs any kicker. Ranks 13, 14, 9, 5
    // pack as hex DE950; unused places are zero, which lets hands of fewer than five cards be
    // scored too.
    int64_t score = category;
    for (int i = 0; i < 5; ++i)
        score = (score << 4) | (i < count ? ranks[i] : 0);
    return score;
}

// The highest card of a five-long run in a mask of rank bits (bit r for rank
// r, the ace also counting as 1); 0 when there is none.
int straightHigh(unsigned mask)
{
    // Bit 1 is the ace's low place, which makes A-2-3-4-5 a run with high card 5.
    if (mask & (1u << 14))
        mask |= 1u << 1;
    for (int high = 14; high >= 5; --high) {
        // Five adjacent bits ending at high: 14 tests bits 10 to 14, and 5 tests bits 1 to 5.
        // Going downwards finds the best run first.
        const unsigned run = 0x1Fu << (high - 4);
        if ((mask & run) == run)
            return high;
    }
    return 0;
}

// The ranks from high to low whose count is at least min, skipping some.
int ranksWith(const int* counts, int min, int skipA, int skipB, int* out, int max)
{
    int n = 0;
    // Ranks run from 2 to 14, so a skip value of 0 skips nothing. The count is a minimum: three of
    // a kind also qualifies when pairs are asked for.
    for (int r = 14; r >= 2 && n < max; --r)
        if (counts[r] >= min && r != skipA && r != skipB)
            out[n++] = r;
    return n;
}

int suitOrder(int suit)
{
    // Spades, hearts, clubs, diamonds from high to low.
    static const int order[4] = {1, 0, 2, 3};
    return suit >= 0 && suit < 4 ? order[suit] : 0;
}

} // namespace

// Tests run from the strongest category down and the first match returns, so their order must be
// kept. Invalid codes are ignored. Runs and flushes need five valid cards, but groups are
// recognised in shorter hands, as the showing cards of an unfinished hand require.
HandValue evaluateHand(const CardList& cards)
{
    int counts[15] = {0};
    unsigned suitMask[4] = {0, 0, 0, 0};
    int suitCount[4] = {0, 0, 0, 0};
    unsigned allMask = 0;
    int valid = 0;
    for (int card : cards) {
        if (!validCard(card))
            continue;
        const int rank = cardRank(card);
        const int suit = cardSuit(card);
        ++counts[rank];
        suitMask[suit] |= 1u << rank;
        ++suitCount[suit];
        allMask |= 1u << rank;
        ++valid;
    }
    HandValue value;
    int ranks[5] = {0, 0, 0, 0, 0};

    if (valid >= 5) {
        int bestSf = 0;
        // The run is looked for inside one suit's mask; a flush and a straight made of different
        // cards must not count as a straight flush.
        for (int s = 0; s < 4; ++s)
            if (suitCount[s] >= 5)
                bestSf = std::max(bestSf, straightHigh(suitMask[s]));
        if (bestSf > 0) {
            value.category = bestSf == 14 ? kRoyalFlush : kStraightFlush;
            ranks[0] = bestSf;
            value.score = packScore(value.category, ranks, 1);
            return value;
        }
    }
    int quads[1];
    if (ranksWith(counts, 4, 0, 0, quads, 1) == 1) {
        value.category = kFourOfAKind;
        ranks[0] = quads[0];
        int n = ranksWith(counts, 1, quads[0], 0, ranks + 1, 1);
        value.score = packScore(value.category, ranks, 1 + n);
        return value;
    }
    int trips[2];
    const int tripCount = ranksWith(counts, 3, 0, 0, trips, 2);
    if (tripCount >= 1) {
        int pair[1];
        // Only the leading trips are skipped, so a second set of three can serve as the pair: K K
        // K 7 7 7 2 is kings over sevens.
        if (ranksWith(counts, 2, trips[0], 0, pair, 1) == 1) {
            value.category = kFullHouse;
            ranks[0] = trips[0];
            ranks[1] = pair[0];
            value.score = packScore(value.category, ranks, 2);
            return value;
        }
    }
    if (valid >= 5) {
        for (int s = 0; s < 4; ++s) {
            if (suitCount[s] < 5)
                continue;
            // At most seven cards: one suit only can hold five.
            int n = 0;
            for (int r = 14; r >= 2 && n < 5; --r)
                if (suitMask[s] & (1u << r))
                    ranks[n++] = r;
            value.category = kFlush;
            value.score = packScore(value.category, ranks, 5);
            return value;
        }
        // This mask joins the suits, and repeated ranks collapse into one bit, so pairs do not
        // hide a run.
        const int high = straightHigh(allMask);
        if (high > 0) {
            value.category = kStraight;
            ranks[0] = high;
            value.score = packScore(value.category, ranks, 1);
            return value;
        }
    }
    if (tripCount >= 1) {
        value.category = kThreeOfAKind;
        ranks[0] = trips[0];
        // With five or more cards two kickers complete the hand; with fewer, n is smaller and the
        // packed places stay zero.
        int n = ranksWith(counts, 1, trips[0], 0, ranks + 1, 2);
        value.score = packScore(value.category, ranks, 1 + n);
        return value;
    }
    int pairs[2];
    // Only the two highest pairs are kept. A third pair can still give the kicker: K K 9 9 4 4 2
    // plays the 4.
    const int pairCount = ranksWith(counts, 2, 0, 0, pairs, 2);
    if (pairCount == 2) {
        value.category = kTwoPairs;
        ranks[0] = pairs[0];
        ranks[1] = pairs[1];
        int n = ranksWith(counts, 1, pairs[0], pairs[1], ranks + 2, 1);
        value.score = packScore(value.category, ranks, 2 + n);
        return value;
    }
    if (pairCount == 1) {
        value.category = kOnePair;
        ranks[0] = pairs[0];
        int n = ranksWith(counts, 1, pairs[0], 0, ranks + 1, 3);
        value.score = packScore(value.category, ranks, 1 + n);
        return value;
    }
    value.category = kHighCard;
    int n = ranksWith(counts, 1, 0, 0, ranks, 5);
    value.score = packScore(value.category, ranks, n);
    return value;
}

unsigned bestFiveMask(const CardList& cards)
{
    std::vector<int> index;
    // The result has one bit per position in the list, not per card code, so only the first 32
    // positions can be represented.
    for (std::size_t i = 0; i < cards.size() && i < 32; ++i)
        if (validCard(cards[i]))
            index.push_back(static_cast<int>(i));
    const int n = static_cast<int>(index.size());
    unsigned all = 0;
    for (int i : index)
        all |= 1u << i;
    // With five valid cards or fewer there is nothing to choose, and each of them is marked.
    if (n <= 5)
        return all;
    unsigned best = 0;
    int64_t bestScore = -1;
    CardList five(5);
    // The rising indices visit each set of five once, 21 sets for seven cards.
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            for (int c = b + 1; c < n; ++c)
                for (int d = c + 1; d < n; ++d)
                    for (int e = d + 1; e < n; ++e) {
                        const int pick[5] = {index[a], index[b], index[c], index[d], index[e]};
                        for (int k = 0; k < 5; ++k)
                            five[k] = cards[static_cast<std::size_t>(pick[k])];
                        const int64_t score = evaluateHand(five).score;
                        // Only a strictly better score replaces the choice, so among equal hands
                        // the one earliest in the list is marked.
                        if (score > bestScore) {
                            bestScore = score;
                            best = 0;
                            for (int k = 0; k < 5; ++k)
                                best |= 1u << pick[k];
                        }
                    }
    return best;
}

int64_t showingKey(const CardList& showing)
{
    const HandValue value = evaluateHand(showing);
    // The first packed rank is the telling one: the run's top, the largest
    // group, or the highest card.
    const int lead = static_cast<int>((value.score >> 16) & 0xF);
    int suit = -1;
    // When several cards share the leading rank, the highest suit among them counts.
    for (int card : showing)
        if (validCard(card) && cardRank(card) == lead && suitOrder(cardSuit(card)) > suit)
            suit = suitOrder(cardSuit(card));
    // The suit takes the two lowest bits, so it matters only between equal scores: a pair of nines
    // holding the spade adds 3, and one whose best suit is the heart adds 2.
    return value.score * 4 + (suit < 0 ? 0 : suit);
}

std::string cardListText(const CardList& cards)
{
    std::string text;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i > 0)
            text += ",";
        text += std::to_string(cards[i]);
    }
    return text;
}

CardList shuffledDeck(std::mt19937& random)
{
    CardList deck;
    for (int c = 1; c <= 52; ++c)
        deck.push_back(c);
    // Each step swaps in a card from the places not yet fixed, including its own, which makes all
    // orders equally likely for a uniform generator.
    for (int i = 51; i > 0; --i) {
        std::uniform_int_distribution<int> pick(0, i);
        std::swap(deck[static_cast<std::size_t>(i)], deck[static_cast<std::size_t>(pick(random))]);
    }
    return deck;
}

// An invalid code fails as a duplicate does, and must be tested first because the code indexes the
// array. An empty list passes.
bool distinctCards(const CardList& cards)
{
    bool seen[53] = {false};
    for (int c : cards) {
        if (!validCard(c) || seen[c])
            return false;
        seen[c] = true;
    }
    return true;
}

// Each different amount put in by a live seat closes one layer. With 100, 300 and 300 from live
// seats and 50 from a folded one, the levels are 100 and 300: the first pot holds 350 for the
// three live seats, the second 400 for the two that put in 300.
std::vector<Pot> buildPots(const std::vector<int64_t>& contributed, const std::vector<bool>& live)
{
    const std::size_t n = contributed.size();
    std::vector<int64_t> levels;
    for (std::size_t i = 0; i < n; ++i)
        if (i < live.size() && live[i] && contributed[i] > 0)
            levels.push_back(contributed[i]);
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());

    std::vector<Pot> pots;
    int64_t previous = 0;
    for (int64_t level : levels) {
        Pot pot;
        for (std::size_t i = 0; i < n; ++i) {
            const int64_t c = contributed[i];
            // This is the seat's part between the two levels. Folded seats pay into it as well but
            // are not listed as eligible.
            pot.amount += std::min(c, level) - std::min(c, previous);
            if (i < live.size() && live[i] && c >= level)
                pot.eligible.push_back(static_cast<int>(i));
        }
        if (!pots.empty() && pots.back().eligible == pot.eligible)
            pots.back().amount += pot.amount;
        else
            pots.push_back(pot);
        previous = level;
    }
    // Money a folded seat put in beyond the highest live level joins the last pot, so the total is
    // preserved. With no live contribution it forms a pot without eligible seats.
    int64_t above = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (contributed[i] > previous)
            above += contributed[i] - previous;
    if (above > 0) {
        if (pots.empty())
            pots.push_back(Pot());
        pots.back().amount += above;
    }
    return pots;
}

int uncalledBet(const std::vector<int64_t>& contributed, const std::vector<bool>& live, int64_t* amount)
{
    *amount = 0;
    // Of equal top amounts the first seat is taken, and its excess then comes out as zero. If that
    // top seat has folded, nothing is returned.
    int top = -1;
    for (std::size_t i = 0; i < contributed.size(); ++i)
        if (top < 0 || contributed[i] > contributed[static_cast<std::size_t>(top)])
            top = static_cast<int>(i);
    if (top < 0 || static_cast<std::size_t>(top) >= live.size() || !live[static_cast<std::size_t>(top)])
        return -1;
    // Folded seats count here too, since their money did match part of the bet. Amounts 500, 200
    // and 200 leave 300 uncalled for the first seat.
    int64_t second = 0;
    for (std::size_t i = 0; i < contributed.size(); ++i)
        if (static_cast<int>(i) != top)
            second = std::max(second, contributed[i]);
    const int64_t excess = contributed[static_cast<std::size_t>(top)] - second;
    if (excess <= 0)
        return -1;
    *amount = excess;
    return top;
}

std::vector<int64_t> awardPots(const std::vector<Pot>& pots, const std::vector<int64_t>& scores, int oddChipSeat)
{
    const int n = static_cast<int>(scores.size());
    std::vector<int64_t> payout(scores.size(), 0);
    if (n == 0)
        return payout;
    for (const Pot& pot : pots) {
        int64_t best = 0;
        // The flag marks the first valid seat, so a score of zero or below can still be the best.
        bool any = false;
        for (int s : pot.eligible) {
            if (s < 0 || s >= n)
                continue;
            if (!any || scores[static_cast<std::size_t>(s)] > best) {
                best = scores[static_cast<std::size_t>(s)];
                any = true;
            }
        }
        // A pot with no valid eligible seat is paid to nobody, and its amount is absent from the
        // payouts.
        if (!any)
            continue;
        std::vector<bool> wins(scores.size(), false);
        int64_t winners = 0;
        for (int s : pot.eligible) {
            // Checking wins keeps a seat listed twice from being counted as two winners, which
            // would shrink the shares.
            if (s >= 0 && s < n && scores[static_cast<std::size_t>(s)] == best && !wins[static_cast<std::size_t>(s)]) {
                wins[static_cast<std::size_t>(s)] = true;
                ++winners;
            }
        }
        const int64_t share = pot.amount / winners;
        // A pot of 100 between three winners pays 33 each and leaves 1 odd unit.
        int64_t odd = pot.amount % winners;
        for (int s = 0; s < n; ++s)
            if (wins[static_cast<std::size_t>(s)])
                payout[static_cast<std::size_t>(s)] += share;
        // Adding n before the second modulo brings a negative seat into range: -1 at a table of
        // five starts at seat 4.
        const int start = ((oddChipSeat % n) + n) % n;
        // There are fewer odd units than winners, so one trip round the table hands them all out,
        // one to a winner in seat order.
        for (int k = 0; k < n && odd > 0; ++k) {
            const int s = (start + k) % n;
            if (wins[static_cast<std::size_t>(s)]) {
                ++payout[static_cast<std::size_t>(s)];
                --odd;
            }
        }
    }
    return payout;
}

} // namespace poker
} // namespace qelserver
