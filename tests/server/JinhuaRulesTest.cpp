// Zha jin hua's hands: the ranking from high card to leopard, the 2-3-5 that
// beats a leopard, ties, the showdown of several hands, and the robots'
// choices staying within what they may and can pay.
#include <gtest/gtest.h>

#include <random>

#include "server/JinhuaRules.h"

using namespace qelserver::jinhua;

namespace {

// Rank 1 (ace) .. 13 (king); suit 0 club, 1 diamond, 2 heart, 3 spade.
int card(int rank, int suit) { return 1 + 13 * suit + (rank - 1); }

Hand hand(int r0, int s0, int r1, int s1, int r2, int s2) { return {card(r0, s0), card(r1, s1), card(r2, s2)}; }

} // namespace

TEST(JinhuaRulesTest, HandsRankFromHighCardToLeopard)
{
    struct Case {
        const char* name;
        Hand hand;
        int type;
    };
    // Weakest first; the special 2-3-5 is left out here (it breaks the order
    // against leopards) and tested below.
    const std::vector<Case> ladder = {
        {"2-4-5 high", hand(2, 0, 4, 1, 5, 2), kHighCard},
        {"K-Q-9 high", hand(13, 0, 12, 1, 9, 2), kHighCard},
        {"A-K-J high", hand(1, 0, 13, 1, 11, 2), kHighCard},
        {"pair of 2s, 3", hand(2, 0, 2, 1, 3, 2), kPair},
        {"pair of 2s, ace", hand(2, 0, 2, 1, 1, 2), kPair},
        {"pair of aces, king", hand(1, 0, 1, 1, 13, 2), kPair},
        {"A-2-3 straight", hand(1, 0, 2, 1, 3, 2), kStraight},
        {"2-3-4 straight", hand(2, 0, 3, 1, 4, 2), kStraight},
        {"Q-K-A straight", hand(12, 0, 13, 1, 1, 2), kStraight},
        {"2-3-5 flush", hand(2, 3, 3, 3, 5, 3), kFlush},
        {"A-K-J flush", hand(1, 1, 13, 1, 11, 1), kFlush},
        {"A-2-3 straight flush", hand(1, 2, 2, 2, 3, 2), kStraightFlush},
        {"Q-K-A straight flush", hand(12, 0, 13, 0, 1, 0), kStraightFlush},
        {"2s leopard", hand(2, 0, 2, 1, 2, 2), kLeopard},
        {"aces leopard", hand(1, 0, 1, 1, 1, 3), kLeopard},
    };
    for (std::size_t i = 0; i < ladder.size(); ++i) {
        EXPECT_TRUE(validHand(ladder[i].hand)) << ladder[i].name;
        EXPECT_EQ(handType(ladder[i].hand, true), ladder[i].type) << ladder[i].name;
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_GT(compareHands(ladder[i].hand, ladder[j].hand, true), 0)
                << ladder[i].name << " over " << ladder[j].name;
            EXPECT_LT(compareHands(ladder[j].hand, ladder[i].hand, true), 0)
                << ladder[j].name << " under " << ladder[i].name;
        }
    }
}

TEST(JinhuaRulesTest, SuitsNeverBreakATie)
{
    EXPECT_EQ(compareHands(hand(13, 0, 9, 1, 4, 2), hand(13, 3, 9, 2, 4, 1), true), 0);
    EXPECT_EQ(compareHands(hand(7, 0, 7, 1, 12, 2), hand(7, 2, 7, 3, 12, 0), true), 0);
    // The odd card of a pair decides between equal pairs.
    EXPECT_GT(compareHands(hand(7, 0, 7, 1, 12, 2), hand(7, 2, 7, 3, 11, 0), true), 0);
}

