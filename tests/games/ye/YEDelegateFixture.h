#pragma once
// A san gong delegate with a recording scene, fed frames directly or through
// a fake game server, and the frames of the protocol the tests use.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "YERecordingScene.h"
#include "common/PlatformInfo.h"
#include "games/ye/YEGameDelegate.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"

namespace yetest {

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

// A table info (10) with the own seat 0, gold 300, a new round, no banker
// and two players in seats 0 and 1 (user ids u20, u21). Record fields:
// "uid#nick#state#opened#cards#type#extra#bet#address".
inline Fields tableInfoFields()
{
    return {"0", "0", "0", "300", "1", "-1", "u20#me#1#0#0,0,0#0#0#0#home;u21#kim#1#0#0,0,0#0#0#0#west;;;"};
}

class YEDelegateTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        qeltest::resetSocketServer();
        PlatformInfo::getInstance()->reset();
        delegate.reset(new YEGameDelegate(&scene));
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

    // The enter-room reply (user u20), the table info and the seat status of
    // two players; the scene's record is cleared.
    void enter()
    {
        feed(1, {"nick", "u20", "x", "250", "Sangong", "0.1", "5"});
        feed(10, tableInfoFields());
        feed(11, {"2", "1,1"});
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

    const YERoomInfo& room() const { return delegate->getRoomInfo(); }
    const YEPlayerInfo& seat(int s) const { return delegate->getPlayerInfo(s); }
    std::vector<int> cards(int s) const
    {
        const YEPlayerInfo& p = seat(s);
        return std::vector<int>(p.cards, p.cards + YE_HAND_CARDS);
    }

    RecordingScene scene;
    std::unique_ptr<YEGameDelegate> delegate;
    std::unique_ptr<qeltest::FakeGameServer> fake;
};

} // namespace yetest
