#pragma once
// A hold'em scene that writes down every call its delegate makes, one line
// per call ("boardCards 1", "message <text> 1", "result 2,0 7,5 3,-1"), for
// the delegate tests.
#include <string>

#include "games/dz/IDZUISceneCallback.h"
#include "support/PokerRecordingScene.h"

namespace dztest {

class RecordingScene : public qeltest::PokerRecordingScene<IDZUISceneCallback> {
public:
    void playDealAnimation() override { add("playDealAnimation"); }
    void onBoardCards(int stage) override { add("boardCards " + std::to_string(stage)); }
    void onHoleCards() override { add("holeCards"); }
    void onOwnHoleCards() override { add("ownHoleCards"); }
};

} // namespace dztest
