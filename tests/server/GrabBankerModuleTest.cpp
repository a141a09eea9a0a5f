// The banker-grab rooms (seated niuniu, san gong) on the module harness: a
// whole round with the frames in order, the player as banker and as bettor,
// refused requests, time-outs in every phase, the restore of a running round,
// a newcomer during a round, a banker who cannot cover the wins, and the
// coins against the client's own arithmetic.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "FiveSeatTestPlayers.h"
#include "SeatedModuleFixture.h"
#include "ServerFixture.h"
#include "server/GameCatalog.h"
#include "server/GrabBankerModule.h"
#include "server/NiuniuModule.h"
#include "server/SangongModule.h"
#include "tests/support/server/ModuleHarness.h"

using namespace qelserver;
using namespace qelserver::fiveseat;
using namespace qelservertest;

namespace {

constexpr int kNiuniu = 5;
constexpr int kSangong = 11;

// Ranks count from 1 and suits from 0, each suit taking a block of 13 numbers, so the cards run
// from 1 to 52. The jack of suit 1 is card(11, 1) = 1 + 13 + 10 = 24, the number the frames below
// are compared with. Nothing checks the ranges.
int card(int rank, int suit) { return 1 + 13 * suit + (rank - 1); }

// Joins the hands seat by seat, seat 0 first and with no gap, into the flat card list that
// presetDeals takes. The position in the list alone decides who gets a card, so each hand needs
// the full card count of its game.
std::vector<int> dealOf(const std::vector<std::vector<int>>& hands)
{
    std::vector<int> cards;
    for (const std::vector<int>& h : hands)
        cards.insert(cards.end(), h.begin(), h.end());
    return cards;
}

// Seat 0: golden niu; 1: no niu; 2: niu three; 3: niu seven; 4: no niu.
std::vector<int> goldenForSeat0()
{
    const std::vector<std::vector<int>> hands = {
        {card(11, 0), card(12, 0), card(13, 0), card(11, 1), card(13, 1)},
        {card(1, 2), card(2, 2), card(4, 2), card(6, 2), card(8, 2)},
        {card(3, 3), card(7, 3), card(10, 3), card(1, 3), card(2, 1)},
        {card(5, 0), card(5, 1), card(10, 0), card(9, 0), card(8, 1)},
        {card(2, 0), card(3, 0), card(4, 0), card(6, 0), card(7, 1)},
    };
    // The rules themselves confirm the hands before a test relies on them. In hand 2, 3 + 7 + 10
    // makes 20 and 1 + 2 leaves niu three; in hand 3, 5 + 5 + 10 makes 20 and 9 + 8 = 17 leaves
    // niu seven. No three cards of hands 1 and 4 add up to a multiple of ten.
    const int types[] = {niuniu::kGoldenNiu, 0, 3, 7, 0};
    for (std::size_t i = 0; i < hands.size(); ++i) {
        niuniu::Hand h{};
        std::copy(hands[i].begin(), hands[i].end(), h.begin());
        EXPECT_EQ(niuniu::handType(h), types[i]) << "hand " << i;
    }
    return dealOf(hands);
}

// Robots answer within 10 to 20 ms while a phase lasts 1000 ms, so a phase that runs its full time
// is waiting for the player. Tests lengthen single phases when they need to act inside them.
GrabBankerConfig fastConfig()
{
    GrabBankerConfig c;
    c.seats.robotMinMs = 10;
    c.seats.robotMaxMs = 20;
    c.seats.graceMs = 100;
    c.seats.absentMs = 50;
    c.seats.startDelayMs = 20;
    c.grabMs = 1000;
    c.betMs = 1000;
    c.openMs = 1000;
    c.grabGapMs = 5;
    c.bankerShowMs = 20;
    c.dealDelayMs = 50;
    c.settleDelayMs = 20;
    c.resultDelayMs = 20;
    // With no robot grabbing, the player's own answer decides the bank: it is banker if it grabs,
    // and if it declines the banker is drawn. Tests that need a robot banker set this to 100.
    c.robotGrabPercent = 0;
    return c;
}

// Reads the balance from the store and not from the frames, so that the tests can hold the
// client's gold against it. A failed lookup fails the test but still returns the cents of the
// default AccountInfo.
int64_t cardCents(AccountStore& store, const std::string& account)
{
    AccountInfo info;
    EXPECT_TRUE(store.get(account, &info));
    return info.cardCents;
}

class GrabBankerModuleTest : public SeatedModuleTest<GrabBankerTestPlayer, GrabBankerModule> {
protected:
    // Puts the rules of the chosen game on its room, 501 or 1101. The seed is fixed so that the
    // drawn robots' choices repeat from run to run. The ASSERT leaves only this helper: after a
    // missing room the calling test goes on without a new module.
    void start(const GrabBankerConfig& config, bool sangong = false, unsigned seed = 1)
    {
        const RoomInfo* room = sangong ? findRoom(kSangong, 1101) : findRoom(kNiuniu, 501);
        ASSERT_TRUE(room);
        startModule(
            *room, std::make_unique<GrabBankerModule>(sangong ? sangongGameRules() : niuniuGameRules(), config), seed);
    }

