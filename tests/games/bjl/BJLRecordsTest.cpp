// The baccarat records and the record formats carried inside message fields.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BJLDelegateFixture.h"
#include "common/TextTable.h"
#include "games/bjl/BJLRoadEntry.h"

using bjltest::BJLDelegateTest;

namespace {

// Probes one index below and one above the valid areas as well, so an entry that claimed area -1
// or BJL_AREA_COUNT would show up in the set and fail the comparison.
std::set<int> winningAreas(const BJLRoadEntry& entry)
{
    std::set<int> areas;
    for (int a = -1; a <= BJL_AREA_COUNT; ++a) {
        if (entry.winsArea(a)) {
            areas.insert(a);
        }
    }
    return areas;
}

} // namespace

// The letter packs winner and pairs as winner * 4 + pairs, counted from 'a', where pairs adds 1
// for a player pair and 2 for a banker pair. 'k' is 10, so 10 / 4 gives winner 2 (tie) and 10 % 4
// gives 2, a banker pair alone. The digit adds 1 for a player natural and 2 for a banker natural,
// which is why "b2" wins no natural area.
TEST(BJLRoadEntryTest, DecodesLettersAndDigits)
{
    struct Case {
        const char* text;
        int winner;
        bool playerPair;
        bool bankerPair;
        int naturals;
        std::set<int> areas;
    };
    const Case cases[] = {
        {"a0", BJL_WINNER_PLAYER, false, false, 0, {BJL_AREA_PLAYER}},
        {"b2", BJL_WINNER_PLAYER, true, false, 2, {BJL_AREA_PLAYER, BJL_AREA_PLAYER_PAIR}},
        {"d3", BJL_WINNER_PLAYER, true, true, 3,
            {BJL_AREA_PLAYER, BJL_AREA_PLAYER_NATURAL, BJL_AREA_PLAYER_PAIR, BJL_AREA_BANKER_PAIR}},
        // Only the winner's natural wins its area.
        {"e1", BJL_WINNER_BANKER, false, false, 1, {BJL_AREA_BANKER}},
        {"f2", BJL_WINNER_BANKER, true, false, 2, {BJL_AREA_BANKER, BJL_AREA_BANKER_NATURAL, BJL_AREA_PLAYER_PAIR}},
        {"h3", BJL_WINNER_BANKER, true, true, 3,
            {BJL_AREA_BANKER, BJL_AREA_BANKER_NATURAL, BJL_AREA_PLAYER_PAIR, BJL_AREA_BANKER_PAIR}},
        // A tie wins no natural area.
        {"i3", BJL_WINNER_TIE, false, false, 3, {BJL_AREA_TIE}},
        {"k0", BJL_WINNER_TIE, false, true, 0, {BJL_AREA_TIE, BJL_AREA_BANKER_PAIR}},
        {"l1", BJL_WINNER_TIE, true, true, 1, {BJL_AREA_TIE, BJL_AREA_PLAYER_PAIR, BJL_AREA_BANKER_PAIR}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BJLRoadEntry entry(c.text);
        ASSERT_TRUE(entry.isValid());
        EXPECT_EQ(entry.getText(), c.text);
        EXPECT_EQ(entry.getWinner(), c.winner);
        EXPECT_EQ(entry.hasPlayerPair(), c.playerPair);
        EXPECT_EQ(entry.hasBankerPair(), c.bankerPair);
        EXPECT_EQ(entry.getNaturals(), c.naturals);
        EXPECT_EQ(winningAreas(entry), c.areas);
    }
    // The numeric constructor takes winner, pairs and naturals and must build the same text: 1 * 4
    // + 3 is 7, the letter 'h'.
    EXPECT_EQ(BJLRoadEntry(1, 3, 3).getText(), "h3");
    EXPECT_EQ(BJLRoadEntry(2, 0, 1).getText(), "i1");

    // Wrong lengths first, then the nearest values outside the ranges: 'm' follows 'l', 4 follows
    // 3, and the backtick is the character just before 'a'. A rejected entry must read as empty
    // and win nothing, rather than keep the half that was readable.
    for (const char* bad : {"", "a", "a0x", "m0", "a4", "A0", "0a", "`0"}) {
        SCOPED_TRACE(bad);
        BJLRoadEntry entry(bad);
        EXPECT_FALSE(entry.isValid());
        EXPECT_EQ(entry.getText(), "");
        EXPECT_EQ(entry.getWinner(), BJL_WINNER_UNKNOWN);
        EXPECT_TRUE(winningAreas(entry).empty());
    }
    EXPECT_FALSE(BJLRoadEntry(3, 0, 0).isValid());
    // A pairs value of 4 has to be refused before packing: 0 * 4 + 4 would otherwise come out as
    // 'e', a banker win without pairs.
    EXPECT_FALSE(BJLRoadEntry(0, 4, 0).isValid());
}

TEST(BJLRecordsTest, RecordsStartAtTheirInitialValuesAndCopyWhole)
{
    BJLRoomInfo room;
    EXPECT_EQ(room.getBankerId(), "-9");
    EXPECT_EQ(room.getRoad(), "");
    EXPECT_EQ(room.getRoundId(), "");
    EXPECT_FALSE(room.isReconnect());
    for (int a = 0; a < BJL_AREA_COUNT; ++a) {
        EXPECT_EQ(room.areaTotals[a], 0.0);
        EXPECT_EQ(room.remainingLimits[a], 0.0);
        for (int k = 0; k < BANKER_CHIP_KINDS; ++k) {
            EXPECT_EQ(room.chipCounts[a][k], 0);
        }
    }
    BJLPlayerInfo player;
    EXPECT_EQ(player.getGold(), 0.0);
    EXPECT_EQ(player.myBets[6], 0.0f);

    // The original is changed after the copy is taken, covering a string, a vector, a fixed array
    // and the point lists. A copy that shared storage with the original would show the later
    // values.
    room.setRoad("a0");
    room.addPlayerId("p1");
    room.chipCounts[6][5] = 4;
    room.addPoints(3, 4);
    BJLRoomInfo copy = room;
    room.setRoad("e1");
    room.playerIds.clear();
    room.chipCounts[6][5] = 0;
    room.addPoints(5, 6);
    EXPECT_EQ(copy.getRoad(), "a0");
    EXPECT_EQ(copy.playerIds, std::vector<std::string>{"p1"});
    EXPECT_EQ(copy.chipCounts[6][5], 4);
    EXPECT_EQ(copy.playerPoints, std::vector<int>{3});
}

// Type 1 reads the player's last points and type 0 the banker's. An empty list also gives 0, so
// the return value alone can't tell "no rounds yet" from a real score of 0.
TEST(BJLRecordsTest, HistoryPosGivesTheLastPointsAndLogsAZero)
{
    BJLRoomInfo room;
    qeltest::LogCapture log;
    EXPECT_EQ(room.getHistoryPos(1), 0);
    EXPECT_TRUE(log.contains("BJLRoomInfo::getHistoryPos(int type) get a null value"));
    // Without this the message from the empty list would still be in the capture and fail the
    // check that a 9 logs nothing.
    log.clear();
    room.addPoints(9, 0);
    EXPECT_EQ(room.getHistoryPos(1), 9);
    EXPECT_FALSE(log.contains("null value"));
    EXPECT_EQ(room.getHistoryPos(0), 0); // a real 0 is logged as well
    EXPECT_TRUE(log.contains("null value"));
}

TEST(BJLRecordsTest, PointListsKeepTheNewestRoundsInStep)
{
    BJLRoomInfo room;
    // Five rounds more than the limit, so rounds 0 to 4 fall off the front and the oldest player
    // value left is 5. The banker's value runs one ahead of the player's, which would expose lists
    // trimmed at different ends.
    for (int i = 0; i < BJL_MAX_ROAD_ENTRIES + 5; ++i) {
        room.addPoints(i % 10, (i + 1) % 10);
    }
    ASSERT_EQ(room.playerPoints.size(), static_cast<size_t>(BJL_MAX_ROAD_ENTRIES));
    ASSERT_EQ(room.bankerPoints.size(), room.playerPoints.size());
    EXPECT_EQ(room.playerPoints.front(), 5);
    EXPECT_EQ(room.bankerPoints.back(), (BJL_MAX_ROAD_ENTRIES + 5) % 10);
}

TEST_F(BJLDelegateTest, RoomConfigFillsTheRoomAndTheChipValues)
{
    delegate->parseRoomConfig(bjltest::kRoomConfig);
    EXPECT_EQ(room().getRoomParam0(), "room");
    EXPECT_FLOAT_EQ(room().getRoomParam1(), 1.5f);
    EXPECT_FLOAT_EQ(room().getRoomParam3(), 3.0f);
    EXPECT_EQ(room().getRoomParam4(), 4);
    EXPECT_EQ(room().getRoomParam6(), 6);
    EXPECT_EQ(
        std::vector<float>(room().chipValues, room().chipValues + 6), (std::vector<float>{1, 5, 10, 50, 100, 500}));
    EXPECT_DOUBLE_EQ(room().getBankerLimit(), 1000.0);
    EXPECT_DOUBLE_EQ(room().getPlayerLimit(), 20000.0);
    EXPECT_DOUBLE_EQ(room().getAreaLimit(), 50000.0);
    EXPECT_EQ(room().getRoomParam11(), 7);
    EXPECT_FLOAT_EQ(room().getApplyBankerInterval(), 3000.0f);
    EXPECT_FLOAT_EQ(room().getPlayerListInterval(), 5000.0f);

    // Missing chip items give 0; malformed and missing fields read as 0.
    delegate->parseRoomConfig("r#x#2#3#4#5#6#2.5,5#abc");
    // The config parsed before filled all six chip values, so the zeros here also show that a
    // short list overwrites the old values instead of leaving them.
    EXPECT_EQ(std::vector<float>(room().chipValues, room().chipValues + 6), (std::vector<float>{2.5f, 5, 0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(room().getRoomParam1(), 0.0f);
    EXPECT_DOUBLE_EQ(room().getBankerLimit(), 0.0);
    EXPECT_FLOAT_EQ(room().getPlayerListInterval(), 0.0f);

    // Surplus chip items are ignored; numbers that are not finite read as 0.
    delegate->parseRoomConfig("r#1#2#3#4#5#6#1,2,3,4,5,6,7,8#inf#nan#1e999");
    EXPECT_FLOAT_EQ(room().chipValues[5], 6.0f);
    EXPECT_DOUBLE_EQ(room().getBankerLimit(), 0.0);
    EXPECT_DOUBLE_EQ(room().getPlayerLimit(), 0.0);
    EXPECT_DOUBLE_EQ(room().getAreaLimit(), 0.0);
}

// The fields are id, gold, rounds and score, separated by '#'. The id -9 stands for the system and
// is stored as its display text. Rounds are cut toward zero, so 3.8 gives 3 and -2.9 gives -2.
TEST_F(BJLDelegateTest, BankerRecordTellsWhenTheBankerChanges)
{
    const std::string system = TextTable::getInstance()->getString("bjl_system_is_banker");
    // With an empty text the system's rows would expect the same id as the row with an empty
    // record, and the change flags would prove nothing.
    ASSERT_FALSE(system.empty());
    struct Case {
        const char* text;
        std::string id;
        bool changed;
        double gold;
        int rounds;
    };
    // The rows run in order on one delegate, and the changed flag compares a row with the one
    // before it. Moving or inserting a row alters what its neighbours must expect.
    const Case cases[] = {
        {"-9#1000000#3.8#250.5", system, true, 1000000.0, 3}, // the first record always changes
        {"-9#999#4#0", system, false, 999.0, 4},
        {"u77#500#-2.9#1", "u77", true, 500.0, -2},
        {"u77#600#x", "u77", false, 600.0, 0},
        {"", "", true, 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        delegate->parseBankerRecord(c.text);
        EXPECT_EQ(room().getBankerId(), c.id);
        EXPECT_EQ(room().isBankerChanged(), c.changed);
        EXPECT_DOUBLE_EQ(room().getBankerGold(), c.gold);
        EXPECT_EQ(room().getBankerRounds(), c.rounds);
    }
    delegate->parseBankerRecord("a#1#2#250.5");
    EXPECT_DOUBLE_EQ(room().getBankerScore(), 250.5);
}

TEST_F(BJLDelegateTest, AreaListsHoldSevenValuesAtSinglePrecision)
{
    delegate->parseRemainingLimits("0.1,1,2");
    // Items pass through float before they are stored as double, so 0.1 arrives as the float
    // nearest to it. Comparing with the plain double 0.1 would fail, as the next check confirms.
    EXPECT_EQ(room().remainingLimits[0], static_cast<double>(0.1f));
    EXPECT_NE(room().remainingLimits[0], 0.1);
    EXPECT_EQ(room().remainingLimits[2], 2.0);
    EXPECT_EQ(room().remainingLimits[6], 0.0);

    delegate->parseAreaTotals("1,2,3,4,5,6,7,8,9");
    EXPECT_EQ(
        std::vector<double>(room().areaTotals, room().areaTotals + 7), (std::vector<double>{1, 2, 3, 4, 5, 6, 7}));
    // 16777217 is 2^24 + 1, the first whole number a float can't hold; it rounds to 16777216.
    delegate->parseAreaTotals("16777217"); // not a float: rounded
    EXPECT_EQ(room().areaTotals[0], 16777216.0);
    EXPECT_EQ(room().areaTotals[1], 0.0); // replaced, not kept

    // Empty and unreadable items count as 0 but still take their place, so 2.5 lands on area 3
    // rather than sliding down to area 1.
    delegate->parseMyBets("5,,x,2.5");
    EXPECT_EQ(std::vector<float>(player().myBets, player().myBets + 7), (std::vector<float>{5, 0, 0, 2.5f, 0, 0, 0}));
}

TEST_F(BJLDelegateTest, ChipCountsAreReplacedOrAddedAndHeldInRange)
{
    // Semicolons separate areas and commas separate chip kinds. Parsing replaces the whole table
    // while adding sums into it: area 0, kind 2 goes from 3 to 6 below.
    delegate->parseChipCounts("1,2,3,4,5,6;0,0,0,0,0,1");
    EXPECT_EQ(room().chipCounts[0][5], 6);
    EXPECT_EQ(room().chipCounts[1][5], 1);
    EXPECT_EQ(room().chipCounts[6][0], 0); // missing records count 0
    delegate->addChipCounts("1,2,3,4,5,6;0,0,0,0,0,1");
    EXPECT_EQ(room().chipCounts[0][2], 6);
    EXPECT_EQ(room().chipCounts[1][5], 2);
    // Six empty records put "0,9" on the last area, index 6, and reset the areas before it to 0.
    delegate->parseChipCounts(";;;;;;0,9");
    EXPECT_EQ(room().chipCounts[0][2], 0);
    EXPECT_EQ(room().chipCounts[6][1], 9);

    // A count the scene could not draw is held to the limit; a negative one to 0.
    qeltest::LogCapture log;
    delegate->parseChipCounts("-4,99999999999,300");
    EXPECT_EQ(room().chipCounts[0][0], 0);
    EXPECT_EQ(room().chipCounts[0][1], BANKER_MAX_CHIPS_PER_KIND);
    EXPECT_TRUE(log.contains("chip counts"));
    // The limit applies to the sum, not just to the incoming count: 300 is added to a kind that
    // already holds chips and the total stops at the limit.
    delegate->addChipCounts("0,0,300");
    EXPECT_EQ(room().chipCounts[0][2], BANKER_MAX_CHIPS_PER_KIND);
}

// Each pair of digits is one round, the player's points before the banker's. The text arrives
// newest first and is stored reversed, so "8391" becomes 9:1, then 8:3. A bad pair is skipped as
// two characters, which keeps the following pairs aligned, and a single trailing digit is dropped.
TEST_F(BJLDelegateTest, PointHistoryAppendsOldestFirst)
{
    struct Case {
        const char* text;
        std::vector<int> player;
        std::vector<int> banker;
    };
    const Case cases[] = {
        {"8391", {9, 8}, {1, 3}}, // the pair 83 is the newest round
        {"83915", {9, 8}, {1, 3}},
        {"8", {}, {}},
        {"", {}, {}},
        {"83x1", {8}, {3}}, // a pair that is not two digits is left out
        {"8-91", {9}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Parsing appends to the history, so a delegate shared between rows would carry earlier
        // rounds into the next expectation.
        BJLGameDelegate d;
        d.parsePointHistory(c.text);
        EXPECT_EQ(d.getRoomInfo().playerPoints, c.player);
        EXPECT_EQ(d.getRoomInfo().bankerPoints, c.banker);
    }
    // Across calls the later text counts as newer: 3:4 goes behind 1:2.
    delegate->parsePointHistory("12");
    delegate->parsePointHistory("34");
    EXPECT_EQ(room().playerPoints, (std::vector<int>{1, 3}));
    EXPECT_EQ(room().bankerPoints, (std::vector<int>{2, 4}));
}

TEST_F(BJLDelegateTest, RoadHistoryIsKeptOldestFirst)
{
    // The order is reversed by two-character entries, not by characters, and an odd last character
    // is dropped. Entries aren't validated here, as "zz9!" shows. Unlike the point history, a new
    // road replaces the old one, so the rows can share a delegate.
    const std::pair<const char*, const char*> cases[]
        = {{"a0e2i1", "i1e2a0"}, {"a0e2i", "e2a0"}, {"", ""}, {"h", ""}, {"zz9!", "9!zz"}};
    for (const auto& c : cases) {
        delegate->parseRoadHistory(c.first);
        EXPECT_EQ(room().getRoad(), c.second) << c.first;
    }
    // A road longer than the client keeps loses its oldest entries.
    std::string road = "e1";
    // The text is newest first, so "e1" is the latest round and one of the "a0" entries makes the
    // road one too long. After trimming, "e1" must still be there, now at the end.
    for (int i = 0; i < BJL_MAX_ROAD_ENTRIES; ++i) {
        road += "a0";
    }
    qeltest::LogCapture log;
    delegate->parseRoadHistory(road);
    EXPECT_EQ(room().getRoad().size(), 2u * BJL_MAX_ROAD_ENTRIES);
    EXPECT_EQ(room().getRoad().substr(room().getRoad().size() - 2), "e1");
    EXPECT_TRUE(log.contains("newest"));
}

TEST_F(BJLDelegateTest, ResultRecordFillsHandsAmountsAndMyGold)
{
    struct Case {
        const char* text;
        std::vector<int> playerCards;
        std::vector<int> bankerCards;
    };
    // Cards outside 1 to 52 are left out and the remaining ones close up, so "3,99,-1,17" gives 3
    // and 17. A hand holds at most three cards. The empty record in the last row also clears the
    // hands left by the row before.
    const Case cases[] = {
        {"3,17,0;25,40,51;-100.5;5;200;10;900.25;12", {3, 17}, {25, 40, 51}}, // 0: not dealt
        {"3,99,-1,17;1,2,3,4;0;0;0;0;0;0", {3, 17}, {1, 2, 3}},               // out of range; a fourth card
        {"53,52;;", {52}, {}},                                                // no jokers in baccarat
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        delegate->parseResultRecord(c.text);
        EXPECT_EQ(room().playerCards, c.playerCards);
        EXPECT_EQ(room().bankerCards, c.bankerCards);
    }
    // After the two hands come the banker's win and fee, then my win and fee, then my gold and
    // score. The last two belong to the player record, not to the room.
    delegate->parseResultRecord("1,2;3,4;-100.5;5;200;10;900.25;12");
    EXPECT_DOUBLE_EQ(room().getBankerWin(), -100.5);
    EXPECT_DOUBLE_EQ(room().getBankerFee(), 5.0);
    EXPECT_DOUBLE_EQ(room().getMyWin(), 200.0);
    EXPECT_DOUBLE_EQ(room().getMyFee(), 10.0);
    EXPECT_DOUBLE_EQ(player().getGold(), 900.25);
    EXPECT_DOUBLE_EQ(player().getScore(), 12.0);
}

TEST_F(BJLDelegateTest, ListsOfPlayersAndApplicants)
{
    // Command 93 replaces the player list and 94 appends to it. An entry without an id is skipped,
    // while one without a text keeps an empty string so that ids and texts stay index for index.
    feed(93, {"1", "p1,rich;p2,poor;,skipped;p3"});
    EXPECT_EQ(room().playerIds, (std::vector<std::string>{"p1", "p2", "p3"}));
    EXPECT_EQ(room().playerTexts, (std::vector<std::string>{"rich", "poor", ""}));
    feed(94, {"1", "p4,new"});
    EXPECT_EQ(room().playerIds.size(), 4u);
    EXPECT_EQ(room().playerTexts.back(), "new");
    feed(93, {"1", "q1,x"});
    EXPECT_EQ(room().playerIds, std::vector<std::string>{"q1"});

    // The first field of command 29 selects what follows the id: 1 means gold, 2 means a text. The
    // list of the other kind is emptied, so gold from an earlier answer can't be paired with new
    // applicants.
    feed(29, {"1", "a1,100.5;a2,abc;,9"});
    EXPECT_EQ(room().applicantIds, (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(room().applicantGold, (std::vector<double>{100.5, 0.0}));
    EXPECT_TRUE(room().applicantTexts.empty());
    feed(29, {"2", "a3,text"});
    EXPECT_EQ(room().applicantIds, std::vector<std::string>{"a3"});
    EXPECT_TRUE(room().applicantGold.empty());
    EXPECT_EQ(room().applicantTexts, std::vector<std::string>{"text"});
    EXPECT_EQ(
        scene.calls, (bjltest::Frames{"playerList", "playerListAdd", "playerList", "bankerList 1", "bankerList 2"}));

    // However many additions come, the list stays bounded.
    qeltest::LogCapture log;
    std::string many;
    for (int i = 0; i < 100; ++i) {
        many += "id" + std::to_string(i) + ",t;";
    }
    // Ten messages of a hundred entries push a thousand additions onto the one player already
    // listed. Ids and texts must be cut together, or the texts would end up beside the wrong ids.
    for (int i = 0; i < 10; ++i) {
        feed(94, {"1", many});
    }
    EXPECT_EQ(room().playerIds.size(), static_cast<size_t>(BANKER_MAX_LIST_ENTRIES));
    EXPECT_EQ(room().playerTexts.size(), room().playerIds.size());
    EXPECT_TRUE(log.contains("player list"));
}
