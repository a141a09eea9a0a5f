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

namespace bjltest {

using Frames = std::vector<std::string>;
using Fields = std::vector<std::string>;

// A server frame without its NUL: "cmd@f0&f1...".
inline std::string frame(int command, const Fields& fields)
{
    std::string out = std::to_string(command) + "@";
    for (size_t i = 0; i < fields.size(); ++i) {
        out += (i ? "&" : "") + fields[i];
    }
    return out;
}

constexpr const char* kRoomConfig = "room#1.5#2#3#4#5#6#1,5,10,50,100,500#1000#20000#50000#7#3000#5000";

// The fields of a full state (5) in the given state; tests change the ones they look at.
inline Fields gameStateFields(int state)
{
    return {"0", std::to_string(state), "10.7", "1001", kRoomConfig, "-9#1000000#3.8#250.5",
            "100,200,300,400,500,600,700", "0,0,0,0,0,0,0", "8391", "a0e2i1",
            "10,20,30,40,50,60,70", "1,0,0,0,0,0;0,2,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0;"
            "0,0,0,0,0,3",
            "3,17,0;25,40,51;-100;5;200;10;900;12"};
}

class BJLDelegateTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        qeltest::resetSocketServer();
        PlatformInfo::getInstance()->reset();
        delegate.reset(new BJLGameDelegate(&scene));
        cocos2d::CCSocketServer::getInstance()->setDelegate(delegate.get());
    }
    void TearDown() override
    {
        qeltest::resetSocketServer();
        delegate.reset();
        fake.reset();
        PlatformInfo::getInstance()->reset();
        EngineTest::TearDown();
    }

    // One received frame, as the socket server hands it over.
    void feed(const std::string& text)
    {
        cocos2d::CCMessage m;
        ASSERT_TRUE(m.parseFrame(text.c_str(), text.size())) << text;
        delegate->onMessage(&m);
    }
    void feed(int command, const Fields& fields) { feed(frame(command, fields)); }

    // The enter-room reply and a full state in the given state; the scene's
    // record is cleared.
    void enter(int state = BJL_STATE_BETTING)
    {
        feed(1, {"nick", "u100", "x", "1000", "50"});
        feed(5, gameStateFields(state));
        scene.clear();
    }

    // Connects the socket server to a fake game server; the enter-room frame
    // is taken off.
    void connect()
    {
        fake.reset(new qeltest::FakeGameServer());
        PlatformInfo::getInstance()->setPort(fake->port());
        ASSERT_TRUE(connectGameServer());
        ASSERT_TRUE(fake->waitForFrames(1));
        ASSERT_EQ(fake->frames()[0].command, CMD_ENTER_ROOM);
        fake->clearFrames();
    }

    // The frames the client sent since the last clear, as text without the NUL.
    Frames sent(size_t expected)
    {
        fake->waitForFrames(expected, 1.0);
        qeltest::runFrames(3);
        fake->pump();
        Frames out;
        for (const auto& f : fake->frames()) {
            out.push_back(f.raw);
        }
        fake->clearFrames();
        return out;
    }

    const BJLRoomInfo& room() const { return delegate->getRoomInfo(); }
    const BJLPlayerInfo& player() const { return delegate->getPlayerInfo(); }

    RecordingScene scene;
    std::unique_ptr<BJLGameDelegate> delegate;
    std::unique_ptr<qeltest::FakeGameServer> fake;
};

} // namespace bjltest
