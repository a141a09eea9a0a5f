#include <gtest/gtest.h>

#include "support/DDZTestCards.h"
#include "support/EngineTest.h"

using DDZ::DDZGameLogic;
using ddztest::cardCount;
using ddztest::Cards;
using ddztest::cards;
using ddztest::hand;
using ddztest::ranks;

namespace {

// The hint for a hand (sorted as the delegate holds it) against a play; empty when leading.
std::string hint(const std::string& handText, const std::string& lastText)
{
    const Cards h = hand(handText);
    const Cards last = cards(lastText);
    unsigned char out[DDZ_MAX_CARD_COUNT];
    int count = -1;
    EXPECT_TRUE(
        DDZGameLogic::searchCards(h.data(), cardCount(h), last.data(), cardCount(last), out, count, last.empty()));
    return ranks(out, count);
}

struct HintCase {
    const char* hand;
    const char* last;
    const char* hint;
};

void expectHints(const HintCase* begin, const HintCase* end)
{
    for (const HintCase* c = begin; c != end; ++c) {
        EXPECT_EQ(hint(c->hand, c->last), c->hint) << "hand " << c->hand << "  against  " << c->last;
    }
}

} // namespace

TEST(DDZHint, LeadingOffersTheLowestValue)
{
    EXPECT_EQ(hint("K 9 9 5 5 2", ""), "5 5");
    EXPECT_EQ(hint("BJ 3 3 3 3", ""), "3 3 3 3");
    EXPECT_EQ(hint("BJ", ""), "BJ");
    EXPECT_EQ(hint("", ""), "");
    // In the hand's own order.
    const Cards h = hand("8 5 5 5");
    unsigned char out[DDZ_MAX_CARD_COUNT];
    int count = 0;
    DDZGameLogic::searchCards(h.data(), cardCount(h), nullptr, 0, out, count, true);
    EXPECT_EQ(Cards(out, out + count), (Cards{0x24, 0x14, 0x04}));
}

TEST(DDZHint, SinglesPairsAndTriples)
{
    const HintCase cases[] = {
        {"6 8 K", "5", "6"},
        {"6 8 K", "A", ""},
        // A true single before a card split from a pair.
        {"2 2 BJ", "A", "BJ"},
        {"2 2 5", "A", "2"},
        {"9 9 9 K K 4", "Q", "K"},
        // A single is never split from a bomb: the bomb itself is offered.
        {"7 7 7 7 3 4", "6", "7 7 7 7"},
        {"7 7 7 7 3 4 SJ BJ", "2", "SJ"},
        {"7 7 7 7 3 4 SJ BJ", "BJ", "7 7 7 7"},
        {"2 7 7 7 7", "BJ", "7 7 7 7"},
        {"2 SJ", "BJ", ""},
        {"K 9 9 9 8 8 3", "5 5", "8 8"},
        {"K 9 9 9 4 4", "9 9", ""},
        {"K K K 4 4", "9 9", "K K"},
        {"K K K K 4 4", "9 9", "K K K K"},
        {"7 7 7 8 8 8", "5 5 5", "7 7 7"},
        {"9 9 9 9 3", "5 5 5", "9 9 9 9"},
        {"2 2 2 A A A", "K K K", "A A A"},
        {"A A A", "2 2 2", ""},
        {"SJ BJ 3", "2 2 2", "SJ BJ"},
    };
    expectHints(std::begin(cases), std::end(cases));
}

