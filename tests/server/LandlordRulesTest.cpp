// The landlord server's card helpers and robots: the play text a client
// sends, the values named in play messages, and robots that only ever make
// legal plays from their own hands, over many random deals.
#include <gtest/gtest.h>

#include <random>

#include "server/LandlordRules.h"

using namespace qelserver;

// Valid text must yield both the right cards and the right pass flag. For refused text only the
// refusal itself is checked, so these cases say nothing about what the outputs then hold.
TEST(LandlordRulesTest, PlayTextFromTheClient)
{
    struct Case {
        const char* text;
        bool ok;
        bool pass;
        // Left empty when there is nothing to compare: for a pass, for refused text, and for the
        // 20-card row, where only acceptance matters.
        Cards cards;
    };
    // The numbers run from 1 to 54, with 13 to a suit starting at the ace. 28 is 2 * 13 + 2, the
    // '2' of suit 2, hence 0x21, while 1 is the ace of suit 0, hence 0x0D. 53 and 54 are the
    // jokers 0x4E and 0x4F.
    const Case cases[] = {
        {"-1", true, true, {}}, {"54,53,28", true, false, {0x4F, 0x4E, 0x21}}, {"1", true, false, {0x0D}},
        {"15,1", true, false, {0x11, 0x0D}}, {"0", false, false, {}}, // the unknown card is no card to play
        {"55", false, false, {}}, {"100", false, false, {}}, {"1,1", false, false, {}}, // a card twice
        {"", false, false, {}}, {"1,", false, false, {}}, {",1", false, false, {}}, {" 1", false, false, {}},
        {"+1", false, false, {}}, {"-2", false, false, {}}, {"-1,3", false, false, {}}, {"1;2", false, false, {}},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", true, false, {}},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21", false, false, {}}, // over 20 cards
    };
    for (const Case& c : cases) {
        Cards cards;
        bool pass = false;
        EXPECT_EQ(parsePlayText(c.text, &cards, &pass), c.ok) << c.text;
        if (!c.ok)
            continue;
        EXPECT_EQ(pass, c.pass) << c.text;
        if (!c.cards.empty()) {
            EXPECT_EQ(cards, c.cards) << c.text;
        }
    }
    // What the server writes reads back the same.
    Cards hand = {0x4F, 0x01, 0x3D, 0x02};
    Cards back;
    // Starts true so that the check below proves the parser clears the flag for a real play.
    bool pass = true;
    ASSERT_TRUE(parsePlayText(cardListText(hand), &back, &pass));
    EXPECT_FALSE(pass);
    EXPECT_EQ(back, hand);
    // The order is kept, not sorted. 0x3D is the ace of suit 3, so it is written as 3 * 13 + 1 =
    // 40.
    EXPECT_EQ(cardListText(hand), "54,2,40,3");
}

TEST(LandlordRulesTest, PlayValuesAndTypes)
{
    struct Case {
        Cards cards;
        int type;
        int value;
    };
    // The value comes from the main group, not from the side cards: 4 4 4 4 with 3 and 6 is worth
    // 4, although the 6 is higher. Two unmatched cards have type 0.
    const Case cases[] = {
        {{0x01}, 1, 15}, // a single '2'
        {{0x4F}, 1, 17},
        {{0x01, 0x11}, 2, 15},                  // a pair of '2's
        {{0x06, 0x05, 0x04, 0x03, 0x02}, 4, 3}, // 3 to 7
        {{0x03, 0x13, 0x23, 0x02}, 8, 4},       // 4 4 4 + 3
        {{0x03, 0x13, 0x23, 0x33}, 39, 4},      // a bomb of 4s
        {{0x4F, 0x4E}, 41, 17},
        {{0x03, 0x13, 0x23, 0x33, 0x02, 0x05}, 24, 4},
        {{0x03, 0x02}, 0, 3},
    };
    for (const Case& c : cases) {
        const int type = playType(c.cards);
        EXPECT_EQ(type, c.type) << cardListText(c.cards);
        EXPECT_EQ(playValue(c.cards, type), c.value) << cardListText(c.cards);
    }
    EXPECT_EQ(playType({0x0E}), 0); // a byte that is no card
}

