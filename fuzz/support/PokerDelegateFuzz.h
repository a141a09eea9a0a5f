#pragma once
// What the fuzz targets of the two poker tables' delegates (hold'em,
// showhand) share: the fields their frames are made of, the room checks both
// records allow, a checking scene for the calls both tables make, and the
// step of the program both read alike. Header only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/SeatLayout.h"
#include "fuzz/support/DelegateFuzz.h"
#include "net/CCMessage.h"
#include "protocol/PokerProtocol.h"

namespace qelfuzz {

// A card number from -3 to 56: the cards, the back and a few beyond.
inline std::string pokerCard(Input& in) { return std::to_string(static_cast<int>(in.byte() % 60) - 3); }

// An amount: fractions, small counts, powers of ten, large and negative
// numbers, inf and nan.
inline std::string pokerNumber(Input& in)
{
    switch (in.byte() % 6) {
    case 0: return std::to_string(static_cast<int>(in.byte()) * 37 - 500) + "." + std::to_string(in.byte() % 100);
    case 1: return std::to_string(in.byte() % 64);
    case 2: return (in.byte() & 1 ? "-1e" : "1e") + std::to_string(in.byte() % 60);
    case 3: return std::to_string(static_cast<long long>(in.byte()) << (in.byte() % 40));
    case 4: return in.byte() & 1 ? "inf" : "nan";
    default: return "-" + std::to_string(static_cast<long long>(in.byte()) << (in.byte() % 40));
    }
}

// One field of a poker frame: small integers from -2 to 6 (seats, counts,
// codes, flags), card numbers, amounts, texts, ','-lists, '#' records and ';'
// record lists of fewer than 9 items, nested twice at most.
inline std::string pokerField(Input& in, int depth)
{
    auto item = [&] { return pokerField(in, depth + 1); };
    switch (in.byte() % (depth < 2 ? 8 : 5)) {
    case 0:
    case 1: return std::to_string(static_cast<int>(in.byte() % 9) - 2);
    case 2: return pokerCard(in);
    case 3: return pokerNumber(in);
    case 4: return text(in);
    case 5: return joined(in, ',', 9, item);
    case 6: return joined(in, '#', 9, item);
    default: return joined(in, ';', 9, item);
    }
}

inline void checkSeatOrNone(int seat, const char* what)
{
    if (seat < -1 || seat >= POKER_SEAT_COUNT) {
        fail(what);
    }
}

inline void checkPokerCard(int card)
{
    if (card < 0 || card > POKER_MAX_CARD) {
        fail("card number");
    }
}

// What both rooms allow: a player count of 0 to 5; the own, turn and action
// seats a seat or none.
template <class Room>
void checkPokerRoom(const Room& r)
{
    if (r.getPlayerCount() < 0 || r.getPlayerCount() > POKER_SEAT_COUNT) {
        fail("player count");
    }
    checkSeatOrNone(r.getMySeat(), "own seat");
    checkSeatOrNone(r.getTurnSeat(), "turn seat");
    checkSeatOrNone(r.getActionSeat(), "action seat");
}

// Stands in for the scene of either table: checks every call both tables
// make and reads what the scene reads. The game's scene adds the calls of
// its own deal and says which cards of a seat the scene shows (readCards).
template <class Callback, class Delegate>
class PokerCheckingScene : public Callback {
public:
    Delegate* delegate = nullptr;

    void onRoomInfo() override {}
    void onTableInfo() override { readPlayers(); }
    void refreshPot() override {}
    void onTurn() override { seat(delegate->getRoomInfo().getTurnSeat()); }
    void onPlayerAction() override { seat(delegate->getRoomInfo().getActionSeat()); }
    void onResult(std::vector<int> seats, std::vector<int> userIds, std::vector<float> wins) override
    {
        if (seats.size() != userIds.size() || seats.size() != wins.size()
            || seats.size() > static_cast<size_t>(POKER_SEAT_COUNT)) {
            fail("result lists");
        }
        for (size_t i = 0; i < seats.size(); ++i) {
            seat(seats[i]);
            if (userIds[i] == 0) {
                fail("result user id 0");
            }
            checkFinite(wins[i], "result win");
        }
    }
    void onContinue() override {}
    void onPlayerOffline(int s) override { seat(s); }
    void onPlayerOnline(int s) override { seat(s); }
    void onShowdown() override { readPlayers(); }
    void onPlayerWin(int s) override { seat(s); }
    void onGoldChanged(int s) override { seat(s); }
    void onNotice(const std::string& text, int) override
    {
        if (text.size() > cocos2d::MESSAGE_BUFFER_SIZE) {
            fail("notice text");
        }
    }
    void showMessage(const std::string& text, bool) override
    {
        if (text.size() > cocos2d::MESSAGE_BUFFER_SIZE) {
            fail("message text");
        }
    }

protected:
    // The cards of seat s (0 to 4) as the scene shows them.
    virtual void readCards(int s) = 0;

    void seat(int s)
    {
        if (s < 0 || s >= POKER_SEAT_COUNT) {
            fail("seat handed to the scene");
        }
        readCards(s);
    }
    void readPlayers()
    {
        const auto& r = delegate->getRoomInfo();
        for (int s = 0; s < r.getPlayerCount(); ++s) {
            seat(s);
            (void)SeatLayout::seatToView(s, r.getMySeat());
        }
    }
};

// One step of a poker delegate's program: below 220 a frame of one of the
// commands with fewer than fieldSpan fields, below 230 a raw frame of two
// texts; then the game's own steps (own(op) gives false past them), and the
// connection events from there: lost below 251, timed out below 253, failed.
template <class Delegate, size_t N, class Own>
void pokerStep(Delegate& d, Input& in, uint8_t op, const int (&commands)[N], int fieldSpan, Own own)
{
    if (op < 220) {
        feed(d, commandFrame(in, op, commands, fieldSpan, pokerField));
    } else if (op < 230) {
        feed(d, text(in) + text(in));
    } else if (!own(op)) {
        connectionEvent(d, op, 251, 253);
    }
}

} // namespace qelfuzz
