#pragma once
// A showhand scene that writes down every call its delegate makes, one line
// per call ("cardSwapped 1 1", "message <text> 1", "result 2,0 7,5 3,-1"),
// for the delegate tests.
#include <sstream>
#include <string>
#include <vector>

#include "games/sh/ISHUISceneCallback.h"

namespace shtest {

class RecordingScene : public ISHUISceneCallback {
public:
    void onRoomInfo() override { add("roomInfo"); }
    void onTableInfo() override { add("tableInfo"); }
    void onHandStart() override { add("handStart"); }
    void refreshPot() override { add("refreshPot"); }
    void onNextCard() override { add("nextCard"); }
    void onTurn() override { add("turn"); }
    void onPlayerAction() override { add("playerAction"); }
    void onResult(std::vector<int> seats, std::vector<int> userIds, std::vector<float> wins) override
    {
        std::ostringstream out;
        out << "result " << join(seats) << " " << join(userIds) << " " << join(wins);
        add(out.str());
    }
    void onContinue() override { add("continue"); }
    void onPlayerOffline(int seat) override { add("offline " + std::to_string(seat)); }
    void onPlayerOnline(int seat) override { add("online " + std::to_string(seat)); }
    void onSpareEvent() override { add("spareEvent"); }
    void onShowdown() override { add("showdown"); }
    void onPlayerWin(int seat) override { add("playerWin " + std::to_string(seat)); }
    void onGoldChanged(int seat) override { add("goldChanged " + std::to_string(seat)); }
    void onNotice(const std::string& text, int passes) override
    {
        add("notice " + text + " " + std::to_string(passes));
    }
    void onRestoreHand() override { add("restoreHand"); }
    void showMessage(const std::string& text, bool leave) override
    {
        add("message " + text + " " + std::to_string(leave));
    }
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

    void clear() { calls.clear(); }

    std::vector<std::string> calls;

private:
    template <typename T>
    static std::string join(const std::vector<T>& values)
    {
        std::ostringstream out;
        for (size_t i = 0; i < values.size(); ++i) {
            out << (i ? "," : "") << values[i];
        }
        return out.str();
    }
    void add(const std::string& line) { calls.push_back(line); }
};

} // namespace shtest
