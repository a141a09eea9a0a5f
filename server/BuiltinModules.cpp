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

std::map<int, ModuleFactory> builtinModules()
{
    std::map<int, ModuleFactory> modules;
    // Each game's server registers here as it is written.
    modules[1] = holdemModuleFactory();
    modules[2] = showhandModuleFactory();
    modules[3] = landlordModuleFactory();
    modules[4] = jinhuaModuleFactory();
    modules[5] = niuniuModuleFactory();
    modules[6] = fishingModuleFactory();
    modules[7] = baccaratModuleFactory();
    modules[8] = slotModuleFactory();
    modules[9] = benzModuleFactory();
    modules[10] = animalModuleFactory();
    modules[11] = sangongModuleFactory();
    modules[12] = niuniu2ModuleFactory();
    return modules;
}

} // namespace qelserver
