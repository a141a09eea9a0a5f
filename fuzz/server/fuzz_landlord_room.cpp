// The landlord table on the module harness, driven by the input bytes (see ModuleFuzz.h).
#include "ModuleFuzz.h"
#include "server/LandlordModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const qelfuzz::ModuleTarget target = {3, qelserver::landlordModuleFactory(), {15, 17, 21, 24, 60}};
    return qelfuzz::runModuleInput(target, data, size);
}
