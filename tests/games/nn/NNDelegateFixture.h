#pragma once
// A seated niuniu delegate with a recording scene, fed frames directly or
// through a fake game server, and the frames of the protocol the tests use.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NNRecordingScene.h"
#include "common/PlatformInfo.h"
#include "games/nn/NNGameDelegate.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"

namespace nntest {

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

// A table record: "uid#nick#state#opened#cards#type#extra#bet#address".
inline std::string seatRecord(const std::string& uid, const std::string& nick, const std::string& state,
                              const std::string& opened, const std::string& cards, const std::string& type,
                              const std::string& extra, const std::string& bet, const std::string& address)
{
    return uid + "#" + nick + "#" + state + "#" + opened + "#" + cards + "#" + type + "#" + extra + "#" + bet + "#" +
           address;
}

// A table info (10) with the own seat 1, gold 500, a new round, no banker and
// three players in seats 0 to 2 (user ids u10, u11, u12).
inline Fields tableInfoFields()
{
    return {"0", "0", "1", "500", "1", "-1",
            seatRecord("u10", "ann", "1", "0", "0,0,0,0,0", "0", "0", "0", "north") + ";" +
                seatRecord("u11", "me", "1", "0", "0,0,0,0,0", "0", "0", "0", "home") + ";" +
                seatRecord("u12", "bob", "1", "0", "0,0,0,0,0", "0", "0", "0", "east") + ";;"};
}

class NNDelegateTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        qeltest::resetSocketServer();
        PlatformInfo::getInstance()->reset();
        delegate.reset(new NNGameDelegate(&scene));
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

    // The enter-room reply (user u11), the table info and the seat status of
    // three players; the scene's record is cleared.
    void enter()
    {
        feed(1, {"nick", "u11", "x", "400", "Room", "0.05", "10"});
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

    const NNRoomInfo& room() const { return delegate->getRoomInfo(); }
    const NNPlayerInfo& seat(int s) const { return delegate->getPlayerInfo(s); }
    std::vector<int> cards(int s) const
    {
        const NNPlayerInfo& p = seat(s);
        return std::vector<int>(p.cards, p.cards + NN_HAND_CARDS);
    }

    RecordingScene scene;
    std::unique_ptr<NNGameDelegate> delegate;
    std::unique_ptr<qeltest::FakeGameServer> fake;
};

} // namespace nntest
