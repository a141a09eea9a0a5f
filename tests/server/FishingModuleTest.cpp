// The fishing room on the module harness, as a scripted client sees it: the
// enter answers, the judging of hit reports by the kind's multiplier with
// the room's seeded draw, the balance they move, malformed reports and a
// player who cannot pay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "server/FishingModule.h"
#include "server/GameCatalog.h"
#include "tests/support/server/ModuleHarness.h"

using namespace qelserver;

namespace {

using Sent = ModuleHarness::Sent;

constexpr int kFishing = 6;

class FishingModuleTest : public ::testing::Test {
protected:
    void open(int roomId, unsigned seed = 1, const FishingConfig& config = FishingConfig())
    {
        const RoomInfo* room = findRoom(kFishing, roomId);
        ASSERT_TRUE(room);
        harness = std::make_unique<ModuleHarness>(*room, nullptr, seed);
        auto owned = std::make_unique<FishingModule>(config);
        module = owned.get();
        harness->setModule(std::move(owned));
    }

    int64_t arcade(const std::string& account)
    {
        AccountInfo info;
        EXPECT_TRUE(harness->accounts().get(account, &info));
        return info.arcadeCents;
    }

    SessionId enterQuietly(const std::string& account)
    {
        SessionId s = harness->enter(account);
        harness->take(s);
        return s;
    }

    // One hit report; the frames it brought.
    std::vector<Sent> hit(SessionId s, const Fields& fields)
    {
        harness->receive(s, 10, fields);
        return harness->take(s);
    }

    std::unique_ptr<ModuleHarness> harness;
    FishingModule* module = nullptr;
};

int64_t centsOf(const std::string& text) { return std::llround(atof(text.c_str()) * 100.0); }

} // namespace

TEST_F(FishingModuleTest, EnteringSendsThePlayerThenTheRoom)
{
    open(601);
    SessionId s = harness->enter("test01s");
    ASSERT_NE(s, 0u);
    std::vector<Sent> got = harness->take(s);
    ASSERT_EQ(got.size(), 2u);
    const std::string name = findRoom(kFishing, 601)->name;
    EXPECT_EQ(got[0].command, 1);
    EXPECT_EQ(got[0].fields, (Fields{"10001", "50000.00", "test01s", "0", name, "1"}));
    EXPECT_EQ(got[1].command, 5);
    EXPECT_EQ(got[1].fields, (Fields{"601", name, "0.10", "10", "0.3"}));

    // The dearest room: a shot per level costs 10 coins.
    open(603, 1, FishingConfig{6, 0.25});
    s = harness->enter("test02s");
    got = harness->take(s);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].fields, (Fields{"603", findRoom(kFishing, 603)->name, "10.00", "6", "0.25"}));
}

TEST_F(FishingModuleTest, EveryReportPaysItsShotAndACatchPaysTheMultiple)
{
    open(601);
    SessionId s = enterQuietly("test01s");
    int64_t balance = arcade("test01s");
    int caught = 0;
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        std::vector<Sent> got = hit(s, {std::to_string(i + 1), "1", "3", "0.1"});
        ASSERT_EQ(got.size(), 1u);
        ASSERT_EQ(got[0].command, 10);
        const Fields& f = got[0].fields;
        ASSERT_EQ(f.size(), 5u);
        EXPECT_EQ(f[0], "1");
        EXPECT_EQ(f[1], std::to_string(i + 1));
        EXPECT_EQ(f[2], "0.30"); // A: level 3 at 0.10
        // Kind 1 is worth 2 levels: B is one more shot's worth, or nothing.
        ASSERT_TRUE(f[3] == "0.30" || f[3] == "0.00") << f[3];
        balance -= 30;
        if (f[3] != "0.00") {
            ++caught;
            balance += centsOf(f[2]) + centsOf(f[3]);
        }
        ASSERT_EQ(centsOf(f[4]), balance);
    }
    EXPECT_EQ(arcade("test01s"), balance);
    EXPECT_EQ(module->reports(), n);
    EXPECT_EQ(module->catches(), caught);
    // 5000 of 10001 draws catch a kind 1.
    EXPECT_GT(caught, 850);
    EXPECT_LT(caught, 1150);
}

TEST_F(FishingModuleTest, CatchChanceFollowsTheKind)
{
    open(603);
    SessionId s = enterQuietly("test01s");
    int caught = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        std::vector<Sent> got = hit(s, {"9", "17", "1", "10"});
        ASSERT_EQ(got.size(), 1u);
        if (got[0].fields[3] != "0.00") {
            ++caught;
            // Kind 17 is worth 70 levels: 10.00 back and 690.00 more.
            ASSERT_EQ(got[0].fields[2], "10.00");
            ASSERT_EQ(got[0].fields[3], "690.00");
        }
    }
    // 142 of 10001 draws: about 284.
    EXPECT_GT(caught, 200);
    EXPECT_LT(caught, 370);
}