TEST(LandlordRulesTest, PacksAndTimeOuts)
{
    std::mt19937 random(7);
    Cards pack = shuffledPack(random);
    EXPECT_TRUE(isWholePack(pack));
    EXPECT_NE(pack, landlordPack());
    // The size stays 54, but one card is now doubled and another is gone, so a count alone would
    // not catch it.
    pack[0] = pack[1];
    EXPECT_FALSE(isWholePack(pack));
    EXPECT_FALSE(isWholePack(Cards(53, 0x02)));

    Cards hand = {0x4F, 0x01, 0x3D, 0x12, 0x02};
    sortHand(hand);
    EXPECT_EQ(hand.front(), 0x4F);
    EXPECT_EQ(timeoutPlay(hand, true), (Cards{0x02})); // the lowest card, the '3' of suit 0
    EXPECT_TRUE(timeoutPlay(hand, false).empty());
    EXPECT_TRUE(timeoutPlay({}, true).empty());
}

// The fixed seed repeats the same number sequence on each run, so a failing deal can be replayed.
TEST(LandlordRulesTest, RobotsPlayOnlyLegalPlaysFromTheirHands)
{
    std::mt19937 random(12345);
    int leads = 0, answers = 0, passes = 0;
    for (int deal = 0; deal < 400; ++deal) {
        Cards pack = shuffledPack(random);
        Cards hands[3];
        for (int s = 0; s < 3; ++s) {
            // Each seat gets 17 cards. The last three of the 54 stay out of the game, so no seat
            // has a landlord's larger hand.
            hands[s].assign(pack.begin() + 17 * s, pack.begin() + 17 * (s + 1));
            sortHand(hands[s]);
        }
        // Play a whole game among three robots and check every move.
        int turn = deal % 3;
        int lastSeat = turn;
        Cards last;
        // 200 is enough for any finished game: at most 17 + 16 + 16 = 49 plays empty a hand, with
        // at most two passes between plays, so 145 moves.
        for (int move = 0; move < 200; ++move) {
            Cards& hand = hands[turn];
            // True on the first move, and again once both other seats have passed. `last` then
            // still holds the old play, which is why playBeats is also told about leading.
            const bool leading = lastSeat == turn;
            Cards play;
            if (leading) {
                play = robotLead(hand);
                ASSERT_FALSE(play.empty());
                ++leads;
            } else {
                FollowSituation situation;
                situation.lastPlayerCards = static_cast<int>(hands[lastSeat].size());
                play = robotFollow(hand, last, situation);
                if (!play.empty())
                    ++answers;
            }
            if (!play.empty()) {
                // Must come before the removal, while the hand still holds the cards played.
                ASSERT_TRUE(handHolds(hand, play)) << cardListText(play);
                ASSERT_TRUE(playBeats(play, last, leading)) << cardListText(play) << " on " << cardListText(last);
                removeFromHand(hand, play);
                sortHand(play);
                last = play;
                lastSeat = turn;
                if (hand.empty())
                    break;
            } else if (!leading) {
                // A pass, never when the whole hand would go out.
                Cards all = hand;
                if (playBeats(all, last, false))
                    ADD_FAILURE() << "a robot passed although its whole hand goes out";
                ++passes;
            }
            turn = (turn + 1) % 3;
        }
        int left = 0;
        for (const Cards& h : hands)
            if (h.empty())
                ++left;
        // Only the seat that moves can run out, and the loop stops there, so two empty hands are
        // as wrong as none.
        EXPECT_EQ(left, 1) << "deal " << deal << " did not end";
    }
    // Guards against a hollow success, such as robots that pass whenever they may.
    EXPECT_GT(leads, 1000);
    EXPECT_GT(answers, 1000);
    EXPECT_GT(passes, 0);
}

TEST(LandlordRulesTest, RobotCallsAndDoubles)
{
    const Cards weak
        = {0x02, 0x12, 0x03, 0x14, 0x05, 0x16, 0x07, 0x18, 0x09, 0x1A, 0x0B, 0x1C, 0x2C, 0x0D, 0x24, 0x25, 0x26};
    const Cards strong
        = {0x4F, 0x4E, 0x01, 0x11, 0x21, 0x31, 0x0D, 0x1D, 0x2D, 0x3D, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09};
    EXPECT_EQ(robotCallPoints(weak, 0), 0);
    EXPECT_EQ(robotCallPoints(strong, 0), 3);
    EXPECT_FALSE(robotDoubles(weak, false));
    EXPECT_TRUE(robotDoubles(strong, true));
    // A robot never calls at or below the highest call so far.
    const Cards fair
        = {0x4F, 0x01, 0x11, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x13, 0x14, 0x15, 0x16};
    const int points = robotCallPoints(fair, 0);
    // Without a real call here the next check would prove nothing, as it would only repeat a call
    // of 0.
    ASSERT_GT(points, 0);
    EXPECT_EQ(robotCallPoints(fair, points), 0);
    EXPECT_EQ(robotCallPoints(strong, 3), 0);
}