    // The tests here use a single table, so index 0 is the one they mean.
    GrabBankerTable* table() { return module->grabBankerTable(0); }
};

// The rows of a result message: seat -> row fields.
std::map<int, Fields> resultRows(const Frame& result)
{
    // Item 0, the seat, stays in the row, so the indexes match the wire: 1 is the account, 2 the
    // banker flag, 3 the bet, 4 the win or loss, 5 the hand type. A seat sent twice would keep
    // only its last row, which the size checks of the callers would show.
    std::map<int, Fields> rows;
    for (const std::string& r : splitText(fieldOf(result, 1), ';'))
        rows[atoi(itemOf(r, '#', 0).c_str())] = splitText(r, '#');
    return rows;
}

} // namespace

TEST_F(GrabBankerModuleTest, ThePlayerGrabsTheBankAndWinsEveryBetInTheFramesOrder)
{
    GrabBankerConfig config = fastConfig();
    config.presetDeals = {goldenForSeat0()};
    start(config);
    const int64_t before = cardCents(store(), "test01s");
    GrabBankerTestPlayer me;
    me.grab = true;
    // The player does not report ready by itself after the result; a test that wants another round
    // sends CMD_READY.
    me.answerReady = false;
    ASSERT_NE(enter(me, "test01s"), 0u);
    EXPECT_EQ(me.frames[0].fields,
        (Fields{"10001", "test01s", "", formatCents(before), findRoom(kNiuniu, 501)->name, "0.05", "1.00", "0"}));
    ASSERT_TRUE(runUntil([&] { return me.results == 1; }));

    // Entering: the waiting table. The round: the table, five grab turns and
    // the banker named last, the bets, the deal, the open phase, the hands,
    // the settlement, the result.
    EXPECT_EQ(me.commands(),
        (std::vector<int>{1, 9, 10, 11, 9, 10, 11, 12, 13, 12, 13, 12, 13, 12, 13, 12, 13, 13, 14, 15, 15, 15, 15, 51,
            17, 18, 19, 19, 19, 19, 19, 22, 60}));
    // Index 5 is the second table frame, the one of the round; the first, at index 2, belongs to
    // the waiting table. The fixed indexes below hold only because the whole command order was
    // compared just before.
    const Frame& round = me.frames[5];
    EXPECT_EQ(fieldOf(round, 2), "0");
    EXPECT_EQ(fieldOf(round, 3), formatCents(before));
    EXPECT_EQ(fieldOf(round, 4), "1");
    EXPECT_EQ(fieldOf(round, 5), "-1");
    ASSERT_EQ(splitText(fieldOf(round, 6), ';').size(), 5u);
    EXPECT_EQ(itemOf(itemOf(fieldOf(round, 6), ';', 0), '#', 1), "test01s");
    // Item 4 of a seat record is its hand, where zeros stand for cards that are not shown.
    EXPECT_EQ(itemOf(itemOf(fieldOf(round, 6), ';', 0), '#', 4), "0,0,0,0,0");
    EXPECT_EQ(me.frames[6].fields, (Fields{"5", "1,1,1,1,1"}));
    // The five turns lie in pairs from index 7, the turn and then its answer: seat 3 has its turn
    // at 13 and its answer at 14. Index 17 is the extra grab result that names the banker.
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(me.frames[7 + 2 * s].fields, (Fields{"1", std::to_string(s)}));
        EXPECT_EQ(me.frames[8 + 2 * s].fields, (Fields{std::to_string(s), s == 0 ? "1" : "0"}));
    }
    EXPECT_EQ(me.frames[17].fields, (Fields{"0", "1"}));
    EXPECT_EQ(me.frames[18].fields, (Fields{"1", "1.00,2.00,3.00,4.00,5.00"}));
    // After the cards come the hand type, 11 for the golden niu, and its multiple, 5. The same
    // pair closes the hand records of the open and settle frames.
    EXPECT_EQ(me.frames[23].fields, (Fields{"1#0#11,12,13,24,26#11#5"}));
    EXPECT_EQ(me.frames[25].fields, (Fields{"1"}));
    EXPECT_EQ(me.frames[26].fields, (Fields{"0#11,12,13,24,26#11#5"}));

    // Every bettor loses its bet five times over (the golden niu's multiple).
    const std::map<int, Fields> rows = resultRows(*me.last(GRAB_CMD_RESULT));
    ASSERT_EQ(rows.size(), 5u);
    int64_t won = 0;
    for (int s = 1; s < 5; ++s) {
        const int64_t bet = frameCents(rows.at(s)[3]);
        EXPECT_GE(bet, 100);
        EXPECT_EQ(frameCents(rows.at(s)[4]), -5 * bet);
        EXPECT_EQ(rows.at(s)[2], "0");
        EXPECT_EQ(bet, table()->betCents(s));
        won += 5 * bet;
    }
    // The 5% comes once off the banker's total gain, while the losing rows show the full loss.
    // Four bets of 1.00 would give won = 4 x 500 = 2000, a rake of 100 and a net win of 1900.
    const int64_t rake = won / 20;
    EXPECT_EQ(rows.at(0)[1], "test01s");
    EXPECT_EQ(rows.at(0)[2], "1");
    EXPECT_EQ(rows.at(0)[3], "0.00");
    EXPECT_EQ(rows.at(0)[5], "11");
    EXPECT_EQ(me.myResultWin, won - rake);
    EXPECT_EQ(cardCents(store(), "test01s"), before + won - rake);
    EXPECT_EQ(me.gold, before + won - rake);
    EXPECT_EQ(
        itemOf(fieldOf(*me.last(GRAB_CMD_SETTLE), 0), ';', 0), "0#" + formatCents(won - rake) + "#11,12,13,24,26#11#5");
}

