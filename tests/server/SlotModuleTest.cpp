// The slot room on the module harness and its rules: what spins pay, the
// coins that move with every spin, double-up throw and bonus round, the
// refused requests, the rank list and the prize told to the room.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "ServerFixture.h"
#include "server/GameCatalog.h"
#include "server/SlotModule.h"
#include "server/SlotRules.h"
#include "tests/support/server/ModuleHarness.h"

using namespace qelserver;

namespace {

constexpr int kSlot = 8;
using Icons = std::vector<int>;

int64_t cents(const std::string& text) { return std::llround(std::atof(text.c_str()) * 100.0); }

// Three axes from the left on line 1 (the middle row), nothing else.
const Icons kThreeAxes = {2, 3, 4, 5, 6, 1, 1, 1, 7, 8, 6, 5, 4, 3, 2};
// Three wilds from the left on line 1: a paying line with a wild run of 3.
const Icons kThreeWilds = {2, 3, 4, 5, 6, 0, 0, 0, 7, 8, 6, 5, 4, 3, 2};
// No line of three anywhere.
const Icons kNothing = {2, 8, 8, 7, 1, 2, 6, 5, 5, 1, 8, 1, 5, 7, 3};

TEST(SlotRulesTest, SpinsScoreByTheClientsTables)
{
    struct Case {
        const char* what;
        Icons icons;
        int bet;
        int credits;
        int rounds;
        int kind;
    };
    const Case cases[] = {
        {"nothing", kNothing, 5, 0, 0, 0},
        {"three axes at 2 a line", kThreeAxes, 2, 2 * 2, 0, 0},
        {"three wilds lead an icon 7 run of 4", kThreeWilds, 1, 80, 1, 0},
        {"a screen of icon 5", Icons(15, 5), 1, 400 * 9 + 9 * 160, 0, 1},
        {"a screen of wilds", Icons(15, 0), 1, 5000 * 9 + 9 * 2000, 27, 1},
        {"all men, no line", {4, 4, 6, 5, 6, 6, 5, 5, 6, 4, 4, 6, 4, 6, 5}, 1, 50 * 9, 0, 2},
        // A group screen pays its multiple only, as the client shows it:
        // the lines that would run across it are not paid on top.
        {"all men across paying rows", {4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6}, 2, 50 * 9 * 2, 0, 2},
        {"all arms across paying rows", {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3}, 1, 15 * 9, 0, 3},
        {"an icon out of range scores nothing", {9, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const slot::SpinScore s = slot::scoreSpin(c.icons.data(), c.bet);
        EXPECT_EQ(s.total(), c.credits) << c.what;
        EXPECT_EQ(s.bonusRounds, c.rounds) << c.what;
        EXPECT_EQ(s.kind, c.kind) << c.what;
    }
}

TEST(SlotRulesTest, DiceSplitSmallTieAndBig)
{
    EXPECT_EQ(slot::diceOutcome(1, 1), 0);
    EXPECT_EQ(slot::diceOutcome(3, 3), 0);
    EXPECT_EQ(slot::diceOutcome(3, 4), 1);
    EXPECT_EQ(slot::diceOutcome(6, 1), 1);
    EXPECT_EQ(slot::diceOutcome(4, 4), 2);
    EXPECT_EQ(slot::diceOutcome(6, 6), 2);
    EXPECT_EQ(slot::diceReturn(0, 0), 2);
    EXPECT_EQ(slot::diceReturn(2, 2), 2);
    EXPECT_EQ(slot::diceReturn(1, 1), 6);
    EXPECT_EQ(slot::diceReturn(1, 2), 0);
    // Over every throw, small and big return 2 x 15/36 and the tie 6 x 6/36.
    int back[3] = {0, 0, 0};
    for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b)
            for (int choice = 0; choice < 3; ++choice)
                back[choice] += slot::diceReturn(choice, slot::diceOutcome(a, b));
    EXPECT_EQ(back[0], 30);
    EXPECT_EQ(back[1], 36);
    EXPECT_EQ(back[2], 30);
}

class SlotModuleTest : public ::testing::Test {
protected:
    void open(int roomId)
    {
        const RoomInfo* room = findRoom(kSlot, roomId);
        ASSERT_TRUE(room);
        harness = std::make_unique<ModuleHarness>(*room);
        auto owned = std::make_unique<SlotModule>();
        module = owned.get();
        harness->setModule(std::move(owned));
    }
    int64_t coins(const std::string& account)
    {
        AccountInfo info;
        EXPECT_TRUE(harness->accounts().get(account, &info));
        return info.arcadeCents;
    }
    // The one frame of a command sent to the player since the last look.
    ModuleHarness::Sent only(SessionId s, int command)
    {
        std::vector<ModuleHarness::Sent> got = harness->take(s);
        EXPECT_EQ(got.size(), 1u);
        for (auto& g : got)
            if (g.command == command)
                return g;
        ADD_FAILURE() << "no frame " << command;
        return {};
    }

    std::unique_ptr<ModuleHarness> harness;
    SlotModule* module = nullptr;
};

TEST_F(SlotModuleTest, EnteringGivesTheBalanceThenTheRoom)
{
    open(801);
    SessionId s = harness->enter("test01s");
    ASSERT_NE(s, 0u);
    std::vector<ModuleHarness::Sent> got = harness->take(s);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].command, 1);
    EXPECT_EQ(got[0].fields[0], "10001");
    EXPECT_EQ(got[0].fields[1], "50000.00");
    EXPECT_EQ(got[0].fields[4], harness->room().name);
    EXPECT_EQ(got[1].command, 5);
    EXPECT_EQ(got[1].fields, (Fields{"801", harness->room().name, "0.1"}));
}

