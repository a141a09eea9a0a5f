// The poker rules of the hold'em and showhand servers: hand ranking, the
// best five of seven, the order of showing cards, side pots, returned bets
// and split pots.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "server/PokerRobot.h"
#include "server/PokerRules.h"

using namespace qelserver::poker;

namespace {

// "As" ace of spades, "Td" ten of diamonds, "7c", "Kh"...
int card(const std::string& text)
{
    static const std::string faces = "A23456789TJQK";
    static const std::string suits = "cdhs";
    const std::size_t face = faces.find(text.at(0));
    const std::size_t suit = suits.find(text.at(1));
    EXPECT_NE(face, std::string::npos) << text;
    EXPECT_NE(suit, std::string::npos) << text;
    return makeCard(static_cast<int>(face) + 1, static_cast<int>(suit));
}

CardList cards(const std::string& text)
{
    CardList out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 3)
        out.push_back(card(text.substr(i, 2)));
    return out;
}

int64_t score(const std::string& text) { return evaluateHand(cards(text)).score; }

} // namespace

TEST(PokerRulesTest, CardNumbersFollowTheClientsTable)
{
    EXPECT_EQ(card("Ac"), 1);
    EXPECT_EQ(card("Kc"), 13);
    EXPECT_EQ(card("Ad"), 14);
    EXPECT_EQ(card("Ks"), 52);
    EXPECT_EQ(cardRank(card("Ah")), 14);
    EXPECT_EQ(cardRank(card("2h")), 2);
    EXPECT_EQ(cardSuit(card("5s")), 3);
}

TEST(PokerRulesTest, EveryHandTypeIsRecognised)
{
    struct Case {
        const char* hand;
        int category;
    } cases[] = {
        {"Ah Kd 9c 7s 3h", kHighCard},
        {"Ah Ad 9c 7s 3h", kOnePair},
        {"Ah Ad 9c 9s 3h", kTwoPairs},
        {"Ah Ad Ac 7s 3h", kThreeOfAKind},
        {"9h Td Jc Qs Kh", kStraight},
        {"Ah 2d 3c 4s 5h", kStraight},
        {"Ah 9h 7h 4h 2h", kFlush},
        {"Ah Ad Ac 7s 7h", kFullHouse},
        {"7h 7d 7c 7s Ah", kFourOfAKind},
        {"5h 6h 7h 8h 9h", kStraightFlush},
        {"Ah 2h 3h 4h 5h", kStraightFlush},
        {"Ts Js Qs Ks As", kRoyalFlush},
        // Fewer than five cards: pairs only, as showing cards rank.
        {"Ah Kd", kHighCard},
        {"9h 9d", kOnePair},
        {"9h 9d 4c 4s", kTwoPairs},
        {"9h 9d 9c", kThreeOfAKind},
        {"9h 9d 9c 9s", kFourOfAKind},
        {"9h Th Jh Qh", kHighCard},
        // Seven cards: the best five of them.
        {"Ah Ad 9c 9s 3h 3d Kc", kTwoPairs},
        {"Ah Ad Ac 9s 9h 9d 2c", kFullHouse},
        {"2h 3h 4h 5h 9c 6h Ad", kStraightFlush},
        {"Kh Qh 2h 7h 9h Kd Kc", kFlush},
        {"4c 5d 6h 7s 8c 8d 8h", kStraight},
    };
    for (const Case& c : cases)
        EXPECT_EQ(evaluateHand(cards(c.hand)).category, c.category) << c.hand;
}

