/*
 * Sorts landlord hands, names the pattern of a play, decides whether one play beats another and
 * picks cards to answer with. Cards are bytes. getCardValue turns a byte into a value from '3' up
 * to the big joker, and a histogram of those values drives pattern naming and searching, so suits
 * matter just for sorting and for choosing between equal cards. searchCards and assistFollow ask
 * searchFollow for a candidate, which tries the pattern on the table, then splits, then bombs;
 * compareCard must then confirm it. Lists are passed as pointer and count, with results in an out
 * array and outCount, where 0 means nothing was found. The shared state is the log function, plus
 * a sort mode per object.
 */
#include "rules/DDZGameLogic.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace DDZ {

namespace {

// One log function for the whole program, replaced through setRulesLog. While it is null, messages
// go to stderr.
RulesLog g_rulesLog = nullptr;

// Formats into a fixed buffer, so a message is cut at 511 characters. The format attribute lets
// the compiler check the arguments against the format string, as it does for printf.
__attribute__((format(printf, 1, 2))) void rulesLog(const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    if (g_rulesLog) {
        g_rulesLog(line);
    } else {
        fprintf(stderr, "%s\n", line);
    }
}

// Value indexes run from 0 to 17 (17 is the big joker).
const int kValueSlots = 18;
// '2' and the two jokers lie at or above this value. Run checks use it as the upper bound, which
// keeps those cards out of straights and chains.
const int kValueTwo = 15;
const int kValueAce = 14;
// Sorting and the follow assist's working play stop at this many cards.
const int kMaxSortCards = 45;
// Each step of the follow assist must beat the one before, so it ends after
// a few steps; this bound only guards the loop.
const int kMaxFollowSteps = 64;

// Number of cards held per value. getCardValue gives no byte the value 0, which is why the group
// lookups can return 0 for "no such group". An unknown card 0x00 is counted under value 1.
struct Histogram {
    int count[kValueSlots];
};

// Reads n bytes without checking the pointer or the count, so callers do that first. The slots
// need no range check because getCardValue stays within 0 to 17 for any byte.
void buildHistogram(const unsigned char* cards, int n, Histogram& h)
{
    std::memset(h.count, 0, sizeof(h.count));
    for (int i = 0; i < n; ++i) {
        ++h.count[DDZGameLogic::getCardValue(cards[i])];
    }
}

// Counts values held exactly k times, not at least k times: four sevens give 0 for k = 3 and 1 for
// k = 4. The pattern tests rely on this to keep quads apart from triples.
int countExact(const Histogram& h, int k)
{
    int groups = 0;
    for (int v = 0; v < kValueSlots; ++v) {
        if (h.count[v] == k) {
            ++groups;
        }
    }
    return groups;
}

// Scans downwards, so the first hit is the highest. The result 0 means that no value is held
// exactly k times.
int highestExact(const Histogram& h, int k)
{
    for (int v = kValueSlots - 1; v >= 1; --v) {
        if (h.count[v] == k) {
            return v;
        }
    }
    return 0;
}

// A run needs at least one card below '2'; every card must belong to
// n / k consecutive values held exactly k times, all within '3' to 'A'.
bool isRunHistogram(const Histogram& h, int n, int k)
{
    if (k < 1 || n <= 0 || n % k != 0) {
        return false;
    }
    // Stays 0 when the cards are nothing but twos and jokers, which cannot start a run.
    int lowest = 0;
    for (int v = 0; v < kValueTwo; ++v) {
        if (h.count[v] > 0) {
            lowest = v;
            break;
        }
    }
    if (lowest == 0) {
        return false;
    }
    for (int v = kValueTwo; v < kValueSlots; ++v) {
        if (h.count[v] > 0) {
            return false;
        }
    }
    for (int v = 0; v < kValueTwo; ++v) {
        if (h.count[v] > 0 && h.count[v] != k) {
            return false;
        }
    }
    // Number of consecutive values the run must have. For 3 3 4 4 5 5, n is 6 and k is 2, so m is
    // 3 and the values 3, 4 and 5 must each be held twice. A gap, as in 3 3 4 4 6 6, fails at
    // value 5.
    const int m = n / k;
    for (int i = 0; i < m; ++i) {
        const int v = lowest + i;
        if (v >= kValueTwo || h.count[v] != k) {
            return false;
        }
    }
    return true;
}

// Copies the cards of value v in array order, at most limit of them.
int copyValue(const unsigned char* cards, int n, int v, unsigned char* out, int limit)
{
    int copied = 0;
    for (int i = 0; i < n && copied < limit; ++i) {
        if (DDZGameLogic::getCardValue(cards[i]) == v) {
            out[copied++] = cards[i];
        }
    }
    return copied;
}

// Guards the local arrays of DDZ_MAX_CARD_COUNT bytes that the callers fill: a larger count would
// write past them. A count of 0 passes, so callers that cannot work with an empty list test for it
// themselves.
bool countInRange(int n, const char* operation)
{
    if (n < 0 || n > DDZ_MAX_CARD_COUNT) {
        rulesLog("DDZGameLogic::%s: card count %d outside 0 to %d, refused", operation, n, DDZ_MAX_CARD_COUNT);
        return false;
    }
    return true;
}

// Every byte a card of the pack and no card twice.
bool cardsAreSound(const unsigned char* cards, int n, const char* operation)
{
    // Indexed by card byte. DDZIsCard must be asked first, because it refuses bytes above 0x4F,
    // which would lie outside this array.
    bool seen[0x50] = {};
    for (int i = 0; i < n; ++i) {
        const unsigned char card = cards[i];
        if (!DDZIsCard(card)) {
            rulesLog("DDZGameLogic::%s: byte 0x%02X is no card, refused", operation, card);
            return false;
        }
        if (seen[card]) {
            rulesLog("DDZGameLogic::%s: card 0x%02X given twice, refused", operation, card);
            return false;
        }
        seen[card] = true;
    }
    return true;
}

// Compares whole bytes, so the suit has to match as well as the rank.
bool containsCard(const unsigned char* cards, int n, unsigned char card)
{
    for (int i = 0; i < n; ++i) {
        if (cards[i] == card) {
            return true;
        }
    }
    return false;
}

// Bubble sort, highest weight first; equal weights keep their order.
void sortByWeight(unsigned char* cards, int n)
{
    for (int end = n - 1; end > 0; --end) {
        // A pass without a swap proves the order, so a hand that is already sorted costs a single
        // pass.
        bool swapped = false;
        for (int i = 0; i < end; ++i) {
            if (DDZGameLogic::getSortWeight(cards[i]) < DDZGameLogic::getSortWeight(cards[i + 1])) {
                std::swap(cards[i], cards[i + 1]);
                swapped = true;
            }
        }
        if (!swapped) {
            break;
        }
    }
}

// On an array in descending weight order (cards of one value adjacent): for
// group sizes 8 down to 2, every run of at least that many equal values
// gives its first cards to the front, behind the groups moved before.
void groupSorted(unsigned char* cards, int n)
{
    // First position behind the groups already moved. With 9 8 8 5 5 5, size 3 rotates the fives
    // to the front, giving 5 5 5 9 8 8 and p = 3; size 2 then moves the eights, giving 5 5 5 8 8
    // 9.
    int p = 0;
    for (int size = 8; size >= 2; --size) {
        int i = p;
        while (i < n) {
            const int v = DDZGameLogic::getCardValue(cards[i]);
            int run = 1;
            while (i + run < n && DDZGameLogic::getCardValue(cards[i + run]) == v) {
                ++run;
            }
            if (run >= size) {
                // Rotating keeps the order of the cards that are pushed back. They move right by
                // size places, so after i also advances by size it points at the first card not
                // yet looked at.
                std::rotate(cards + p, cards + i, cards + i + size);
                p += size;
                i += size;
            } else {
                i += run;
            }
        }
    }
}

// The hand without the cards of the given bytes (each byte once), in hand order.
int withoutCards(const unsigned char* hand, int n, const unsigned char* taken, int takenCount, unsigned char* rest)
{
    // Marks entries of taken that have been matched, so an entry removes one card from the hand
    // and not every equal byte.
    bool used[DDZ_MAX_CARD_COUNT] = {};
    int restCount = 0;
    for (int i = 0; i < n; ++i) {
        bool drop = false;
        for (int j = 0; j < takenCount; ++j) {
            if (!used[j] && taken[j] == hand[i]) {
                used[j] = true;
                drop = true;
                break;
            }
        }
        if (!drop) {
            rest[restCount++] = hand[i];
        }
    }
    return restCount;
}

} // namespace