TEST_F(SlotModuleTest, ASpinTakesTheStakeAndPaysTheWin)
{
    open(802); // one coin a credit
    SessionId s = harness->enter("test01s");
    harness->take(s);
    const int64_t before = coins("test01s");

    module->queueIcons(kNothing);
    harness->receive(s, 10, {"3", "9"});
    ModuleHarness::Sent lost = only(s, 10);
    ASSERT_EQ(lost.fields.size(), 4u);
    EXPECT_EQ(lost.fields[0], "2,8,8,7,1,2,6,5,5,1,8,1,5,7,3");
    EXPECT_EQ(lost.fields[1], "0.00");
    EXPECT_EQ(cents(lost.fields[2]), before - 2700);
    EXPECT_EQ(coins("test01s"), before - 2700);

    module->queueIcons(kThreeAxes);
    harness->receive(s, 10, {"2", "9"});
    ModuleHarness::Sent won = only(s, 10);
    EXPECT_EQ(won.fields[1], "4.00");
    EXPECT_EQ(won.fields[3], "0");
    EXPECT_EQ(coins("test01s"), before - 2700 - 1800 + 400);
    EXPECT_EQ(cents(won.fields[2]), coins("test01s"));

    // Random spins keep the books: every balance sent is the store's.
    for (int i = 0; i < 20; ++i) {
        harness->receive(s, 10, {"1", "9"});
        std::vector<ModuleHarness::Sent> got = harness->take(s);
        ASSERT_FALSE(got.empty());
        if (got[0].command == 12)
            break; // bonus rounds to play first
        ASSERT_EQ(got[0].command, 10);
        EXPECT_EQ(cents(got[0].fields[2]), coins("test01s"));
        EXPECT_EQ(splitText(got[0].fields[0], ',').size(), 15u);
    }
}

TEST_F(SlotModuleTest, BadBetsAndEmptyPursesMoveNoCoins)
{
    open(803); // ten coins a credit
    SessionId s = harness->enter("test02s");
    harness->take(s);
    const int64_t before = coins("test02s");
    for (const Fields& f : {Fields{"0", "9"}, Fields{"6", "9"}, Fields{"-1"}, Fields{"1.5"}, Fields{}}) {
        harness->receive(s, 10, f);
        EXPECT_EQ(only(s, 254).command, 254);
    }
    ASSERT_TRUE(harness->accounts().adjust("test02s", CoinKind::Arcade, -(before - 44900)));
    harness->receive(s, 10, {"5", "9"}); // 450 coins with 449 in the purse
    EXPECT_EQ(only(s, 254).command, 254);
    EXPECT_EQ(coins("test02s"), 44900);
}

