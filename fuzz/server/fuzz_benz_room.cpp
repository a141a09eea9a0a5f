// The car wheel on the module harness, driven by the input bytes (see ModuleFuzz.h).
#include "ModuleFuzz.h"
#include "server/WheelGameModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const qelfuzz::ModuleTarget target = {9, qelserver::benzModuleFactory(), {10}};
    return qelfuzz::runModuleInput(target, data, size);
}