// Mode 0 keeps plain weight order. Mode 1 makes descending sorts also bring groups of equal values
// to the front.
DDZGameLogic::DDZGameLogic() : _sortMode(0) {}

DDZGameLogic::~DDZGameLogic() {}

// Maps '3' to 'K' to 3 to 13, 'A' to 14, '2' to 15 and the jokers to 16 and 17, so a plain integer
// comparison follows the rank order of the game. For example 0x2D has rank 13 and gives 14. The
// jokers are tested first because their low nibbles would be read as ranks.
int DDZGameLogic::getCardValue(unsigned char card)
{
    if (card == DDZ_CARD_SMALL_JOKER) {
        return 16;
    }
    if (card == DDZ_CARD_BIG_JOKER) {
        return 17;
    }
    const int rank = card & 0x0F;
    if (rank == 1) {
        return kValueTwo;
    }
    // Never above 16 for any byte, so a value always indexes a histogram.
    return rank + 1;
}

// Orders by value first and by suit within a value. The highest ordinary card, 0x31, gives 4 * 15
// + 3 = 63, so 64 and 65 place the jokers directly above it.
int DDZGameLogic::getSortWeight(unsigned char card)
{
    if (card == DDZ_CARD_SMALL_JOKER) {
        return 64;
    }
    if (card == DDZ_CARD_BIG_JOKER) {
        return 65;
    }
    return 4 * getCardValue(card) + (card >> 4);
}

// Sorts by descending weight and then adjusts the result. Ascending order is the plain reversal
// and ignores the sort mode; grouping applies to descending order alone.
void DDZGameLogic::sortCards(unsigned char* cards, int count, bool ascending) const
{
    if (!cards || count <= 0) {
        return;
    }
    const int n = std::min(count, kMaxSortCards);
    sortByWeight(cards, n);
    if (ascending) {
        std::reverse(cards, cards + n);
    } else if (_sortMode == 1) {
        groupSorted(cards, n);
    }
}

// Gives the same order as a descending sortCards: weight order in mode 0, groups first in mode 1.
void DDZGameLogic::sortByGroups(unsigned char* cards, int count) const
{
    if (!cards || count <= 0) {
        return;
    }
    const int n = std::min(count, kMaxSortCards);
    // Grouping needs the weight order first; sorting an already sorted hand changes nothing.
    sortByWeight(cards, n);
    if (_sortMode == 1) {
        groupSorted(cards, n);
    }
}

// Takes the played bytes out of the hand, closes the gaps and returns how many were found. A
// played card that is not in the hand is passed over while the others are still removed, so a
// caller that needs all of them gone must compare the result with playedCount. The hand's count is
// the caller's to reduce.
int DDZGameLogic::removeCards(const unsigned char* played, int playedCount, unsigned char* hand, int handCount)
{
    if (!played || !hand || playedCount <= 0 || handCount <= 0 || playedCount > handCount) {
        return 0;
    }
    if (!countInRange(handCount, "removeCards")) {
        return 0;
    }
    // Work on a copy so that a refused removal leaves the hand as it was.
    unsigned char work[DDZ_MAX_CARD_COUNT];
    std::memcpy(work, hand, static_cast<size_t>(handCount));
    int found = 0;
    for (int j = 0; j < playedCount; ++j) {
        for (int i = 0; i < handCount; ++i) {
            if (work[i] == played[j]) {
                // Zero marks the hole. A second played copy of the same byte then has to find
                // another card, and the compaction below knows what to drop.
                work[i] = 0;
                ++found;
                break;
            }
        }
    }
    int kept = 0;
    // Counts holes and unknown cards alike. With the hand 0x02 0x00 0x05 and 0x05 played, found is
    // 1 but zeros is 2, so the removal is refused and the hand stays unchanged.
    int zeros = 0;
    for (int i = 0; i < handCount; ++i) {
        if (work[i] != 0) {
            work[kept++] = work[i];
        } else {
            ++zeros;
        }
    }
    if (zeros != found) {
        // A hand of unknown cards (or one mixing unknown cards in) cannot say what was played.
        return 0;
    }
    // The freed places at the end become 0x00, so no removed card lingers behind the shorter hand.
    std::memset(work + kept, 0, static_cast<size_t>(zeros));
    std::memcpy(hand, work, static_cast<size_t>(handCount));
    return found;
}

