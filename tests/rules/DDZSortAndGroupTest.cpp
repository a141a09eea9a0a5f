/*
 * Checks the DDZGameLogic helpers that order cards, pick out groups of equal value and take played
 * cards from a hand. Sorting runs on an object, because the mode given to setSortMode stays in
 * force for later calls; the other helpers are static and work on an array and its count. Sorting
 * and removal change the array in place, so some tests keep a copy or compare whole byte arrays.
 * Helpers that fill a buffer also report how many bytes are valid, and only those are read.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/DDZTestCards.h"
#include "support/EngineTest.h"

using DDZ::DDZGameLogic;
using ddztest::cardCount;
using ddztest::Cards;
using ddztest::cards;
using ddztest::hand;
using ddztest::ranks;

namespace {

} // namespace

TEST(DDZSort, ByWeightDescendingAndAscending)
{
    // No mode is set here, and the order expected below is plain weight.
    DDZGameLogic logic;
    Cards c = cards("3 BJ 7 2 A 3 SJ 10 K 5 2 9 J 4 Q 8 6 7 A 3");
    logic.sortCards(c.data(), cardCount(c), false);
    EXPECT_EQ(ranks(c), "BJ SJ 2 2 A A K Q J 10 9 8 7 7 6 5 4 3 3 3");
    // The comparison is strict, so cards of one rank must differ in weight too. That leaves a
    // single correct order for the array, with no ties for the sort to settle.
    for (size_t i = 1; i < c.size(); ++i) {
        EXPECT_GT(DDZGameLogic::getSortWeight(c[i - 1]), DDZGameLogic::getSortWeight(c[i]));
    }
    logic.sortCards(c.data(), cardCount(c), true);
    EXPECT_EQ(ranks(c), "3 3 3 4 5 6 7 7 8 9 10 J Q K A A 2 2 SJ BJ");
    EXPECT_EQ(c[0], 0x02); // the lowest '3' (suit 0) first
}

TEST(DDZSort, ByGroupsInModeOne)
{
    DDZGameLogic logic;
    // In this mode a descending sort puts larger groups first and compares values only between
    // groups of equal size. The three 3s therefore come before the two Ks.
    logic.setSortMode(1);
    Cards c = cards("3 3 3 K K 9 A A A A");
    logic.sortCards(c.data(), cardCount(c), false);
    EXPECT_EQ(ranks(c), "A A A A 3 3 3 K K 9");
    // Suits descending within each value.
    const Cards expected = {0x3D, 0x2D, 0x1D, 0x0D, 0x22, 0x12, 0x02, 0x1C, 0x0C, 0x08};
    EXPECT_EQ(c, expected);

    // sortByGroups groups an unsorted array too; the ascending flag ignores the mode.
    Cards d = cards("5 7 7 BJ 5 5 2 7 7 9 9");
    // The groups have sizes 4, 3, 2, 1 and 1, and the two singles fall back on value, which puts
    // BJ before 2.
    logic.sortByGroups(d.data(), cardCount(d));
    EXPECT_EQ(ranks(d), "7 7 7 7 5 5 5 9 9 BJ 2");
    logic.sortCards(d.data(), cardCount(d), true);
    EXPECT_EQ(ranks(d), "5 5 5 7 7 7 7 9 9 2 BJ");

    // In mode 0 sortByGroups sorts by weight.
    logic.setSortMode(0);
    logic.sortByGroups(d.data(), cardCount(d));
    EXPECT_EQ(ranks(d), "BJ 2 9 9 7 7 7 7 5 5 5");
}

TEST(DDZSort, UnknownCardsAndLongArraysStayBounded)
{
    DDZGameLogic logic;
    // Grouping depends on how many cards share a value, and seventeen equal unknown bytes are far
    // more than the four a real value can have.
    logic.setSortMode(1);
    Cards unknown(17, DDZ_CARD_UNKNOWN);
    logic.sortCards(unknown.data(), cardCount(unknown), false);
    EXPECT_EQ(unknown, Cards(17, DDZ_CARD_UNKNOWN));

    // Only the first 45 cards are sorted; the rest stay where they are.
    Cards longer(50, 0x02);
    // The markers sit on both sides of the limit: index 44 is the last one sorted and index 46
    // lies beyond it. Ascending order moves 0x4F from index 0 to 44 and 0x4E to 43, while the byte
    // at 46 stays. Sorting all 50 would have put 0x4F at index 49.
    longer[0] = 0x4F;
    longer[46] = 0x4E;
    longer[44] = 0x4E;
    logic.setSortMode(0);
    logic.sortCards(longer.data(), cardCount(longer), true);
    EXPECT_EQ(longer[44], 0x4F);
    EXPECT_EQ(longer[43], 0x4E);
    EXPECT_EQ(longer[46], 0x4E);
    // Nothing is compared after these two calls; they pass if a null array and a negative count
    // are simply put up with.
    logic.sortCards(nullptr, 5, false);
    logic.sortCards(longer.data(), -1, false);
}

TEST(DDZGroups, CountsAndValues)
{
    // Sixteen cards: one four (9), two triples (5 and 2), two pairs (K and 7) and two singles (3
    // and BJ).
    const Cards c = cards("9 9 9 9 5 5 5 K K 3 2 2 2 BJ 7 7");
    const int n = cardCount(c);
    // A group counts only at its exact size, so the four 9s add nothing to the triples or pairs
    // below.
    EXPECT_EQ(DDZGameLogic::countGroups(c.data(), n, 4), 1);
    EXPECT_EQ(DDZGameLogic::countGroups(c.data(), n, 3), 2);
    EXPECT_EQ(DDZGameLogic::countGroups(c.data(), n, 2), 2);
    EXPECT_EQ(DDZGameLogic::countGroups(c.data(), n, 1), 2);
    // Values run from 3 for '3' up to 14 for A, then 15 for '2' and 17 for BJ.
    EXPECT_EQ(DDZGameLogic::getHighestGroupValue(c.data(), n, 3), 15);
    EXPECT_EQ(DDZGameLogic::getHighestGroupValue(c.data(), n, 1), 17);
    // Zero means that no group of this size was found; no card has that value.
    EXPECT_EQ(DDZGameLogic::getHighestGroupValue(c.data(), n, 5), 0);
    // The lowest value stops below '2'; the first value does not.
    EXPECT_EQ(DDZGameLogic::getLowestGroupValue(c.data(), n, 3), 5);
    EXPECT_EQ(DDZGameLogic::getLowestGroupValue(c.data(), n, 1), 3);
    const Cards twos = cards("2 2 2 BJ");
    // The triple is there but its value is 15, outside the range this search covers, so the answer
    // is the same as for no triple. The next line finds it.
    EXPECT_EQ(DDZGameLogic::getLowestGroupValue(twos.data(), 4, 3), 0);
    EXPECT_EQ(DDZGameLogic::getFirstGroupValue(twos.data(), 4, 3), 15);
    EXPECT_EQ(DDZGameLogic::getFirstGroupValue(twos.data(), 4, 1), 17);
    EXPECT_EQ(DDZGameLogic::getFirstGroupValue(twos.data(), 4, 2), 0);
    EXPECT_EQ(DDZGameLogic::getMinValue(c.data(), n), 3);
    EXPECT_EQ(DDZGameLogic::getMaxValue(c.data(), n), 17);
    EXPECT_EQ(DDZGameLogic::getMinValue(c.data(), 0), 0);
    EXPECT_TRUE(DDZGameLogic::isSameValue(c.data(), 4));
    // The fifth card is a 5 after four 9s. An empty array doesn't count as equal either.
    EXPECT_FALSE(DDZGameLogic::isSameValue(c.data(), 5));
    EXPECT_FALSE(DDZGameLogic::isSameValue(c.data(), 0));
}

TEST(DDZGroups, GroupCardsInAscendingValueAndArrayOrder)
{
    // The digit after the colon is the suit, kept in the high half of the byte: K:3 is 0x3C and
    // 5:2 is 0x24. The suits are shuffled so that array order and suit order can be told apart.
    const Cards c = cards("K:3 5:2 K:1 9:0 5:0 9:3 K:0 J:1 5:1");
    unsigned char out[DDZ_MAX_CARD_COUNT];
    int copied = DDZGameLogic::getGroupCards(c.data(), cardCount(c), out, 3);
    // The 5s come before the Ks although a K stands first in the array, but inside each value the
    // suits keep their array order of 2, 0, 1 and 3, 1, 0.
    EXPECT_EQ(Cards(out, out + copied), (Cards{0x24, 0x04, 0x14, 0x3C, 0x1C, 0x0C}));
    copied = DDZGameLogic::getGroupCards(c.data(), cardCount(c), out, 2);
    EXPECT_EQ(Cards(out, out + copied), (Cards{0x08, 0x38}));
    copied = DDZGameLogic::getGroupCards(c.data(), cardCount(c), out, 4);
    EXPECT_EQ(copied, 0);

    int count = -1;
    // The last argument is a card byte, and only its value matters: asking with 0x3C returns the
    // Ks of all three suits.
    EXPECT_EQ(DDZGameLogic::getCardsOfValue(c.data(), cardCount(c), out, count, 0x3C), 3);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Cards(out, out + count), (Cards{0x3C, 0x1C, 0x0C}));
    // The count still holds 3 from the call above, so this also shows that a search without a
    // match resets it.
    EXPECT_EQ(DDZGameLogic::getCardsOfValue(c.data(), cardCount(c), out, count, 0x4F), 0);
    EXPECT_EQ(count, 0);

    const Cards bombs = cards("3 3 3 3 8 8 8 8 9 9 9 SJ BJ");
    // Only the two fours are collected: the triple of 9s and the two jokers stay out, so the count
    // is 8 and not 10.
    EXPECT_EQ(DDZGameLogic::getBombCards(bombs.data(), cardCount(bombs), out, count), 8);
    EXPECT_EQ(ranks(out, count), "3 3 3 3 8 8 8 8");
}

TEST(DDZGroups, Runs)
{
    struct Case {
        const char* text;
        int k;
        bool run;
    };
    // A run needs exactly k cards of each value: 3 3 3 4 4 4 4 fails for k = 3 because of the
    // fourth 4. There is no minimum length, so a lone 7 passes; the five cards a straight needs
    // are not this helper's concern.
    const Case cases[] = {
        {"3 4 5 6 7", 1, true},
        {"10 J Q K A", 1, true},
        {"J Q K A 2", 1, false}, // nothing reaches '2'
        {"A 2 3 4 5", 1, false}, // nothing wraps
        {"3 4 6 7 8", 1, false},
        {"3 3 4 4 5 5", 2, true},
        {"3 3 4 4 5", 2, false},
        {"3 3 4 4 5 5 5", 2, false},
        {"K K K A A A", 3, true},
        {"A A A 2 2 2", 3, false},
        {"2 2 2", 3, false}, // no card below '2': no run
        {"SJ BJ", 1, false},
        {"2", 1, false},
        {"3 3 3 3 4 4 4 4", 4, true},
        {"3 3 3 4 4 4 4", 3, false},
        {"7", 1, true},
    };
    for (const Case& c : cases) {
        const Cards cs = cards(c.text);
        EXPECT_EQ(DDZGameLogic::isRun(cs.data(), cardCount(cs), c.k), c.run) << c.text << " k=" << c.k;
    }
    const Cards one = cards("3 4 5");
    // A group size of 0 and an empty array are both refused, not taken as runs that hold
    // trivially.
    EXPECT_FALSE(DDZGameLogic::isRun(one.data(), 3, 0));
    EXPECT_FALSE(DDZGameLogic::isRun(one.data(), 0, 1));
}

TEST(DDZRemove, RemovesAndClosesTheGaps)
{
    Cards h = hand("BJ 2 2 A K K Q J 10 9 9 8 7 6 5 4 3");
    // Removal rewrites the hand in place, so the original is kept for the comparison at the end.
    const Cards before = h;
    const Cards played = {h[3], h[9], h[16]}; // A, 9, 3
    // Returns the number of cards removed. The array keeps its length of 17, so the cards still
    // held are the first 17 - 3 = 14.
    EXPECT_EQ(DDZGameLogic::removeCards(played.data(), 3, h.data(), cardCount(h)), 3);
    EXPECT_EQ(ranks(h.data(), 14), "BJ 2 2 K K Q J 10 9 8 7 6 5 4");
    // The freed places at the end are cleared to 0, so old bytes don't linger after the shortened
    // hand.
    EXPECT_EQ(h[14], 0);
    EXPECT_EQ(h[15], 0);
    EXPECT_EQ(h[16], 0);
    // Remaining cards keep their bytes and order.
    Cards kept;
    for (size_t i = 0; i < before.size(); ++i) {
        if (i != 3 && i != 9 && i != 16) {
            kept.push_back(before[i]);
        }
    }
    // Ranks alone would not show which of the two 9s went; comparing bytes proves it was the one
    // at index 9.
    EXPECT_EQ(Cards(h.begin(), h.begin() + 14), kept);
}

TEST(DDZRemove, Refusals)
{
    // More cards played than held.
    Cards small = cards("3 4");
    // Both cards of the hand are among these three, yet nothing is removed: the count alone
    // decides.
    const Cards three = cards("3 4 5");
    EXPECT_EQ(DDZGameLogic::removeCards(three.data(), 3, small.data(), 2), 0);
    EXPECT_EQ(small, cards("3 4"));

    // A hand of unknown cards stays as it is.
    Cards unknown(17, DDZ_CARD_UNKNOWN);
    // No played card can be matched against hidden ones, so the result is 0 and the caller has to
    // reduce its own count.
    EXPECT_EQ(DDZGameLogic::removeCards(three.data(), 3, unknown.data(), 17), 0);
    EXPECT_EQ(unknown, Cards(17, DDZ_CARD_UNKNOWN));

    // A hand mixing known and unknown cards is refused without being touched.
    Cards mixed = cards("K ? 5 ? 3");
    const Cards mixedBefore = mixed;
    const Cards k = cards("K");
    // The K is really in this hand, so the refusal comes from the unknown cards beside it.
    EXPECT_EQ(DDZGameLogic::removeCards(k.data(), 1, mixed.data(), 5), 0);
    EXPECT_EQ(mixed, mixedBefore);

    // A card the hand does not hold is not counted; the rest go.
    Cards h = cards("3 4 5 6");
    const Cards someMissing = cards("4 K");
    // The 4 goes and the K is skipped, so the result can be lower than the number of cards played.
    EXPECT_EQ(DDZGameLogic::removeCards(someMissing.data(), 2, h.data(), 4), 1);
    EXPECT_EQ(h, (Cards{0x02, 0x04, 0x05, 0x00}));

    // Counts the buffers cannot hold are refused with a log line.
    qeltest::LogCapture log;
    Cards big(60, 0x02);
    // The first played card matches the bytes of this hand, so without the limit something would
    // be removed.
    EXPECT_EQ(DDZGameLogic::removeCards(three.data(), 3, big.data(), 60), 0);
    EXPECT_TRUE(log.contains("removeCards"));
    // A negative count and a null list of played cards also give 0.
    EXPECT_EQ(DDZGameLogic::removeCards(three.data(), -1, small.data(), 2), 0);
    EXPECT_EQ(DDZGameLogic::removeCards(nullptr, 1, small.data(), 2), 0);
}
