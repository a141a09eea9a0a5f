// The wheel games' server: the rules (payouts, draw weights, the bet list)
// and one room of each game played by scripted clients on the module
// harness: the exact frames of a round, stakes taken and paid, refusals,
// replaced lists and stakes given back on leaving.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "server/GameCatalog.h"
#include "server/WheelGameModule.h"
#include "server/WheelGameRules.h"
#include "tests/support/server/ModuleHarness.h"

using namespace qelserver;
using Sent = ModuleHarness::Sent;

namespace {

// --- Rules --------------------------------------------------------------------

std::vector<int64_t> stakes(int areas, std::map<int, int64_t> byArea)
{
    // Index 0 stays unused, so area n sits at index n and the vector has one more entry than there
    // are areas. Areas not named in the map stay at 0.
    std::vector<int64_t> out(static_cast<size_t>(areas) + 1, 0);
    for (const auto& kv : byArea) {
        out[static_cast<size_t>(kv.first)] = kv.second;
    }
    return out;
}

TEST(WheelRules, AnimalPayouts)
{
    const wheel::WheelRules& r = wheel::animalRules();
    // 100 on every area: the result's own area and its group pay.
    const std::vector<int64_t> all = stakes(11,
        {{1, 100}, {2, 100}, {3, 100}, {4, 100}, {5, 100}, {6, 100}, {7, 100}, {8, 100}, {9, 100}, {10, 100},
            {11, 100}});
    // Payouts include the stake and add up over areas: result 3 gives 800 on its own area and 200
    // on the birds, 1000 in all. 0, 10 and -1 pay nothing: 10 is an area to bet on but no result
    // of the draw.
    struct Case {
        int result;
        int64_t payout;
    } cases[] = {{1, 800}, {2, 1000}, {3, 1000}, {4, 1400}, {5, 800}, {6, 1000}, {7, 1000}, {8, 1400}, {9, 2400},
        {0, 0}, {10, 0}, {-1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(wheel::payoutCents(r, all, c.result), c.payout) << c.result;
    }
    EXPECT_EQ(wheel::payoutCents(r, stakes(11, {{10, 50}}), 9), 0) << "the shark is no bird";
    EXPECT_EQ(wheel::payoutCents(r, stakes(11, {{11, 50}}), 5), 100);
}

TEST(WheelRules, BenzPayouts)
{
    const wheel::WheelRules& r = wheel::benzRules();
    // Indexed by result, with a filler at 0. The payout is the gross amount with the stake in it,
    // so 100 at 40 pays 4000.
    const int64_t multiple[] = {0, 5, 5, 5, 5, 40, 30, 20, 10};
    for (int t = 1; t <= 8; ++t) {
        EXPECT_EQ(wheel::payoutCents(r, stakes(8, {{t, 100}}), t), 100 * multiple[t]) << t;
        // t % 8 + 1 is the next area, with 8 wrapping round to 1, so this stake is always on a
        // losing area.
        EXPECT_EQ(wheel::payoutCents(r, stakes(8, {{t % 8 + 1, 100}}), t), 0) << t;
    }
}

TEST(WheelRules, EveryAreaReturnsALittleLessThanItsStake)
{
    for (const wheel::WheelRules* r : {&wheel::animalRules(), &wheel::benzRules()}) {
        int weightSum = 0;
        for (int w : r->weights) {
            weightSum += w;
        }
        // The expected return of one unit on an area is the sum of weight times multiple over all
        // results, divided by the sum of the weights. Changing a weight or a multiple alone can
        // push an area out of the band below.
        for (int a = 1; a <= r->areas; ++a) {
            double expected = 0;
            for (size_t t = 1; t < r->weights.size(); ++t) {
                expected += static_cast<double>(r->weights[t]) * r->multiples[static_cast<size_t>(a)][t] / weightSum;
            }
            EXPECT_LT(expected, 1.0) << r->name << " area " << a;
            // The two bounds keep the house's share above 0 and below 5 percent on every area,
            // group areas included: 100 staked brings back between 95 and 100 on average.
            EXPECT_GT(expected, 0.95) << r->name << " area " << a;
        }
        // The draw gives only real results, in about their proportions.
        std::mt19937 random(7);
        std::vector<int> seen(r->weights.size(), 0);
        for (int i = 0; i < 20000; ++i) {
            int t = wheel::drawResult(*r, random);
            ASSERT_GE(t, 1);
            ASSERT_LT(static_cast<size_t>(t), r->weights.size());
            ++seen[static_cast<size_t>(t)];
        }
        // Only a rough check of the weights. In the benz game result 8 pays 10 times and result 1
        // pays 5 times, so for a like return 8 has to come about half as often.
        EXPECT_GT(seen[1], seen.back()) << r->name;
    }
}

TEST(WheelRules, BetListReading)
{
    // The text is in coins and the parsed stakes are in cents: "100" reads as 10000 and "0.5" as
    // 50. Exponents are accepted as long as the amount stays in range.
    struct Case {
        const char* text;
        bool ok;
        int64_t area3;
    } cases[] = {
        {"0,0,100,0,0,0,0,0", true, 10000},
        {"0,0,0.5,0,0,0,0,0", true, 50},
        {"0,0,2e+06,0,0,0,0,0", true, 200000000},
        {"0,0,0,0,0,0,0", false, 0},     // seven values
        {"0,0,0,0,0,0,0,0,0", false, 0}, // nine
        {"0,0,,0,0,0,0,0", false, 0},    // an empty value
        {"0,0,-5,0,0,0,0,0", false, 0},  // negative
        {"0,0,nan,0,0,0,0,0", false, 0},
        {"0,0,inf,0,0,0,0,0", false, 0},
        {"0,0,5x,0,0,0,0,0", false, 0},
        {"0,0,1e300,0,0,0,0,0", false, 0}, // beyond any balance
        {"", false, 0},
    };
    for (const Case& c : cases) {
        // A marker value: a refused list must leave the caller's vector as it was, while an
        // accepted one replaces it with nine entries, index 0 unused.
        std::vector<int64_t> out = {42};
        std::string error;
        EXPECT_EQ(wheel::parseBetList(c.text, 8, &out, &error), c.ok) << c.text;
        if (c.ok) {
            ASSERT_EQ(out.size(), 9u);
            EXPECT_EQ(out[3], c.area3) << c.text;
        } else {
            EXPECT_EQ(out, std::vector<int64_t>{42}) << c.text;
            EXPECT_FALSE(error.empty()) << c.text;
        }
    }
}

// --- A room on the harness ------------------------------------------------------

class WheelRoomTest : public ::testing::Test {
protected:
    // Builds a new harness and room, so a test may call it again to move to another room; session
    // ids from before then mean nothing. Type 10 gets the animal module and any other type the
    // benz one.
    void open(int gameType, int roomId, const WheelGameConfig& config = WheelGameConfig())
    {
        const RoomInfo* room = findRoom(gameType, roomId);
        ASSERT_NE(room, nullptr);
        harness = std::make_unique<ModuleHarness>(*room);
        ModuleFactory factory = gameType == 10 ? animalModuleFactory(config) : benzModuleFactory(config);
        std::unique_ptr<GameModule> m = factory(*room);
        // The raw pointer is taken before ownership moves to the harness, and stays usable as long
        // as the harness keeps the module. The cast relies on both factories building a
        // WheelGameModule.
        module = static_cast<WheelGameModule*>(m.get());
        harness->setModule(std::move(m));
    }

    // Reads the arcade balance from the account store, not from a frame, so it shows money that
    // has really moved.
    int64_t cents(const std::string& account)
    {
        AccountInfo info;
        EXPECT_TRUE(harness->accounts().get(account, &info));
        return info.arcadeCents;
    }

    // Sends a bet list; returns what the player got back (nothing when accepted).
    std::vector<Sent> bet(SessionId who, const std::string& list)
    {
        // Drops frames still queued from earlier, so that what is returned can only be the answer
        // to this list.
        harness->take(who);
        harness->receive(who, 10, {list});
        return harness->take(who);
    }

    // Moves the clock to the next draw and returns the result frame the player got.
    Fields runToDraw(SessionId who)
    {
        harness->take(who);
        // Goes 100 ms past the draw, so the clock has clearly reached it. The frame check below
        // expects no other frame on the way.
        harness->advance(module->nextDrawMs() - harness->nowMs() + 100);
        std::vector<Sent> got = harness->take(who);
        EXPECT_EQ(got.size(), 1u);
        return got.empty() ? Fields{} : got.back().fields;
    }

    std::unique_ptr<ModuleHarness> harness;
    WheelGameModule* module = nullptr;
};

TEST_F(WheelRoomTest, AnimalRoundFramesAndSettlement)
{
    open(10, 1001);
    const int64_t start = cents("test01s");
    const SessionId me = harness->enter("test01s");
    const SessionId other = harness->enter("test02s");
    ASSERT_NE(me, 0u);
    // Entering sends two frames in this order: 1 with the player and 5 with the room's settings.
    std::vector<Sent> got = harness->take(me);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].command, 1);
    EXPECT_EQ(got[0].fields, (Fields{"test01s", "50000.00", "10001", "", "飞禽走兽初级场", "0.05"}));
    EXPECT_EQ(got[1].command, 5);
    EXPECT_EQ(got[1].fields,
        (Fields{"0", "飞禽走兽初级场", "1", "50", "1,10,50,100,500,1000", "50000.00", "10000.00", "28", "3"}));

