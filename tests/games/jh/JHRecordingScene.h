/*
 * Turns each callback of the scene interface into one line of text and appends it to a list, so a
 * test can compare a whole sequence of calls, with order and arguments, in one check. Calls
 * without arguments leave just a name, and a result is written column by column. The list grows
 * until clear() empties it, so a test clears it after its preparations.
 */
#pragma once
// A zha jin hua scene that writes down every call its delegate makes, one
// line per call ("offline 3", "message <text> 1", "result 2,0|7,5|1,0|30,-10"),
// for the delegate tests.
#include <sstream>
#include <string>
#include <vector>

#include "games/jh/IJHUISceneCallback.h"

namespace jhtest {

// Commas go only between values, so an empty list gives an empty string. Floats print in the
// stream's short form: 30.0f becomes "30".
template <class T>
std::string joined(const std::vector<T>& values)
{
    std::ostringstream out;
    for (size_t i = 0; i < values.size(); ++i) {
        out << (i ? "," : "") << values[i];
    }
    return out.str();
}

class RecordingScene : public IJHUISceneCallback {
public:
    void onRoomInfo() override { add("roomInfo"); }
    void onContinue() override { add("continue"); }
    void onTableInfo() override { add("tableInfo"); }
    void onSeatStatus() override { add("seatStatus"); }
    void onAnteAndDeal() override { add("anteAndDeal"); }
    void onCompare() override { add("compare"); }
    void onLooked() override { add("looked"); }
    void onTurn() override { add("turn"); }
    void onPlayerAction() override { add("action"); }
    void onResult(
        std::vector<int> seats, std::vector<int> userIds, std::vector<bool> flags, std::vector<float> wins) override
    {
        // As ints the flags print as 0 and 1 through the same template.
        std::vector<int> f(flags.begin(), flags.end());
        add("result " + joined(seats) + "|" + joined(userIds) + "|" + joined(f) + "|" + joined(wins));
    }
    void onPlayerOffline(int seat) override { add("offline " + std::to_string(seat)); }
    void onPlayerOnline(int seat) override { add("online " + std::to_string(seat)); }
    void onRevealAll() override { add("revealAll"); }
    void onNotice(std::string text, int passes) override { add("notice " + text + " " + std::to_string(passes)); }
    void onRestore() override { add("restore"); }
    void showMessage(std::string text, bool leave) override { add("message " + text + " " + std::to_string(leave)); }
    void onMyCards() override { add("myCards"); }

    void clear() { calls.clear(); }

    std::vector<std::string> calls;

private:
    void add(const std::string& line) { calls.push_back(line); }
};

} // namespace jhtest
