#pragma once
// A showhand scene that writes down every call its delegate makes, one line
// per call ("cardSwapped 1 1", "message <text> 1", "result 2,0 7,5 3,-1"),
// for the delegate tests.
#include <sstream>
#include <string>

#include "games/sh/ISHUISceneCallback.h"
#include "support/PokerRecordingScene.h"

namespace shtest {

class RecordingScene : public qeltest::PokerRecordingScene<ISHUISceneCallback> {
public:
    void onNextCard() override { add("nextCard"); }
    void onSpareEvent() override { add("spareEvent"); }
    void onRestoreHand() override { add("restoreHand"); }
    void onSwapPhase(float seconds) override
    {
        std::ostringstream out;
        out << "swapPhase " << seconds;
        add(out.str());
    }
    void onCardSwapped(int seat, int swapped) override
    {
        add("cardSwapped " + std::to_string(seat) + " " + std::to_string(swapped));
    }
    void onOtherCards() override { add("otherCards"); }
    void onOwnCards() override { add("ownCards"); }
};

} // namespace shtest
