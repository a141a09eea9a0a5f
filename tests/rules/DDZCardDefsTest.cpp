/*
 * Checks how cards are numbered, first in the two tables that turn the server's numbers 0 to 54
 * into card bytes and back, then in the range-checked functions for the same conversions. The last
 * test covers the values and sort weights that DDZGameLogic derives from a card byte.
 */
#include <gtest/gtest.h>

#include <set>

#include "rules/DDZCardDefs.h"
#include "rules/DDZGameLogic.h"
#include "support/DDZTestCards.h"

using DDZ::DDZGameLogic;

TEST(DDZCardDefs, EveryServerNumberRoundTripsThroughItsByte)
{
    std::set<int> bytes;
    for (int number = 0; number <= 54; ++number) {
        const unsigned char card = DDZServerCardToByte[number];
        // Fatal on purpose: the byte is the index into the second table on the next line, whose
        // last entry is 0x4F.
        ASSERT_LE(card, 0x4F) << "number " << number;
        EXPECT_EQ(DDZCardByteToServer[card], number) << "number " << number;
        bytes.insert(card);
        // Number 0 stands for the unknown card, which converts both ways but is no card.
        if (number > 0) {
            EXPECT_TRUE(DDZIsCard(card)) << "number " << number;
        }
    }
    // 55 different bytes for 55 numbers: no two numbers share one.
    EXPECT_EQ(bytes.size(), 55u);
    // Every other byte of the table is no card.
    int noCards = 0;
    for (int card = 0; card <= 0x4F; ++card) {
        if (!bytes.count(card)) {
            EXPECT_EQ(DDZCardByteToServer[card], DDZ_SERVER_NO_CARD) << "byte " << card;
            EXPECT_FALSE(DDZIsCard(card));
            ++noCards;
        }
    }
    EXPECT_EQ(noCards, 80 - 55);
}

TEST(DDZCardDefs, KnownNumbersAndBytes)
{
    struct Case {
        int number;
        unsigned char card;
    };
    // Each suit takes 13 numbers and begins with its ace: 1, 14, 27 and 40 give 0x0D, 0x1D, 0x2D
    // and 0x3D. The '2' follows as low digit 1, up to the 'K' as 0x0C. 53 and 54 are the jokers.
    const Case cases[] = {
        {0, 0x00},
        {1, 0x0D},
        {2, 0x01},
        {3, 0x02},
        {13, 0x0C},
        {14, 0x1D},
        {15, 0x11},
        {27, 0x2D},
        {28, 0x21},
        {40, 0x3D},
        {52, 0x3C},
        {53, 0x4E},
        {54, 0x4F},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DDZServerCardToByte[c.number], c.card) << c.number;
        EXPECT_EQ(DDZCardByteToServer[c.card], c.number) << c.number;
    }
    EXPECT_EQ(DDZCardByteToServer[0x10], 100);
    EXPECT_EQ(DDZCardByteToServer[0x0E], 100);
    EXPECT_EQ(DDZCardByteToServer[0x4D], 100);
}

TEST(DDZCardDefs, CheckedConversionsRefuseWhatIsOutOfRange)
{
    // A marker value: it must survive the refused conversions, which leave the output untouched.
    DDZCardByte card = 0x33;
    EXPECT_FALSE(DDZServerNumberToCard(-1, &card));
    EXPECT_FALSE(DDZServerNumberToCard(55, &card));
    EXPECT_FALSE(DDZServerNumberToCard(100, &card));
    EXPECT_EQ(card, 0x33);
    EXPECT_TRUE(DDZServerNumberToCard(54, &card));
    EXPECT_EQ(card, DDZ_CARD_BIG_JOKER);

    EXPECT_EQ(DDZCardToServerNumber(0x4E), 53);
    EXPECT_EQ(DDZCardToServerNumber(0x50), DDZ_SERVER_NO_CARD);
    EXPECT_EQ(DDZCardToServerNumber(0xFF), DDZ_SERVER_NO_CARD);
    EXPECT_EQ(DDZCardToServerNumber(-3), DDZ_SERVER_NO_CARD);
    EXPECT_FALSE(DDZIsCard(DDZ_CARD_UNKNOWN));
    EXPECT_FALSE(DDZIsCard(DDZ_CARD_PASS));
}

TEST(DDZCardDefs, ValuesAndSortWeights)
{
    struct Case {
        unsigned char card;
        int value;
        int weight;
    };
    // For the suited cards the weight is value * 4 + suit: 0x32 gives 3 * 4 + 3 = 15. The jokers
    // follow directly on the highest '2', which has 63, with 64 and 65.
    const Case cases[] = {
        {0x02, 3, 12},                                // '3' of suit 0
        {0x32, 3, 15},                                // '3' of suit 3
        {0x0C, 13, 52},                               // 'K'
        {0x0D, 14, 56},                               // 'A'
        {0x01, 15, 60},                               // '2' of suit 0
        {0x31, 15, 63},                               // '2' of suit 3
        {0x4E, 16, 64}, {0x4F, 17, 65}, {0x00, 1, 4}, // the unknown card sorts below everything
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DDZGameLogic::getCardValue(c.card), c.value) << int(c.card);
        EXPECT_EQ(DDZGameLogic::getSortWeight(c.card), c.weight) << int(c.card);
    }
    // Weights are unique within the pack, and every byte's value stays inside the histogram.
    std::set<int> weights;
    for (int number = 1; number <= 54; ++number) {
        weights.insert(DDZGameLogic::getSortWeight(DDZServerCardToByte[number]));
    }
    EXPECT_EQ(weights.size(), 54u);
    // Runs over all 256 bytes, cards or not. The counter is an int because an unsigned char never
    // exceeds 0xFF and the loop would not end.
    for (int card = 0; card <= 0xFF; ++card) {
        const int value = DDZGameLogic::getCardValue(static_cast<unsigned char>(card));
        EXPECT_GE(value, 1);
        EXPECT_LE(value, 17);
    }
}
