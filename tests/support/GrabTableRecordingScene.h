/*
 * Turns the arguments of each override into text and appends the line to a public list through
 * add, so a test compares plain strings in call order. Single floats go through num and vectors
 * through joinedValues; both print with stream defaults, so a number looks the same alone and in a
 * list. The list grows until clear is called, so a test clears it before the step it wants to look
 * at on its own.
 */
#pragma once
// A scene of the grab-the-banker tables (seated niuniu, san gong) that writes
// down every call its delegate makes, one line per call ("grabTurn 7 2",
// "message <text> 1", "result 1,0|u11,u10|0,1|5,0|30,-5|1,0|3,10"), for the
// delegate tests of both. Callback is the game's scene interface
// (INNUISceneCallback, IYEUISceneCallback; both IGrabTableUISceneCallback).
#include <sstream>
#include <string>
#include <vector>

namespace qeltest {

// The values joined by commas, as a stream prints them.
template <class T>
std::string joinedValues(const std::vector<T>& values)
{
    std::ostringstream out;
    // The comma goes before every value but the first: {1, 0} gives "1,0", and an empty vector
    // gives an empty string.
    for (size_t i = 0; i < values.size(); ++i) {
        out << (i ? "," : "") << values[i];
    }
    return out.str();
}

template <class Callback>
class GrabTableRecordingScene : public Callback {
public:
    void onRoomInfo() override { add("roomInfo"); }
    void onTableInfo() override { add("tableInfo"); }
    void onSeatStatus() override { add("seatStatus"); }
    void onGrabTurn(float seconds, int seat) override { add("grabTurn " + num(seconds) + " " + std::to_string(seat)); }
    void onGrabResult(int seat, bool grabbed) override
    {
        add("grabResult " + std::to_string(seat) + " " + std::to_string(grabbed));
    }
    void onBetPhase(float seconds) override { add("betPhase " + num(seconds)); }
    void onSeatBet(int seat) override { add("seatBet " + std::to_string(seat)); }
    void onDeal() override { add("deal"); }
    void onOpenPhase(float seconds) override { add("openPhase " + num(seconds)); }
    void onShowHand(int seat) override { add("showHand " + std::to_string(seat)); }
    void onResult(std::vector<int> seats, std::vector<std::string> userIds, std::vector<bool> bankerFlags,
        std::vector<float> bets, std::vector<float> wins, std::vector<bool> winFlags,
        std::vector<int> cardTypes) override
    {
        // The flags become ints, written as 0 or 1. The seven parts keep their places even when a
        // vector is empty: seven empty ones give "result ||||||".
        std::vector<int> b(bankerFlags.begin(), bankerFlags.end());
        std::vector<int> w(winFlags.begin(), winFlags.end());
        add("result " + joinedValues(seats) + "|" + joinedValues(userIds) + "|" + joinedValues(b) + "|"
            + joinedValues(bets) + "|" + joinedValues(wins) + "|" + joinedValues(w) + "|" + joinedValues(cardTypes));
    }
    void onContinue() override { add("continue"); }
    void onPlayerOffline(int seat) override { add("offline " + std::to_string(seat)); }
    void onPlayerOnline(int seat) override { add("online " + std::to_string(seat)); }
    void onReserved() override { add("reserved"); }
    void onSettle() override { add("settle"); }
    void onNotice(std::string text, int passes) override { add("notice " + text + " " + std::to_string(passes)); }
    void onRestore() override { add("restore"); }
    void showMessage(std::string text, bool leave) override { add("message " + text + " " + std::to_string(leave)); }
    void onMyCards() override { add("myCards"); }

    void clear() { calls.clear(); }

    std::vector<std::string> calls;

private:
    static std::string num(float value)
    {
        // std::to_string would write 2.5 as "2.500000"; the stream gives "2.5", and "7" for 7.0,
        // with at most six significant digits.
        std::ostringstream out;
        out << value;
        return out.str();
    }
    void add(const std::string& line) { calls.push_back(line); }
};

} // namespace qeltest
