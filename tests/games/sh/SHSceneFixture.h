#pragma once
// The showhand table in a running scene, connected to a fake game server
// that plays server frames on cue: the table's frames are read back from the
// fake and the table is read from the scene graph.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "common/PlatformInfo.h"
#include "games/sh/SHGameDelegate.h"
#include "games/sh/SHGameScene.h"
#include "support/Input.h"
#include "support/TableSceneFixture.h"

namespace shtest {

using qeltest::centreOf;
using qeltest::CountingDelegate;

class SHSceneTest : public qeltest::TableSceneTest<SHGameScene> {
protected:
    int gameType() const override { return GAME_SH; }
    std::string roomId() const override { return "201"; }

    // The enter answer (base 10, limit 1000, rake 0.05) and a table of three
    // players in seats 0 to 2, the player in seat 1 with 500 gold; records
    // "user#nick#seatAmount#state#cards#roundBet#totalBet#address".
    void seatAtTable(const std::string& ownState = "1")
    {
        serve("1@x&u100&x&800&RoomA&0.05&10&1000");
        serve("10@x&y&1&500&0&11#ann#0#1#0#0#0#north;22#bob#0#" + ownState
            + "#0#0#0#south;33#cat#0#1#0#0#0#east;"
              "0#;0#");
    }

    // The hand start: antes of 10, seat 0 shows 5 (club five), seat 2 shows
    // 20 (diamond seven); the own cards (hole 13, face 40) come with 51.
    void startHand()
    {
        serve("11@3&1,1,1");
        serve("12@1#0,5#0#10;1#0,0#0#10;1#0,20#0#10");
        serve("51@13,40");
        qeltest::runSeconds(2.0f);
    }

    // The turn (16): seconds, seat, call, f3, limit, show-hand amount, flag.
    void turn(int seat, float call, float limit, float showHand = 500.0f, float seconds = 15.0f)
    {
        char text[160];
        snprintf(text, sizeof(text), "16@%g&%d&%g&0&%g&%g&1", seconds, seat, call, limit, showHand);
        serve(text);
    }

    // The sent frames as "cmd@fields" texts (heartbeats left out).
    std::vector<std::string> sentTexts(size_t n = 0, double seconds = 1.0)
    {
        std::vector<std::string> out;
        for (const auto& f : sent(n, seconds)) {
            if (f.command == 250) {
                continue;
            }
            std::string t = std::to_string(f.command) + "@";
            for (size_t i = 0; i < f.fields.size(); ++i) {
                t += (i ? "&" : "") + f.fields[i];
            }
            out.push_back(t);
        }
        return out;
    }

    void clickNode(cocos2d::Node* node)
    {
        ASSERT_TRUE(node);
        qeltest::click(centreOf(node));
    }
};

} // namespace shtest
