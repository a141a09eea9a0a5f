#pragma once
// What the games' delegate tests share: a delegate with a recording scene,
// made the socket server's delegate, fed frames directly or through a fake
// game server. Each game's fixture derives from it and adds its own frames
// and enter().
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/PlatformInfo.h"
#include "common/TextTable.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"

namespace qeltest {

using FrameLines = std::vector<std::string>;
using FrameFields = std::vector<std::string>;

// A server frame without its NUL: "cmd@f0&f1...".
inline std::string frameText(int command, const FrameFields& fields)
{
    std::string out = std::to_string(command) + "@";
    for (size_t i = 0; i < fields.size(); ++i) {
        out += (i ? "&" : "") + fields[i];
    }
    return out;
}

// Delegate: the game's delegate (made with a pointer to the scene); Scene:
// the recording scene of the game.
template <class Delegate, class Scene>
class GameDelegateTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        resetSocketServer();
        PlatformInfo::getInstance()->reset();
        delegate.reset(new Delegate(&scene));
        cocos2d::CCSocketServer::getInstance()->setDelegate(delegate.get());
    }
    void TearDown() override
    {
        resetSocketServer();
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
    void feed(int command, const FrameFields& fields) { feed(frameText(command, fields)); }

    // Connects the socket server to a fake game server; the enter-room frame
    // is taken off.
    void connect()
    {
        fake.reset(new FakeGameServer());
        PlatformInfo::getInstance()->setPort(fake->port());
        ASSERT_TRUE(connectGameServer());
        ASSERT_TRUE(fake->waitForFrames(1));
        ASSERT_EQ(fake->frames()[0].command, CMD_ENTER_ROOM);
        fake->clearFrames();
    }

    // The frames the client sent since the last clear, as text without the NUL.
    FrameLines sent(size_t expected)
    {
        fake->waitForFrames(expected, 1.0);
        runFrames(3);
        fake->pump();
        FrameLines out;
        for (const auto& f : fake->frames()) {
            out.push_back(f.raw);
        }
        fake->clearFrames();
        return out;
    }

    // The three connection events ("Connect_Timeout", "Disconnect",
    // "Connect_Error"; each text exists) each show their text in a box whose
    // OK leaves the game.
    void expectConnectionEventsShowTheirTexts()
    {
        auto text = [](const char* key) { return TextTable::getInstance()->getString(key); };
        for (const char* key : {"Connect_Timeout", "Disconnect", "Connect_Error"}) {
            EXPECT_FALSE(text(key).empty()) << key;
        }
        delegate->onConnectTimeout();
        delegate->onDisconnected();
        delegate->onConnectError(cocos2d::SOCKET_CONNECT_ERROR);
        EXPECT_EQ(scene.calls,
            (FrameLines{"message " + text("Connect_Timeout") + " 1", "message " + text("Disconnect") + " 1",
                "message " + text("Connect_Error") + " 1"}));
    }

    // The server closing the connection shows "Disconnect" the same way (the
    // scene's record cleared first).
    void expectServerCloseShowsDisconnect()
    {
        scene.clear();
        connect();
        fake->closeClient();
        ASSERT_TRUE(fake->waitUntil([this] { return !scene.calls.empty(); }));
        EXPECT_EQ(scene.calls, FrameLines{"message " + TextTable::getInstance()->getString("Disconnect") + " 1"});
    }

    // A table (10) whose own seat (field 2) is badSeat is of no use to the
    // client, yet answered with one heartbeat; the scene hears nothing, so
    // its record keeps callCount calls.
    void expectUnusableTableAnswered(FrameFields table, const char* badSeat, size_t callCount)
    {
        table[2] = badSeat;
        ASSERT_TRUE(fake->sendFrame(10, table));
        EXPECT_EQ(sent(1), FrameLines{"!^^!250@$$"});
        EXPECT_EQ(scene.calls.size(), callCount);
    }

    decltype(auto) room() const { return delegate->getRoomInfo(); }
    // The seat's record (seated tables) or the player's (banker games).
    decltype(auto) seat(int s) const { return delegate->getPlayerInfo(s); }
    decltype(auto) player() const { return delegate->getPlayerInfo(); }

    Scene scene;
    std::unique_ptr<Delegate> delegate;
    std::unique_ptr<FakeGameServer> fake;
};

} // namespace qeltest
