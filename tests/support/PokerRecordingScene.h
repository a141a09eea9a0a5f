#pragma once
// A scene of the poker tables (hold'em and showhand) that writes down every
// call its delegate makes, for the delegate tests of both.
#include <sstream>
#include <string>
#include <vector>

namespace qeltest {

// Writes down every call of the calls both tables share, one line per call
// ("playerWin 2", "message <text> 1", "result 2,0 7,5 3,-1"). Callback is the
// game's scene interface (IDZUISceneCallback, ISHUISceneCallback); the
// game's recording scene adds the calls of its own deal through add.
template <class Callback>
class PokerRecordingScene : public Callback {
public:
    void onRoomInfo() override { add("roomInfo"); }
    void onTableInfo() override { add("tableInfo"); }
    void onHandStart() override { add("handStart"); }
    void refreshPot() override { add("refreshPot"); }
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
    void onShowdown() override { add("showdown"); }
    void onPlayerWin(int seat) override { add("playerWin " + std::to_string(seat)); }
    void onGoldChanged(int seat) override { add("goldChanged " + std::to_string(seat)); }
    void onNotice(const std::string& text, int passes) override
    {
        add("notice " + text + " " + std::to_string(passes));
    }
    void showMessage(const std::string& text, bool leave) override
    {
        add("message " + text + " " + std::to_string(leave));
    }

    void clear() { calls.clear(); }

    std::vector<std::string> calls;

protected:
    void add(const std::string& line) { calls.push_back(line); }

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
};

} // namespace qeltest
