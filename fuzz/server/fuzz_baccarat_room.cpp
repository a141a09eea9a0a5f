// The baccarat room on the module harness, driven by the input bytes (see ModuleFuzz.h).
#include "ModuleFuzz.h"
#include "server/BaccaratModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const qelfuzz::ModuleTarget target = {7, qelserver::baccaratModuleFactory(), {14, 24, 93}};
    return qelfuzz::runModuleInput(target, data, size);
}