    // 100 on the peacock, 20 on the birds, 10 on the shark.
    EXPECT_TRUE(bet(me, "0,0,100,0,0,0,0,0,10,20,0").empty());
    // The stake leaves the account when the list is accepted, not at the draw: 100 + 20 + 10 coins
    // are 13000 cents.
    EXPECT_EQ(cents("test01s"), start - 13000);
    // Fixes the next draw, which would otherwise be random.
    module->stackResults({3});
    // Peacock: 800 + 40 back on 130 staked; the net 710 pays 35.50 commission.
    EXPECT_EQ(runToDraw(me), (Fields{"1", "3", "130.00", "674.50", "50674.50"}));
    EXPECT_EQ(cents("test01s"), start + 67450);
    std::vector<Sent> theirs = harness->take(other);
    ASSERT_EQ(theirs.size(), 3u); // 1, 5 and the result
    EXPECT_EQ(theirs[2].command, 10);
    // A player who staked nothing still gets the result, with zeros and an unchanged balance.
    EXPECT_EQ(theirs[2].fields, (Fields{"1", "3", "0.00", "0.00", "5000.00"}));

    // A loss: the shark takes the birds' stake; no commission on a loss.
    harness->advance(5000); // past the wheels' turn
    EXPECT_TRUE(bet(me, "0,0,0,0,0,0,0,0,0,20,0").empty());
    module->stackResults({9});
    // The net figure is negative on a loss, and exactly the stake: 50674.50 less 20 leaves
    // 50654.50.
    EXPECT_EQ(runToDraw(me), (Fields{"1", "9", "20.00", "-20.00", "50654.50"}));
    // The stake is cleared by the draw, so it can't count again in the next round or be given back
    // on leaving.
    EXPECT_EQ(module->stakeCents(me), 0);
}

