#pragma once
// A showhand delegate with a recording scene, fed frames directly or through
// a fake game server, and the frames of the showhand protocol the tests use.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SHRecordingScene.h"
#include "common/PlatformInfo.h"
#include "common/TextTable.h"
#include "games/sh/SHGameDelegate.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"

namespace shtest {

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

// The fields of a table message (10): own seat 1 with 500 gold, no hand
// running, three players in seats 0 to 2 with two cards each (seat records
// "user#nick#seatAmount#state#cards#roundBet#totalBet#address").
inline Fields tableFields()
{
    return {"x", "y", "1", "500", "0",
        "11#ann#100#1#0,5#2#10#north;22#bob#200#1#0,6#3#10#south;33#cat#300#1#0,7#4#10#east;0;0"};
}

class SHDelegateTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        qeltest::resetSocketServer();
        PlatformInfo::getInstance()->reset();
        delegate.reset(new SHGameDelegate(&scene));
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

    // The enter-room reply (base bet 10, limit 1000) and the table of
    // tableFields(); the scene's record is cleared.
    void enter()
    {
        feed(1, {"", "u100", "", "800", "room", "0.05", "10", "1000"});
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

    // The seat's valid cards.
    std::vector<int> cards(int s) const
    {
        const SHPlayerInfo& p = delegate->getPlayerInfo(s);
        return std::vector<int>(p.cards, p.cards + p.getCardCount());
    }

    const SHRoomInfo& room() const { return delegate->getRoomInfo(); }
    const SHPlayerInfo& seat(int s) const { return delegate->getPlayerInfo(s); }

    RecordingScene scene;
    std::unique_ptr<SHGameDelegate> delegate;
    std::unique_ptr<qeltest::FakeGameServer> fake;
};

} // namespace shtest