// An empty list counts as not equal. The two jokers have the values 16 and 17, so together they
// fail this test and are not taken for a pair.
bool DDZGameLogic::isSameValue(const unsigned char* cards, int count)
{
    if (!cards || count <= 0) {
        return false;
    }
    const int v = getMinValue(cards, count);
    for (int i = 0; i < count; ++i) {
        if (getCardValue(cards[i]) != v) {
            return false;
        }
    }
    return true;
}

int DDZGameLogic::countGroups(const unsigned char* cards, int count, int k)
{
    if (!cards || count <= 0 || k < 1) {
        return 0;
    }
    Histogram h;
    buildHistogram(cards, count, h);
    return countExact(h, k);
}

// Returns the value of the highest group of exactly k cards, or 0 when there is none. compareCard
// uses it to find the triple or quad that decides a play, whatever cards are attached.
int DDZGameLogic::getHighestGroupValue(const unsigned char* cards, int count, int k)
{
    if (!cards || count <= 0 || k < 1) {
        return 0;
    }
    Histogram h;
    buildHistogram(cards, count, h);
    return highestExact(h, k);
}

// Looks from '3' up to 'A' and no further, so a group of twos gives 0 here. getFirstGroupValue
// makes the same search over every value.
int DDZGameLogic::getLowestGroupValue(const unsigned char* cards, int count, int k)
{
    if (!cards || count <= 0 || k < 1) {
        return 0;
    }
    Histogram h;
    buildHistogram(cards, count, h);
    for (int v = 0; v < kValueTwo; ++v) {
        if (h.count[v] == k) {
            return v;
        }
    }
    return 0;
}

int DDZGameLogic::getFirstGroupValue(const unsigned char* cards, int count, int k)
{
    if (!cards || count <= 0 || k < 1) {
        return 0;
    }
    Histogram h;
    buildHistogram(cards, count, h);
    for (int v = 0; v < kValueSlots; ++v) {
        if (h.count[v] == k) {
            return v;
        }
    }
    return 0;
}

// Collects every group of exactly k cards, lowest value first and in array order within a value.
// The result is a multiple of k, so dividing it by k gives the number of groups. The out array
// needs room for count cards.
int DDZGameLogic::getGroupCards(const unsigned char* cards, int count, unsigned char* out, int k)
{
    if (!cards || !out || count <= 0 || k < 1 || !countInRange(count, "getGroupCards")) {
        return 0;
    }
    Histogram h;
    buildHistogram(cards, count, h);
    int copied = 0;
    for (int v = 0; v < kValueSlots; ++v) {
        if (h.count[v] == k) {
            copied += copyValue(cards, count, v, out + copied, k);
        }
    }
    return copied;
}

// Takes any card as the sample of a value; its suit plays no part, and it need not be among the
// cards. The number copied is both returned and stored in outCount.
int DDZGameLogic::getCardsOfValue(
    const unsigned char* cards, int count, unsigned char* out, int& outCount, unsigned char card)
{
    outCount = 0;
    if (!cards || !out || count <= 0 || !countInRange(count, "getCardsOfValue")) {
        return 0;
    }
    outCount = copyValue(cards, count, getCardValue(card), out, count);
    return outCount;
}

int DDZGameLogic::getMinValue(const unsigned char* cards, int count)
{
    if (!cards || count <= 0) {
        return 0;
    }
    int v = getCardValue(cards[0]);
    for (int i = 1; i < count; ++i) {
        v = std::min(v, getCardValue(cards[i]));
    }
    return v;
}

int DDZGameLogic::getMaxValue(const unsigned char* cards, int count)
{
    if (!cards || count <= 0) {
        return 0;
    }
    int v = getCardValue(cards[0]);
    for (int i = 1; i < count; ++i) {
        v = std::max(v, getCardValue(cards[i]));
    }
    return v;
}

// True when the cards are consecutive values held exactly k times each, with nothing left over and
// no '2' or joker among them.
bool DDZGameLogic::isRun(const unsigned char* cards, int count, int k)
{
    if (!cards || count <= 0) {
        return false;
    }
    Histogram h;
    buildHistogram(cards, count, h);
    return isRunHistogram(h, count, k);
}

