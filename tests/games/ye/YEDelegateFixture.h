#pragma once
// A san gong delegate with a recording scene, fed frames directly or through
// a fake game server, and the frames of the protocol the tests use.
#include <string>
#include <vector>

#include "YERecordingScene.h"
#include "games/ye/YEGameDelegate.h"
#include "support/GameDelegateFixture.h"

namespace yetest {

using Lines = qeltest::FrameLines;
using Fields = qeltest::FrameFields;

// A server frame without its NUL: "cmd@f0&f1...".
inline std::string frame(int command, const Fields& fields) { return qeltest::frameText(command, fields); }

// A table info (10) with the own seat 0, gold 300, a new round, no banker
// and two players in seats 0 and 1 (user ids u20, u21). Record fields:
// "uid#nick#state#opened#cards#type#extra#bet#address".
inline Fields tableInfoFields()
{
    return {"0", "0", "0", "300", "1", "-1", "u20#me#1#0#0,0,0#0#0#0#home;u21#kim#1#0#0,0,0#0#0#0#west;;;"};
}

class YEDelegateTest : public qeltest::GameDelegateTest<YEGameDelegate, RecordingScene> {
protected:
    // The enter-room reply (user u20), the table info and the seat status of
    // two players; the scene's record is cleared.
    void enter()
    {
        feed(1, {"nick", "u20", "x", "250", "Sangong", "0.1", "5"});
        feed(10, tableInfoFields());
        feed(11, {"2", "1,1"});
        scene.clear();
    }

    std::vector<int> cards(int s) const
    {
        const YEPlayerInfo& p = seat(s);
        return std::vector<int>(p.cards, p.cards + YE_HAND_CARDS);
    }
};

} // namespace yetest
