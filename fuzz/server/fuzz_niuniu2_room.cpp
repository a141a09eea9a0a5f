// The hundred-player niuniu room on the module harness, driven by the input bytes (see ModuleFuzz.h).
#include "ModuleFuzz.h"
#include "server/Niuniu2Module.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const qelfuzz::ModuleTarget target = {12, qelserver::niuniu2ModuleFactory(), {14, 24, 93}};
    return qelfuzz::runModuleInput(target, data, size);
}