// Names a play from its value counts, so the order of the cards is irrelevant. Some shapes fit
// more than one test, and the first match wins, so the order of the tests is part of the rule.
// Foreign or repeated bytes make the play invalid.
DDZCardType DDZGameLogic::getCardType(const unsigned char* cards, int n)
{
    if (!cards || n <= 0 || !countInRange(n, "getCardType") || !cardsAreSound(cards, n, "getCardType")) {
        return DDZ_TYPE_INVALID;
    }
    if (n == 1) {
        return DDZ_TYPE_SINGLE;
    }
    Histogram h;
    buildHistogram(cards, n, h);
    const int triples = countExact(h, 3);
    const int pairs = countExact(h, 2);
    const int quads = countExact(h, 4);

    if (n == 2 && isSameValue(cards, n)) {
        return DDZ_TYPE_PAIR;
    }
    // Five cards with a triple but no pair, such as 3 3 3 4 5, get no name in this block and end
    // as invalid further down.
    if (n <= 5 && triples == 1) {
        if (n == 3) {
            return DDZ_TYPE_TRIPLE;
        }
        if (n == 4) {
            return DDZ_TYPE_TRIPLE_ONE;
        }
        if (pairs == 1) {
            return DDZ_TYPE_TRIPLE_PAIR;
        }
    }
    if (n >= 5 && isRunHistogram(h, n, 1)) {
        return DDZ_TYPE_STRAIGHT;
    }
    if (n % 2 == 0 && n >= 6 && isRunHistogram(h, n, 2)) {
        return DDZ_TYPE_PAIR_STRAIGHT;
    }
    if (n >= 6) {
        unsigned char group[DDZ_MAX_CARD_COUNT];
        const int s = getGroupCards(cards, n, group, 3);
        if (s > 0) {
            // Number of triples, from which the expected play size follows. 3 3 3 4 4 4 5 5 6 6
            // gives t = 2, n = 5 * 2 and two pairs, so it is a chain with pairs. 3 3 3 4 4 4 5 6
            // has n = 4 * 2 and is a chain with single cards.
            const int t = s / 3;
            const bool chain = isRun(group, s, 3);
            if (n == 5 * t && pairs == t && chain) {
                return DDZ_TYPE_CHAIN_PAIRS;
            }
            // Must come after the test for pairs: a chain with one pair per triple meets this
            // condition too and would otherwise lose its more exact type.
            if (n == 5 * t && chain) {
                return DDZ_TYPE_CHAIN_TWOS;
            }
            if (n == 4 * t && chain) {
                return DDZ_TYPE_CHAIN_ONES;
            }
        }
        if (n % 3 == 0 && isRunHistogram(h, n, 3)) {
            return DDZ_TYPE_TRIPLE_CHAIN;
        }
    }
    // One quad with attachments. A bare quad passes through here without a match and is named a
    // bomb at the end; two quads have quads == 2 and are left to the chain block below.
    if (n >= 4 && n <= 8 && quads == 1) {
        if (n == 8 && pairs == 2) {
            return DDZ_TYPE_FOUR_TWO_PAIRS;
        }
        if (n == 6 && pairs == 1) {
            return DDZ_TYPE_FOUR_PAIR;
        }
        if (n == 6) {
            return DDZ_TYPE_FOUR_TWO;
        }
        if (n == 5) {
            return DDZ_TYPE_FOUR_ONE;
        }
    }
    if (n >= 8) {
        unsigned char group[DDZ_MAX_CARD_COUNT];
        const int s = getGroupCards(cards, n, group, 4);
        if (s > 0) {
            const int q = s / 4;
            const bool chain = isRun(group, s, 4);
            // With pairs only when the 2q attached cards are exactly q pairs.
            if (n == 6 * q && pairs == q && chain) {
                return DDZ_TYPE_QUAD_CHAIN_PAIRS;
            }
            if (n == 6 * q && chain) {
                return DDZ_TYPE_QUAD_CHAIN_TWOS;
            }
        }
        if (n % 4 == 0 && isRunHistogram(h, n, 4)) {
            return DDZ_TYPE_QUAD_CHAIN;
        }
    }
    // cardsAreSound has already refused repeated cards, and the jokers are the only pack cards
    // with values of 16 or more, so two such cards must be one of each.
    if (n == 2 && getCardValue(cards[0]) >= 16 && getCardValue(cards[1]) >= 16) {
        return DDZ_TYPE_ROCKET;
    }
    // As no card may occur twice and a value has four suits, a bomb that reaches this line has
    // exactly four cards.
    if (n >= 4 && isSameValue(cards, n)) {
        return DDZ_TYPE_BOMB;
    }
    return DDZ_TYPE_INVALID;
}

// Tells whether mine may be laid on theirs. When leading, any valid pattern will do and theirs is
// not read. Otherwise the type codes are compared first, and card values matter when the types are
// equal or closely related.
bool DDZGameLogic::compareCard(
    const unsigned char* mine, int myCount, const unsigned char* theirs, int theirCount, bool leading)
{
    const int myType = getCardType(mine, myCount);
    if (myType == DDZ_TYPE_INVALID) {
        return false;
    }
    if (leading) {
        return true;
    }
    const int theirType = getCardType(theirs, theirCount);
    // Relies on the numeric order of DDZCardType: the bomb, 39, stands above every code except the
    // rocket, 41. A new pattern code must keep that order. A table play that is invalid has type
    // 0, so a bomb or a rocket is needed to beat it.
    if (theirType > myType) {
        return false;
    }
    if (theirType < myType) {
        if (myType == DDZ_TYPE_BOMB || myType == DDZ_TYPE_ROCKET) {
            return true;
        }
        if (myCount != theirCount) {
            return false;
        }
        // Pairs also count as any two cards, so a chain with pairs may answer a chain with loose
        // cards of the same size. 4 4 4 5 5 5 7 7 8 8 beats 3 3 3 4 4 4 5 6 7 8 because 5 is above
        // 4. The opposite direction has already been refused by the type order.
        if (myType == DDZ_TYPE_CHAIN_PAIRS && theirType == DDZ_TYPE_CHAIN_TWOS) {
            return getHighestGroupValue(mine, myCount, 3) > getHighestGroupValue(theirs, theirCount, 3);
        }
        // The same rule for a quad with a pair laid on a quad with two loose cards: the quads
        // alone decide.
        if (myType == DDZ_TYPE_FOUR_PAIR && theirType == DDZ_TYPE_FOUR_TWO) {
            return getHighestGroupValue(mine, myCount, 4) > getHighestGroupValue(theirs, theirCount, 4);
        }
        return false;
    }
    switch (myType) {
    case DDZ_TYPE_SINGLE:
    case DDZ_TYPE_PAIR:
    // All cards of such a play share one value, so the minimum is that value. Equal values do not
    // beat each other, whatever their suits.
    case DDZ_TYPE_TRIPLE: return getMinValue(mine, myCount) > getMinValue(theirs, theirCount);
    case DDZ_TYPE_STRAIGHT:
    case DDZ_TYPE_PAIR_STRAIGHT:
    case DDZ_TYPE_TRIPLE_CHAIN:
    case DDZ_TYPE_QUAD_CHAIN:
        // With equal lengths the lowest value places the whole run: 4 5 6 7 8 beats 3 4 5 6 7
        // because 4 is above 3.
        return myCount == theirCount && getMinValue(mine, myCount) > getMinValue(theirs, theirCount);
    case DDZ_TYPE_TRIPLE_ONE:
    case DDZ_TYPE_TRIPLE_PAIR:
        // Only the triple decides: 4 4 4 5 beats 3 3 3 with an ace.
        return getHighestGroupValue(mine, myCount, 3) > getHighestGroupValue(theirs, theirCount, 3);
    case DDZ_TYPE_CHAIN_ONES:
    case DDZ_TYPE_CHAIN_TWOS:
    case DDZ_TYPE_CHAIN_PAIRS:
        return myCount == theirCount
            && getHighestGroupValue(mine, myCount, 3) > getLowestGroupValue(theirs, theirCount, 3);
    case DDZ_TYPE_FOUR_ONE:
    case DDZ_TYPE_FOUR_TWO:
    case DDZ_TYPE_FOUR_PAIR:
    case DDZ_TYPE_FOUR_TWO_PAIRS:
        return getHighestGroupValue(mine, myCount, 4) > getHighestGroupValue(theirs, theirCount, 4);
    case DDZ_TYPE_QUAD_CHAIN_TWOS:
    case DDZ_TYPE_QUAD_CHAIN_PAIRS:
        // Chains of different lengths never beat each other.
        return myCount == theirCount
            && getHighestGroupValue(mine, myCount, 4) > getLowestGroupValue(theirs, theirCount, 4);
    case DDZ_TYPE_BOMB:
        return myCount > theirCount
            || (myCount == theirCount && getMinValue(mine, myCount) > getMinValue(theirs, theirCount));
    // Reached by a rocket against a rocket, which does not win.
    default: return false;
    }
}

