#pragma once
// What the back end adds to each game of the shared game list
// (protocol/GameList.h): the coin its rooms are played for, the base stake of
// its first room and its game server. One row per game, in the list's order;
// the build fails when a game of the list has no row here.
#include <map>

#include "protocol/GameList.h"
#include "server/AccountStore.h"
#include "server/GameModule.h"

namespace qelserver {

struct ServerGameRow {
    PLATFORM_GAMELIST type;
    CoinKind coin;
    double antes;              // the first room's base stake; the others are 10 and 100 times it
    ModuleFactory (*module)(); // the game's server with its default configuration
};

// The row of a game type; null for any other value.
const ServerGameRow* findServerGameRow(int type);

// The game server of every game, by game type.
std::map<int, ModuleFactory> builtinModules();

} // namespace qelserver