TEST_F(SlotModuleTest, DoubleUpStakesAtMostTwiceTheWinInHand)
{
    open(802);
    SessionId s = harness->enter("test01s");
    harness->take(s);
    // Nothing won yet: no double-up.
    harness->receive(s, 7, {"bibei"});
    EXPECT_EQ(only(s, 7).fields[0], "slot");

    module->queueIcons(kThreeAxes);
    harness->receive(s, 10, {"5", "9"}); // wins 10
    harness->take(s);
    harness->receive(s, 7, {"bibei"});
    ModuleHarness::Sent mode = only(s, 7);
    EXPECT_EQ(mode.fields[0], "bibei");
    EXPECT_EQ(cents(mode.fields[1]), coins("test01s"));

    const int64_t before = coins("test01s");
    harness->receive(s, 20, {"20.500000", "1"});
    EXPECT_EQ(only(s, 254).command, 254);
    for (const Fields& f : {Fields{"nan", "1"}, Fields{"5", "3"}, Fields{"-5", "0"}, Fields{"5"}}) {
        harness->receive(s, 20, f);
        EXPECT_EQ(only(s, 254).command, 254);
    }
    EXPECT_EQ(coins("test01s"), before);

    // Twice the win on the tie, and the dice show 3 and 4: six times back.
    module->queueDice(3, 4);
    harness->receive(s, 20, {"20.000000", "1"});
    ModuleHarness::Sent tie = only(s, 20);
    ASSERT_EQ(tie.fields.size(), 4u);
    EXPECT_EQ(tie.fields, (Fields{"3,4", "1", "120.00", tie.fields[3]}));
    EXPECT_EQ(coins("test01s"), before - 2000 + 12000);
    EXPECT_EQ(cents(tie.fields[3]), coins("test01s"));

    // The new win in hand is 120; once more on small with 6 and 6: lost.
    module->queueDice(6, 6);
    harness->receive(s, 20, {"120.000000", "0"});
    ModuleHarness::Sent lost = only(s, 20);
    ASSERT_EQ(lost.fields.size(), 4u);
    EXPECT_EQ(lost.fields[1], "2");
    EXPECT_EQ(lost.fields[2], "0.00");
    EXPECT_EQ(coins("test01s"), before - 2000);
    // Nothing in hand any more.
    harness->receive(s, 20, {"1.000000", "0"});
    EXPECT_EQ(only(s, 254).command, 254);
}

TEST_F(SlotModuleTest, BonusRoundsPayAndTheLastEndsOnAWild)
{
    open(802);
    SessionId s = harness->enter("test01s");
    harness->take(s);
    // Runs of three wilds on several lines: a round for each.
    module->queueIcons({2, 3, 4, 5, 6, 0, 0, 0, 7, 8, 0, 0, 0, 3, 2});
    harness->receive(s, 10, {"1", "9"});
    ModuleHarness::Sent spin = only(s, 10);
    const int rounds = std::atoi(spin.fields[3].c_str());
    ASSERT_GE(rounds, 2);

    // No spin while rounds are left: the room opens the bonus game again.
    harness->receive(s, 10, {"1", "9"});
    std::vector<ModuleHarness::Sent> refused = harness->take(s);
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[1].command, 12);
    EXPECT_EQ(refused[1].fields[0], std::to_string(rounds));

    int64_t paid = 0;
    const int64_t before = coins("test01s");
    for (int left = rounds - 1; left >= 0; --left) {
        harness->receive(s, 11);
        ModuleHarness::Sent step = only(s, 11);
        ASSERT_EQ(step.fields.size(), 7u);
        EXPECT_EQ(splitText(step.fields[0], ',').size(), 4u);
        const int target = std::atoi(step.fields[2].c_str());
        ASSERT_GE(target, 0);
        ASSERT_LT(target, 24);
        EXPECT_EQ(step.fields[6], std::to_string(left));
        paid += cents(step.fields[3]);
        EXPECT_EQ(cents(step.fields[5]), coins("test01s"));
        if (left == 0) {
            EXPECT_EQ(slot::kRingIcons[target], 0);
            EXPECT_EQ(step.fields[3], "0.00");
        }
    }
    EXPECT_EQ(coins("test01s"), before + paid);

    // A stray request ends the game and pays nothing.
    harness->receive(s, 11);
    ModuleHarness::Sent stray = only(s, 11);
    EXPECT_EQ(stray.fields[2], "3");
    EXPECT_EQ(stray.fields[6], "0");
    EXPECT_EQ(coins("test01s"), before + paid);
}

