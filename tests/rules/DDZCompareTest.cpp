/*
 * Checks DDZGameLogic::compareCard, which decides whether one play beats another. Plays are
 * written as text, turned into bytes and compared in one direction only, so a pair of plays that
 * must fail both ways needs two rows. The tables cover plays of one type, chains of unequal length
 * and plays of different types. Leading is tested apart, and malformed bytes are passed directly
 * because their refusal is also checked in the log.
 */
#include <gtest/gtest.h>

#include "support/DDZTestCards.h"
#include "support/EngineTest.h"

using DDZ::DDZGameLogic;
using ddztest::Cards;
using ddztest::cards;

namespace {

// One row: the result is for mine played on theirs. False doesn't mean that theirs would win the
// other way round, since equal plays and plays of unrelated types fail in both directions.
struct CompareCase {
    const char* mine;
    const char* theirs;
    bool beats;
};

// The flag defaults to false, so the tables test following a play. An empty text becomes a play of
// zero cards.
bool beats(const std::string& mine, const std::string& theirs, bool leading = false)
{
    // Each play is classified on its own, so both may name the same bytes.
    const Cards m = cards(mine);
    const Cards t = cards(theirs);
    return DDZGameLogic::compareCard(
        m.data(), static_cast<int>(m.size()), t.data(), static_cast<int>(t.size()), leading);
}

// The message prints both plays in the order they were compared, and a failed row doesn't stop the
// rest.
void expectCases(const CompareCase* begin, const CompareCase* end)
{
    for (const CompareCase* c = begin; c != end; ++c) {
        EXPECT_EQ(beats(c->mine, c->theirs), c->beats) << c->mine << "  on  " << c->theirs;
    }
}

} // namespace

TEST(DDZCompare, LeadingTakesAnyValidPattern)
{
    EXPECT_TRUE(beats("3", "", true));
    EXPECT_TRUE(beats("3 3 3 4 4 4 7 8", "", true));
    // The lower straight is accepted on a higher one because the other play doesn't count when
    // leading.
    EXPECT_TRUE(beats("3 4 5 6 7", "10 J Q K A", true));
    // Leading drops the comparison but not the need for a valid pattern: two pairs and an empty
    // play are still refused.
    EXPECT_FALSE(beats("3 3 4 4", "", true));
    EXPECT_FALSE(beats("", "", true));
}

TEST(DDZCompare, SameType)
{
    // Within a type the main group decides and the wings don't count: 5 5 5 3 beats 4 4 4 K since
    // 5 is above 4, although K is above 3. Equal groups don't beat each other, so 3 on 3 is false.
    // Chains must also match in length: 4 to 9 can't answer 3 to 7, despite its higher cards.
    const CompareCase cases[] = {
        {"4", "3", true},
        {"3", "3", false},
        {"2", "A", true},
        {"SJ", "2", true},
        {"BJ", "SJ", true},
        {"SJ", "BJ", false},
        {"9 9", "8 8", true},
        {"8 8", "9 9", false},
        {"5 5 5", "4 4 4", true},
        {"4 5 6 7 8", "3 4 5 6 7", true},
        {"4 5 6 7 8", "4 5 6 7 8", false},
        {"3 4 5 6 7", "4 5 6 7 8", false},
        {"4 5 6 7 8 9", "3 4 5 6 7", false}, // straights of other lengths
        {"4 5 6 7 8", "3 4 5 6 7 8", false},
        {"4 4 5 5 6 6", "3 3 4 4 5 5", true},
        {"4 4 5 5 6 6 7 7", "3 3 4 4 5 5", false},
        {"5 5 5 6 6 6", "3 3 3 4 4 4", true},
        {"5 5 5 6 6 6 7 7 7", "3 3 3 4 4 4", false},
        {"5 5 5 3", "4 4 4 K", true},
        {"4 4 4 K", "5 5 5 3", false},
        {"5 5 5 3 3", "4 4 4 2 2", true},
        {"5 5 5 6 6 6 3 4", "3 3 3 4 4 4 7 8", true},
        {"3 3 3 4 4 4 7 8", "5 5 5 6 6 6 J Q", false},
        {"6 6 6 7 7 7 8 8 8 3 4 5", "3 3 3 4 4 4 J Q", false}, // planes of other lengths
        {"5 5 5 6 6 6 3 4 9 10", "3 3 3 4 4 4 7 8 J Q", true},
        {"5 5 5 6 6 6 3 3 9 9", "3 3 3 4 4 4 7 7 8 8", true},
        {"6 6 6 6 3", "5 5 5 5 K", true},
        {"6 6 6 6 3 4", "5 5 5 5 K A", true},
        {"5 5 5 5 3 4", "6 6 6 6 K A", false},
        {"6 6 6 6 3 3", "5 5 5 5 K K", true},
        {"6 6 6 6 3 3 4 4", "5 5 5 5 K K A A", true},
        {"5 5 5 5 6 6 6 6", "3 3 3 3 4 4 4 4", true},
        {"5 5 5 5 6 6 6 6", "3 3 3 3 4 4 4 4 A A A A", false},
        {"7 7 7 7 8 8 8 8 3 4 5 6", "5 5 5 5 6 6 6 6 9 10 J Q", true},
        {"7 7 7 7 8 8 8 8 3 3 4 4", "5 5 5 5 6 6 6 6 9 9 10 10", true},
        {"5 5 5 5 6 6 6 6 9 9 10 10", "7 7 7 7 8 8 8 8 3 3 4 4", false},
        {"6 6 6 6", "5 5 5 5", true},
        {"5 5 5 5", "6 6 6 6", false},
        {"2 2 2 2", "A A A A", true},
        {"SJ BJ", "SJ BJ", false},
    };
    expectCases(std::begin(cases), std::end(cases));
}

