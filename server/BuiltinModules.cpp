#include "server/BuiltinModules.h"

#include "server/BaccaratModule.h"
#include "server/LandlordModule.h"
#include "server/Niuniu2Module.h"
#include "server/WheelGameModule.h"

namespace qelserver {

std::map<int, ModuleFactory> builtinModules()
{
    std::map<int, ModuleFactory> modules;
    // Each game's server registers here as it is written.
    modules[3] = landlordModuleFactory();
    modules[7] = baccaratModuleFactory();
    modules[9] = benzModuleFactory();
    modules[10] = animalModuleFactory();
    modules[12] = niuniu2ModuleFactory();
    return modules;
}

} // namespace qelserver
