#pragma once
// A baccarat delegate with a recording scene, fed frames directly or through
// a fake game server, and the frames of the baccarat protocol the tests use.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BJLRecordingScene.h"
#include "common/PlatformInfo.h"
#include "games/bjl/BJLGameDelegate.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"
#include "support/GameDelegateFixture.h"

namespace bjltest {

using Frames = std::vector<std::string>;
using Fields = std::vector<std::string>;

// A server frame without its NUL: "cmd@f0&f1...".
inline std::string frame(int command, const Fields& fields) { return qeltest::frameText(command, fields); }

constexpr const char* kRoomConfig = "room#1.5#2#3#4#5#6#1,5,10,50,100,500#1000#20000#50000#7#3000#5000";

// The fields of a full state (5) in the given state; tests change the ones they look at.
inline Fields gameStateFields(int state)
{
    return {"0", std::to_string(state), "10.7", "1001", kRoomConfig, "-9#1000000#3.8#250.5",
        "100,200,300,400,500,600,700", "0,0,0,0,0,0,0", "8391", "a0e2i1", "10,20,30,40,50,60,70",
        "1,0,0,0,0,0;0,2,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0;"
        "0,0,0,0,0,3",
        "3,17,0;25,40,51;-100;5;200;10;900;12"};
}

class BJLDelegateTest : public qeltest::GameDelegateTest<BJLGameDelegate, RecordingScene> {
protected:
    // The enter-room reply and a full state in the given state; the scene's
    // record is cleared.
    void enter(int state = BJL_STATE_BETTING)
    {
        feed(1, {"nick", "u100", "x", "1000", "50"});
        feed(5, gameStateFields(state));
        scene.clear();
    }
};

} // namespace bjltest