TEST(DDZHint, Chains)
{
    const HintCase cases[] = {
        {"4 5 6 7 8 9 9", "3 4 5 6 7", "4 5 6 7 8"},
        {"3 4 5 6 7 8 9 10 J Q K A", "3 4 5 6 7", "4 5 6 7 8"},
        {"10 J Q K A 2", "9 10 J Q K", "10 J Q K A"},
        {"J Q K A 2 BJ", "9 10 J Q K", ""},
        // A straight never takes a card of a quad; the bomb is offered instead.
        {"5 5 5 5 4 6 7 8 9", "3 4 5 6 7", "5 5 5 5"},
        {"6 6 7 7 8 8 8 9", "3 4 5 6 7", ""},
        {"6 6 7 7 8 8 8 9 10", "3 4 5 6 7", "6 7 8 9 10"},
        {"6 6 7 7 7 8 8 K", "3 3 4 4 5 5", "6 6 7 7 8 8"},
        {"6 6 7 7 7 7 8 8 K", "3 3 4 4 5 5", "7 7 7 7"},
        {"5 5 5 6 6 6 9", "3 3 3 4 4 4", "5 5 5 6 6 6"},
        {"6 6 6 7 7 7 9 9 9", "3 3 3 4 4 4 5 5 5", ""},
        {"6 6 6 7 7 7 8 8 8", "3 3 3 4 4 4 5 5 5", "6 6 6 7 7 7 8 8 8"},
        {"K K K A A A 2 2 2", "3 3 3 4 4 4", "K K K A A A"},
        {"A A A 2 2 2", "3 3 3 4 4 4", ""},
    };
    expectHints(std::begin(cases), std::end(cases));
}

TEST(DDZHint, TriplesWithAttachments)
{
    const HintCase cases[] = {
        {"8 8 8 4 9 9 K", "5 5 5 3", "8 8 8 4"},
        // With no single, one card of the lowest pair, then of the lowest triple; never of a quad.
        {"8 8 8 9 9 J J", "5 5 5 3", "8 8 8 9"},
        {"8 8 8 J J J", "5 5 5 3", "8 8 8 J"},
        {"8 8 8 J J J J", "5 5 5 3", "J J J J"},
        {"8 8 8", "5 5 5 3", ""},
        {"8 8 8 4 9 9 K", "5 5 5 3 3", "8 8 8 9 9"},
        {"8 8 8 J J J 4", "5 5 5 3 3", "8 8 8 J J"},
        {"8 8 8 J J J J 4", "5 5 5 3 3", "J J J J"},
        {"8 8 8 4 5", "5 5 5 3 3", ""},
        // A triple held as a quad is never taken.
        {"8 8 8 8 9 9 9 4", "5 5 5 3", "9 9 9 4"},
        {"5 5 5 6 6 6 9 10 10 K", "3 3 3 4 4 4 7 8", "5 5 5 6 6 6 9 K"},
        {"5 5 5 6 6 6 10 10", "3 3 3 4 4 4 7 8", "5 5 5 6 6 6 10 10"},
        {"5 5 5 6 6 6 9 J J K", "3 3 3 4 4 4 7 8 9 10", "5 5 5 6 6 6 9 K J J"},
        // Pairs answer a chain with singles as a chain with pairs.
        {"5 5 5 6 6 6 9 9 J J", "3 3 3 4 4 4 7 8 9 10", "5 5 5 6 6 6 9 9 J J"},
        {"5 5 5 6 6 6 9 9 Q Q Q", "3 3 3 4 4 4 7 7 8 8", "5 5 5 6 6 6 9 9 Q Q"},
        {"5 5 5 6 6 6 9 9 Q Q Q Q", "3 3 3 4 4 4 7 7 8 8", "Q Q Q Q"},
        {"5 5 5 6 6 6 9 9 3", "3 3 3 4 4 4 7 7 8 8", ""},
        // Twenty-card planes.
        {"4 4 4 5 5 5 6 6 6 7 7 7 9 9 10 10 J J Q Q", "3 3 3 4 4 4 5 5 5 6 6 6 7 7 8 8 9 9 10 10",
            "4 4 4 5 5 5 6 6 6 7 7 7 9 9 10 10 J J Q Q"},
        {"4 4 4 5 5 5 6 6 6 7 7 7 8 8 8 9 10 J Q K", "3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 8 9 10 J Q",
            "4 4 4 5 5 5 6 6 6 7 7 7 8 8 8 9 10 J Q K"},
    };
    expectHints(std::begin(cases), std::end(cases));
}

