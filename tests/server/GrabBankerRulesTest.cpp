// The hands of the banker-grab games: seated niuniu's types (the
// hundred-player game's niu types and the golden niu), san gong's points,
// san gong and bomb, how equal types are ordered, and the multiples.
#include <gtest/gtest.h>

#include "server/NiuniuRules.h"
#include "server/SangongRules.h"

using namespace qelserver;

namespace {

// Rank 1 (ace) .. 13 (king); suit 0 club, 1 diamond, 2 heart, 3 spade.
int card(int rank, int suit = 0) { return 1 + 13 * suit + (rank - 1); }

} // namespace

// Three cards must add up to a multiple of ten, with ace as 1 and faces as 10; the last digit of
// the other two is then the type.
TEST(NiuniuRulesTest, HandTypes)
{
    struct Case {
        niuniu::Hand hand;
        int type;
    };
    // The first hand has no three cards that reach 10 or 20. In the third, 2+8+10 = 20 leaves 4+5
    // = 9. In the fourth, A+9+J = 20 leaves Q+K = 20, whose last digit 0 makes niuniu.
    const std::vector<Case> cases = {
        {{card(1), card(2), card(4), card(6, 1), card(8)}, niuniu::kNoNiu},
        {{card(3), card(7), card(10), card(1, 1), card(13)}, 1}, // 3+7+10 | A+K = 11
        {{card(2), card(8), card(10), card(4, 1), card(5, 1)}, 9},
        {{card(1), card(9), card(11), card(12), card(13)}, niuniu::kNiuniu},
        {{card(10), card(11), card(12), card(13), card(10, 1)}, niuniu::kNiuniu}, // a ten is no face card
        {{card(11), card(12), card(13), card(11, 1), card(13, 2)}, niuniu::kGoldenNiu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(niuniu::handType(c.hand), c.type);
}

TEST(NiuniuRulesTest, TheHigherTypeWinsAndEqualTypesGoByTheTopCard)
{
    const niuniu::Hand golden = {card(11), card(12), card(13), card(11, 1), card(13, 2)};
    // A+9+10 = 20 leaves Q+K = 20; the next hand gets there with 2+8+10, so both are niuniu with a
    // king on top.
    const niuniu::Hand niuniuSpadeKing = {card(1), card(9), card(10), card(12, 1), card(13, 3)};
    const niuniu::Hand niuniuHeartKing = {card(2), card(8), card(10, 1), card(12, 2), card(13, 2)};
    const niuniu::Hand niuNine = {card(2), card(8), card(10), card(4, 1), card(5, 1)};
    EXPECT_TRUE(niuniu::beats(golden, niuniuSpadeKing));
    // Checked in both directions, so a comparison that ignores the order of its arguments fails.
    EXPECT_FALSE(niuniu::beats(niuniuSpadeKing, golden));
    EXPECT_TRUE(niuniu::beats(niuniuSpadeKing, niuNine));
    // Type and top rank are equal here, so the king's suit decides: spade (3) over heart (2).
    EXPECT_TRUE(niuniu::beats(niuniuSpadeKing, niuniuHeartKing));
    EXPECT_FALSE(niuniu::beats(niuniuHeartKing, niuniuSpadeKing));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(niuniu::defaultMultiples(), (niuniu::Multiples{1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 5}));
}

TEST(SangongRulesTest, HandTypes)
{
    struct Case {
        sangong::Hand hand;
        int type;
    };
    // Points are the last digit of the sum: A+10+Q = 21 gives 1, and 9+J+Q = 29 gives 9. A sum of
    // 20 or 30 ends in 0 and ranks as ten points.
    const std::vector<Case> cases = {
        {{card(1), card(2), card(3)}, 6}, {{card(1), card(10), card(12)}, 1}, {{card(9), card(11), card(12)}, 9},
        {{card(4), card(6), card(13)}, sangong::kTenPoints},
        {{card(10), card(10, 1), card(12)}, sangong::kTenPoints}, // tens are no face cards
        {{card(11), card(12), card(13)}, sangong::kSanGong}, {{card(11), card(11, 1), card(13)}, sangong::kSanGong},
        {{card(7), card(7, 1), card(7, 2)}, sangong::kBomb},
        {{card(13), card(13, 1), card(13, 2)}, sangong::kBomb}, // three kings: a bomb before san gong
    };
    for (const Case& c : cases)
        EXPECT_EQ(sangong::handType(c.hand), c.type);
}

TEST(SangongRulesTest, OrderOfHands)
{
    const sangong::Hand bomb = {card(3), card(3, 1), card(3, 2)};
    const sangong::Hand sanGong = {card(11), card(12), card(13)};
    const sangong::Hand ten = {card(4), card(6), card(13)};
    const sangong::Hand nineTwoFaces = {card(9), card(11), card(12)};
    // 4+5+10 = 19 also gives nine points, but the ten is no face card.
    const sangong::Hand nineNoFace = {card(4), card(5), card(10)};
    const sangong::Hand nineNoFaceSpade = {card(4, 3), card(5, 3), card(10, 3)};
    EXPECT_TRUE(sangong::beats(bomb, sanGong));
    EXPECT_TRUE(sangong::beats(sanGong, ten));
    // Fails if 4+6+K = 20 is ranked as zero points instead of ten.
    EXPECT_TRUE(sangong::beats(ten, nineTwoFaces));
    EXPECT_TRUE(sangong::beats(nineTwoFaces, nineNoFace));
    EXPECT_FALSE(sangong::beats(nineNoFace, nineTwoFaces));
    // Same ranks in both hands, so only the suits, spades over clubs, can decide.
    EXPECT_TRUE(sangong::beats(nineNoFaceSpade, nineNoFace));
    EXPECT_EQ(sangong::defaultMultiples(), (sangong::Multiples{1, 1, 1, 1, 1, 1, 1, 2, 2, 3, 3, 4, 5}));
}
