// The fishing room on the module harness, driven by the input bytes (see ModuleFuzz.h).
#include "ModuleFuzz.h"
#include "server/FishingModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const qelfuzz::ModuleTarget target = {6, qelserver::fishingModuleFactory(), {5, 10, 11, 12}};
    return qelfuzz::runModuleInput(target, data, size);
}
