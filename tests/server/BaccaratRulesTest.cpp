// Baccarat's rules as the back end plays them: the drawing of third cards,
// the outcome and its road entry, what each area does with a stake, and how
// much a banker can still cover.
#include <gtest/gtest.h>

#include <deque>

#include "server/BaccaratRules.h"

using namespace qelserver::baccarat;

namespace {

// Card codes: 1 + 13 x suit + (rank - 1); suits club, diamond, heart, spade.
int card(int rank, int suit = 0) { return 1 + 13 * suit + (rank - 1); }

Hands dealFrom(std::deque<int> cards)
{
    return deal([&cards] {
        int c = cards.front();
        cards.pop_front();
        return c;
    });
}

} // namespace

TEST(BaccaratRulesTest, CardPointsCountTensAndFacesAsZero)
{
    EXPECT_EQ(cardPoint(card(1)), 1);
    EXPECT_EQ(cardPoint(card(9, 3)), 9);
    EXPECT_EQ(cardPoint(card(10, 1)), 0);
    EXPECT_EQ(cardPoint(card(13, 2)), 0);
    EXPECT_EQ(cardPoint(0), 0);
    EXPECT_EQ(cardPoint(53), 0);
    EXPECT_EQ(handPoints({card(7), card(8), card(9)}), 4);
}

TEST(BaccaratRulesTest, BankerDrawsByItsTotalAndThePlayersThirdCard)
{
    // Rows: banker total 0..7; columns: player stood (-1), then third card 0..9.
    const char* table[8] = {
        // -1 0 1 2 3 4 5 6 7 8 9
        "DDDDDDDDDDD", // 0
        "DDDDDDDDDDD", // 1
        "DDDDDDDDDDD", // 2
        "DDDDDDDDDSD", // 3: stands on an 8
        "DSSDDDDDDSS", // 4: draws on 2 to 7
        "DSSSSDDDDSS", // 5: draws on 4 to 7
        "SSSSSSSDDSS", // 6: draws on 6 and 7 (stands when the player stood)
        "SSSSSSSSSSS", // 7
    };
    for (int b = 0; b < 8; ++b)
        for (int t = -1; t <= 9; ++t)
            EXPECT_EQ(bankerDraws(b, t), table[b][t + 1] == 'D') << "banker " << b << " third " << t;
}

TEST(BaccaratRulesTest, DealsAndJudgesRounds)
{
    struct Case {
        const char* what;
        std::deque<int> cards; // player, banker, player, banker, then the third cards
        std::size_t playerCards, bankerCards;
        int playerPoints, bankerPoints, winner;
        const char* road;
    };
    const Case cases[] = {
        {"player natural nine", {card(4), card(3), card(5), card(4, 1)}, 2, 2, 9, 7, kWinnerPlayer, "a1"},
        {"banker natural eight stops the player's draw", {card(2), card(8), card(3), card(13)}, 2, 2, 5, 8,
            kWinnerBanker, "e2"},
        {"tie of two naturals", {card(8), card(8, 1), card(13, 2), card(12, 3)}, 2, 2, 8, 8, kWinnerTie, "i3"},
        {"player pair draws, banker three stands on an eight", {card(2), card(3, 1), card(2, 2), card(13, 1), card(8)},
            3, 2, 2, 3, kWinnerBanker, "f0"},
        {"player stands on six, banker four draws, both pairs",
            {card(3), card(2, 1), card(3, 2), card(2, 3), card(3, 1)}, 2, 3, 6, 7, kWinnerBanker, "h0"},
        {"banker six draws on the player's six", {card(1), card(4, 1), card(2), card(2, 1), card(6), card(13)}, 3, 3, 9,
            6, kWinnerPlayer, "a0"},
        {"player seven stands, banker seven stands: tie", {card(3), card(4), card(4, 1), card(3, 1)}, 2, 2, 7, 7,
            kWinnerTie, "i0"},
        {"a natural with both pairs on a tie", {card(4), card(4, 2), card(4, 1), card(4, 3)}, 2, 2, 8, 8, kWinnerTie,
            "l3"},
    };
    for (const Case& c : cases) {
        Hands h = dealFrom(c.cards);
        EXPECT_EQ(h.player.size(), c.playerCards) << c.what;
        EXPECT_EQ(h.banker.size(), c.bankerCards) << c.what;
        Outcome o = evaluate(h);
        EXPECT_EQ(o.playerPoints, c.playerPoints) << c.what;
        EXPECT_EQ(o.bankerPoints, c.bankerPoints) << c.what;
        EXPECT_EQ(o.winner, c.winner) << c.what;
        EXPECT_EQ(roadEntry(o), c.road) << c.what;
        Outcome back;
        ASSERT_TRUE(parseRoadEntry(c.road, &back));
        EXPECT_EQ(roadEntry(back), c.road);
    }
    Outcome o;
    for (const char* bad : {"", "m0", "a4", "A0", "a", "a00"})
        EXPECT_FALSE(parseRoadEntry(bad, &o)) << bad;
}

