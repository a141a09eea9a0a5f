#pragma once
// The landlord table in a running scene, connected to a fake game server
// that plays a script of server frames: the scene's frames are read back
// from the fake, and the table is read from the scene graph.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "common/PlatformInfo.h"
#include "games/ddz/DDZGameDelegate.h"
#include "games/ddz/DDZGameScene.h"
#include "rules/DDZCardDefs.h"
#include "support/Input.h"
#include "support/TableSceneFixture.h"

namespace ddztest {

using qeltest::centreOf;
using qeltest::CountingDelegate;

// The server's numbers of the card bytes, joined by ','.
inline std::string numbersOf(const std::vector<unsigned char>& cards)
{
    std::string out;
    for (unsigned char c : cards) {
        out += (out.empty() ? "" : ",") + std::to_string(DDZCardToServerNumber(c));
    }
    return out;
}

// A seat record of the snapshot.
inline std::string seatRecord(const std::string& id, const std::string& address, bool hosting = false,
    bool hostButton = false, const std::string& tableCards = "0", bool doubled = false, int handCount = 0)
{
    return "nick#" + id + "#" + (hosting ? "1" : "0") + "#" + (hostButton ? "1" : "0") + "#" + tableCards + "#0#"
        + (doubled ? "1" : "0") + "#0#" + std::to_string(handCount) + "#0#" + address;
}

class SceneTest : public qeltest::TableSceneTest<DDZ::DDZGameScene> {
protected:
    int gameType() const override { return GAME_DDZ; }
    std::string roomId() const override { return "301"; }

    // The own hand of the script: suit 0 from 'A' to 'K' and suit 1's 'A', '2', '3', '4'.
    static std::string ownHandNumbers() { return "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17"; }

    // The enter answer and the snapshot of a fresh table at server seat 0.
    void seatAtFreshTable()
    {
        serve("1@1001&test01s&&1234567&RoomA&0.05&2&0");
        serve("10@RoomA&T1&0&1234567&10&-1&0&1&2&&0&1&" + seatRecord("test01s", "本地") + ";"
            + seatRecord("robot_1", "杭州") + ";" + seatRecord("robot_2", "成都"));
    }

    // The start of a game as the server sends it: the own hand before the deal.
    void startGame(int firstCardSeat = 1)
    {
        serve("11@1&1001,2001,2002");
        serve("23@1,0,0");
        serve("51@0&17&" + ownHandNumbers());
        serve("12@20&" + std::to_string(firstCardSeat) + "&0#17;1#17;2#17");
    }

    void clickNode(cocos2d::Node* node)
    {
        ASSERT_TRUE(node);
        qeltest::click(centreOf(node));
    }

    // The sprites of the scene (its own children) showing the frame.
    int spritesShowing(const std::string& frame) const
    {
        int n = 0;
        for (cocos2d::Node* child : table->getChildren()) {
            n += frameIs(dynamic_cast<cocos2d::Sprite*>(child), frame) ? 1 : 0;
        }
        return n;
    }

    cocos2d::Vec2 marker(const std::string& name) const
    {
        cocos2d::Vec2 at;
        EXPECT_TRUE(table->markerPosition(name, &at)) << name;
        return at;
    }
};

} // namespace ddztest
