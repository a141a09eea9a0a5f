#include "server/BuiltinModules.h"

#include "server/BaccaratModule.h"
#include "server/JinhuaModule.h"
#include "server/LandlordModule.h"
#include "server/Niuniu2Module.h"
#include "server/NiuniuModule.h"
#include "server/SangongModule.h"
#include "server/SlotModule.h"

namespace qelserver {

std::map<int, ModuleFactory> builtinModules()
{
    std::map<int, ModuleFactory> modules;
    // Each game's server registers here as it is written.
    modules[3] = landlordModuleFactory();
    modules[4] = jinhuaModuleFactory();
    modules[5] = niuniuModuleFactory();
    modules[7] = baccaratModuleFactory();
    modules[8] = slotModuleFactory();
    modules[11] = sangongModuleFactory();
    modules[12] = niuniu2ModuleFactory();
    return modules;
}

} // namespace qelserver