TEST(PokerRulesTest, HandsCompareByTypeThenByRanks)
{
    // Each hand beats the one after it.
    const char* ladder[] = {
        "Ts Js Qs Ks As", // royal
        "9d Td Jd Qd Kd", // king-high straight flush
        "Ah 2h 3h 4h 5h", // the wheel in one suit
        "Ah Ad Ac As 2d", // four aces
        "Kh Kd Kc Ks Ad", // four kings, ace kicker
        "Kh Kd Kc Ks Qd",
        "Ah Ad Ac Ks Kh", // aces full
        "Kh Kd Kc As Ah", // kings full of aces
        "Ah Kh 9h 7h 3h", // flushes by their highest card, then the next
        "Ah Kh 9h 7h 2h",
        "Ah Qh Jh 9h 8h",
        "Th Jd Qc Ks Ah", // broadway
        "2h 3d 4c 5s 6h",
        "Ah 2d 3c 4s 5h", // the wheel is the lowest straight
        "Qh Qd Qc 7s 6h",
        "Jh Jd Jc As Kh",
        "Ah Ad 3c 3s Kh", // two pairs: the higher pair, the lower, the kicker
        "Ah Ad 3c 3s Qh",
        "Kh Kd Qc Qs Ah",
        "Ah Ad Kc Qs Jh", // one pair and its kickers
        "Ah Ad Kc Qs Th",
        "Kh Kd Ac Qs Jh",
        "Ah Kd Qc Js 9h", // high cards
        "Ah Kd Qc Js 8h",
        "Kh Qd Jc 9s 8h",
    };
    const int n = static_cast<int>(sizeof(ladder) / sizeof(ladder[0]));
    for (int i = 0; i + 1 < n; ++i)
        EXPECT_GT(score(ladder[i]), score(ladder[i + 1])) << ladder[i] << " vs " << ladder[i + 1];
    // Suits never decide a full hand: equal ranks tie.
    EXPECT_EQ(score("Ah Kd Qc Js 9h"), score("As Kc Qd Jh 9s"));
    EXPECT_EQ(score("Th Jd Qc Ks Ah 2c 2d"), score("Td Jh Qs Kc As 3c 3d")) << "the board plays for both";
}

TEST(PokerRulesTest, BestFiveMaskPicksTheCardsOfTheHand)
{
    // Hole Ah Ad, board Ac Kd Ks 7c 2h: aces full of kings.
    const CardList seven = cards("Ah Ad Ac Kd Ks 7c 2h");
    EXPECT_EQ(bestFiveMask(seven), 0x1Fu);
    // Hole 2c 3d do not play: the board's straight does.
    const CardList board = cards("2c 3d Th Jd Qc Ks Ah");
    EXPECT_EQ(bestFiveMask(board), 0x7Cu);
    // Five cards or fewer: all of them.
    EXPECT_EQ(bestFiveMask(cards("Ah Kd")), 0x3u);
}

TEST(PokerRulesTest, ShowingCardsOrderTheBets)
{
    // A pair shows more than any high cards; then the cards; then the suit
    // of the telling card (spades, hearts, clubs, diamonds).
    EXPECT_GT(showingKey(cards("2c 2d")), showingKey(cards("Ah Kd")));
    EXPECT_GT(showingKey(cards("Ah 3d")), showingKey(cards("Kh Qd")));
    EXPECT_GT(showingKey(cards("As")), showingKey(cards("Ah")));
    EXPECT_GT(showingKey(cards("Ah")), showingKey(cards("Ac")));
    EXPECT_GT(showingKey(cards("Ac")), showingKey(cards("Ad")));
    EXPECT_GT(showingKey(cards("9s 9d 4c")), showingKey(cards("9h 9c 4d")));
    // Showing straights and flushes count for nothing before five cards.
    EXPECT_GT(showingKey(cards("2c 2d 5h")), showingKey(cards("9h Th Jh Qh")));
    EXPECT_EQ(showingKey({}), 0);
}

TEST(PokerRulesTest, DecksAreWholeAndDistinct)
{
    std::mt19937 random(7);
    const CardList deck = shuffledDeck(random);
    EXPECT_EQ(deck.size(), 52u);
    EXPECT_TRUE(distinctCards(deck));
    EXPECT_FALSE(distinctCards({1, 2, 1}));
    EXPECT_FALSE(distinctCards({0, 2}));
    EXPECT_FALSE(distinctCards({53}));
}

