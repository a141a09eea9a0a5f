// The seated niuniu table on the module harness, driven by the input bytes (see ModuleFuzz.h).
#include "ModuleFuzz.h"
#include "server/NiuniuModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const qelfuzz::ModuleTarget target = {5, qelserver::niuniuModuleFactory(), {12, 15, 19, 60}};
    return qelfuzz::runModuleInput(target, data, size);
}
