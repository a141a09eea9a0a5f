/*
 * Checks how DDZGameLogic::getCardType names the pattern of a play. Most plays are written as text
 * such as "3 3 3 4", turned into card bytes and paired with the expected code in a table. One
 * helper walks a table and asks for each play twice, as written and reversed, so a new row covers
 * both orders. The last test skips the text form and passes raw bytes and counts, then reads the
 * captured log to tell why a play was refused.
 */
#include <gtest/gtest.h>

#include "support/DDZTestCards.h"
#include "support/EngineTest.h"

using DDZ::DDZGameLogic;
using ddztest::Cards;
using ddztest::cards;
using ddztest::typeOf;

namespace {

// One row: card ranks separated by spaces, and the code the play must get. Text and code are
// independent of suits, which the text leaves open here.
struct TypeCase {
    const char* text;
    int type;
};

// Walks the half-open range from begin up to end, so both pointers must belong to one array.
// EXPECT checks don't stop the loop: a wrong row is reported with its text and the later rows
// still run.
void expectTypes(const TypeCase* begin, const TypeCase* end)
{
    for (const TypeCase* c = begin; c != end; ++c) {
        EXPECT_EQ(typeOf(c->text), c->type) << c->text;
        // The order of the cards never matters.
        Cards reversed = cards(c->text);
        // With "3 3 3 4" the odd card now comes first, so a classifier that expects the triple in
        // front would fail. The empty row passes a count of 0, which must give the invalid code as
        // well.
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(int(DDZGameLogic::getCardType(reversed.data(), static_cast<int>(reversed.size()))), c->type)
            << c->text << " reversed";
    }
}

} // namespace

TEST(DDZCardType, EveryCode)
{
    // The number of wings and their pairing pick the code. Two triples with two cards are
    // CHAIN_ONES, even when the two are a pair; with four cards they are CHAIN_TWOS, and
    // CHAIN_PAIRS only for two different pairs. So wings 7 7 8 9 and 5 5 5 5 both give CHAIN_TWOS,
    // but 7 7 8 8 gives CHAIN_PAIRS. A full chain wins over a reading with wings: 3 3 3 3 4 4 4 4
    // is a QUAD_CHAIN, not a four with two pairs.
    const TypeCase cases[] = {
        {"", DDZ_TYPE_INVALID},
        {"3", DDZ_TYPE_SINGLE},
        {"BJ", DDZ_TYPE_SINGLE},
        {"3 3", DDZ_TYPE_PAIR},
        {"2 2", DDZ_TYPE_PAIR},
        {"3 4 5 6 7", DDZ_TYPE_STRAIGHT},
        {"10 J Q K A", DDZ_TYPE_STRAIGHT},
        {"3 4 5 6 7 8 9 10 J Q K A", DDZ_TYPE_STRAIGHT},
        {"3 3 3", DDZ_TYPE_TRIPLE},
        {"3 3 3 4", DDZ_TYPE_TRIPLE_ONE},
        {"2 2 2 BJ", DDZ_TYPE_TRIPLE_ONE},
        {"3 3 3 4 4", DDZ_TYPE_TRIPLE_PAIR},
        {"3 3 4 4 5 5", DDZ_TYPE_PAIR_STRAIGHT},
        {"Q Q K K A A", DDZ_TYPE_PAIR_STRAIGHT},
        {"3 3 3 4 4 4", DDZ_TYPE_TRIPLE_CHAIN},
        {"3 3 3 4 4 4 5 5 5 6 6 6", DDZ_TYPE_TRIPLE_CHAIN},
        {"3 3 3 4 4 4 7 8", DDZ_TYPE_CHAIN_ONES},
        {"3 3 3 4 4 4 5 5", DDZ_TYPE_CHAIN_ONES},
        {"3 3 3 4 4 4 7 8 9 10", DDZ_TYPE_CHAIN_TWOS},
        {"3 3 3 4 4 4 5 5 5 5", DDZ_TYPE_CHAIN_TWOS},
        {"3 3 3 4 4 4 7 7 8 9", DDZ_TYPE_CHAIN_TWOS},
        {"3 3 3 4 4 4 7 7 8 8", DDZ_TYPE_CHAIN_PAIRS},
        {"3 3 3 3 4", DDZ_TYPE_FOUR_ONE},
        {"3 3 3 3 4 5", DDZ_TYPE_FOUR_TWO},
        {"3 3 3 3 SJ BJ", DDZ_TYPE_FOUR_TWO},
        {"3 3 3 3 4 4", DDZ_TYPE_FOUR_PAIR},
        {"3 3 3 3 4 4 5 5", DDZ_TYPE_FOUR_TWO_PAIRS},
        {"3 3 3 3 4 4 4 4", DDZ_TYPE_QUAD_CHAIN},
        {"3 3 3 3 4 4 4 4 5 5 5 5", DDZ_TYPE_QUAD_CHAIN},
        {"3 3 3 3 4 4 4 4 7 8 9 10", DDZ_TYPE_QUAD_CHAIN_TWOS},
        {"3 3 3 3 4 4 4 4 7 7 8 9", DDZ_TYPE_QUAD_CHAIN_TWOS},
        {"3 3 3 3 4 4 4 4 7 7 7 8", DDZ_TYPE_QUAD_CHAIN_TWOS},
        {"3 3 3 3 4 4 4 4 7 7 8 8", DDZ_TYPE_QUAD_CHAIN_PAIRS},
        {"3 3 3 3 4 4 4 4 5 5 5 5 7 7 8 8 9 9", DDZ_TYPE_QUAD_CHAIN_PAIRS},
        {"3 3 3 3 4 4 4 4 5 5 5 5 7 7 8 8 9 10", DDZ_TYPE_QUAD_CHAIN_TWOS},
        {"3 3 3 3", DDZ_TYPE_BOMB},
        {"2 2 2 2", DDZ_TYPE_BOMB},
        {"SJ BJ", DDZ_TYPE_ROCKET},
    };
    expectTypes(std::begin(cases), std::end(cases));
}

