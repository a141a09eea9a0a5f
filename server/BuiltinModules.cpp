/*
 * Ties each game type to its coin, base stake and module factory through one constant table. The
 * compiler checks that table against the shared game list, so a missing, misplaced or unpriced row
 * stops the build. At run time one function looks up a single row, and the other runs the rows'
 * factory functions to fill a map.
 */
#include "server/BuiltinModules.h"

#include "server/BaccaratModule.h"
#include "server/FishingModule.h"
#include "server/HoldemModule.h"
#include "server/JinhuaModule.h"
#include "server/LandlordModule.h"
#include "server/Niuniu2Module.h"
#include "server/NiuniuModule.h"
#include "server/SangongModule.h"
#include "server/ShowhandModule.h"
#include "server/SlotModule.h"
#include "server/WheelGameModule.h"

namespace qelserver {
namespace {

// The lambdas capture nothing, so they convert to the plain function pointer a row holds, and each
// lets its factory be called with default arguments.
constexpr ServerGameRow kServerGames[] = {
    {GAME_DZ, CoinKind::Card, 1.0, [] { return holdemModuleFactory(); }},
    {GAME_SH, CoinKind::Card, 1.0, [] { return showhandModuleFactory(); }},
    {GAME_DDZ, CoinKind::Card, 1.0, [] { return landlordModuleFactory(); }},
    {GAME_JH, CoinKind::Card, 1.0, [] { return jinhuaModuleFactory(); }},
    {GAME_NN, CoinKind::Card, 1.0, [] { return niuniuModuleFactory(); }},
    {GAME_FISH, CoinKind::Arcade, 0.1, [] { return fishingModuleFactory(); }},
    {GAME_BJL, CoinKind::Card, 10.0, [] { return baccaratModuleFactory(); }},
    {GAME_SHUIHU, CoinKind::Arcade, 0.1, [] { return slotModuleFactory(); }},
    {GAME_BENZ, CoinKind::Arcade, 1.0, [] { return benzModuleFactory(); }},
    {GAME_ANIMAL, CoinKind::Arcade, 1.0, [] { return animalModuleFactory(); }},
    {GAME_YE, CoinKind::Card, 1.0, [] { return sangongModuleFactory(); }},
    {GAME_NN2, CoinKind::Card, 10.0, [] { return niuniu2ModuleFactory(); }},
};

constexpr bool rowsFollowTheGameList()
{
    // The lengths are compared first, so the loop below cannot index past the end of either table.
    if (sizeof(kServerGames) / sizeof(kServerGames[0]) != static_cast<std::size_t>(kGameCount)) {
        return false;
    }
    for (int i = 0; i < kGameCount; ++i) {
        if (kServerGames[i].type != kGameList[i].type || kServerGames[i].antes <= 0) {
            return false;
        }
    }
    return true;
}
static_assert(rowsFollowTheGameList(), "one back-end row per game of the game list, in its order");

} // namespace

const ServerGameRow* findServerGameRow(int type)
{
    for (const ServerGameRow& row : kServerGames) {
        // The pointer returned leads into the static table, so it stays valid and the caller must
        // not free it.
        if (row.type == type) {
            return &row;
        }
    }
    return nullptr;
}

std::map<int, ModuleFactory> builtinModules()
{
    std::map<int, ModuleFactory> modules;
    for (const ServerGameRow& row : kServerGames) {
        // This makes the factory only; no room exists until the factory is called with a room.
        modules[row.type] = row.module();
    }
    return modules;
}

} // namespace qelserver
