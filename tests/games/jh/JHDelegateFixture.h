#pragma once
// A zha jin hua delegate with a recording scene, fed frames directly or
// through a fake game server, and the frames of the protocol the tests use.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "JHRecordingScene.h"
#include "common/PlatformInfo.h"
#include "games/jh/JHGameDelegate.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"

namespace jhtest {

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

// A seat record of the table info: "uid#nick#seatAmount#state#c1,c2,c3,type#roundBet#totalBet#looked#address".
inline std::string seatRecord(const std::string& uid, const std::string& nick, const std::string& amount,
                              const std::string& state, const std::string& cards, const std::string& roundBet,
                              const std::string& totalBet, const std::string& looked, const std::string& address)
{
    return uid + "#" + nick + "#" + amount + "#" + state + "#" + cards + "#" + roundBet + "#" + totalBet + "#" +
           looked + "#" + address;
}

// A table info (10) with the own seat 2, gold 1000, hand state 1, banker 1,
// stake 2, stake limit 20, pot 15 and three players in seats 0 to 2.
inline Fields tableInfoFields()
{
    return {"0",
            "0",
            "2",
            "1000",
            "1",
            "1",
            "2",
            "20",
            "15",
            seatRecord("u10", "ann", "5", "1", "0,0,0,-1", "1", "5", "0", "north") + ";" +
                seatRecord("u11", "bob", "6", "1", "0,0,0,-1", "1", "5", "1", "east") + ";" +
                seatRecord("u12", "me", "7", "1", "0,0,0,-1", "1", "5", "0", "home") + ";" +
                seatRecord("", "", "0", "0", "", "0", "0", "0", "") + ";" +
                seatRecord("", "", "0", "0", "", "0", "0", "0", "")};
}

class JHDelegateTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        qeltest::resetSocketServer();
        PlatformInfo::getInstance()->reset();
        delegate.reset(new JHGameDelegate(&scene));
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

    // The enter-room reply, the table info and the seat status of three
    // players; the scene's record is cleared.
    void enter()
    {
        feed(1, {"nick", "u12", "x", "900", "Room", "0.05", "1", "100", "20"});
        feed(10, tableInfoFields());
        feed(11, {"3", "1,1,1"});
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

    const JHRoomInfo& room() const { return delegate->getRoomInfo(); }
    const JHPlayerInfo& seat(int s) const { return delegate->getPlayerInfo(s); }

    RecordingScene scene;
    std::unique_ptr<JHGameDelegate> delegate;
    std::unique_ptr<qeltest::FakeGameServer> fake;
};

} // namespace jhtest
