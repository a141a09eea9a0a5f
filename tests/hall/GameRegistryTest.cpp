// The game registry: the shared game list, the client's rows built on it and
// the back end's catalogue read the same facts, every game has both halves,
// and lookups of types and codes that are no game find nothing.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "hall/GameHallScene.h"
#include "hall/GameRegistry.h"
#include "hall/HALLMainSceneLayer.h"
#include "protocol/GameList.h"
#include "server/BuiltinModules.h"
#include "server/GameCatalog.h"

namespace {

// Walks the shared list and looks each type up on the client's and the server's side. That alone
// would miss rows for types outside the list, so the counts at the end close that gap.
TEST(GameRegistryTest, EveryGameOfTheListHasItsClientRowAndItsServerRow)
{
    const std::map<int, qelserver::ModuleFactory> modules = qelserver::builtinModules();
    for (const GameFacts& facts : kGameList) {
        SCOPED_TRACE(facts.webCode);
        const GameRegistryRow* row = findGameRegistryRow(facts.type);
        ASSERT_NE(row, nullptr);
        // Compared by address: the row has to point at the list's own entry, since a copy with
        // equal values could drift from it later.
        EXPECT_EQ(row->facts, &facts);
        EXPECT_EQ(findLoadingResList(facts.type), &row->sheets);
        ASSERT_GT(row->sheets.count, 0);
        for (int i = 0; i < row->sheets.count; ++i) {
            ASSERT_NE(row->sheets.sheets[i], nullptr);
            EXPECT_STRNE(row->sheets.sheets[i], "");
        }
        ASSERT_NE(row->hallIcon, nullptr);
        EXPECT_STREQ(getGameIcon(facts.type), row->hallIcon);
        EXPECT_EQ(getGamePage(facts.type), row->hallPage);
        // Page and slot must lead back to the same game. Both are used as array indexes here, so a
        // listed game may not carry the page -1 that the hall and the login have.
        EXPECT_EQ(HALLPageGames[row->hallPage][row->hallSlot], facts.type);
        EXPECT_NE(row->makeScene, nullptr);

        const qelserver::ServerGameRow* server = qelserver::findServerGameRow(facts.type);
        ASSERT_NE(server, nullptr);
        EXPECT_GT(server->antes, 0.0);
        EXPECT_EQ(modules.count(facts.type), 1u);
        // at() throws for a missing type, and the count check above does not stop the test, so a
        // game without a module ends the test here.
        EXPECT_TRUE(modules.at(facts.type));
    }
    int count = 0;
    const GameRegistryRow* rows = gameRegistry(&count);
    EXPECT_EQ(count, kGameCount + 2) << "the games, the hall and the login";
    for (int i = 0; i < count; ++i) {
        const bool isGame = findGameFacts(rows[i].type) != nullptr;
        // Facts are null exactly for the rows that are no game, so code reading a row's facts has
        // to allow for null.
        EXPECT_EQ(rows[i].facts != nullptr, isGame) << rows[i].type;
    }
    // Every listed type was found above, so an equal size means no module is registered for a type
    // outside the list.
    EXPECT_EQ(modules.size(), static_cast<std::size_t>(kGameCount));
}

TEST(GameRegistryTest, TypesCodesNamesPortsAndIconsAreUnique)
{
    std::set<int> types;
    std::set<std::string> codes, names, icons;
    std::set<int> ports;
    for (const GameFacts& g : kGameList) {
        // insert() gives false in second when the value is already in the set, so the message
        // names the later of two duplicates.
        EXPECT_TRUE(types.insert(g.type).second) << g.type;
        EXPECT_TRUE(codes.insert(g.webCode).second) << g.webCode;
        EXPECT_TRUE(names.insert(g.name).second) << g.name;
        EXPECT_TRUE(ports.insert(g.defaultPort).second) << g.defaultPort;
        EXPECT_TRUE(icons.insert(findGameRegistryRow(g.type)->hallIcon).second) << g.webCode;
        EXPECT_GT(g.type, GAME_HALL);
        EXPECT_LT(g.type, GAME_LOGIN);
        EXPECT_GE(g.defaultPort, 1);
        EXPECT_LE(g.defaultPort, 65535);
        // Zero is the answer for a type that is no game, so a real game needs a period above it.
        EXPECT_GT(g.heartbeatPeriod, 0.0f) << g.webCode;
        EXPECT_EQ(findGameFactsByCode(g.webCode), &g);
    }
}

// The facts each game had before they were gathered into one list; the
// scenes' heartbeats and the back end's rooms must not move.
TEST(GameRegistryTest, EachGameKeepsItsHeartbeatCoinAndStake)
{
    // The expected values are written out here instead of being read from the list, so an edit to
    // the list shows up as a failure.
    struct Case {
        PLATFORM_GAMELIST type;
        float heartbeat;
        qelserver::CoinKind coin;
        double firstAntes;
    };
    using qelserver::CoinKind;
    const Case cases[] = {
        {GAME_DZ, 6.0f, CoinKind::Card, 1.0},
        {GAME_SH, 6.0f, CoinKind::Card, 1.0},
        {GAME_DDZ, 10.0f, CoinKind::Card, 1.0},
        {GAME_JH, 6.0f, CoinKind::Card, 1.0},
        {GAME_NN, 6.0f, CoinKind::Card, 1.0},
        {GAME_FISH, 6.0f, CoinKind::Arcade, 0.1},
        {GAME_BJL, 8.0f, CoinKind::Card, 10.0},
        {GAME_SHUIHU, 10.0f, CoinKind::Arcade, 0.1},
        {GAME_BENZ, 10.0f, CoinKind::Arcade, 1.0},
        {GAME_ANIMAL, 10.0f, CoinKind::Arcade, 1.0},
        {GAME_YE, 6.0f, CoinKind::Card, 1.0},
        {GAME_NN2, 8.0f, CoinKind::Card, 10.0},
    };
    // A game added to the list without a case here stops the test before the loop.
    ASSERT_EQ(sizeof(cases) / sizeof(cases[0]), static_cast<std::size_t>(kGameCount));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(gameHeartbeatPeriod(c.type), c.heartbeat);
        const qelserver::GameInfo* game = qelserver::findGameByType(c.type);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->coin, c.coin);
        ASSERT_EQ(game->rooms.size(), 3u);
        const double factors[] = {1.0, 10.0, 100.0};
        for (std::size_t i = 0; i < 3; ++i) {
            const qelserver::RoomInfo& room = game->rooms[i];
            // Room ids are the type times 100 plus a place counted from 1: the landlord game's
            // first room, 301, is 3 * 100 + 0 + 1.
            EXPECT_EQ(room.id, c.type * 100 + static_cast<int>(i) + 1);
            EXPECT_DOUBLE_EQ(room.antes, c.firstAntes * factors[i]);
            // The limit is 50 antes: a first ante of 0.1 gives rooms of 0.1, 1 and 10 with limits
            // of 5, 50 and 500.
            EXPECT_DOUBLE_EQ(room.limitpoint, room.antes * 50.0);
            EXPECT_EQ(room.coin, c.coin);
            EXPECT_EQ(room.gameCode, game->code);
        }
    }
}