// Proposes one play for the hand. The return value is true in every case, so the caller must look
// at outCount, where 0 means there is nothing to offer.
bool DDZGameLogic::searchCards(const unsigned char* hand, int handCount, const unsigned char* last, int lastCount,
    unsigned char* out, int& outCount, bool leading)
{
    outCount = 0;
    if (!hand || !out || !countInRange(handCount, "searchCards") || handCount == 0) {
        return true;
    }
    if (leading) {
        // Offers every card that shares the value of the hand's last card. This expects a hand in
        // descending order, as sortCards leaves it, so that the last card is a low one.
        getCardsOfValue(hand, handCount, out, outCount, hand[handCount - 1]);
        return true;
    }
    if (!last || !countInRange(lastCount, "searchCards")) {
        return true;
    }
    searchFollow(hand, handCount, last, lastCount, out, outCount);
    // searchFollow can return a bomb that is not strong enough, for instance four of a kind
    // against a rocket or a lower bomb against a higher one. Such an offer is dropped here.
    if (outCount > 0 && !compareCard(out, outCount, last, lastCount, false)) {
        outCount = 0;
    }
    return true;
}

// Looks for an answer in stages: the same pattern, then cards split from larger groups, then
// bombs. Returning true means that something was found, not that it beats the last play, so
// callers must check it with compareCard.
bool DDZGameLogic::searchFollow(const unsigned char* hand, int handCount, const unsigned char* last, int lastCount,
    unsigned char* out, int& outCount)
{
    outCount = 0;
    if (!hand || !out || !last || !countInRange(handCount, "searchFollow")
        || !countInRange(lastCount, "searchFollow")) {
        return false;
    }
    const int lastType = getCardType(last, lastCount);
    switch (lastType) {
    case DDZ_TYPE_SINGLE:
    case DDZ_TYPE_PAIR:
    case DDZ_TYPE_TRIPLE:
    case DDZ_TYPE_BOMB: {
        Histogram h;
        buildHistogram(hand, handCount, h);
        // One card stands for the whole play, since all its cards share a value. Just groups of
        // exactly the right size count here: against a single 5, a hand of 6 6 7 gives the 7, and
        // the sixes stay together.
        for (int v = getCardValue(last[0]) + 1; v < kValueSlots; ++v) {
            if (h.count[v] == lastCount) {
                outCount = copyValue(hand, handCount, v, out, lastCount);
                break;
            }
        }
        break;
    }
    case DDZ_TYPE_STRAIGHT: searchChain(hand, handCount, last, lastCount, out, outCount, 1, false); break;
    case DDZ_TYPE_PAIR_STRAIGHT: searchChain(hand, handCount, last, lastCount, out, outCount, 2, false); break;
    case DDZ_TYPE_TRIPLE_CHAIN: searchChain(hand, handCount, last, lastCount, out, outCount, 3, false); break;
    // The last argument says what is attached to the triple: 1 for single cards, 2 for two loose
    // cards per triple, 3 for pairs.
    case DDZ_TYPE_TRIPLE_ONE: searchTripleWith(hand, handCount, last, lastCount, out, outCount, 1); break;
    case DDZ_TYPE_TRIPLE_PAIR: searchTripleWith(hand, handCount, last, lastCount, out, outCount, 3); break;
    case DDZ_TYPE_CHAIN_ONES: searchTripleChainWith(hand, handCount, last, lastCount, out, outCount, 1); break;
    case DDZ_TYPE_CHAIN_TWOS: searchTripleChainWith(hand, handCount, last, lastCount, out, outCount, 2); break;
    case DDZ_TYPE_CHAIN_PAIRS: searchTripleChainWith(hand, handCount, last, lastCount, out, outCount, 3); break;
    // Quads with attachments, quad chains, rockets and invalid plays have no search of their own
    // and go straight on to the bombs.
    default: break;
    }
    if (outCount == 0) {
        if (lastType == DDZ_TYPE_SINGLE || lastType == DDZ_TYPE_PAIR) {
            searchSplit(hand, handCount, out, outCount, last, lastCount);
        } else if (lastType == DDZ_TYPE_BOMB) {
            // Asks for a bomb with more cards than the last one. When there is none, searchBomb
            // goes on to the rocket.
            searchBomb(hand, handCount, out, outCount, lastCount + 1);
        }
    }
    // Last resort for every pattern: the smallest bomb in the hand, or else the rocket.
    if (outCount == 0) {
        searchBomb(hand, handCount, out, outCount, 4);
    }
    return outCount > 0;
}