// Four-with-wings chains of different lengths never beat each other, however high their quads.
TEST(DDZCompare, QuadChainsWithWingsNeedEqualLengths)
{
    // Three quads with six cards make 18 cards and two quads with four make 12, so the first four
    // rows fail on length in both directions. The last row sets 12 against 12 and wins with the
    // higher quads, which shows that length was the obstacle.
    const CompareCase cases[] = {
        {"9 9 9 9 10 10 10 10 J J J J 3 4 5 6 7 8", "5 5 5 5 6 6 6 6 K Q A 2", false},
        {"9 9 9 9 10 10 10 10 3 4 5 6", "5 5 5 5 6 6 6 6 7 7 7 7 K Q A 2 J 8", false},
        {"9 9 9 9 10 10 10 10 J J J J 3 3 4 4 6 6", "5 5 5 5 6 6 6 6 K K A A", false},
        {"9 9 9 9 10 10 10 10 3 3 4 4", "5 5 5 5 6 6 6 6 7 7 7 7 K K A A J J", false},
        {"9 9 9 9 10 10 10 10 3 4 5 6", "5 5 5 5 6 6 6 6 K Q A 2", true},
    };
    expectCases(std::begin(cases), std::end(cases));
}

TEST(DDZCompare, AcrossTypes)
{
    // The crossing works one way. 6 6 6 6 3 3 beats 5 5 5 5 K A, both six cards, but 6 6 6 6 K A
    // doesn't beat 5 5 5 5 3 3 although its quad is higher. Quad chains have no such crossing, so
    // pairs and loose cards fail there in either direction.
    const CompareCase cases[] = {
        // Bombs and the rocket beat every lower type, of any length.
        {"5 5 5 5", "6 7 8 9 10 J Q K A", true},
        {"3 3 3 3", "2", true},
        {"3 3 3 3", "5 5 5 6 6 6 7 7 7 8 8 8 9 9 9 10 10 10 J Q", true},
        {"SJ BJ", "2 2 2 2", true},
        {"SJ BJ", "3 4 5 6 7", true},
        {"2 2 2 2", "SJ BJ", false},
        {"A", "SJ BJ", false},
        // Only a chain with pairs on a chain with singles and a four with a pair on a four
        // with two cards cross types, at equal length and with the higher group.
        {"5 5 5 6 6 6 3 3 9 9", "3 3 3 4 4 4 7 8 J Q", true},
        {"3 3 3 4 4 4 9 9 K K", "5 5 5 6 6 6 7 8 J Q", false},
        {"5 5 5 6 6 6 7 8 J Q", "3 3 3 4 4 4 9 9 K K", false},
        {"6 6 6 6 3 3", "5 5 5 5 K A", true},
        {"5 5 5 5 3 3", "6 6 6 6 K A", false},
        {"6 6 6 6 K A", "5 5 5 5 3 3", false},
        {"9 9 9 3 3", "8 8 8 4", false}, // a triple with a pair never meets a triple with one
        {"9 9 9 3", "8 8 8 4 4", false},
        {"9 9", "8", false},
        {"9 9 9", "8 8", false},
        {"9 10 J Q K", "3 3 4 4 5 5", false},
        {"7 7 7 7 8 8 8 8 3 3 4 4", "5 5 5 5 6 6 6 6 9 10 J Q", false},
        {"7 7 7 7 8 8 8 8 3 4 5 6", "5 5 5 5 6 6 6 6 9 9 10 10", false},
        // Against no pattern only a bomb or the rocket.
        {"9 10 J Q K", "3 3 4 4", false},
        {"9 9 9 9", "3 3 4 4", true},
        {"SJ BJ", "3 3 4 4", true},
        // My invalid play never beats anything.
        {"3 3 4 4", "5", false},
        {"", "5", false},
    };
    expectCases(std::begin(cases), std::end(cases));
}

TEST(DDZCompare, MalformedPlaysNeverBeat)
{
    // Stays alive for the whole test, because the log is read only after all the comparisons.
    qeltest::LogCapture log;
    // Shares its low half with the big joker 0x4F, so a check of that half alone would let it beat
    // the 5.
    const Cards noCard = {0x0F};
    const Cards five = cards("5");
    EXPECT_FALSE(DDZGameLogic::compareCard(noCard.data(), 1, five.data(), 1, false));
    // Leading accepts any valid play, so this shows that the bytes are checked on that path too.
    EXPECT_FALSE(DDZGameLogic::compareCard(noCard.data(), 1, five.data(), 1, true));
    // Two different aces would beat the 3s below, so the false result can come only from the
    // repeated byte.
    const Cards twice = {0x0D, 0x0D};
    const Cards pair = cards("3 3");
    EXPECT_FALSE(DDZGameLogic::compareCard(twice.data(), 2, pair.data(), 2, false));
    // Two separate messages show that each play was refused for its own reason.
    EXPECT_TRUE(log.contains("0x0F is no card"));
    EXPECT_TRUE(log.contains("0x0D given twice"));
}
