// Many hands in a row against the house's own robots, with a player who
// picks its answers at random: every hand ends in a result, the house never
// pays out more than went in, and the player's balance moves by exactly the
// results it was shown, which is also where the client's own gold
// arithmetic on the frames lands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "PokerRoomFixture.h"

using namespace qelserver;
using namespace qelservertest;

namespace {

int cardsDealtThisHand(const PokerTestClient& me)
{
    int n = 0;
    for (auto it = me.frames.rbegin(); it != me.frames.rend() && it->command != 12; ++it)
        if (it->command >= 13 && it->command <= 15)
            ++n;
    return n;
}

class PokerManyHandsTest : public PokerRoomTest, public ::testing::WithParamInterface<int> {};

} // namespace

TEST_P(PokerManyHandsTest, EveryHandSettlesAndTheBalanceFollowsTheResults)
{
    const int gameType = GetParam();
    const bool showhand = gameType == 2;
    PokerConfig config = fastConfig();
    config.robotPolicy = nullptr; // the house's own judgement
    config.robotSwap = nullptr;
    config.firstDealer = -1;
    start(gameType, config);
    const int64_t before = cardCents("test01s");

    std::mt19937 random(1234);
    PokerTestClient me(showhand);
    me.continueAfterResult = true;
    me.decide = [&random, showhand](const PokerTestClient& self, const Frame& turn) {
        std::uniform_int_distribution<int> pick(0, 9);
        const int r = pick(random);
        const bool canRaise = turn.fields.size() > (showhand ? 6u : 5u) && turn.fields[showhand ? 6 : 5] == "1";
        if (r == 0)
            return std::string("-1.00");
        if (r <= 2 && canRaise)
            return turn.fields[3];
        if (r == 3 && (!showhand || cardsDealtThisHand(self) == 3))
            return turn.fields[showhand ? 5 : 4];
        return callOrCheck(turn);
    };
    me.swap = [&random](const PokerTestClient&) { return random() % 2 ? std::string("1") : std::string("0"); };
    enter(me, "test01s");

    double shown = 0;
    int seen = 0;
    const int hands = 25;
    ASSERT_TRUE(runUntil(
        [&] {
            while (seen < me.results) {
                ++seen;
                if (seen == me.results) {
                    EXPECT_EQ(std::llround(me.goldAtResults.back() * 100), cardCents("test01s")) << "hand " << seen;
                }
                // The result frame of hand `seen`: every row, the own one included.
                int index = 0;
                for (const Frame& f : me.frames)
                    if (f.command == (showhand ? 60 : 25) && ++index == seen) {
                        double sum = 0;
                        for (const std::string& row : splitText(f.fields[0], ';')) {
                            Fields r = splitText(row, '#');
                            EXPECT_EQ(r.size(), 3u);
                            sum += atof(r[2].c_str());
                            if (atoi(r[0].c_str()) == me.seat)
                                shown += atof(r[2].c_str());
                        }
                        EXPECT_LE(sum, 0.005) << "hand " << seen;
                    }
            }
            return me.results >= hands;
        },
        3600000));
    EXPECT_EQ(cardCents("test01s"), before + std::llround(shown * 100));
    EXPECT_GE(me.count(22) + me.count(24), hands) << "a showdown or a win ends every hand";
}

INSTANTIATE_TEST_SUITE_P(HoldemAndShowhand, PokerManyHandsTest, ::testing::Values(1, 2));