TEST(DDZCardType, NoPattern)
{
    // These rows sit just outside a valid shape. Pairs need a run of three, so 3 3 4 4 fails where
    // 3 3 4 4 5 5 passes. Triples of 3 and 5 leave a gap at 4, and adding the wings 7 8 doesn't
    // mend it.
    const TypeCase cases[] = {
        {"3 4", DDZ_TYPE_INVALID},
        {"3 SJ", DDZ_TYPE_INVALID},
        {"3 3 4 4", DDZ_TYPE_INVALID},   // two pairs
        {"3 3 3 4 5", DDZ_TYPE_INVALID}, // a triple with two different cards
        {"3 4 5 6", DDZ_TYPE_INVALID},   // too short for a straight
        {"3 3 4 4 5 5 6", DDZ_TYPE_INVALID},
        {"3 3 3 3 5 5 5 5", DDZ_TYPE_INVALID}, // quads not consecutive
        {"3 3 3 3 4 4 4 5", DDZ_TYPE_INVALID}, // a quad with three other cards
        {"3 3 3 5 5 5", DDZ_TYPE_INVALID},
        {"3 3 3 5 5 5 7 8", DDZ_TYPE_INVALID},
    };
    expectTypes(std::begin(cases), std::end(cases));
}

// Shapes that look like a pattern at first sight.
TEST(DDZCardType, Traps)
{
    // Twenty cards fit two layouts: five triples with five cards, or four triples with eight. The
    // run of triples decides: 3 to 7 as triples plus 8 9 10 J Q is CHAIN_ONES, while 3 to 6 plus
    // eight loose cards is CHAIN_TWOS or CHAIN_PAIRS. Six triples with two cards fit neither.
    const TypeCase cases[] = {
        // Chains reaching '2' (or wrapping round) are no chains; '2's may only be attached.
        {"J Q K A 2", DDZ_TYPE_INVALID},
        {"10 J Q K A 2", DDZ_TYPE_INVALID},
        {"A 2 3 4 5", DDZ_TYPE_INVALID},
        {"K K A A 2 2", DDZ_TYPE_INVALID},
        {"A A A 2 2 2", DDZ_TYPE_INVALID},
        {"K K K A A A 2 2 2", DDZ_TYPE_INVALID},
        {"A A A A 2 2 2 2", DDZ_TYPE_INVALID},
        {"K K K A A A 2 2", DDZ_TYPE_CHAIN_ONES},
        {"K K K A A A 2 2 BJ SJ", DDZ_TYPE_CHAIN_TWOS},
        {"K K K A A A 2 2 7 7", DDZ_TYPE_CHAIN_PAIRS},
        // Wings that are triples.
        {"3 3 3 4 4 4 5 5 5 9 9 9", DDZ_TYPE_INVALID},
        {"3 3 3 4 4 4 9 9 9 J", DDZ_TYPE_INVALID},
        {"3 3 3 4 4 4 5 5 5 6 6 6 9 9 9 J", DDZ_TYPE_INVALID},
        // Seven-card fours.
        {"3 3 3 3 4 5 6", DDZ_TYPE_INVALID},
        {"3 3 3 3 4 4 5", DDZ_TYPE_INVALID},
        {"3 3 3 3 4 4 4", DDZ_TYPE_INVALID},
        {"3 3 3 3 SJ BJ 5", DDZ_TYPE_INVALID},
        // Twenty-card planes.
        {"3 3 3 4 4 4 5 5 5 6 6 6 7 7 8 8 9 9 10 10", DDZ_TYPE_CHAIN_PAIRS},
        {"3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 8 9 10 J Q", DDZ_TYPE_CHAIN_ONES},
        {"3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 8 8 9 9 10", DDZ_TYPE_CHAIN_ONES},
        {"3 3 3 4 4 4 5 5 5 6 6 6 7 8 9 10 J Q K A", DDZ_TYPE_CHAIN_TWOS},
        {"3 3 3 4 4 4 5 5 5 6 6 6 7 7 8 8 9 9 10 J", DDZ_TYPE_CHAIN_TWOS},
        {"3 3 3 4 4 4 5 5 5 6 6 6 9 9 9 9 K K A A", DDZ_TYPE_CHAIN_TWOS}, // a quad is no two pairs
        {"3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 8 8 8 9 9", DDZ_TYPE_INVALID},
        {"10 10 10 J J J Q Q Q K K K A A A 3 4 5 6 7", DDZ_TYPE_CHAIN_ONES},
        // A bomb among the wings keeps a plane a plane, and two cards of a quad are no pair.
        {"3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 7", DDZ_TYPE_CHAIN_ONES},
        {"3 3 3 4 4 4 9 9 9 9", DDZ_TYPE_CHAIN_TWOS},
    };
    expectTypes(std::begin(cases), std::end(cases));
}