TEST(JinhuaRulesTest, TheSpecialTwoThreeFiveBeatsOnlyLeopards)
{
    const Hand special = hand(2, 0, 3, 1, 5, 2);
    const Hand aces = hand(1, 0, 1, 1, 1, 2);
    EXPECT_EQ(handType(special, true), kSpecial);
    EXPECT_GT(compareHands(special, aces, true), 0);
    EXPECT_LT(compareHands(aces, special, true), 0);
    // Against anything else it is the lowest high card.
    EXPECT_LT(compareHands(special, hand(2, 0, 4, 1, 6, 2), true), 0);
    EXPECT_LT(compareHands(special, hand(4, 0, 4, 1, 6, 2), true), 0);
    // Without the rule it is a plain high card that loses to the leopard.
    EXPECT_EQ(handType(special, false), kHighCard);
    EXPECT_LT(compareHands(special, aces, false), 0);
    // Three different suits are needed: two alike make a plain high card, three a flush.
    EXPECT_EQ(handType(hand(2, 0, 3, 0, 5, 2), true), kHighCard);
    EXPECT_LT(compareHands(hand(2, 0, 3, 0, 5, 2), aces, true), 0);
    EXPECT_EQ(handType(hand(2, 1, 3, 1, 5, 1), true), kFlush);
}

TEST(JinhuaRulesTest, ShowdownFindsTheBestHandsAndTheSpecialOverALeopard)
{
    const Hand special = hand(2, 0, 3, 1, 5, 2);
    const Hand aces = hand(1, 0, 1, 1, 1, 2);
    const Hand kings = hand(13, 0, 13, 1, 13, 2);
    const Hand flush = hand(13, 3, 12, 3, 9, 3);
    const Hand pair = hand(9, 0, 9, 1, 4, 2);
    const Hand straightA = hand(4, 0, 5, 1, 6, 2);
    const Hand straightB = hand(4, 3, 5, 2, 6, 0);
    struct Case {
        std::vector<Hand> hands;
        std::vector<int> winners;
    };
    const std::vector<Case> cases = {
        {{pair, flush, straightA}, {1}},
        {{straightA, pair, straightB}, {0, 2}},
        {{kings, aces, flush}, {1}},
        {{special, aces, kings}, {0}},
        {{aces, flush, special}, {2}},
        {{special, flush, pair}, {1}},
        {{pair}, {0}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(showdownWinners(c.hands, true), c.winners);
    EXPECT_EQ(showdownWinners({special, aces}, false), std::vector<int>{1});
}

TEST(JinhuaRulesTest, RobotsChooseWithinWhatTheyMayAndCanPay)
{
    std::mt19937 random(7);
    RobotView view;
    view.base = 100;
    view.stake = 300;
    view.stakeLimit = 1000;
    view.purse = 100000;
    view.liveSeats = 3;

    // A purse short of the follow gives up, whatever the cards.
    view.cards = hand(1, 0, 1, 1, 1, 2);
    view.looked = true;
    view.purse = 500;
    EXPECT_EQ(robotChoice(view, random).move, RobotMove::GiveUp);
    view.purse = 100000;

    // Blind for long enough: a look.
    view.looked = false;
    view.circle = 3;
    EXPECT_EQ(robotChoice(view, random).move, RobotMove::Look);

    for (int i = 0; i < 300; ++i) {
        // A leopard never gives up; an add stays under the top stake and the purse.
        view.looked = true;
        view.circle = 1 + i % 6;
        view.stake = 100 * (1 + i % 10);
        view.purse = view.stake * 2 + 100 * (i % 20); // the follow, and a little
        view.canCompare = i % 2 == 0;
        view.cards = hand(1, 0, 1, 1, 1, 2);
        RobotChoice c = robotChoice(view, random);
        EXPECT_NE(c.move, RobotMove::GiveUp);
        EXPECT_NE(c.move, RobotMove::Look);
        if (c.move == RobotMove::Add) {
            EXPECT_GE(c.addSteps, 1);
            EXPECT_LE(view.stake + c.addSteps * view.base, view.stakeLimit);
            EXPECT_LE((view.stake + c.addSteps * view.base) * 2, view.purse);
        }
        if (c.move == RobotMove::Compare) {
            EXPECT_TRUE(view.canCompare);
        }
        // A weak hand never raises.
        view.cards = hand(2, 0, 4, 1, 7, 2);
        c = robotChoice(view, random);
        EXPECT_NE(c.move, RobotMove::Add);
        if (c.move == RobotMove::Compare) {
            EXPECT_TRUE(view.canCompare);
        }
    }
}
