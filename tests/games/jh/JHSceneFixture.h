#pragma once
// The zha jin hua table in a running scene, connected to a fake game server
// that plays a script of server frames: the table's frames are read back
// from the fake, and the table is read from the scene graph.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "common/PlatformInfo.h"
#include "games/jh/JHGameDelegate.h"
#include "games/jh/JHGameScene.h"
#include "support/Input.h"
#include "support/TableSceneFixture.h"

namespace jhtest {

using qeltest::centreOf;
using qeltest::CountingDelegate;

// A seat record of the table info: user id, nick, amount, state, cards and
// type, round bet, total bet, looked, place.
inline std::string tableSeat(const std::string& nick, int state, const std::string& cards = "0,0,0,-1",
    const std::string& total = "0", bool looked = false, const std::string& place = "杭州")
{
    return "7" + std::to_string(nick.size()) + "#" + nick + "#0#" + std::to_string(state) + "#" + cards + "#" + total
        + "#" + total + "#" + (looked ? "1" : "0") + "#" + place;
}

class SceneTest : public qeltest::TableSceneTest<JHGameScene> {
protected:
    int gameType() const override { return GAME_JH; }
    std::string roomId() const override { return "401"; }

    // The room (base bet 1, upper limit 200, top stake 10) and a table of
    // four players with the own seat at `own`, the banker at `banker`.
    void seatAtTable(int own = 0, int banker = 1, const std::string& base = "1")
    {
        serve("1@0&1001&&500.00&RoomA&0.05&" + base + "&200&10");
        std::string records;
        const char* nicks[5] = {"alice", "bob", "carol", "dave", ""};
        for (int s = 0; s < 5; ++s) {
            records += (s ? ";" : "") + (s < 4 ? tableSeat(nicks[s], 1) : std::string("0##0#0#0,0,0,-1#0#0#0#"));
        }
        serve("10@1&1&" + std::to_string(own) + "&500.00&1&" + std::to_string(banker) + "&0&10&0&" + records);
        serve("11@4&1,1,1,1");
    }

    // Antes of one each from the four seats, stake 1, limit 10, pot 4.
    void ante(int banker = 1)
    {
        serve("12@" + std::to_string(banker) + "&1&10&4&0#1#499#1;1#1#499#1;2#1#499#1;3#1#499#1");
    }

    // A turn: seconds, seat, stake, limit, balance, may compare, looked, may look.
    void turn(int seat, const std::string& stake = "1", const std::string& limit = "10", bool compare = false,
        bool looked = false, float seconds = 15.0f)
    {
        char secs[16];
        snprintf(secs, sizeof(secs), "%g", static_cast<double>(seconds));
        serve(std::string("17@") + secs + "&" + std::to_string(seat) + "&" + stake + "&" + limit + "&499&"
            + (compare ? "1" : "0") + "&" + (looked ? "1" : "0") + "&" + (looked ? "0" : "1"));
    }

    // The frames the table sent since the last call (waiting for at least
    // n); heartbeats are left out unless asked for, as they come with time.
    std::vector<qeltest::FakeGameServer::Frame> sent(size_t n = 0, double seconds = 1.0, bool heartbeats = false)
    {
        if (n > 0) {
            fake->waitForFrames(n, seconds);
        }
        qeltest::runFrames(2);
        fake->pump();
        std::vector<qeltest::FakeGameServer::Frame> out;
        for (const auto& f : fake->frames()) {
            if (heartbeats || f.command != 250) {
                out.push_back(f);
            }
        }
        fake->clearFrames();
        return out;
    }

    static std::vector<std::string> summary(const std::vector<qeltest::FakeGameServer::Frame>& frames)
    {
        std::vector<std::string> out;
        for (const auto& f : frames) {
            std::string line = std::to_string(f.command);
            for (const auto& field : f.fields) {
                line += " " + field;
            }
            out.push_back(line);
        }
        return out;
    }

    void clickNode(cocos2d::Node* node)
    {
        ASSERT_TRUE(node);
        qeltest::click(centreOf(node));
        qeltest::runFrames(1);
    }
};

} // namespace jhtest
