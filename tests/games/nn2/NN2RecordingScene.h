#pragma once
// A hundred-player niuniu scene that writes down every call its delegate makes, one line
// per call ("betPlaced 3 4", "message <text> 1"), for the delegate tests.
#include <string>
#include <vector>

#include "games/nn2/INN2UISceneCallback.h"

namespace nn2test {

class RecordingScene : public INN2UISceneCallback {
public:
    void showMessage(const std::string& text, bool leaveAfter) override
    {
        add("message " + text + " " + std::to_string(leaveAfter));
    }
    void onPlayerInfo() override { add("playerInfo"); }
    void onGameState() override { add("gameState"); }
    void onFree() override { add("free"); }
    void onBetStart() override { add("betStart"); }
    void onBetPlaced(int area, int chipIndex) override
    {
        add("betPlaced " + std::to_string(area) + " " + std::to_string(chipIndex));
    }
    void onBetUpdate() override { add("betUpdate"); }
    void onBetting2() override { add("betting2"); }
    void onResult() override { add("result"); }
    void onApplyBanker() override { add("applyBanker"); }
    void onBankerList(int flag) override { add("bankerList " + std::to_string(flag)); }
    void onRoadHistory() override { add("roadHistory"); }
    void onPlayerList() override { add("playerList"); }
    void onPlayerListAdd() override { add("playerListAdd"); }

    void clear() { calls.clear(); }
    std::string last() const { return calls.empty() ? std::string() : calls.back(); }

    std::vector<std::string> calls;

private:
    void add(const std::string& line) { calls.push_back(line); }
};

} // namespace nn2test
