#pragma once
// A hold'em delegate with a recording scene, fed frames directly or through
// a fake game server, and the frames of the hold'em protocol the tests use.
#include <string>
#include <vector>

#include "DZRecordingScene.h"
#include "common/TextTable.h"
#include "games/dz/DZGameDelegate.h"
#include "support/PokerDelegateFixture.h"

namespace dztest {

using Lines = qeltest::FrameLines;
using Fields = qeltest::FrameFields;

// A server frame without its NUL: "cmd@f0&f1...".
inline std::string frame(int command, const Fields& fields) { return qeltest::frameText(command, fields); }

inline std::string text(const char* key) { return TextTable::getInstance()->getString(key); }

// The fields of a table message (10): own seat 2, base bet 10, dealer 0,
// small blind 1, big blind 2, no community cards, three players in seats 0
// to 2 (seat records "user#nick#seatAmount#state#field4#roundBet#field6#address").
inline Fields tableFields()
{
    return {"x", "y", "2", "", "", "10", "", "0", "1", "2", "", "",
        "11#ann#100#1#0#5#900#north;22#bob#200#1#0#10#800#south;33#cat#300#1#0#20#700#east;0;0"};
}

class DZDelegateTest : public qeltest::PokerDelegateTest<DZGameDelegate, RecordingScene> {
protected:
    // The enter-room reply and the table of tableFields(); the scene's record
    // is cleared.
    void enter() override
    {
        feed(1, {"1000", "u100", "x", "room", "0.05"});
        feed(10, tableFields());
        scene.clear();
    }
};

} // namespace dztest
