#pragma once
// The hold'em table in a running scene, connected to a fake game server that
// plays a script of server frames: the table's frames are read back from the
// fake, the table from the scene graph.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "common/PlatformInfo.h"
#include "games/dz/DZGameDelegate.h"
#include "games/dz/DZGameScene.h"
#include "support/Input.h"
#include "support/TableSceneFixture.h"

namespace dzscenetest {

using qeltest::centreOf;
using qeltest::CountingDelegate;

// A seat record of the table message: "user#nick#seatAmount#state#field4#roundBet#field6#address".
inline std::string seatRecord(
    const std::string& user, const std::string& nick, int state, float roundBet, float gold, const std::string& address)
{
    char buffer[256];
    snprintf(buffer, sizeof(buffer), "%s#%s#0#%d#0#%g#%g#%s", user.c_str(), nick.c_str(), state, roundBet, gold,
        address.c_str());
    return buffer;
}

class SceneTest : public qeltest::TableSceneTest<DZGameScene> {
protected:
    int gameType() const override { return GAME_DZ; }
    std::string roomId() const override { return "101"; }

    // The enter-room reply and a table of three players in seats 0 to 2, the
    // own seat being ownSeat; base bet 10; no hand running unless roles are given.
    void seatAtTable(int ownSeat = 2, int dealer = -1, int small = -1, int big = -1, int ownState = 1)
    {
        serve("1@1000&u100&x&RoomA&0.05");
        const int states[3] = {1, 1, 1};
        std::string records;
        const char* nicks[3] = {"ann", "bob", "cat"};
        const char* places[3] = {"north", "south", "east"};
        for (int s = 0; s < 3; ++s) {
            const int state = s == ownSeat ? ownState : states[s];
            records += seatRecord(std::to_string(11 * (s + 1)), nicks[s], state, 5.0f * static_cast<float>(s + 1),
                           900.0f - 100.0f * static_cast<float>(s), places[s])
                + ";";
        }
        records += "0;0";
        serve("10@x&y&" + std::to_string(ownSeat) + "&&&10&&" + std::to_string(dealer) + "&" + std::to_string(small)
            + "&" + std::to_string(big) + "&&&" + records);
    }

    // A hand start of three players with the deal on (seat status 9), the
    // dealer at 'dealer', small and big blinds after it.
    void startHand(int dealer = 2)
    {
        serve("11@3&9,9,9");
        const int small = (dealer + 1) % 3;
        const int big = (dealer + 2) % 3;
        std::string records;
        for (int s = 0; s < 3; ++s) {
            const float blind = s == small ? 10.0f : (s == big ? 20.0f : 0.0f);
            char record[64];
            snprintf(record, sizeof(record), "1#500#%g;", blind);
            records += record;
        }
        serve("12@" + std::to_string(dealer) + "&" + std::to_string(small) + "&" + std::to_string(big) + "&" + records);
    }

    void clickNode(cocos2d::Node* node)
    {
        ASSERT_TRUE(node);
        qeltest::click(centreOf(node));
    }
};

} // namespace dzscenetest
