// The san gong table on the module harness, driven by the input bytes (see ModuleFuzz.h).
#include "ModuleFuzz.h"
#include "server/SangongModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const qelfuzz::ModuleTarget target = {11, qelserver::sangongModuleFactory(), {12, 15, 19, 60}};
    return qelfuzz::runModuleInput(target, data, size);
}