TEST_F(GrabBankerModuleTest, ThePlayerBetsAgainstARobotBankerWithTheReserveHeld)
{
    GrabBankerConfig config = fastConfig();
    // Every robot grabs and the player does not, so the banker sits on one of the seats 1 to 4.
    config.robotGrabPercent = 100;
    config.presetDeals = {goldenForSeat0()};
    start(config);
    const int64_t before = cardCents(store(), "test01s");
    GrabBankerTestPlayer me;
    me.betIndex = 2;
    me.answerReady = false;
    SessionId s = enter(me, "test01s");
    // Stops as soon as the bet is taken, while the reserve is still held and the round is not
    // settled.
    ASSERT_TRUE(runUntil([&] { return me.roundBet > 0; }));
    const int banker = table()->bankerSeat();
    EXPECT_GE(banker, 1);
    EXPECT_EQ(me.banker, banker);
    EXPECT_EQ(fieldOf(*me.last(GRAB_CMD_GRAB_RESULT), 0), std::to_string(banker));
    EXPECT_EQ(fieldOf(*me.last(GRAB_CMD_GRAB_RESULT), 1), "1");
    // The bet of 3 is shown off the gold; the room holds it five times.
    EXPECT_EQ(me.last(GRAB_CMD_BET)->fields, (Fields{"0", "3.00"}));
    EXPECT_EQ(me.gold, before - 300);
    EXPECT_EQ(cardCents(store(), "test01s"), before - 1500);
    // A second bet is not taken.
    request(s, GRAB_CMD_BET, {"1.00"});
    EXPECT_EQ(cardCents(store(), "test01s"), before - 1500);

    ASSERT_TRUE(runUntil([&] { return me.results == 1; }));
    // Golden niu against no niu or less: 3 x 5, less 5%.
    EXPECT_EQ(me.myResultWin, 1425);
    EXPECT_EQ(me.myResultType, niuniu::kGoldenNiu);
    // The settle record carries the win plus the stake, 14.25 + 3.00 = 17.25, because the client
    // has already taken the 3.00 off its gold. Adding it gives before - 300 + 1725 = before +
    // 1425, the same as the account once the 15.00 reserve is back.
    EXPECT_EQ(itemOf(itemOf(fieldOf(*me.last(GRAB_CMD_SETTLE), 0), ';', 0), '#', 1), "17.25");
    EXPECT_EQ(cardCents(store(), "test01s"), before + 1425);
    EXPECT_EQ(me.gold, before + 1425);
    const std::map<int, Fields> rows = resultRows(*me.last(GRAB_CMD_RESULT));
    EXPECT_EQ(rows.at(banker)[2], "1");
    EXPECT_EQ(rows.at(banker)[3], "0.00");
}

