// The room of a game without its own server (the default module) on the
// module harness, driven by the input bytes (see ModuleFuzz.h).
#include "ModuleFuzz.h"
#include "server/DefaultModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const qelfuzz::ModuleTarget target
        = {4, [](const qelserver::RoomInfo&) { return std::make_unique<qelserver::DefaultModule>(); }, {5, 10, 12, 20}};
    return qelfuzz::runModuleInput(target, data, size);
}
