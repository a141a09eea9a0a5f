#pragma once
// What the fuzz targets of the two wheel games' delegates (birds and beasts,
// car wheel) share: the fields their frames are made of, the record checks
// both allow, a checking scene for the calls both make, and the program both
// run: frames, raw frames, the betting rules, the bet list and the
// connection events. Header only.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/DelegateFuzz.h"
#include "games/shared/WheelGameProtocol.h"
#include "net/CCMessage.h"

namespace qelfuzz {

// A number: flags and types from -2 to 15, fractions, powers of ten, inf and
// nan, large negative and positive numbers, or nothing.
inline std::string wheelNumber(Input& in)
{
    switch (in.byte() % 7) {
    case 0: return std::to_string(static_cast<int>(in.byte() % 18) - 2); // flags, types
    case 1: return std::to_string(static_cast<int>(in.byte()) * 37 - 500) + "." + std::to_string(in.byte() % 100);
    case 2: return "1e" + std::to_string(in.byte() % 60);
    case 3: return in.byte() & 1 ? "inf" : "nan";
    case 4: return "-" + std::to_string(static_cast<long long>(in.byte()) << (in.byte() % 40));
    case 5: return std::to_string(static_cast<unsigned long long>(in.byte()) << (in.byte() % 56));
    default: return "";
    }
}

// One field of a wheel frame: a text, a ','-list of fewer than ten numbers
// (the chips) or a number.
inline std::string wheelField(Input& in, int /*depth*/)
{
    uint8_t kind = in.byte() % 4;
    if (kind == 0) {
        return text(in);
    }
    if (kind == 1) {
        return joined(in, ',', 10, [&] { return wheelNumber(in); });
    }
    return wheelNumber(in);
}

// What both records allow: the area totals keyed 0 to lastKey, chips finite
// and not negative, a result delay above 0, no nan amount, and a bet list of
// areaCount items that fits a frame.
template <class Delegate>
void checkWheelRecord(Delegate& d, int lastKey, int areaCount)
{
    const auto& r = *d.getData();
    if (r.areaTotals.size() != lastKey + 1u || r.areaTotals.begin()->first != 0
        || r.areaTotals.rbegin()->first != lastKey) {
        fail("area keys");
    }
    for (float c : r.chipValues) {
        if (!std::isfinite(c) || c < 0.0f) {
            fail("chip value");
        }
    }
    if (!(r.getResultDelay() > 0.0f)) {
        fail("result delay");
    }
    if (std::isnan(r.getGold()) || std::isnan(r.getRoundWin()) || std::isnan(r.getRoundBet())) {
        fail("nan amount");
    }
    const std::string list = d.betList();
    size_t commas = 0;
    for (char c : list) {
        commas += c == ',';
    }
    if (commas != areaCount - 1u || list.size() > cocos2d::MESSAGE_BUFFER_SIZE) {
        fail("bet list");
    }
}

// Stands in for the scene of either game; the game's scene checks the drawn
// result (onRoundResult) against its tables.
template <class Callback, class Delegate>
class WheelCheckingScene : public Callback {
public:
    Delegate* delegate = nullptr;
    void onEnterRoom() override {}
    void onRoomSettings() override {}
    void onUnusedCallback(int, int) override {}
    void showMessage(const std::string& text) override { checkText(text); }
    void showMessageAndLeave(const std::string& text) override { checkText(text); }
    void onSpareCallback() override {}

private:
    static void checkText(const std::string& text)
    {
        if (text.size() > cocos2d::MESSAGE_BUFFER_SIZE) {
            fail("message text");
        }
    }
};

// The program of a wheel delegate's target: maybe the room settings with six
// chips and 100000 gold first, then up to 64 steps of frames of the wheel
// commands (below 200), raw frames (below 215), bets the rules allow or
// not (below 240), the bets reset (below 246), the bet list sent (below 250)
// and the connection events, check() before and after every step.
template <class Delegate, class Check>
void runWheelProgram(Input& in, Delegate& d, Check check)
{
    static const int kCommands[] = {1, 5, 10, 91, 254, 255, 250, 0, 102};
    if (in.byte() & 1) {
        feed(d, "5@s&room&0&0&10,50,100,500,1000,5000&50000&10000&28&3");
        d.getData()->setGold(100000);
    }
    runProgram(
        in,
        [&](uint8_t op) {
            if (op < 200) {
                feed(d, commandFrame(in, op, kCommands, 12, wheelField));
            } else if (op < 215) {
                feed(d, text(in) + text(in));
            } else if (op < 240) {
                int chip = static_cast<int>(in.byte() % 9) - 1;
                int area = static_cast<int>(in.byte() % 16) - 1;
                if (d.getData()->checkBet(chip, area) == BET_OK || (op & 1)) {
                    d.getData()->addBet(chip, area);
                }
            } else if (op < 246) {
                d.getData()->resetBets();
            } else if (op < 250) {
                d.sendBets();
            } else {
                connectionEvent(d, op, 252, 254);
            }
        },
        check);
}

} // namespace qelfuzz