TEST_F(GrabBankerModuleTest, RequestsOutOfPhaseOrOffTheAmountsAreRefused)
{
    GrabBankerConfig config = fastConfig();
    config.robotGrabPercent = 100;
    // The phases are long enough for the test to send its bad requests by hand without a time-out
    // answering for the player.
    config.grabMs = 5000;
    config.betMs = 5000;
    config.openMs = 5000;
    start(config);
    GrabBankerTestPlayer me;
    // The test player answers nothing by itself, so the requests below are the only ones made for
    // seat 0.
    me.act = false;
    SessionId s = enter(me, "test01s");
    // Capturing starts before the first bad request, so that the log checks further down see them
    // all.
    ServerLogCapture log;

    // Seat 0's grab turn comes first: a grab answer that is no flag is ignored.
    ASSERT_TRUE(runUntil([&] { return me.count(GRAB_CMD_GRAB) == 1; }));
    request(s, GRAB_CMD_GRAB, {"x"});
    request(s, GRAB_CMD_BET, {"1.00"});
    request(s, GRAB_CMD_OPEN);
    EXPECT_EQ(me.count(GRAB_CMD_GRAB_RESULT), 0);
    EXPECT_EQ(me.count(GRAB_CMD_BET), 0);
    request(s, GRAB_CMD_GRAB, {"0"});
    EXPECT_EQ(me.last(GRAB_CMD_GRAB_RESULT)->fields, (Fields{"0", "0"}));
    // Not its turn any more.
    request(s, GRAB_CMD_GRAB, {"1"});
    // The count is still 1, so the late answer neither changed the first one nor was sent out as a
    // new one.
    EXPECT_EQ(me.count(GRAB_CMD_GRAB_RESULT), 1);

    ASSERT_TRUE(runUntil([&] { return me.count(GRAB_CMD_BET_PHASE) == 1; }));
    // An amount that is not one of the five: the bet phase again, for this player only.
    const std::size_t mark = me.frames.size();
    // Each bad amount brings one answer at once, without the clock being run, which is why exactly
    // two frames may be added. The bet stays open, and the valid 2.00 after them is still taken.
    request(s, GRAB_CMD_BET, {"2.50"});
    request(s, GRAB_CMD_BET, {"abc"});
    ASSERT_EQ(me.frames.size(), mark + 2);
    EXPECT_EQ(me.frames[mark].command, GRAB_CMD_BET_PHASE);
    EXPECT_EQ(me.frames[mark + 1].command, GRAB_CMD_BET_PHASE);
    request(s, GRAB_CMD_BET, {"2.00"});
    EXPECT_EQ(me.roundBet, 200);
    // The first valid bet stands: 5.00 is one of the amounts, but client and table both stay at
    // 200.
    request(s, GRAB_CMD_BET, {"5.00"});
    EXPECT_EQ(me.roundBet, 200);
    EXPECT_EQ(table()->betCents(0), 200);
    request(s, 99, {"1"});
    EXPECT_TRUE(log.contains("refused"));
    EXPECT_TRUE(log.contains("ignored"));

    ASSERT_TRUE(runUntil([&] { return me.count(GRAB_CMD_OPEN_PHASE) == 1; }));
    request(s, GRAB_CMD_OPEN);
    request(s, GRAB_CMD_OPEN);
    // Hand records start with the seat, so only the player's own opening is counted and those of
    // the robots are passed over. The second open request must not show the hand again.
    int mine = 0;
    for (const Frame& f : me.frames)
        if (f.command == GRAB_CMD_OPEN && itemOf(fieldOf(f, 0), '#', 0) == "0")
            ++mine;
    EXPECT_EQ(mine, 1);
}