TEST_F(WheelRoomTest, DrawsKeepTheCycleAndCloseBetsWhileTheWheelsTurn)
{
    WheelGameConfig config;
    // Short, round times make the steps easy to follow: a draw every 10 s, with bets closed for
    // the first 3 s after it.
    config.cycleMs = 10000;
    config.closedMs = 3000;
    open(9, 901, config);
    const SessionId me = harness->enter("test01s");
    harness->take(me);
    // Stops 100 ms short of the first draw, where nothing may be sent yet; the next step ends 100
    // ms after it.
    harness->advance(9900);
    EXPECT_TRUE(harness->take(me).empty());
    harness->advance(200);
    std::vector<Sent> got = harness->take(me);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].command, 10);
    const int first = module->lastResult();
    // Nothing is stacked here, so the draw is random and only its range can be checked.
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 8);

    // Right after the draw a list belongs to the round just drawn: refused.
    std::vector<Sent> refused = bet(me, "10,0,0,0,0,0,0,0");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].command, 254);
    EXPECT_EQ(module->stakeCents(me), 0);
    // Now 3100 ms after the draw, just past the closed time, and the list refused before is
    // accepted.
    harness->advance(3000);
    EXPECT_TRUE(bet(me, "10,0,0,0,0,0,0,0").empty());
    EXPECT_EQ(module->stakeCents(me), 1000);
    // The next draw comes one cycle after the first.
    harness->advance(6900);
    EXPECT_EQ(harness->take(me).size(), 1u);
}

