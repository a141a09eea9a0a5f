/*
 * Builds the catalogue of games and rooms once, from the shared game list joined with the back
 * end's own row for each game, and answers lookups by code, type or room. The lookups hand out
 * pointers into that one static list, which stay valid until the program ends.
 */
#include "server/GameCatalog.h"

#include "protocol/GameList.h"
#include "server/BuiltinModules.h"

namespace qelserver {
namespace {

GameInfo makeGame(const GameFacts& facts, const ServerGameRow& row)
{
    const int type = facts.type;
    const char* title = facts.name;
    const double antes = row.antes;
    GameInfo g;
    g.type = type;
    g.code = facts.webCode;
    g.title = title;
    g.defaultPort = facts.defaultPort;
    g.coin = row.coin;
    struct Level {
        const char* name;
        double factor;
    };
    static const Level levels[] = {{"初级场", 1.0}, {"中级场", 10.0}, {"高级场", 100.0}};
    int n = 1;
    for (const Level& l : levels) {
        RoomInfo r;
        // Rooms are numbered from 1 within the game: type 8 gives 801, 802 and 803.
        r.id = type * 100 + n++;
        r.name = std::string(title) + l.name;
        r.antes = antes * l.factor;
        // Fifty base stakes at every level: antes 0.1 gives rooms of 0.1, 1 and 10 with minimums
        // of 5, 50 and 500.
        r.limitpoint = antes * l.factor * 50.0;
        r.gameType = type;
        r.gameCode = facts.webCode;
        r.coin = row.coin;
        g.rooms.push_back(r);
    }
    return g;
}

} // namespace

const std::vector<GameInfo>& gameCatalog()
{
    // Initialised on the first call; C++ lets one thread do it while others wait.
    static const std::vector<GameInfo> games = [] {
        std::vector<GameInfo> list;
        for (const GameFacts& facts : kGameList) {
            // Every game has its row: the back end's table is checked against the list when it compiles.
            list.push_back(makeGame(facts, *findServerGameRow(facts.type)));
        }
        return list;
    }();
    return games;
}

const GameInfo* findGameByCode(const std::string& code)
{
    for (const GameInfo& g : gameCatalog())
        if (g.code == code)
            return &g;
    return nullptr;
}

const GameInfo* findGameByType(int type)
{
    for (const GameInfo& g : gameCatalog())
        if (g.type == type)
            return &g;
    return nullptr;
}

const RoomInfo* findRoom(int gameType, int roomId)
{
    const GameInfo* g = findGameByType(gameType);
    if (!g)
        return nullptr;
    for (const RoomInfo& r : g->rooms)
        if (r.id == roomId)
            return &r;
    return nullptr;
}

} // namespace qelserver
