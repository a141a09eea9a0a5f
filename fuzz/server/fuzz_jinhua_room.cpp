// The zha jin hua table on the module harness, driven by the input bytes (see ModuleFuzz.h).
#include "ModuleFuzz.h"
#include "server/JinhuaModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const qelfuzz::ModuleTarget target = {4, qelserver::jinhuaModuleFactory(), {13, 15, 17, 60}};
    return qelfuzz::runModuleInput(target, data, size);
}