TEST_F(WheelRoomTest, RefusedListsChangeNothing)
{
    open(9, 901);                                   // chips 1..1000, area limit 10000, round 50000
    const SessionId me = harness->enter("test02s"); // 5000 coins
    const int64_t start = cents("test02s");
    // A held stake of 100 coins, which each refused list below must leave in place.
    EXPECT_TRUE(bet(me, "0,100,0,0,0,0,0,0").empty());
    struct Case {
        const char* list;
        const char* text;
    } cases[] = {
        {"1,2,3", "下注数据有误，请重新下注。"},
        {"0,0,0,0,0,0,0,x", "下注数据有误，请重新下注。"},
        {"0,-100,0,0,0,0,0,0", "下注数据有误，请重新下注。"},
        {"10001,0,0,0,0,0,0,0", "该区域的下注已达上限。"},
        {"9000,9000,9000,9000,9000,9000,0,0", "本局下注总额已达上限。"},
        {"5000,100,0,0,0,0,0,0", "您的金币不足，无法下注。"},
    };
    for (const Case& c : cases) {
        std::vector<Sent> got = bet(me, c.list);
        ASSERT_EQ(got.size(), 1u) << c.list;
        EXPECT_EQ(got[0].command, 254) << c.list;
        EXPECT_EQ(got[0].fields, Fields{c.text}) << c.list;
        EXPECT_EQ(module->stakeCents(me), 10000) << c.list;
        EXPECT_EQ(cents("test02s"), start - 10000) << c.list;
    }
    harness->receive(me, 10, {});
    EXPECT_EQ(harness->take(me).size(), 1u) << "a list without its field";
    // The whole balance can be staked: the held stake counts as available.
    EXPECT_TRUE(bet(me, "4900,100,0,0,0,0,0,0").empty());
    EXPECT_EQ(cents("test02s"), 0);
}

TEST_F(WheelRoomTest, LaterListReplacesAndLeavingGivesTheStakeBack)
{
    open(10, 1001);
    const SessionId me = harness->enter("test01s");
    const int64_t start = cents("test01s");
    EXPECT_TRUE(bet(me, "0,0,100,0,0,0,0,0,0,0,0").empty());
    EXPECT_TRUE(bet(me, "0,0,100,0,0,0,0,0,0,0,50").empty()); // the client sends its whole table again
    // 100 + 50 coins, not 100 + 150: the new list replaces the old one, and only the difference of
    // 50 is taken.
    EXPECT_EQ(module->stakeCents(me), 15000);
    EXPECT_EQ(cents("test01s"), start - 15000);
    // A smaller list pays the difference back at once: 150 held less 40 leaves 110 returned.
    EXPECT_TRUE(bet(me, "0,0,40,0,0,0,0,0,0,0,0").empty()); // cleared and bet again: money back
    EXPECT_EQ(cents("test01s"), start - 4000);
    // A list of zeros is valid and takes back the whole bet.
    EXPECT_TRUE(bet(me, "0,0,0,0,0,0,0,0,0,0,0").empty());
    EXPECT_EQ(cents("test01s"), start);

    EXPECT_TRUE(bet(me, "0,0,40,0,0,0,0,0,0,0,0").empty());
    // A dropped connection before the draw returns the stake, and so does leaving by command 102
    // further down. Both paths have to give the money back.
    harness->disconnect(me);
    EXPECT_EQ(cents("test01s"), start);
    EXPECT_EQ(module->stakeCents(me), 0);

    const SessionId again = harness->enter("test01s");
    EXPECT_TRUE(bet(again, "0,0,40,0,0,0,0,0,0,0,0").empty());
    harness->receive(again, 102);
    EXPECT_FALSE(harness->inRoom(again));
    EXPECT_EQ(cents("test01s"), start);
}

