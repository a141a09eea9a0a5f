// The back end's script parser, and a script that parses played to a player
// of a scripted room on the module harness: any delays, frame texts, awaits
// and closes. Nothing may crash or wait on the real clock.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ModuleFuzz.h"
#include "server/Script.h"
#include "server/ScriptedModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace qelserver;
    qelfuzz::failOnUnencodableFrames();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptStep> steps;
    std::string error;
    if (!parseScript(text, &steps, &error) || steps.empty())
        return 0;
    const RoomInfo* room = findRoom(3, 301);
    if (!room)
        return 0;
    AccountStore store;
    if (!store.open("", &error))
        return 0;
    auto recorder = std::make_shared<ScriptRecorder>();
    ModuleHarness harness(*room, &store);
    harness.setModule(scriptedModuleFactory(steps, recorder)(*room));
    const SessionId me = harness.enter("test01s");
    // Every command an await may wait for, a few times, with the clock
    // moving in between; at most two minutes of room clock in all.
    for (int round = 0; round < 4 && harness.inRoom(me); ++round) {
        for (const ScriptStep& s : steps) {
            if (s.kind == ScriptStep::Kind::Await && harness.inRoom(me))
                harness.receive(me, s.command, {"1"});
        }
        harness.advance(30000);
    }
    harness.disconnect(me);
    return 0;
}