TEST_F(FishingModuleTest, TheSameSeedJudgesTheSameWay)
{
    auto run = [this](unsigned seed) {
        open(601, seed);
        SessionId s = enterQuietly("test01s");
        std::string outcomes;
        for (int i = 0; i < 200; ++i) {
            outcomes += hit(s, {"1", "5", "1", "0.1"})[0].fields[3] == "0.00" ? '-' : 'x';
        }
        return outcomes;
    };
    const std::string first = run(42);
    EXPECT_EQ(run(42), first);
    EXPECT_NE(run(43), first);
}

TEST_F(FishingModuleTest, ReportsThatDoNotReadFreeTheFishAndCostNothing)
{
    open(601);
    SessionId s = enterQuietly("test01s");
    const int64_t before = arcade("test01s");
    struct Case {
        Fields fields;
        const char* id; // the answered id; null: no answer at all
    } cases[] = {
        {{"7", "0", "1", "0.1"}, "7"}, // the cloud is never reported
        {{"7", "18", "1", "0.1"}, "7"},
        {{"7", "5", "0", "0.1"}, "7"},
        {{"7", "5", "11", "0.1"}, "7"}, // above the room's levels
        {{"7", "5x", "1", "0.1"}, "7"},
        {{"7", "5", "", "0.1"}, "7"},
        {{"7"}, "7"},
        {{"-3", "5", "-1"}, "-3"},
        {{"", "5", "1", "0.1"}, nullptr},
        {{"seven", "5", "1", "0.1"}, nullptr},
        {{"99999999999", "5", "1", "0.1"}, nullptr},
        {{}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.empty() ? std::string("(none)") : c.fields[0]);
        std::vector<Sent> got = hit(s, c.fields);
        if (!c.id) {
            EXPECT_TRUE(got.empty());
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].fields, (Fields{"1", c.id, "0.00", "0.00", "50000.00"}));
    }
    EXPECT_EQ(arcade("test01s"), before);
    EXPECT_EQ(module->reports(), 0);

    // Other commands get nothing from the fishing room.
    harness->receive(s, 14, {"1", "2"});
    harness->receive(s, 8);
    EXPECT_TRUE(harness->take(s).empty());
    EXPECT_TRUE(harness->inRoom(s));
}

TEST_F(FishingModuleTest, TheRoomsPriceIsChargedWhateverTheClientSays)
{
    open(602); // 1.00 a level
    SessionId s = enterQuietly("test01s");
    const int64_t before = arcade("test01s");
    std::vector<Sent> got = hit(s, {"1", "3", "2", "0.01"});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].fields[2], "2.00");
    const int64_t back = centsOf(got[0].fields[2]) + centsOf(got[0].fields[3]);
    EXPECT_EQ(arcade("test01s"), before - 200 + (got[0].fields[3] == "0.00" ? 0 : back));
}

TEST_F(FishingModuleTest, APlayerWhoCannotPayIsSentAway)
{
    open(601);
    SessionId s = enterQuietly("test02s");
    int64_t left = 0;
    ASSERT_TRUE(harness->accounts().adjust("test02s", CoinKind::Arcade, -(arcade("test02s") - 25), &left));
    ASSERT_EQ(left, 25);

    // A shot at level 1 (0.10) can be paid; after it at most 0.35 is left
    // (a catch of kind 2 gives 0.20), and a shot at level 10 costs 1.00.
    std::vector<Sent> got = hit(s, {"1", "2", "1", "0.1"});
    ASSERT_EQ(got.size(), 1u);
    got = hit(s, {"2", "2", "10", "0.1"});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].command, 10);
    EXPECT_EQ(got[0].fields[1], "2");
    EXPECT_EQ(got[0].fields[2], "0.00");
    EXPECT_EQ(got[0].fields[3], "0.00");
    EXPECT_EQ(got[1].command, 255);
    EXPECT_FALSE(got[1].fields.empty());
    EXPECT_FALSE(harness->inRoom(s));
    EXPECT_GE(arcade("test02s"), 0);
}

TEST_F(FishingModuleTest, PlayersOfOneRoomAreJudgedApart)
{
    open(601);
    SessionId a = enterQuietly("test01s");
    SessionId b = enterQuietly("test02s");
    const int64_t bBefore = arcade("test02s");
    std::vector<Sent> got = hit(a, {"5", "4", "2", "0.1"});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(harness->take(b).empty()); // nobody else hears of a hit
    EXPECT_EQ(arcade("test02s"), bBefore);
    harness->receive(a, 102);
    EXPECT_FALSE(harness->inRoom(a));
    EXPECT_TRUE(harness->inRoom(b));
}