TEST(PokerRulesTest, SidePotsFollowTheAllInLevels)
{
    // Seat 0 all in for 10, seats 1 and 2 put in 30, seat 3 folded after 5.
    const std::vector<Pot> pots = buildPots({10, 30, 30, 5}, {true, true, true, false});
    ASSERT_EQ(pots.size(), 2u);
    EXPECT_EQ(pots[0].amount, 10 + 10 + 10 + 5);
    EXPECT_EQ(pots[0].eligible, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(pots[1].amount, 20 + 20);
    EXPECT_EQ(pots[1].eligible, (std::vector<int>{1, 2}));

    // Folded chips above every live total join the top pot.
    const std::vector<Pot> dead = buildPots({50, 80, 100}, {true, true, false});
    ASSERT_EQ(dead.size(), 2u);
    EXPECT_EQ(dead[0].amount, 150);
    EXPECT_EQ(dead[1].amount, 30 + 50);
    EXPECT_EQ(dead[1].eligible, (std::vector<int>{1}));

    // Everybody level: one pot.
    EXPECT_EQ(buildPots({20, 20, 20}, {true, true, true}).size(), 1u);
}

TEST(PokerRulesTest, AnUnmatchedBetGoesBack)
{
    int64_t back = 0;
    EXPECT_EQ(uncalledBet({100, 60, 30}, {true, true, false}, &back), 0);
    EXPECT_EQ(back, 40);
    EXPECT_EQ(uncalledBet({60, 60, 30}, {true, true, true}, &back), -1);
    EXPECT_EQ(back, 0);
    // A folded player's chips are never given back.
    EXPECT_EQ(uncalledBet({100, 60}, {false, true}, &back), -1);
}

TEST(PokerRulesTest, PotsGoToTheBestHandAndTiesSplit)
{
    // Main pot 35 for seats 0-2, side pot 40 for seats 1 and 2.
    const std::vector<Pot> pots = buildPots({10, 30, 30, 5}, {true, true, true, false});
    // Seat 0 best: it takes the main pot; the side pot goes to seat 2.
    EXPECT_EQ(awardPots(pots, {9, 5, 7, -1}, 0), (std::vector<int64_t>{35, 0, 40, 0}));
    // Seats 1 and 2 tie and share both pots.
    // 35 splits 18/17: the odd cent goes to the first sharer from seat 0 on.
    EXPECT_EQ(awardPots(pots, {1, 5, 5, -1}, 0), (std::vector<int64_t>{0, 38, 37, 0}));
    EXPECT_EQ(awardPots(pots, {1, 5, 5, -1}, 2), (std::vector<int64_t>{0, 37, 38, 0}));
}

TEST(PokerRulesTest, OddCentsGoFromTheSeatAfterTheDealer)
{
    const std::vector<Pot> pot = {Pot{700, {0, 2, 3}}};
    EXPECT_EQ(awardPots(pot, {5, -1, 5, 5}, 1), (std::vector<int64_t>{233, 0, 234, 233}));
    EXPECT_EQ(awardPots(pot, {5, -1, 5, 5}, 3), (std::vector<int64_t>{233, 0, 233, 234}));
    const std::vector<Pot> two = {Pot{701, {0, 2, 3}}};
    EXPECT_EQ(awardPots(two, {5, -1, 5, 5}, 4), (std::vector<int64_t>{234, 0, 234, 233}));
}

TEST(PokerRobotTest, EquityFollowsTheCards)
{
    std::mt19937 random(3);
    RobotTurn aces;
    aces.holdem = true;
    aces.own = cards("Ah As");
    aces.opponents = {CardList()};
    EXPECT_GT(estimateEquity(aces, random, 400), 0.75);

    RobotTurn trash = aces;
    trash.own = cards("2c 7d");
    trash.opponents = {CardList(), CardList(), CardList(), CardList()};
    EXPECT_LT(estimateEquity(trash, random, 400), 0.15);

    // Showhand: four kings against a showing pair cannot lose.
    RobotTurn quads;
    quads.holdem = false;
    quads.own = cards("Kc Kd Kh Ks 2c");
    quads.opponents = {cards("9c 9d 3h 4s")};
    EXPECT_DOUBLE_EQ(estimateEquity(quads, random, 100), 1.0);
}

TEST(PokerRobotTest, RobotsFoldTrashAndPressMonsters)
{
    std::mt19937 random(11);
    RobotTurn t;
    t.holdem = true;
    t.own = cards("2c 7d");
    t.board = cards("Ah Kh Qs");
    t.opponents = {CardList(), CardList(), CardList()};
    t.pot = 4000;
    t.toCall = 3000;
    t.minRaise = 3100;
    t.maxRaise = 100000;
    t.allIn = 100000;
    t.baseCents = 100;
    int folds = 0;
    for (int i = 0; i < 20; ++i)
        if (robotDecision(t, random, 150) == -1)
            ++folds;
    EXPECT_GE(folds, 18);

    // The nuts: never a fold, mostly chips in.
    t.own = cards("Jh Th");
    int raises = 0;
    for (int i = 0; i < 20; ++i) {
        const int64_t amount = robotDecision(t, random, 150);
        EXPECT_NE(amount, -1);
        if (amount > t.toCall)
            ++raises;
        EXPECT_TRUE(amount == t.toCall || amount == t.allIn || (amount >= t.minRaise && amount <= t.maxRaise))
            << amount;
    }
    EXPECT_GE(raises, 5);
}
