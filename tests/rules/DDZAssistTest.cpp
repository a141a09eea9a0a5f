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

std::string straightAssist(const std::string& selection)
{
    const Cards sel = hand(selection);
    unsigned char out[DDZ_MAX_CARD_COUNT];
    int count = -1;
    const int returned = DDZGameLogic::assistStraight(sel.data(), cardCount(sel), out, count);
    EXPECT_EQ(returned, count);
    return ranks(out, count);
}

// Touches the n-th card (in hand order) of the given rank.
std::string followAssist(const std::string& handText, const std::string& lastText, const std::string& rank, int nth = 0)
{
    const Cards h = hand(handText);
    const Cards last = cards(lastText);
    unsigned char touched = 0;
    int seen = 0;
    for (unsigned char c : h) {
        if (ranks(&c, 1) == rank && seen++ == nth) {
            touched = c;
        }
    }
    EXPECT_NE(touched, 0) << rank;
    unsigned char out[DDZ_MAX_CARD_COUNT];
    int count = -1;
    const int returned
        = DDZGameLogic::assistFollow(h.data(), cardCount(h), touched, last.data(), cardCount(last), out, count);
    EXPECT_EQ(returned, count);
    if (count > 0) {
        EXPECT_NE(std::find(out, out + count, touched), out + count) << "the touched card is selected";
    }
    return ranks(out, count);
}

} // namespace