TEST(DDZCardType, MalformedPlaysAreRefusedAndLogged)
{
    // Must exist before the first refused call, because the checks below look for the lines that
    // call writes.
    qeltest::LogCapture log;
    // The first byte is a real '3', so the whole play is refused for its second byte instead of
    // being read as a single.
    const Cards noCard = {0x02, 0x0E};
    EXPECT_EQ(DDZGameLogic::getCardType(noCard.data(), 2), DDZ_TYPE_INVALID);
    EXPECT_TRUE(log.contains("0x0E is no card"));

    // A byte outside the table.
    const Cards high = {0xFF};
    EXPECT_EQ(DDZGameLogic::getCardType(high.data(), 1), DDZ_TYPE_INVALID);
    // The low half of 0x52 is the same as that of the '3' byte 0x02, so judging by the low half
    // alone would turn these four bytes into a bomb.
    const Cards beyond = {0x52, 0x52, 0x52, 0x52};
    EXPECT_EQ(DDZGameLogic::getCardType(beyond.data(), 4), DDZ_TYPE_INVALID);

    // The same card twice is no pair.
    log.clear();
    // Both bytes are the small joker. Counting by value alone would see two of a kind, so the
    // repeated byte itself has to be noticed.
    const Cards twice = {0x4E, 0x4E};
    EXPECT_EQ(DDZGameLogic::getCardType(twice.data(), 2), DDZ_TYPE_INVALID);
    EXPECT_TRUE(log.contains("given twice"));

    // Unknown cards are never classified.
    const Cards unknown(4, DDZ_CARD_UNKNOWN);
    // Four equal bytes would otherwise group like four of a kind.
    EXPECT_EQ(DDZGameLogic::getCardType(unknown.data(), 4), DDZ_TYPE_INVALID);

    // Counts beyond the buffers.
    log.clear();
    Cards many;
    // Card numbers start at 1, so entry 0 of the table is left out.
    for (int number = 1; number <= 54; ++number) {
        many.push_back(DDZServerCardToByte[number]);
    }
    // Makes the buffer really 55 bytes long, so the count below is true. The byte also repeats a
    // '3', which is why the log is checked for the count and not just for a refusal.
    many.push_back(0x02);
    EXPECT_EQ(DDZGameLogic::getCardType(many.data(), 55), DDZ_TYPE_INVALID);
    EXPECT_TRUE(log.contains("card count 55"));
    // A negative count and a null pointer with a positive count must both end in the invalid code
    // before a card is read.
    EXPECT_EQ(DDZGameLogic::getCardType(many.data(), -2), DDZ_TYPE_INVALID);
    EXPECT_EQ(DDZGameLogic::getCardType(nullptr, 3), DDZ_TYPE_INVALID);
    // The whole pack is no pattern, and reading it is safe.
    EXPECT_EQ(DDZGameLogic::getCardType(many.data(), 54), DDZ_TYPE_INVALID);
}
