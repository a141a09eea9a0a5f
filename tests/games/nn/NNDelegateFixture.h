#pragma once
// A seated niuniu delegate with a recording scene, fed frames directly or
// through a fake game server, and the frames of the protocol the tests use.
#include <string>
#include <vector>

#include "NNRecordingScene.h"
#include "games/nn/NNGameDelegate.h"
#include "support/GameDelegateFixture.h"

namespace nntest {

using Lines = qeltest::FrameLines;
using Fields = qeltest::FrameFields;

// A server frame without its NUL: "cmd@f0&f1...".
inline std::string frame(int command, const Fields& fields) { return qeltest::frameText(command, fields); }

// A table record: "uid#nick#state#opened#cards#type#extra#bet#address".
inline std::string seatRecord(const std::string& uid, const std::string& nick, const std::string& state,
    const std::string& opened, const std::string& cards, const std::string& type, const std::string& extra,
    const std::string& bet, const std::string& address)
{
    return uid + "#" + nick + "#" + state + "#" + opened + "#" + cards + "#" + type + "#" + extra + "#" + bet + "#"
        + address;
}

// A table info (10) with the own seat 1, gold 500, a new round, no banker and
// three players in seats 0 to 2 (user ids u10, u11, u12).
inline Fields tableInfoFields()
{
    return {"0", "0", "1", "500", "1", "-1",
        seatRecord("u10", "ann", "1", "0", "0,0,0,0,0", "0", "0", "0", "north") + ";"
            + seatRecord("u11", "me", "1", "0", "0,0,0,0,0", "0", "0", "0", "home") + ";"
            + seatRecord("u12", "bob", "1", "0", "0,0,0,0,0", "0", "0", "0", "east") + ";;"};
}

class NNDelegateTest : public qeltest::GameDelegateTest<NNGameDelegate, RecordingScene> {
protected:
    // The enter-room reply (user u11), the table info and the seat status of
    // three players; the scene's record is cleared.
    void enter()
    {
        feed(1, {"nick", "u11", "x", "400", "Room", "0.05", "10"});
        feed(10, tableInfoFields());
        feed(11, {"3", "1,1,1"});
        scene.clear();
    }

    std::vector<int> cards(int s) const
    {
        const NNPlayerInfo& p = seat(s);
        return std::vector<int>(p.cards, p.cards + NN_HAND_CARDS);
    }
};

} // namespace nntest
