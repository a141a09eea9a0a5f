// The slot room on the module harness, driven by the input bytes (see ModuleFuzz.h).
#include "ModuleFuzz.h"
#include "server/SlotModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const qelfuzz::ModuleTarget target = {8, qelserver::slotModuleFactory(), {7, 10, 11, 20, 30}};
    return qelfuzz::runModuleInput(target, data, size);
}
