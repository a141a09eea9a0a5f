#pragma once
// A hold'em delegate with a recording scene, fed frames directly or through
// a fake game server, and the frames of the hold'em protocol the tests use.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DZRecordingScene.h"
#include "common/PlatformInfo.h"
#include "common/TextTable.h"
#include "games/dz/DZGameDelegate.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"

namespace dztest {

using Lines = std::vector<std::string>;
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

inline std::string text(const char* key) { return TextTable::getInstance()->getString(key); }

// The fields of a table message (10): own seat 2, base bet 10, dealer 0,
// small blind 1, big blind 2, no community cards, three players in seats 0
// to 2 (seat records "user#nick#seatAmount#state#field4#roundBet#field6#address").
inline Fields tableFields()
{
    return {"x", "y", "2", "", "", "10", "", "0", "1", "2", "", "",
        "11#ann#100#1#0#5#900#north;22#bob#200#1#0#10#800#south;33#cat#300#1#0#20#700#east;0;0"};
}

class DZDelegateTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        qeltest::resetSocketServer();
        PlatformInfo::getInstance()->reset();
        delegate.reset(new DZGameDelegate(&scene));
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

    // The enter-room reply and the table of tableFields(); the scene's record
    // is cleared.
    void enter()
    {
        feed(1, {"1000", "u100", "x", "room", "0.05"});
        feed(10, tableFields());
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
    Lines sent(size_t expected)
    {
        fake->waitForFrames(expected, 1.0);
        qeltest::runFrames(3);
        fake->pump();
        Lines out;
        for (const auto& f : fake->frames()) {
            out.push_back(f.raw);
        }
        fake->clearFrames();
        return out;
    }

    const DZRoomInfo& room() const { return delegate->getRoomInfo(); }
    const DZPlayerInfo& seat(int s) const { return delegate->getPlayerInfo(s); }

    RecordingScene scene;
    std::unique_ptr<DZGameDelegate> delegate;
    std::unique_ptr<qeltest::FakeGameServer> fake;
};

} // namespace dztest
