#pragma once
// A scene of the banker betting games (baccarat and hundred-player niuniu)
// that writes down every call its delegate makes, for the tests of both.
#include <functional>
#include <string>
#include <vector>

namespace qeltest {

// Writes down every call, one line per call ("betPlaced 3 4", "message
// <text> 1"), and can react to a call through a hook. Callback is the game's
// scene interface (IBJLUISceneCallback, INN2UISceneCallback).
template <class Callback>
class BankerRecordingScene : public Callback {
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
    // How many times the call was made.
    int count(const std::string& line) const
    {
        int n = 0;
        for (const std::string& c : calls) {
            n += c == line ? 1 : 0;
        }
        return n;
    }

    std::vector<std::string> calls;
    // Called with each line once it is written down.
    std::function<void(const std::string&)> hook;

private:
    void add(const std::string& line)
    {
        calls.push_back(line);
        if (hook) {
            hook(line);
        }
    }
};

} // namespace qeltest