// Finds the lowest run of lastCount / k consecutive values with at least k cards each, starting
// above the last play's first group. Against 3 4 5 6 7, start is 3 and a hand of 4 to 9 gives 4 5
// 6 7 8. With fromLowest the last play is not read and just its length counts.
bool DDZGameLogic::searchChain(const unsigned char* hand, int handCount, const unsigned char* last, int lastCount,
    unsigned char* out, int& outCount, int k, bool fromLowest)
{
    outCount = 0;
    if (!hand || !out || k < 1 || !countInRange(handCount, "searchChain") || !countInRange(lastCount, "searchChain")) {
        return false;
    }
    const int groups = lastCount / k;
    if (groups < 1) {
        return false;
    }
    // No card has the value 2, so a search from the lowest value begins with '3'.
    int start = 2;
    if (!fromLowest) {
        if (!last) {
            return false;
        }
        start = getFirstGroupValue(last, lastCount, k);
    }

    // Quads are never broken for a chain.
    Histogram h;
    buildHistogram(hand, handCount, h);
    // The smallest bomb size in the hand, or 0 without a bomb. Values held exactly that often are
    // left out of the working cards.
    int bombSize = 0;
    for (int size = 4; size <= 8 && bombSize == 0; ++size) {
        if (countExact(h, size) > 0) {
            bombSize = size;
        }
    }
    unsigned char work[DDZ_MAX_CARD_COUNT];
    int workCount = 0;
    for (int i = 0; i < handCount; ++i) {
        if (bombSize == 0 || h.count[getCardValue(hand[i])] != bombSize) {
            work[workCount++] = hand[i];
        }
    }
    // Ascending order makes the chain come out lowest value first, and for a value with cards to
    // spare the lowest suits are taken.
    sortByWeight(work, workCount);
    std::reverse(work, work + workCount);

    Histogram wh;
    buildHistogram(work, workCount, wh);
    int runStart = 0;
    int runLength = 0;
    // Stops at the ace, so '2' and the jokers never join a chain. A value with too few cards
    // resets the length, because the run must have no gap.
    for (int v = start + 1; v <= kValueAce && runLength < groups; ++v) {
        if (wh.count[v] >= k) {
            if (runLength == 0) {
                runStart = v;
            }
            ++runLength;
        } else {
            runLength = 0;
        }
    }
    if (runLength < groups) {
        return false;
    }
    // Cards already taken per value. The limit k leaves spare cards in the hand, such as the
    // second 6 when a straight needs one.
    int taken[kValueSlots] = {};
    for (int i = 0; i < workCount; ++i) {
        const int v = getCardValue(work[i]);
        if (v >= runStart && v < runStart + groups && taken[v] < k) {
            ++taken[v];
            out[outCount++] = work[i];
        }
    }
    return true;
}

// Answers a triple with an attachment: the lowest triple above the last one, plus a card or a pair
// from the rest of the hand. A hand with fewer cards than the last play is turned away at once.
bool DDZGameLogic::searchTripleWith(const unsigned char* hand, int handCount, const unsigned char* last, int lastCount,
    unsigned char* out, int& outCount, int kind)
{
    outCount = 0;
    if (!hand || !out || !last || (kind != 1 && kind != 3) || !countInRange(handCount, "searchTripleWith")
        || !countInRange(lastCount, "searchTripleWith") || handCount < lastCount) {
        return false;
    }
    const int lastTriple = getHighestGroupValue(last, lastCount, 3);
    Histogram h;
    buildHistogram(hand, handCount, h);
    int triple = 0;
    for (int v = lastTriple + 1; v < kValueSlots; ++v) {
        // Exactly three, so a quad is not broken up to form the triple.
        if (h.count[v] == 3) {
            triple = v;
            break;
        }
    }
    if (triple == 0) {
        return false;
    }
    unsigned char chosen[3];
    copyValue(hand, handCount, triple, chosen, 3);
    unsigned char rest[DDZ_MAX_CARD_COUNT];
    // The attachment is searched in what is left, so it cannot reuse a card of the chosen triple.
    const int restCount = withoutCards(hand, handCount, chosen, 3, rest);
    Histogram rh;
    buildHistogram(rest, restCount, rh);

    // Attachments come from the smallest group that fits, lowest value first; never from a quad.
    const int wanted = kind == 1 ? 1 : 2;
    const int firstSize = kind == 1 ? 1 : 2;
    // Smaller groups go first to spare the larger ones: with 4 4 4 5 5 7 and a single card wanted,
    // the 7 is attached although 5 is lower.
    for (int size = firstSize; size <= 3; ++size) {
        for (int v = 0; v < kValueSlots; ++v) {
            if (rh.count[v] == size) {
                std::memcpy(out, chosen, 3);
                outCount = 3 + copyValue(rest, restCount, v, out + 3, wanted);
                return true;
            }
        }
    }
    return false;
}

