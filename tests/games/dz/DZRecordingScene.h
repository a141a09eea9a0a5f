#pragma once
// A hold'em scene that writes down every call its delegate makes, one line
// per call ("boardCards 1", "message <text> 1", "result 2,0 7,5 3,-1"), for
// the delegate tests.
#include <sstream>
#include <string>
#include <vector>

#include "games/dz/IDZUISceneCallback.h"

namespace dztest {

class RecordingScene : public IDZUISceneCallback {
public:
    void onRoomInfo() override { add("roomInfo"); }
    void onTableInfo() override { add("tableInfo"); }
    void onHandStart() override { add("handStart"); }
    void refreshPot() override { add("refreshPot"); }
    void playDealAnimation() override { add("playDealAnimation"); }
    void onBoardCards(int stage) override { add("boardCards " + std::to_string(stage)); }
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
    void onHoleCards() override { add("holeCards"); }
    void onShowdown() override { add("showdown"); }
    void onPlayerWin(int seat) override { add("playerWin " + std::to_string(seat)); }
    void onGoldChanged(int seat) override { add("goldChanged " + std::to_string(seat)); }
    void onNotice(const std::string& text, int passes) override
    {
        add("notice " + text + " " + std::to_string(passes));
    }
    void onOwnHoleCards() override { add("ownHoleCards"); }
    void showMessage(const std::string& text, bool leave) override
    {
        add("message " + text + " " + std::to_string(leave));
    }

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

} // namespace dztest
