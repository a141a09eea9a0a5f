#include "server/BuiltinModules.h"

#include "server/BaccaratModule.h"
#include "server/FishingModule.h"
#include "server/LandlordModule.h"
#include "server/Niuniu2Module.h"

namespace qelserver {

std::map<int, ModuleFactory> builtinModules()
{
    std::map<int, ModuleFactory> modules;
    // Each game's server registers here as it is written.
    modules[3] = landlordModuleFactory();
    modules[6] = fishingModuleFactory();
    modules[7] = baccaratModuleFactory();
    modules[12] = niuniu2ModuleFactory();
    return modules;
}

} // namespace qelserver