TEST_F(GrabBankerModuleTest, TheBankerDoesNotBet)
{
    GrabBankerConfig config = fastConfig();
    config.betMs = 5000;
    start(config);
    GrabBankerTestPlayer me;
    me.grab = true;
    me.betIndex = 0;
    SessionId s = enter(me, "test01s");
    ASSERT_TRUE(runUntil([&] { return me.count(GRAB_CMD_BET_PHASE) == 1; }));
    ASSERT_EQ(table()->bankerSeat(), 0);
    // Read when the bank is already decided, so that only the bet request below could move the
    // balance.
    const int64_t before = cardCents(store(), "test01s");
    request(s, GRAB_CMD_BET, {"1.00"});
    EXPECT_EQ(table()->betCents(0), 0);
    EXPECT_EQ(cardCents(store(), "test01s"), before);
}

TEST_F(GrabBankerModuleTest, TimeOutsDeclineBetTheLeastAndOpen)
{
    start(fastConfig());
    const int64_t before = cardCents(store(), "test01s");
    GrabBankerTestPlayer me;
    me.act = false;
    me.answerReady = false;
    enter(me, "test01s");
    // With act off, every step of seat 0 comes from a time-out: the grab is declined, the lowest
    // amount is bet and the hand is opened.
    ASSERT_TRUE(runUntil([&] { return me.results == 1; }));
    // Nobody grabbed: the banker is drawn among all and named.
    EXPECT_EQ(me.frames[8].fields, (Fields{"0", "0"}));
    const int banker = table()->bankerSeat();
    // The draw can fall on the player itself, and a banker has no bet to check.
    if (banker != 0) {
        // The player's bet came with the others who ran out of time.
        ASSERT_NE(me.last(GRAB_CMD_BETS), nullptr);
        EXPECT_EQ(fieldOf(*me.last(GRAB_CMD_BETS), 0), "0#1.00");
    }
    ASSERT_NE(me.last(GRAB_CMD_SHOW_HANDS), nullptr);
    const std::string shown = fieldOf(*me.last(GRAB_CMD_SHOW_HANDS), 0);
    EXPECT_EQ(itemOf(shown, '#', 0), "0");
    EXPECT_EQ(itemOf(shown, '#', 1), "0");
    EXPECT_EQ(splitText(itemOf(shown, '#', 2), ',').size(), 5u);
    EXPECT_EQ(me.gold, cardCents(store(), "test01s"));
    // The net result is the only change left in the account, so a reserve taken for the bet has
    // come back in full.
    EXPECT_EQ(cardCents(store(), "test01s"), before + me.myResultWin);
}

