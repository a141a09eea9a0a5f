#include "server/BuiltinModules.h"

namespace qelserver {

std::map<int, ModuleFactory> builtinModules()
{
    std::map<int, ModuleFactory> modules;
    // Each game's server registers here as it is written, for example:
    //   modules[3] = [](const RoomInfo& room) { return std::make_unique<LandlordModule>(room); };
    return modules;
}

} // namespace qelserver