TEST(DDZHint, BombsAndTheRocket)
{
    const HintCase cases[] = {
        {"9 9 9 9 3 3 3 3 SJ BJ", "5 5 5 5", "9 9 9 9"},
        {"5 5 5 5 SJ BJ", "9 9 9 9", "SJ BJ"},
        {"5 5 5 5", "9 9 9 9", ""},
        {"5 5 5 5 3 3 3 3", "SJ BJ", ""},
        // Fours with wings and quad chains are answered by bombs and the rocket only.
        {"6 6 6 6 7 8", "3 3 3 3 4 5", "6 6 6 6"},
        {"6 6 6 6 7 7", "3 3 3 3 4", "6 6 6 6"},
        {"SJ BJ 7 8", "3 3 3 3 4 4 5 5", "SJ BJ"},
        {"9 9 9 9 10 10 10 10", "3 3 3 3 4 4 4 4", "9 9 9 9"},
        {"2 2 2 2", "3 3 3 3 4 4 4 4 7 8 9 10", "2 2 2 2"},
        {"2 2 2 2", "3 3 3 3 4 4 4 4 7 7 8 8", "2 2 2 2"},
        {"K Q", "3 3 3 3 4 4 4 4 7 7 8 8", ""},
        // Against no pattern only a bomb or the rocket.
        {"5 5 5 5 K", "3 3 4 4", "5 5 5 5"},
        {"K Q", "3 3 4 4", ""},
    };
    expectHints(std::begin(cases), std::end(cases));
}

// The delegate's hint button: each press searches above the previous hint;
// after the highest answer one press finds nothing and the next starts again.
TEST(DDZHint, RepeatedPressesCycle)
{
    const Cards h = hand("6 8 K 2 2 SJ BJ 9 9 9 9 4");
    const Cards last = cards("5");
    unsigned char previous[DDZ_MAX_CARD_COUNT];
    int previousCount = 0;
    std::vector<std::string> offered;
    for (int press = 0; press < 18; ++press) {
        unsigned char out[DDZ_MAX_CARD_COUNT];
        int count = 0;
        if (previousCount == 0) {
            DDZGameLogic::searchCards(h.data(), cardCount(h), last.data(), cardCount(last), out, count, false);
        } else {
            DDZGameLogic::searchCards(h.data(), cardCount(h), previous, previousCount, out, count, false);
        }
        std::copy(out, out + count, previous);
        previousCount = count;
        offered.push_back(ranks(out, count));
    }
    const std::vector<std::string> cycle = {"6", "8", "K", "SJ", "BJ", "9 9 9 9", "SJ BJ", ""};
    for (size_t i = 0; i < offered.size(); ++i) {
        EXPECT_EQ(offered[i], cycle[i % cycle.size()]) << "press " << i;
    }
}

