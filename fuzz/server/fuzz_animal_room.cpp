// The birds-and-beasts wheel on the module harness, driven by the input bytes (see ModuleFuzz.h).
#include "ModuleFuzz.h"
#include "server/WheelGameModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const qelfuzz::ModuleTarget target = {10, qelserver::animalModuleFactory(), {10}};
    return qelfuzz::runModuleInput(target, data, size);
}
