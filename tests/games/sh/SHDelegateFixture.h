#pragma once
// A showhand delegate with a recording scene, fed frames directly or through
// a fake game server, and the frames of the showhand protocol the tests use.
#include <string>
#include <vector>

#include "SHRecordingScene.h"
#include "common/TextTable.h"
#include "games/sh/SHGameDelegate.h"
#include "support/PokerDelegateFixture.h"

namespace shtest {

using Lines = qeltest::FrameLines;
using Fields = qeltest::FrameFields;

// A server frame without its NUL: "cmd@f0&f1...".
inline std::string frame(int command, const Fields& fields) { return qeltest::frameText(command, fields); }

inline std::string text(const char* key) { return TextTable::getInstance()->getString(key); }

// The fields of a table message (10): own seat 1 with 500 gold, no hand
// running, three players in seats 0 to 2 with two cards each (seat records
// "user#nick#seatAmount#state#cards#roundBet#totalBet#address").
inline Fields tableFields()
{
    return {"x", "y", "1", "500", "0",
        "11#ann#100#1#0,5#2#10#north;22#bob#200#1#0,6#3#10#south;33#cat#300#1#0,7#4#10#east;0;0"};
}

class SHDelegateTest : public qeltest::PokerDelegateTest<SHGameDelegate, RecordingScene> {
protected:
    // The enter-room reply (base bet 10, limit 1000) and the table of
    // tableFields(); the scene's record is cleared.
    void enter() override
    {
        feed(1, {"", "u100", "", "800", "room", "0.05", "10", "1000"});
        feed(10, tableFields());
        scene.clear();
    }

    // The seat's valid cards.
    std::vector<int> cards(int s) const
    {
        const SHPlayerInfo& p = delegate->getPlayerInfo(s);
        return std::vector<int>(p.cards, p.cards + p.getCardCount());
    }
};

} // namespace shtest