TEST_F(WheelRoomTest, BenzBigLogoAndEntryMinimum)
{
    WheelGameConfig config;
    // Without commission, the player's net gain and the house's loss are the same amount.
    config.feeRate = 0;
    open(9, 901, config);
    const SessionId me = harness->enter("test01s");
    const int64_t start = cents("test01s");
    EXPECT_TRUE(bet(me, "0,0,0,0,10,0,0,5").empty());
    module->stackResults({5, 42});
    // 10 coins on area 5 at 40 times give 400, less 15 staked is 385. The 5 coins on area 8 are
    // lost.
    EXPECT_EQ(runToDraw(me), (Fields{"1", "5", "15.00", "385.00", "50385.00"}));
    EXPECT_EQ(cents("test01s"), start + 38500);
    EXPECT_EQ(module->houseCents(), -38500);

    // The top room asks 5000 coins to enter.
    open(9, 903);
    // The account starts at exactly the minimum, so the smallest debit puts it below. Once that is
    // paid back it gets in, which shows that a balance equal to the minimum is enough.
    ASSERT_TRUE(harness->accounts().adjust("test02s", CoinKind::Arcade, -1));
    std::string refusal;
    EXPECT_EQ(harness->enter("test02s", &refusal), 0u);
    EXPECT_NE(refusal.find("5000.00"), std::string::npos) << refusal;
    ASSERT_TRUE(harness->accounts().adjust("test02s", CoinKind::Arcade, 1));
    EXPECT_NE(harness->enter("test02s"), 0u);
}

// Figures of the room go out as plain decimals however large: a client
// reading "1e+06" takes it for 1.
TEST(FigureTextTest, LargeAndSmallFiguresAreWrittenInFull)
{
    // Negative zero loses its sign, and values that are not finite become "0". 0.1 + 0.2 keeps all
    // 17 digits, so the text reads back as the same double.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {2, "2"},
        {0.05, "0.05"},
        {1.5, "1.5"},
        {999999, "999999"},
        {1000000, "1000000"},
        {1234567.25, "1234567.25"},
        {-25000000, "-25000000"},
        {1e15, "1000000000000000"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-7, "0.0000001"},
        {std::nan(""), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rateText(c.value), c.text) << c.value;

    // A copy, so the changed figures stay out of the shared catalog.
    RoomInfo room = *findRoom(9, 901);
    room.antes = 1000000;
    room.limitpoint = 2.5;
    ModuleHarness harness(room);
    harness.setModule(benzModuleFactory(WheelGameConfig())(room));
    const SessionId me = harness.enter("test01s");
    ASSERT_NE(me, 0u);
    // Without this flag the test would pass if no settings frame came at all, because the checks
    // inside the loop would never run.
    bool sent = false;
    for (const Sent& f : harness.take(me)) {
        if (f.command == CMD_ROOM_SETTINGS) {
            sent = true;
            EXPECT_EQ(f.fields.at(WheelField::RoomSettings::ANTES), "1000000");
            EXPECT_EQ(f.fields.at(WheelField::RoomSettings::ENTRY_MINIMUM), "2.5");
        }
    }
    EXPECT_TRUE(sent);
}

} // namespace
