#include "server/BuiltinModules.h"

#include "server/LandlordModule.h"

namespace qelserver {

std::map<int, ModuleFactory> builtinModules()
{
    std::map<int, ModuleFactory> modules;
    // Each game's server registers here as it is written.
    modules[3] = landlordModuleFactory();
    return modules;
}

} // namespace qelserver