TEST_F(SlotModuleTest, RoundsLeftWaitForTheNextVisit)
{
    open(802);
    SessionId s = harness->enter("test01s");
    harness->take(s);
    module->queueIcons(kThreeWilds);
    harness->receive(s, 10, {"1", "9"});
    harness->take(s);
    harness->disconnect(s);
    SessionId again = harness->enter("test01s");
    std::vector<ModuleHarness::Sent> got = harness->take(again);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2].command, 12);
    EXPECT_EQ(got[2].fields[0], "1");
}

// Rounds won and not yet played are the player's: they are stored with the
// spin that won them, offered again when the player comes back after the
// server was started anew, and gone once played.
TEST(SlotRestartTest, BonusRoundsOutliveARestartOfTheServer)
{
    const std::string dir = qelservertest::makeTempDir();
    const RoomInfo* info = findRoom(kSlot, 802);
    ASSERT_TRUE(info);
    // One run of the server: the store of the folder and the room on it.
    struct Run {
        AccountStore store;
        std::unique_ptr<ModuleHarness> harness;
        SlotModule* module = nullptr;
        SessionId enter(const std::string& dataDir, const RoomInfo& room)
        {
            std::string error;
            EXPECT_TRUE(store.open(dataDir, &error)) << error;
            harness = std::make_unique<ModuleHarness>(room, &store);
            auto owned = std::make_unique<SlotModule>();
            module = owned.get();
            harness->setModule(std::move(owned));
            return harness->enter("test01s");
        }
        std::vector<int> commands(SessionId s)
        {
            std::vector<int> out;
            for (const ModuleHarness::Sent& f : harness->take(s))
                out.push_back(f.command);
            return out;
        }
    };
    {
        Run run;
        const SessionId s = run.enter(dir, *info);
        run.commands(s);
        run.module->queueIcons(kThreeWilds);
        run.harness->receive(s, 10, {"1", "9"});
        std::vector<ModuleHarness::Sent> spun = run.harness->take(s);
        ASSERT_EQ(spun.size(), 1u);
        ASSERT_EQ(spun[0].fields[3], "1");
    }
    int64_t before = 0;
    {
        Run run;
        const SessionId s = run.enter(dir, *info);
        std::vector<ModuleHarness::Sent> got = run.harness->take(s);
        ASSERT_EQ(got.size(), 3u);
        EXPECT_EQ(got[2].command, 12);
        EXPECT_EQ(got[2].fields, Fields{"1"});
        AccountInfo account;
        ASSERT_TRUE(run.store.get("test01s", &account));
        before = account.arcadeCents;
        run.harness->receive(s, 11);
        std::vector<ModuleHarness::Sent> step = run.harness->take(s);
        ASSERT_EQ(step.size(), 1u);
        ASSERT_EQ(step[0].command, 11);
        EXPECT_EQ(step[0].fields[6], "0");
        ASSERT_TRUE(run.store.get("test01s", &account));
        EXPECT_EQ(account.arcadeCents, before + cents(step[0].fields[3]));
    }
    {
        Run run;
        const SessionId s = run.enter(dir, *info);
        EXPECT_EQ(run.commands(s), (std::vector<int>{1, 5})) << "played rounds are not offered again";
    }
    std::filesystem::remove_all(dir);
}

TEST_F(SlotModuleTest, BigWinsAreRankedAndToldToTheRoom)
{
    open(802);
    SessionId a = harness->enter("test01s");
    SessionId b = harness->enter("test02s");
    harness->take(a);
    harness->take(b);
    harness->receive(b, 30);
    EXPECT_EQ(only(b, 30).fields, (Fields{""}));

    module->queueIcons(kThreeAxes);
    harness->receive(a, 10, {"1", "9"});
    module->queueIcons(Icons(15, 8));
    harness->receive(a, 10, {"1", "9"});
    harness->take(a);
    // The screen of icon 8 pays far over 100 stakes: b hears of it.
    ModuleHarness::Sent prize = only(b, 66);
    EXPECT_EQ(prize.fields[0], "test01s");
    EXPECT_EQ(prize.fields[1], "10001");
    EXPECT_EQ(prize.fields[3], "31500.00");

    harness->receive(b, 30);
    const Fields records = splitText(only(b, 30).fields[0], ';');
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(splitText(records[0], '#')[1], "31500.00");
    EXPECT_EQ(splitText(records[1], '#')[1], "2.00");
    EXPECT_EQ(splitText(records[1], '#')[0], "test01s");
}

} // namespace