TEST(DDZSearch, Parts)
{
    const Cards h = hand("SJ BJ 2 2 A K K K Q J 10 9 9 9 9 7 7 6 5 4");
    unsigned char out[DDZ_MAX_CARD_COUNT];
    int count = -1;

    EXPECT_EQ(DDZGameLogic::searchRocket(h.data(), cardCount(h), out, count), 2);
    EXPECT_EQ(Cards(out, out + count), (Cards{0x4E, 0x4F}));
    const Cards oneJoker = hand("SJ 3");
    EXPECT_EQ(DDZGameLogic::searchRocket(oneJoker.data(), 2, out, count), 0);
    EXPECT_EQ(count, 0);

    EXPECT_TRUE(DDZGameLogic::searchBomb(h.data(), cardCount(h), out, count, 4));
    EXPECT_EQ(ranks(out, count), "9 9 9 9");
    EXPECT_TRUE(DDZGameLogic::searchBomb(h.data(), cardCount(h), out, count, 5));
    EXPECT_EQ(ranks(out, count), "SJ BJ");
    // Nothing below four cards is a bomb.
    EXPECT_TRUE(DDZGameLogic::searchBomb(h.data(), cardCount(h), out, count, 2));
    EXPECT_EQ(ranks(out, count), "9 9 9 9");

    const Cards single = cards("Q");
    EXPECT_TRUE(DDZGameLogic::searchSplit(h.data(), cardCount(h), out, count, single.data(), 1));
    EXPECT_EQ(ranks(out, count), "K");
    const Cards pair = cards("A A");
    EXPECT_FALSE(DDZGameLogic::searchSplit(h.data(), cardCount(h), out, count, pair.data(), 2));
    EXPECT_EQ(count, 0);
    const Cards pairOfQ = cards("Q Q");
    EXPECT_TRUE(DDZGameLogic::searchSplit(h.data(), cardCount(h), out, count, pairOfQ.data(), 2));
    EXPECT_EQ(ranks(out, count), "K K");

    // Chains come from the ascending copy: lowest value and lowest suit first.
    const Cards straight = cards("3 4 5 6 7");
    EXPECT_TRUE(DDZGameLogic::searchChain(h.data(), cardCount(h), straight.data(), 5, out, count, 1, false));
    EXPECT_EQ(ranks(out, count), "10 J Q K A");
    EXPECT_EQ(out[3], 0x0C);
    EXPECT_TRUE(DDZGameLogic::searchChain(h.data(), cardCount(h), straight.data(), 4, out, count, 1, true));
    EXPECT_EQ(ranks(out, count), "4 5 6 7");
    EXPECT_FALSE(DDZGameLogic::searchChain(h.data(), cardCount(h), straight.data(), 5, out, count, 0, true));
    EXPECT_FALSE(DDZGameLogic::searchChain(h.data(), cardCount(h), straight.data(), 0, out, count, 1, true));
}

TEST(DDZSearch, OversizedInputIsRefused)
{
    qeltest::LogCapture log;
    Cards big(60, 0x02);
    const Cards last = cards("3");
    unsigned char out[DDZ_MAX_CARD_COUNT];
    int count = -1;
    EXPECT_TRUE(DDZGameLogic::searchCards(big.data(), 60, last.data(), 1, out, count, false));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(DDZGameLogic::searchCards(big.data(), 60, last.data(), 1, out, count, true));
    EXPECT_EQ(count, 0);
    const Cards h = hand("5 6 7");
    EXPECT_TRUE(DDZGameLogic::searchCards(h.data(), 3, big.data(), 60, out, count, false));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(DDZGameLogic::searchChain(big.data(), 60, last.data(), 1, out, count, 1, true));
    EXPECT_FALSE(DDZGameLogic::searchFollow(h.data(), -1, last.data(), 1, out, count));
    EXPECT_TRUE(log.contains("card count 60"));

    // A last play of bytes that are no cards is beaten by nothing but a bomb.
    const Cards junk = {0x0E};
    EXPECT_TRUE(DDZGameLogic::searchCards(h.data(), 3, junk.data(), 1, out, count, false));
    EXPECT_EQ(count, 0);
}

// Chains are taken from the hand sorted ascending (lowest suit first); a
// triple and every attachment are taken from the hand in its own order.
TEST(DDZSearch, WhichCardsOfAValueAreTaken)
{
    unsigned char out[DDZ_MAX_CARD_COUNT];
    int count = 0;

    const Cards h = hand("8 8 8 9 9 J J");
    const Cards tripleOne = cards("5 5 5 3");
    EXPECT_TRUE(DDZGameLogic::searchTripleWith(h.data(), cardCount(h), tripleOne.data(), 4, out, count, 1));
    EXPECT_EQ(Cards(out, out + count), (Cards{0x27, 0x17, 0x07, 0x18}));

    const Cards plane = hand("5 5 5 6 6 6 9 9 K K");
    const Cards lastPlane = cards("3 3 3 4 4 4 7 7 8 8");
    EXPECT_TRUE(
        DDZGameLogic::searchTripleChainWith(plane.data(), cardCount(plane), lastPlane.data(), 10, out, count, 3));
    EXPECT_EQ(Cards(out, out + count), (Cards{0x04, 0x14, 0x24, 0x05, 0x15, 0x25, 0x18, 0x08, 0x1C, 0x0C}));
}
