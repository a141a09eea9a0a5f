/*
 * Stands in for the landlord table so that a test can read back what the delegate told it, in
 * order, as plain text. Each handler turns its call into one line and passes it to add(), which
 * stores the line and then runs the hook. Handlers that receive lists keep a copy before they call
 * add(), so the hook already sees the new data. Played, selected and shown cards hold the latest
 * list, while settlements pile up until clear(). The two free functions format cards and numbers
 * for those lines.
 */
#pragma once
// A landlord scene that writes down every call the delegate makes, one line
// per call ("turn 1 15", "played 0 0D,01", "select 0 02,02"), keeps the
// arguments that are lists, and can react to a call through a hook.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "games/ddz/IDDZSceneCallback.h"

namespace ddztest {

// Card bytes as two-digit hex, joined by ','.
inline std::string hexCards(const std::vector<unsigned char>& cards)
{
    std::string out;
    // Two hex digits and the terminating zero need three bytes.
    char buf[4];
    for (size_t i = 0; i < cards.size(); ++i) {
        std::snprintf(buf, sizeof(buf), "%02X", cards[i]);
        // The comma goes before each card but the first, so {0x0D, 0x01} gives "0D,01" and an
        // empty list gives "".
        out += (i ? "," : "");
        out += buf;
    }
    return out;
}

inline std::string num(float v)
{
    char buf[32];
    // %g drops trailing zeros, so 15.0f is written as "15" and 2.5f as "2.5". It keeps six
    // significant digits, so larger or finer values are rounded in the line.
    std::snprintf(buf, sizeof(buf), "%g", static_cast<double>(v));
    return buf;
}

class RecordingScene : public DDZ::IDDZSceneCallback {
public:
    // The arguments of one onSettlement call, copied so that they can be read after the call has
    // returned.
    struct Settlement {
        std::vector<bool> landlords;
        std::vector<int> numbers;
        std::vector<bool> wins;
        std::vector<bool> doubled;
        std::vector<float> coins;
        DDZSettleTotals totals;
    };

    void onEnterRoom() override { add("enter"); }
    void onTableReset() override { add("reset"); }
    void onTableSnapshot() override { add("snapshot"); }
    void onGameStart() override { add("start"); }
    void onDeal() override { add("deal"); }
    void onStageNotice() override { add("stage"); }
    void onCallPrompt(unsigned char seat, float seconds) override
    {
        // An unsigned char is promoted to int by to_string, so seat 1 is written as the digit 1
        // and not as a character code.
        add("callPrompt " + std::to_string(seat) + " " + num(seconds));
    }
    void onCalled(unsigned char seat, float amount) override
    {
        add("called " + std::to_string(seat) + " " + num(amount));
    }
    void onDoublePrompt(unsigned char seat, float seconds) override
    {
        add("doublePrompt " + std::to_string(seat) + " " + num(seconds));
    }
    void onDoubled(unsigned char seat, bool doubled) override
    {
        // The bool is promoted in the same way and appears as 1 or 0.
        add("doubled " + std::to_string(seat) + " " + std::to_string(doubled));
    }
    void onLandlordChosen() override { add("landlord"); }
    void onHostingChanged(unsigned char seat) override { add("hosting " + std::to_string(seat)); }
    void onHostButtonsChanged() override { add("hostButtons"); }
    void onTurn(int seat, float seconds) override { add("turn " + std::to_string(seat) + " " + num(seconds)); }
    void onPlayed(int seat, const std::vector<unsigned char>& cards) override
    {
        played = cards;
        add("played " + std::to_string(seat) + " " + hexCards(cards));
    }
    void onPlayRejected(int code) override { add("rejected " + std::to_string(code)); }
    void onGameOver(unsigned char winner, bool spring, bool antiSpring) override
    {
        add("gameOver " + std::to_string(winner) + " " + std::to_string(spring) + " " + std::to_string(antiSpring));
    }
    void onHandsRevealed() override { add("revealed"); }
    void onOwnHand() override { add("ownHand"); }
    void onSettlement(const std::vector<bool>& landlords, const std::vector<int>& numbers,
        const std::vector<bool>& wins, const std::vector<bool>& doubled, const std::vector<float>& coins,
        const DDZSettleTotals* totals) override
    {
        // The totals may come as a null pointer. Default totals are stored then, so a record
        // cannot tell the two cases apart.
        settlements.push_back(
            Settlement{landlords, numbers, wins, doubled, coins, totals ? *totals : DDZSettleTotals()});
        // The line carries no values; they are in the last element of settlements.
        add("settlement");
    }
    void showNotice(std::string text, int passes) override { add("notice " + text + " " + std::to_string(passes)); }
    void onPlayerOffline(unsigned char seat) override { add("offline " + std::to_string(seat)); }
    void onPlayerOnline(unsigned char seat) override { add("online " + std::to_string(seat)); }
    void onSpareEvent() override { add("spare"); }
    void showMessage(std::string text) override { add("message " + text); }
    void showLeaveMessage(std::string text) override { add("leaveMessage " + text); }
    void selectCards(unsigned char seat, const std::vector<unsigned char>& cards) override
    {
        selected = cards;
        add("select " + std::to_string(seat) + " " + hexCards(cards));
    }
    void showHand(unsigned char seat, const std::vector<unsigned char>& cards) override
    {
        shown = cards;
        add("showHand " + std::to_string(seat) + " " + hexCards(cards));
    }

    // Empties the lines and settlements but leaves the three card lists and the hook as they are.
    // Check that a new line has come before reading a list, or it may still be the one from
    // before.
    void clear()
    {
        calls.clear();
        settlements.clear();
    }
    // The last call, or "" when none came.
    std::string last() const { return calls.empty() ? std::string() : calls.back(); }

    // One line per call, oldest first.
    std::vector<std::string> calls;
    std::vector<unsigned char> played;
    std::vector<unsigned char> selected;
    std::vector<unsigned char> shown;
    std::vector<Settlement> settlements;
    // Called after each call is written down, with its line.
    std::function<void(const std::string&)> hook;

private:
    void add(const std::string& line)
    {
        // Stored before the hook runs, so last() called from the hook returns this very line. The
        // hook also gets the caller's string and not the stored element, so it stays valid if the
        // hook causes further calls and the vector grows.
        calls.push_back(line);
        // Calling an empty std::function would throw, and the hook is optional.
        if (hook) {
            hook(line);
        }
    }
};

} // namespace ddztest