TEST_F(GrabBankerModuleTest, APlayerBackDuringTheRoundGetsItAsItStands)
{
    GrabBankerConfig config = fastConfig();
    config.robotGrabPercent = 100;
    // The bet phase, the open phase and the absence time are long, so that the player returns with
    // its bet, and later its opening, still to make.
    config.betMs = 5000;
    config.openMs = 5000;
    config.seats.absentMs = 3000;
    config.presetDeals = {goldenForSeat0()};
    start(config);
    const int64_t before = cardCents(store(), "test01s");
    GrabBankerTestPlayer me;
    me.act = false;
    SessionId s = enter(me, "test01s");
    ASSERT_TRUE(runUntil([&] { return me.count(GRAB_CMD_GRAB) == 1; }));
    request(s, GRAB_CMD_GRAB, {"0"});
    ASSERT_TRUE(runUntil([&] { return me.count(GRAB_CMD_BET_PHASE) == 1; }));
    disconnect(s);

    // Each connection gets a new test player, so its frames hold only what the server sends on
    // return and nothing from the earlier session.
    GrabBankerTestPlayer back;
    back.act = false;
    s = enter(back, "test01s");
    // The restore is the entry and table frames, then the running phase. In the bet phase that is
    // 14 alone; in the open phase, further down, the own cards (51) come before 18.
    EXPECT_EQ(back.commands(), (std::vector<int>{1, 9, 10, 11, 14}));
    EXPECT_TRUE(back.restored);
    EXPECT_EQ(back.banker, table()->bankerSeat());
    EXPECT_EQ(back.gold, before);
    request(s, GRAB_CMD_BET, {"4.00"});
    EXPECT_EQ(back.gold, before - 400);
    ASSERT_TRUE(runUntil([&] { return back.count(GRAB_CMD_OPEN_PHASE) == 1; }));
    disconnect(s);

    GrabBankerTestPlayer again;
    again.act = false;
    again.answerReady = false;
    s = enter(again, "test01s");
    EXPECT_EQ(again.commands(), (std::vector<int>{1, 9, 10, 11, 51, 18}));
    // Its own cards, its bet shown off the gold, the others' cards face down.
    const std::string records = fieldOf(*again.last(GRAB_CMD_TABLE_INFO), 6);
    EXPECT_EQ(itemOf(itemOf(records, ';', 0), '#', 2), "1");
    EXPECT_EQ(itemOf(itemOf(records, ';', 0), '#', 4), "11,12,13,24,26");
    EXPECT_EQ(itemOf(itemOf(records, ';', 0), '#', 7), "4");
    EXPECT_EQ(itemOf(itemOf(records, ';', 1), '#', 4), "0,0,0,0,0");
    // The gold sent on return has to count only the 4.00 bet as gone, and not the 20.00 held for
    // it, or the client would differ from one that had stayed connected.
    EXPECT_EQ(again.gold, before - 400);
    EXPECT_EQ(again.myCards, (std::vector<int>{11, 12, 13, 24, 26}));
    request(s, GRAB_CMD_OPEN);
    ASSERT_TRUE(runUntil([&] { return again.results == 1; }));
    EXPECT_EQ(again.gold, cardCents(store(), "test01s"));
    EXPECT_EQ(again.myResultWin, 1900); // 4 x 5, less 5%
}

TEST_F(GrabBankerModuleTest, ANewcomerDuringARoundWaitsForItsEnd)
{
    GrabBankerConfig config = fastConfig();
    // The player leaves its grab turn unanswered, which keeps the round running while the newcomer
    // enters.
    config.grabMs = 3000;
    start(config);
    GrabBankerTestPlayer me, newcomer;
    me.act = false;
    me.answerReady = false;
    SessionId mine = enter(me, "test01s");
    ASSERT_TRUE(runUntil([&] { return me.count(GRAB_CMD_GRAB) == 1; }));
    enter(newcomer, "test02s");
    // The newcomer is put with the running table and no second one is opened. Until the round ends
    // it has only the answer to its entry, without table frames.
    EXPECT_EQ(module->tableCount(), 1u);
    EXPECT_EQ(newcomer.commands(), (std::vector<int>{1}));
    // Automatic play is switched on before the answer, so that the player bets and opens without
    // waiting for the time-outs.
    me.act = true;
    request(mine, GRAB_CMD_GRAB, {"0"});
    ASSERT_TRUE(runUntil([&] { return me.results == 1; }));
    EXPECT_EQ(newcomer.commands(), (std::vector<int>{1, 9, 10, 11}));
    // Seat 4 took part in the round as one of the five, so the newcomer can only have it once that
    // round is settled.
    EXPECT_EQ(newcomer.seat, 4);
    EXPECT_EQ(table()->seatOfAccount("test02s"), 4);

    // Both play the next round.
    request(mine, CMD_READY);
    ASSERT_TRUE(runUntil([&] { return me.results == 2 && newcomer.results == 1; }));
    EXPECT_EQ(newcomer.gold, cardCents(store(), "test02s"));
    EXPECT_EQ(me.gold, cardCents(store(), "test01s"));
}