// Answers a triple chain with attachments in two steps: searchChain finds the triples, then the
// remaining places are filled from the rest of the hand. It fails as a whole if either step falls
// short.
bool DDZGameLogic::searchTripleChainWith(const unsigned char* hand, int handCount, const unsigned char* last,
    int lastCount, unsigned char* out, int& outCount, int kind)
{
    outCount = 0;
    if (!hand || !out || !last || (kind < 1 || kind > 3) || !countInRange(handCount, "searchTripleChainWith")
        || !countInRange(lastCount, "searchTripleChainWith") || handCount < lastCount) {
        return false;
    }
    if (countGroups(last, lastCount, 3) < 2) {
        return false;
    }
    unsigned char lastTriples[DDZ_MAX_CARD_COUNT];
    // Passes just the triples on, because searchChain derives the chain length from the count. 3 3
    // 3 4 4 4 5 5 6 6 has 10 cards, and 10 / 3 would ask for three triples; its 6 triple cards
    // correctly ask for two.
    const int lastTripleCount = getGroupCards(last, lastCount, lastTriples, 3);
    unsigned char chain[DDZ_MAX_CARD_COUNT];
    int chainCount = 0;
    if (!searchChain(hand, handCount, lastTriples, lastTripleCount, chain, chainCount, 3, false)) {
        return false;
    }
    // Places left for attachments, in the example above 10 - 6 = 4.
    const int need = lastCount - chainCount;
    if (need < 0 || chainCount < 0 || chainCount > DDZ_MAX_CARD_COUNT) {
        return false;
    }
    unsigned char rest[DDZ_MAX_CARD_COUNT] = {};
    const int restCount = withoutCards(hand, handCount, chain, chainCount, rest);

    // Candidates in the order they are used: singles, pairs, then triples'
    // cards for single attachments; pairs, then two cards of each triple for
    // pair attachments. Quads are never used.
    unsigned char candidates[DDZ_MAX_CARD_COUNT] = {};
    int candidateCount = 0;
    if (kind == 1 || kind == 2) {
        candidateCount += getGroupCards(rest, restCount, candidates + candidateCount, 1);
        candidateCount += getGroupCards(rest, restCount, candidates + candidateCount, 2);
        candidateCount += getGroupCards(rest, restCount, candidates + candidateCount, 3);
    } else {
        candidateCount += getGroupCards(rest, restCount, candidates + candidateCount, 2);
        Histogram rh;
        buildHistogram(rest, restCount, rh);
        for (int v = 0; v < kValueSlots; ++v) {
            if (rh.count[v] == 3) {
                candidateCount += copyValue(rest, restCount, v, candidates + candidateCount, 2);
            }
        }
    }
    if (candidateCount < need) {
        return false;
    }
    std::memcpy(out, chain, static_cast<size_t>(chainCount));
    // Takes the candidates from the front, so their order is the preference. For pair attachments
    // they lie in twos and need is even, so the cut cannot tear a pair.
    std::memcpy(out + chainCount, candidates, static_cast<size_t>(need));
    outCount = chainCount + need;
    return true;
}

// Takes lastCount cards from the lowest higher value that holds more than that. Against a single
// 5, a hand of 6 6 8 8 gives one 6. searchFollow calls it once no group of the exact size was
// found.
bool DDZGameLogic::searchSplit(const unsigned char* hand, int handCount, unsigned char* out, int& outCount,
    const unsigned char* last, int lastCount)
{
    outCount = 0;
    if (!hand || !out || !last || lastCount < 1 || !countInRange(handCount, "searchSplit")) {
        return false;
    }
    Histogram h;
    buildHistogram(hand, handCount, h);
    for (int v = getCardValue(last[0]) + 1; v < kValueSlots; ++v) {
        // Bombs are never split.
        if (h.count[v] > lastCount && h.count[v] < 4) {
            outCount = copyValue(hand, handCount, v, out, lastCount);
            return true;
        }
    }
    return false;
}

// Tries smaller bombs before larger ones and lower values before higher ones. The return value is
// true whatever happens; outCount tells whether something was found.
bool DDZGameLogic::searchBomb(
    const unsigned char* hand, int handCount, unsigned char* out, int& outCount, int smallestSize)
{
    outCount = 0;
    if (!hand || !out || !countInRange(handCount, "searchBomb")) {
        return true;
    }
    Histogram h;
    buildHistogram(hand, handCount, h);
    for (int size = std::max(smallestSize, 4); size <= 8; ++size) {
        for (int v = 0; v < kValueSlots; ++v) {
            if (h.count[v] == size) {
                outCount = copyValue(hand, handCount, v, out, size);
                return true;
            }
        }
    }
    // Comes after all the bombs, so the jokers are spent only when nothing else fits.
    searchRocket(hand, handCount, out, outCount);
    return true;
}

int DDZGameLogic::searchRocket(const unsigned char* hand, int handCount, unsigned char* out, int& outCount)
{
    outCount = 0;
    if (!hand || !out || handCount <= 0) {
        return 0;
    }
    int small = 0;
    int big = 0;
    for (int i = 0; i < handCount; ++i) {
        if (hand[i] == DDZ_CARD_SMALL_JOKER) {
            ++small;
        } else if (hand[i] == DDZ_CARD_BIG_JOKER) {
            ++big;
        }
    }
    // Insists on exactly one of each joker; any other number counts as no rocket.
    if (small != 1 || big != 1) {
        return 0;
    }
    out[0] = DDZ_CARD_SMALL_JOKER;
    out[1] = DDZ_CARD_BIG_JOKER;
    outCount = 2;
    return 2;
}

// Returns the cards of all bombs of the smallest size present, not just one bomb: 3 3 3 3 and 7 7
// 7 7 together give 8 cards.
int DDZGameLogic::getBombCards(const unsigned char* cards, int count, unsigned char* out, int& outCount)
{
    outCount = 0;
    if (!cards || !out || count <= 0 || !countInRange(count, "getBombCards")) {
        return 0;
    }
    for (int size = 4; size <= 8; ++size) {
        const int copied = getGroupCards(cards, count, out, size);
        if (copied > 0) {
            outCount = copied;
            return copied;
        }
    }
    return 0;
}

