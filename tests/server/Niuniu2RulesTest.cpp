// Hundred-player niuniu's rules as the back end plays them: niu types, the
// order of hands, the multiples an area wins or loses, the history digit.
#include <gtest/gtest.h>

#include "server/Niuniu2Rules.h"

using namespace qelserver::niuniu2;

namespace {

// Card codes: 1 + 13 x suit + (rank - 1); suits club, diamond, heart, spade.
int card(int rank, int suit = 0) { return 1 + 13 * suit + (rank - 1); }

// These are card-code offsets, not strengths: the king of spades is 1 + 39 + 12 = 52, but a club
// beats a diamond although its number is lower.
constexpr int C = 0, D = 1, H = 2, S = 3;

} // namespace

// Three cards must add up to a multiple of ten, with faces counting ten; the other two, modulo
// ten, give the type, and a remainder of 0 is niuniu.
TEST(Niuniu2RulesTest, NiuTypes)
{
    struct Case {
        const char* what;
        Hand hand;
        int type;
    };
    // Where several threes fit, the choice doesn't matter, because the type equals the whole
    // hand's sum modulo ten: A 2 3 4 5 adds up to 15, so both 2+3+5 and A+4+5 leave five.
    const Case cases[] = {
        {"four faces and a ten: niuniu", {card(10), card(11), card(12), card(13), card(10, D)}, kNiuniu},
        {"A 2 3 4 5: 2+3+5, niu five", {card(1), card(2), card(3), card(4), card(5)}, 5},
        {"3 7 K 2 5: niu seven", {card(3), card(7), card(13), card(2), card(5)}, 7},
        {"the three need not come first: 2 5 3 7 K", {card(2), card(5), card(3), card(7), card(13)}, 7},
        {"A A 2 4 6: no three make ten", {card(1), card(1, D), card(2), card(4), card(6)}, 0},
        {"9 9 2 K Q: 9+9+2, niuniu", {card(9), card(9, H), card(2), card(13), card(12)}, kNiuniu},
        {"J Q K A 8: niu nine", {card(11), card(12), card(13), card(1), card(8)}, 9},
        {"5 5 K 3 8: niu one", {card(5), card(5, S), card(13), card(3), card(8)}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(niuType(c.hand), c.type) << c.what;
}

TEST(Niuniu2RulesTest, HandsCompareByTypeThenTopCardThenSuit)
{
    const Hand niu7 = {card(3), card(7), card(13), card(2), card(5)};
    const Hand niu5 = {card(1, D), card(2, D), card(3, D), card(4, D), card(5, D)};
    EXPECT_TRUE(beats(niu7, niu5));
    EXPECT_FALSE(beats(niu5, niu7));
    // Equal types: the highest card decides, by rank and then by suit
    // (spade, heart, club, diamond).
    const Hand kingSpades = {card(10, C), card(11, C), card(12, C), card(13, S), card(10, D)};
    // All cards in the four king hands count ten, so each is niuniu and only the suit of its king
    // can separate them.
    const Hand kingHearts = {card(10, H), card(11, H), card(12, H), card(13, H), card(10, S)};
    const Hand kingClubs = {card(10, D), card(11, D), card(12, D), card(13, C), card(11, S)};
    const Hand kingDiamonds = {card(11, H), card(12, S), card(13, D), card(12, D), card(11, D)};
    ASSERT_EQ(niuType(kingSpades), kNiuniu);
    ASSERT_EQ(niuType(kingHearts), kNiuniu);
    EXPECT_TRUE(beats(kingSpades, kingHearts));
    EXPECT_TRUE(beats(kingHearts, kingClubs));
    // Comparing raw suit numbers would fail here, as club is 0 and diamond 1. The queen of spades
    // in the losing hand doesn't help either: only the top card's suit counts.
    EXPECT_TRUE(beats(kingClubs, kingDiamonds));
    EXPECT_FALSE(beats(kingDiamonds, kingClubs));
    EXPECT_FALSE(beats(kingSpades, kingSpades)); // nothing beats itself
}

TEST(Niuniu2RulesTest, TheWinningHandsTypeSetsTheMultiple)
{
    const Multiples m = defaultMultiples();
    // The largest factor in the default table, so a stake of 100 can win or lose at most 200.
    EXPECT_EQ(maxMultiple(m), 2);
    const Hand niuniu = {card(10), card(11), card(12), card(13), card(10, D)};
    const Hand niu8 = {card(3), card(7), card(10, H), card(4), card(4, D)};
    const Hand niu6 = {card(1), card(2), card(7), card(2, D), card(4, D)};
    const Hand noNiu = {card(1, H), card(1, S), card(2, H), card(4, H), card(6, S)};
    // Checking the types first keeps a wrongly built hand from showing up as a wrong payout below.
    ASSERT_EQ(niuType(niu8), 8);
    ASSERT_EQ(niuType(niu6), 6);
    ASSERT_EQ(niuType(noNiu), 0);
    struct Case {
        const char* what;
        const Hand& area;
        const Hand& banker;
        // The gain or loss on a stake of 100, seen from the area; a win doesn't include the stake
        // itself.
        int64_t net;
    };
    // The winner's hand picks the factor on both sides: niu six losing to niu eight pays the
    // banker's 2x, so -200, while no niu losing to niu six costs 1x, so -100.
    const Case cases[] = {
        {"niu eight beats niu six: twice", niu8, niu6, 200},
        {"niu six beats no niu: once", niu6, noNiu, 100},
        {"niuniu beats niu eight: twice", niuniu, niu8, 200},
        {"lost to niu six: once", noNiu, niu6, -100},
        {"lost to niu eight: twice", niu6, niu8, -200},
        {"lost to niuniu: twice", noNiu, niuniu, -200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(areaNet(100, c.area, c.banker, m), c.net) << c.what;
    EXPECT_EQ(areaNet(0, niu8, niu6, m), 0);
}

TEST(Niuniu2RulesTest, HistoryDigitsMarkTheAreasThatWon)
{
    // The first area is the highest bit: wins in areas 0 and 2 give 8 + 2 = 10, written 'a'.
    EXPECT_EQ(historyDigit({true, false, true, false}), 'a');
    EXPECT_EQ(historyDigit({false, false, false, false}), '0');
    EXPECT_EQ(historyDigit({true, true, true, true}), 'f');
    EXPECT_EQ(historyDigit({true, false, false, true}), '9');
    std::array<bool, kAreas> wins{};
    // Parsing reverses the digit: 3 = 2 + 1 marks the last two areas. Only lower-case hex is
    // accepted, so 'A' fails although 'a' is a valid digit.
    ASSERT_TRUE(parseHistoryDigit('3', &wins));
    EXPECT_EQ(wins, (std::array<bool, kAreas>{false, false, true, true}));
    EXPECT_FALSE(parseHistoryDigit('A', &wins));
    EXPECT_FALSE(parseHistoryDigit('g', &wins));
}