TEST_F(GrabBankerModuleTest, ABankerShortOfTheWinsPaysWhatItHasAndTheWinnersShare)
{
    GrabBankerConfig config = fastConfig();
    // All five steps are equal, so whichever one a robot picks, the bet is 10 coins and the shares
    // can be worked out in advance.
    config.betSteps = {10, 10, 10, 10, 10};
    // The bettors each hold ten, jack and queen plus two cards adding up to ten, which is niuniu;
    // the banker has no niu. The suits are chosen so that no card is dealt twice.
    const std::vector<std::vector<int>> hands = {
        {card(1, 1), card(2, 2), card(4, 0), card(6, 1), card(8, 2)},
        {card(10, 0), card(11, 0), card(12, 0), card(1, 0), card(9, 0)},
        {card(10, 1), card(11, 1), card(12, 1), card(2, 1), card(8, 1)},
        {card(10, 2), card(11, 2), card(12, 2), card(3, 2), card(7, 2)},
        {card(10, 3), card(11, 3), card(12, 3), card(4, 3), card(6, 3)},
    };
    config.presetDeals = {dealOf(hands)};
    start(config);
    // The player has 60 coins left.
    ASSERT_TRUE(store().adjust("test01s", CoinKind::Card, -(cardCents(store(), "test01s") - 6000)));
    GrabBankerTestPlayer me;
    me.grab = true;
    me.answerReady = false;
    enter(me, "test01s");
    ASSERT_TRUE(runUntil([&] { return me.results == 1; }));
    // Four niuniu hands win 10 x 3 each, 120 in all; the banker has 60.
    const std::map<int, Fields> rows = resultRows(*me.last(GRAB_CMD_RESULT));
    for (int s = 1; s < 5; ++s) {
        EXPECT_EQ(rows.at(s)[5], "10");
        // The 60.00 covers half of the 120.00 due, so each claim of 30.00 is cut to 15.00. The 5%
        // is then taken from what is really paid, 0.75 a seat.
        EXPECT_EQ(rows.at(s)[4], "14.25"); // 15 less 5%
    }
    // The banker loses all it has and no more: its account ends at zero and not below.
    EXPECT_EQ(rows.at(0)[4], "-60.00");
    EXPECT_EQ(cardCents(store(), "test01s"), 0);
    EXPECT_EQ(me.gold, 0);
}

TEST_F(GrabBankerModuleTest, SanGongPlaysTheSameRoundWithThreeCards)
{
    GrabBankerConfig config = fastConfig();
    const std::vector<std::vector<int>> hands = {
        {card(7, 0), card(7, 1), card(7, 2)},    // bomb
        {card(11, 0), card(12, 0), card(13, 0)}, // san gong
        {card(4, 0), card(6, 0), card(13, 1)},   // ten points
        {card(1, 0), card(2, 0), card(3, 0)},    // six points
        {card(9, 3), card(11, 3), card(12, 3)},  // nine points
    };
    config.presetDeals = {dealOf(hands)};
    start(config, true);
    const int64_t before = cardCents(store(), "test01s");
    GrabBankerTestPlayer me;
    me.grab = true;
    me.answerReady = false;
    enter(me, "test01s");
    EXPECT_EQ(fieldOf(me.frames[0], 4), findRoom(kSangong, 1101)->name);
    ASSERT_TRUE(runUntil([&] { return me.results == 1; }));
    // The three sevens as card numbers: 7, 7 + 13 = 20 and 7 + 26 = 33.
    EXPECT_EQ(me.myCards, (std::vector<int>{7, 20, 33}));
    EXPECT_EQ(itemOf(itemOf(fieldOf(*me.last(GRAB_CMD_TABLE_INFO), 6), ';', 2), '#', 4), "0,0,0");
    const std::map<int, Fields> rows = resultRows(*me.last(GRAB_CMD_RESULT));
    // Types by seat, following the hands above. For san gong the bomb is 12 and three face cards
    // are 11; a hand counted by points has its points as type.
    const char* types[] = {"12", "11", "10", "6", "9"};
    int64_t won = 0;
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(rows.at(s)[5], types[s]);
    for (int s = 1; s < 5; ++s) {
        // The bomb's multiple is 5.
        EXPECT_EQ(frameCents(rows.at(s)[4]), -5 * table()->betCents(s));
        won += 5 * table()->betCents(s);
    }
    EXPECT_EQ(me.myResultWin, won - won / 20);
    EXPECT_EQ(cardCents(store(), "test01s"), before + won - won / 20);
    EXPECT_EQ(me.gold, before + won - won / 20);
    const std::string settle = fieldOf(*me.last(GRAB_CMD_SETTLE), 0);
    EXPECT_EQ(itemOf(itemOf(settle, ';', 1), '#', 2), "11,12,13");
    EXPECT_EQ(itemOf(itemOf(settle, ';', 1), '#', 3), "11");
    // Seat 1's own multiple is 4, yet its loss was checked at 5 times the bet: the winner's
    // multiple counts.
    EXPECT_EQ(itemOf(itemOf(settle, ';', 1), '#', 4), "4");
}

