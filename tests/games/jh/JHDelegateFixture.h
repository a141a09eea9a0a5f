#pragma once
// A zha jin hua delegate with a recording scene, fed frames directly or
// through a fake game server, and the frames of the protocol the tests use.
#include <string>
#include <vector>

#include "JHRecordingScene.h"
#include "games/jh/JHGameDelegate.h"
#include "support/GameDelegateFixture.h"

namespace jhtest {

using Lines = qeltest::FrameLines;
using Fields = qeltest::FrameFields;

// A server frame without its NUL: "cmd@f0&f1...".
inline std::string frame(int command, const Fields& fields) { return qeltest::frameText(command, fields); }

// A seat record of the table info: "uid#nick#seatAmount#state#c1,c2,c3,type#roundBet#totalBet#looked#address".
inline std::string seatRecord(const std::string& uid, const std::string& nick, const std::string& amount,
    const std::string& state, const std::string& cards, const std::string& roundBet, const std::string& totalBet,
    const std::string& looked, const std::string& address)
{
    return uid + "#" + nick + "#" + amount + "#" + state + "#" + cards + "#" + roundBet + "#" + totalBet + "#" + looked
        + "#" + address;
}

// A table info (10) with the own seat 2, gold 1000, hand state 1, banker 1,
// stake 2, stake limit 20, pot 15 and three players in seats 0 to 2.
inline Fields tableInfoFields()
{
    return {"0", "0", "2", "1000", "1", "1", "2", "20", "15",
        seatRecord("u10", "ann", "5", "1", "0,0,0,-1", "1", "5", "0", "north") + ";"
            + seatRecord("u11", "bob", "6", "1", "0,0,0,-1", "1", "5", "1", "east") + ";"
            + seatRecord("u12", "me", "7", "1", "0,0,0,-1", "1", "5", "0", "home") + ";"
            + seatRecord("", "", "0", "0", "", "0", "0", "0", "") + ";"
            + seatRecord("", "", "0", "0", "", "0", "0", "0", "")};
}

class JHDelegateTest : public qeltest::GameDelegateTest<JHGameDelegate, RecordingScene> {
protected:
    // The enter-room reply, the table info and the seat status of three
    // players; the scene's record is cleared.
    void enter()
    {
        feed(1, {"nick", "u12", "x", "900", "Room", "0.05", "1", "100", "20"});
        feed(10, tableInfoFields());
        feed(11, {"3", "1,1,1"});
        scene.clear();
    }
};

} // namespace jhtest