// Picks the longest straight or pair straight out of the cards the player has marked, and returns
// 0 when they hold neither.
int DDZGameLogic::assistStraight(const unsigned char* selected, int count, unsigned char* out, int& outCount)
{
    outCount = 0;
    if (!selected || !out || count <= 0 || !countInRange(count, "assistStraight")
        || !cardsAreSound(selected, count, "assistStraight")) {
        return 0;
    }
    int lowRank = 0;
    int highRank = 0;
    for (int i = 0; i < count; ++i) {
        if (getCardValue(selected[i]) >= kValueTwo) {
            continue;
        }
        // The rank nibble can be compared directly here: twos and jokers have been skipped, and
        // '3' to 'A' have the consecutive ranks 2 to 13.
        const int rank = selected[i] & 0x0F;
        if (lowRank == 0 || rank < lowRank) {
            lowRank = rank;
        }
        if (highRank == 0 || rank > highRank) {
            highRank = rank;
        }
    }
    if (lowRank == 0) {
        return 0;
    }
    // Widest possible run between the lowest and the highest marked card: '3' to '9' are ranks 2
    // to 8, so 7 values. Below 3 not even three pairs fit.
    const int span = highRank - lowRank + 1;
    if (span < 3) {
        return 0;
    }
    // Only the length of the play to beat matters when a chain starts from the lowest value.
    const unsigned char lengthOnly[DDZ_MAX_CARD_COUNT] = {};
    unsigned char straight[DDZ_MAX_CARD_COUNT];
    int straightCount = 0;
    if (span >= 5) {
        // Tries the longest length first, so the first hit is the longest straight. A failed
        // search resets the count to 0.
        for (int length = span; length >= 5; --length) {
            if (searchChain(selected, count, lengthOnly, length, straight, straightCount, 1, true)) {
                break;
            }
        }
    }
    unsigned char pairs[DDZ_MAX_CARD_COUNT];
    int pairCount = 0;
    // Counts cards, not pairs. searchChain halves the number, so an odd length just repeats the
    // search of the even one below it.
    for (int length = 2 * span; length >= 6; --length) {
        if (searchChain(selected, count, lengthOnly, length, pairs, pairCount, 2, true)) {
            break;
        }
    }
    // Compares the number of values covered, and a tie goes to the pairs because they use more
    // cards. 3 3 4 4 5 5 6 6 7 7 gives a straight of 5 and 10 / 2 = 5 pairs, so all ten cards are
    // chosen.
    if (straightCount > 0 && straightCount > pairCount / 2) {
        std::memcpy(out, straight, static_cast<size_t>(straightCount));
        outCount = straightCount;
    } else if (pairCount > 0) {
        std::memcpy(out, pairs, static_cast<size_t>(pairCount));
        outCount = pairCount;
    }
    return outCount;
}

// Finds an answer that contains the touched card by climbing: each answer becomes the play to beat
// next. With a 5 on the table, a hand of 6 8 10 and the 10 touched, it steps over 6 and 8 to reach
// 10.
int DDZGameLogic::assistFollow(const unsigned char* hand, int handCount, unsigned char touched,
    const unsigned char* last, int lastCount, unsigned char* out, int& outCount)
{
    outCount = 0;
    if (!hand || !out || !last || lastCount <= 0 || !countInRange(handCount, "assistFollow")) {
        return 0;
    }
    if (lastCount > kMaxSortCards) {
        rulesLog(
            "DDZGameLogic::assistFollow: last play of %d cards is longer than %d, refused", lastCount, kMaxSortCards);
        return 0;
    }
    if (lastCount > 1) {
        const int lastType = getCardType(last, lastCount);
        if (lastType == DDZ_TYPE_INVALID) {
            return 0;
        }
        // A pair on the table is first answered with the touched card's own value; the climb below
        // is used if that fails.
        if (lastType == DDZ_TYPE_PAIR && selectPairByCard(hand, handCount, out, outCount, last, lastCount, touched)) {
            return outCount;
        }
        outCount = 0;
    }
    // Starts as the play on the table and is then replaced by each stronger answer.
    unsigned char working[DDZ_MAX_CARD_COUNT];
    int workingCount = lastCount;
    std::memcpy(working, last, static_cast<size_t>(lastCount));
    unsigned char found[DDZ_MAX_CARD_COUNT];
    int foundCount = 0;
    bool stepped = false;
    for (int step = 0; step < kMaxFollowSteps; ++step) {
        if (containsCard(working, workingCount, touched)) {
            break;
        }
        // compareCard makes sure that each step is a real gain. Without it a weaker bomb from
        // searchFollow could send the loop round in circles until the step limit.
        if (!searchFollow(hand, handCount, working, workingCount, found, foundCount)
            || !compareCard(found, foundCount, working, workingCount, false)) {
            break;
        }
        std::memcpy(working, found, static_cast<size_t>(foundCount));
        workingCount = foundCount;
        stepped = true;
    }
    // Only an answer taken from the hand is offered, never the play on the table itself.
    if (stepped && containsCard(working, workingCount, touched)) {
        std::memcpy(out, working, static_cast<size_t>(workingCount));
        outCount = workingCount;
    }
    return outCount;
}

// Selects the touched card plus enough others of its value to match lastCount. A lastCount of 0
// selects every card of that value and does not need last. Despite the name the size is not fixed
// at two.
bool DDZGameLogic::selectPairByCard(const unsigned char* hand, int handCount, unsigned char* out, int& outCount,
    const unsigned char* last, int lastCount, unsigned char touched)
{
    outCount = 0;
    if (!hand || !out || handCount <= 0 || lastCount < 0 || !countInRange(handCount, "selectPairByCard")) {
        return false;
    }
    const int k = lastCount;
    const int value = getCardValue(touched);
    // Equal values do not beat each other, so the touched card must be strictly higher than the
    // play on the table.
    if (k > 0 && (!last || getCardValue(last[0]) >= value)) {
        return false;
    }
    if (!containsCard(hand, handCount, touched)) {
        rulesLog("DDZGameLogic::selectPairByCard: touched card 0x%02X is not in the hand", touched);
        return false;
    }
    int held = 0;
    for (int i = 0; i < handCount; ++i) {
        if (getCardValue(hand[i]) == value) {
            ++held;
        }
    }
    // A bomb is never broken for a pair.
    if (k > 0 && held >= 4) {
        return false;
    }
    out[0] = touched;
    int selected = 1;
    if (k > 0 && selected >= k) {
        outCount = selected;
        return true;
    }
    // Goes from the end of the hand, which in descending order takes the lowest suits first. The
    // touched byte is skipped because it is already in out.
    for (int i = handCount - 1; i >= 0; --i) {
        if (hand[i] != touched && getCardValue(hand[i]) == value) {
            out[selected++] = hand[i];
            if (selected == k) {
                outCount = selected;
                return true;
            }
        }
    }
    if (k == 0) {
        outCount = selected;
        return true;
    }
    // Too few cards of this value. out has been written to by now, but outCount is still 0 and is
    // what callers must go by.
    return false;
}

// Takes effect for all later messages; passing null sends them to stderr again. The pointer is
// kept, so the function must stay callable until it is replaced.
void setRulesLog(RulesLog log) { g_rulesLog = log; }

} // namespace DDZ