TEST_F(GrabBankerModuleTest, ManyRoundsOfBothGamesKeepTheMoneyWhole)
{
    for (bool sangong : {false, true}) {
        SCOPED_TRACE(sangong ? "san gong" : "niuniu");
        const GrabBankerRules rules = sangong ? sangongGameRules() : niuniuGameRules();
        GrabBankerConfig config = fastConfig();
        // Some robots grab and some do not, and the player grabs in rounds 3, 6, 9 and 12 and
        // changes its bet step each round, so that both roles and different stakes come up.
        config.robotGrabPercent = 35;
        start(config, sangong, 5);
        GrabBankerTestPlayer me;
        SessionId s = enter(me, "test01s");
        for (int round = 1; round <= 12; ++round) {
            me.grab = round % 3 == 0;
            me.betIndex = round % 5;
            ASSERT_TRUE(runUntil([&] { return me.results == round; })) << "round " << round;
            EXPECT_EQ(me.gold, cardCents(store(), "test01s"));
            // One banker; the types are the cards'; the house keeps 5% of the gains and nothing more.
            const std::map<int, Fields> rows = resultRows(*me.last(GRAB_CMD_RESULT));
            ASSERT_EQ(rows.size(), 5u);
            int bankers = 0;
            int64_t sum = 0, gains = 0;
            for (const auto& kv : rows) {
                bankers += kv.second[2] == "1";
                const int64_t win = frameCents(kv.second[4]);
                sum += win;
                gains += win > 0 ? win : 0;
            }
            EXPECT_EQ(bankers, 1);
            EXPECT_LE(sum, 0);
            // Gains are listed after the 5%, so the rake is gains / 19. If a banker wins 2000 in
            // all, the rows hold -2000 and +1900: sum is -100, and -100 x 19 = -1900 = -gains. The
            // term 19 * 5 allows a cent of rounding for each of the five rows.
            EXPECT_GE(sum * 19, -gains - 19 * 5);
            for (const std::string& rec : splitText(fieldOf(*me.last(GRAB_CMD_SETTLE), 0), ';')) {
                std::vector<int> cards;
                for (const std::string& c : splitText(itemOf(rec, '#', 2), ','))
                    cards.push_back(atoi(c.c_str()));
                ASSERT_EQ(cards.size(), static_cast<std::size_t>(rules.cards));
                // The type is worked out again from the cards in the frame, so a record that pairs
                // a hand with another seat's type fails here.
                EXPECT_EQ(atoi(itemOf(rec, '#', 3).c_str()), rules.handType(cards));
            }
            // Cleared so that last() finds only frames of the next round. The results counter is
            // kept, as the loop compares it with the round number.
            me.frames.clear();
        }
        // The account leaves this module before the next pass starts one for the other game and
        // enters again under the same name.
        disconnect(s);
    }
}