TEST(DDZAssist, StraightFromADrag)
{
    struct Case {
        const char* selection;
        const char* result;
    };
    const Case cases[] = {
        {"3 4 5 6 7 9", "3 4 5 6 7"},
        {"3 4 5 6 7 8 9 10 K", "3 4 5 6 7 8 9 10"},
        {"3 3 4 4 5 5", "3 3 4 4 5 5"},
        {"3 4", ""},       // span 2
        {"3 4 5 2 2", ""}, // '2's do not count, and three values make no straight
        {"9 10 J Q K A 2 BJ", "9 10 J Q K A"},
        {"3 3 4 4 5 5 6 7", "3 4 5 6 7"}, // the straight has more than half the pair straight's cards
        {"3 3 4 4 5 5 6 6 7 7", "3 3 4 4 5 5 6 6 7 7"},
        {"3 3 4 4 5 5 6 6 7", "3 4 5 6 7"},
        {"3 3 3 4 4 4 5 5", "3 3 4 4 5 5"},
        // Quads are never broken.
        {"3 4 5 5 5 5 6 7", ""},
        {"3 4 6 7 8", ""},
        {"2 2 SJ BJ", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(straightAssist(c.selection), c.result) << c.selection;
    }
}

TEST(DDZAssist, FollowFromATouchedCard)
{
    // The lowest answer holding the touched card, reached by stepping up through the answers.
    EXPECT_EQ(followAssist("6 8 K", "5", "8"), "8");
    EXPECT_EQ(followAssist("6 8 K", "5", "K"), "K");
    EXPECT_EQ(followAssist("6 8 K", "5", "6"), "6");
    EXPECT_EQ(followAssist("6 8 A", "K", "6"), "");
    EXPECT_EQ(followAssist("9 9 7", "5 5", "9", 0), "9 9");
    EXPECT_EQ(followAssist("9 9 7", "5 5", "9", 1), "9 9");
    EXPECT_EQ(followAssist("9 9 9 9 3", "5 5", "9"), "9 9 9 9");
    EXPECT_EQ(followAssist("9 9 9 9 3", "5", "9"), "9 9 9 9");
    EXPECT_EQ(followAssist("4 5 6 7 8 9 10", "3:1 4:1 5:1 6:1 7:1", "10"), "6 7 8 9 10");
    EXPECT_EQ(followAssist("4 5 6 7 8 9 10", "3:1 4:1 5:1 6:1 7:1", "4"), "4 5 6 7 8");
    EXPECT_EQ(followAssist("8 8 8 J J J 4 K", "5 5 5 3", "J"), "J J J 4");
    EXPECT_EQ(followAssist("8 8 8 J J J 4 K", "5 5 5 3", "K"), "");
    EXPECT_EQ(followAssist("SJ BJ 3", "2 2 2 2", "BJ"), "SJ BJ");
    // The play on the table is never offered back, even when it names the touched card.
    EXPECT_EQ(followAssist("4 5 6 7 8", "3 4 5 6 7", "4"), "");
    // Nothing to beat, or an invalid play on the table: nothing is chosen.
    EXPECT_EQ(followAssist("6 8 K", "", "8"), "");
    EXPECT_EQ(followAssist("6 8 K", "3 3 4 4", "8"), "");
}

TEST(DDZAssist, SelectPairByCard)
{
    const Cards h = hand("9 9 9 7 7 5 5 5 5 3");
    unsigned char out[DDZ_MAX_CARD_COUNT];
    int count = -1;
    const Cards pairOf6 = cards("6 6");
    const unsigned char nine = h[1]; // '9' of suit 1

    EXPECT_TRUE(DDZGameLogic::selectPairByCard(h.data(), cardCount(h), out, count, pairOf6.data(), 2, nine));
    // The touched card first, then the other cards of its value from the end of the hand.
    EXPECT_EQ(Cards(out, out + count), (Cards{0x18, 0x08}));

    // Every card of the value when there is no play to beat.
    EXPECT_TRUE(DDZGameLogic::selectPairByCard(h.data(), cardCount(h), out, count, nullptr, 0, nine));
    EXPECT_EQ(Cards(out, out + count), (Cards{0x18, 0x08, 0x28}));

    // Not above the last play, a bomb, too few cards, an empty hand: nothing.
    const Cards pairOfJ = cards("J J");
    EXPECT_FALSE(DDZGameLogic::selectPairByCard(h.data(), cardCount(h), out, count, pairOfJ.data(), 2, nine));
    EXPECT_EQ(count, 0);
    const Cards pairOf4 = cards("4 4");
    EXPECT_FALSE(DDZGameLogic::selectPairByCard(h.data(), cardCount(h), out, count, pairOf4.data(), 2, h[5]));
    EXPECT_EQ(count, 0);
    const Cards pairOf2s = cards("3 3");
    EXPECT_FALSE(DDZGameLogic::selectPairByCard(h.data(), cardCount(h), out, count, pairOf2s.data(), 2, h[9]));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(DDZGameLogic::selectPairByCard(h.data(), 0, out, count, pairOf6.data(), 2, nine));

    // A touched card the hand does not hold is refused.
    qeltest::LogCapture log;
    EXPECT_FALSE(DDZGameLogic::selectPairByCard(h.data(), cardCount(h), out, count, pairOf6.data(), 2, 0x3C));
    EXPECT_TRUE(log.contains("not in the hand"));
}

TEST(DDZAssist, MalformedInputIsRefused)
{
    qeltest::LogCapture log;
    unsigned char out[DDZ_MAX_CARD_COUNT];
    int count = -1;
    const Cards junk = {0x02, 0x03, 0x04, 0x05, 0x0E};
    EXPECT_EQ(DDZGameLogic::assistStraight(junk.data(), 5, out, count), 0);
    EXPECT_TRUE(log.contains("0x0E is no card"));

    Cards big(60, 0x02);
    EXPECT_EQ(DDZGameLogic::assistStraight(big.data(), 60, out, count), 0);
    const Cards h = hand("6 8 K");
    EXPECT_EQ(DDZGameLogic::assistFollow(h.data(), 3, h[0], big.data(), 50, out, count), 0);
    EXPECT_TRUE(log.contains("longer than 45"));
    EXPECT_EQ(DDZGameLogic::assistFollow(big.data(), 60, 0x02, h.data(), 1, out, count), 0);
    EXPECT_EQ(count, 0);
}