TEST(BaccaratRulesTest, EachAreaPaysItsOddsPushesOnATieOrLoses)
{
    const Odds odds = defaultOdds();
    // 100 on every area; the net over the seven stakes.
    const std::array<int64_t, kAreas> bets = {100, 100, 100, 100, 100, 100, 100};
    struct Case {
        const char* road;
        int64_t net;
    };
    const Case cases[] = {
        {"a0", 100 - 600},               // player only
        {"a1", 100 + 200 - 500},         // player with its natural
        {"a3", 100 + 200 - 500},         // the banker's natural does not count on a player win
        {"e2", 100 + 200 - 500},         // banker with its natural
        {"e1", 100 - 600},               // the player's natural does not count on a banker win
        {"f0", 100 + 1100 - 500},        // banker and a player pair
        {"h0", 100 + 1100 + 1100 - 400}, // banker and both pairs
        {"i0", 800 - 200},               // tie: player, banker and the naturals come back
        {"i3", 800 - 200},               // naturals on a tie come back too
        {"l0", 800 + 1100 + 1100},       // tie with both pairs
    };
    for (const Case& c : cases) {
        Outcome o;
        ASSERT_TRUE(parseRoadEntry(c.road, &o));
        EXPECT_EQ(netResult(bets, o, odds), c.net) << c.road;
    }
    Outcome tie;
    ASSERT_TRUE(parseRoadEntry("i0", &tie));
    EXPECT_EQ(areaResult(kAreaPlayer, tie), AreaResult::Push);
    EXPECT_EQ(areaResult(kAreaTie, tie), AreaResult::Win);
    EXPECT_EQ(areaResult(kAreaPlayerPair, tie), AreaResult::Lose);
    EXPECT_EQ(areaResult(99, tie), AreaResult::Push);
}

TEST(BaccaratRulesTest, TheBankerCoversTheWorstOutcomeOnly)
{
    const Odds odds = defaultOdds();
    std::array<int64_t, kAreas> totals{};
    // An empty table: a tie pays 8 to 1, so 1000 covers 125 on the tie.
    EXPECT_EQ(bankerRoom(kAreaTie, totals, odds, 1000), 125);
    EXPECT_EQ(bankerRoom(kAreaPlayer, totals, odds, 1000), 1000);
    EXPECT_EQ(bankerRoom(kAreaPlayerPair, totals, odds, 1100), 100);
    // Stakes on the banker pay for a player win: the player area may take more.
    totals[kAreaBanker] = 400;
    EXPECT_EQ(bankerRoom(kAreaPlayer, totals, odds, 1000), 1400);
    // ... and the banker area less: a banker win already costs 400.
    EXPECT_EQ(bankerRoom(kAreaBanker, totals, odds, 1000), 600);
    EXPECT_EQ(worstBankerLoss(totals, odds), 400);
    // A banker who could not pay the worst outcome takes nothing more there.
    totals[kAreaBanker] = 2000;
    EXPECT_EQ(bankerRoom(kAreaBanker, totals, odds, 1000), 0);
    EXPECT_EQ(bankerRoom(-1, totals, odds, 1000), 0);
    EXPECT_EQ(bankerRoom(kAreas, totals, odds, 1000), 0);
}

TEST(BaccaratRulesTest, EveryAreasRoomAtOnceIsEachAreasRoom)
{
    // The limits sent for all areas at once must be the ones a bet on each
    // area is checked against.
    Odds noTie = defaultOdds();
    noTie[kAreaTie] = 0;
    Odds rich = defaultOdds();
    rich[kAreaPlayerPair] = 30;
    rich[kAreaBankerNatural] = 3;
    struct Case {
        std::array<int64_t, kAreas> totals;
        Odds odds;
        int64_t gold;
    };
    const Case cases[] = {
        {{}, defaultOdds(), 1000},
        {{}, defaultOdds(), 0},
        {{}, defaultOdds(), -50},
        {{0, 400, 0, 0, 0, 0, 0}, defaultOdds(), 1000},
        {{0, 2000, 0, 0, 0, 0, 0}, defaultOdds(), 1000},
        {{300, 250, 40, 7, 9, 11, 13}, defaultOdds(), 5000},
        {{300, 250, 40, 7, 9, 11, 13}, noTie, 5000},
        {{100, 0, 0, 0, 0, 90, 0}, rich, 2800},
        {{0, 0, 500, 0, 0, 0, 0}, rich, 4000},
        {{5000000, 4000000, 100000, 0, 0, 20000, 20000}, defaultOdds(), 10000000},
    };
    for (const Case& c : cases) {
        const std::array<int64_t, kAreas> rooms = bankerRooms(c.totals, c.odds, c.gold);
        for (int a = 0; a < kAreas; ++a)
            EXPECT_EQ(rooms[static_cast<std::size_t>(a)], bankerRoom(a, c.totals, c.odds, c.gold))
                << "area " << a << ", gold " << c.gold;
    }
    // The worked example: a tie pays 8 to 1 from an empty table.
    EXPECT_EQ(bankerRooms({}, defaultOdds(), 1000)[kAreaTie], 125);
}