TEST(GameRegistryTest, TheServerCatalogueAgreesWithTheList)
{
    // Held by reference because the lookup by code below is compared with the address of an
    // element; a copied vector would fail that check.
    const std::vector<qelserver::GameInfo>& catalog = qelserver::gameCatalog();
    ASSERT_EQ(catalog.size(), static_cast<std::size_t>(kGameCount));
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        const qelserver::GameInfo& g = catalog[i];
        // The catalogue keeps the list's order, so one index serves both; the size check above
        // keeps it in range.
        const GameFacts& facts = kGameList[i];
        EXPECT_EQ(g.type, facts.type);
        EXPECT_EQ(g.code, facts.webCode);
        EXPECT_EQ(g.title, facts.name);
        EXPECT_EQ(g.defaultPort, facts.defaultPort);
        EXPECT_EQ(g.rooms.front().name, std::string(facts.name) + "初级场");
        EXPECT_EQ(qelserver::findGameByCode(facts.webCode), &g);
        // The client asks for rooms by the code the back end files them under.
        EXPECT_EQ(getGameCode(facts.type), g.code);
    }
}

TEST(GameRegistryTest, WhatIsNoGameFindsNoGame)
{
    // The casts give the braced list one element type, which mixed enumerators and ints would not.
    // The extreme values show that a type is not used as an index unchecked.
    for (int type : {int(GAME_NONE), int(GAME_HALL), int(GAME_LOGIN), 13, 999, 1001, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(findGameFacts(type), nullptr);
        EXPECT_EQ(gameDefaultPort(type), 0);
        EXPECT_EQ(gameHeartbeatPeriod(type), 0.0f);
        // The answer is an empty string and not null, which EXPECT_STREQ tells apart.
        EXPECT_STREQ(gameWebCode(type), "");
        EXPECT_EQ(qelserver::findServerGameRow(type), nullptr);
        EXPECT_EQ(qelserver::findGameByType(type), nullptr);
    }
    // The hall and the login are loading targets without a place on the pages.
    for (int type : {GAME_HALL, GAME_LOGIN}) {
        const GameRegistryRow* row = findGameRegistryRow(type);
        ASSERT_NE(row, nullptr) << type;
        EXPECT_EQ(row->facts, nullptr);
        EXPECT_EQ(row->hallPage, -1);
        EXPECT_NE(row->makeScene, nullptr);
    }
    for (int type : {int(GAME_NONE), 13, INT_MIN, INT_MAX}) {
        EXPECT_EQ(findGameRegistryRow(type), nullptr) << type;
    }
    // A null code is a valid question with no game as its answer. The others are near misses:
    // niuniu3 shares its start with two real codes, so a match on a prefix would be wrong.
    for (const char* code : {static_cast<const char*>(nullptr), "", "texa", "texas2", "TEXAS", " texas", "niuniu3"}) {
        EXPECT_EQ(findGameFactsByCode(code), nullptr) << (code ? code : "(null)");
    }
    EXPECT_EQ(findGameFactsByCode("niuniu")->type, GAME_NN);
    EXPECT_EQ(findGameFactsByCode("niuniu2")->type, GAME_NN2);
}

// Lookups are constant expressions, so a scene's period is fixed when it compiles.
static_assert(gameHeartbeatPeriod(GAME_BJL) == 8.0f, "");
static_assert(gameDefaultPort(GAME_BJL) == 8089, "");
// An index outside the array is no constant expression, so a failed lookup giving one would stop
// the build.
static_assert(kGameList[gameIndexByCode("ffniao")].type == GAME_ANIMAL, "");

} // namespace
