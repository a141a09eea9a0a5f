#pragma once
// What the fuzz targets of the two banker games' delegates (baccarat and
// hundred-player niuniu) share: fields that look like the server's, the
// checks of the room record both keep, a scene that checks the calls both
// make, and the program steps both take. Each target adds its history
// strings, its own record checks and its own steps.
#include <cstdint>
#include <string>

#include "fuzz/support/DelegateFuzz.h"
#include "games/shared/BankerRoomInfo.h"

namespace qelfuzz {

// Reals of every kind the server might send: ordinary, large, tiny, not a
// number, and the integers that are card codes and reply codes.
inline std::string bankerNumber(Input& in)
{
    switch (in.byte() % 6) {
    case 0: return std::to_string(static_cast<int>(in.byte()) * 37 - 500) + "." + std::to_string(in.byte() % 100);
    case 1: return std::to_string(in.byte() % 64); // cards, reply codes
    case 2: return "1e" + std::to_string(in.byte() % 60);
    case 3: return std::to_string(50 + in.byte() % 16); // reply codes
    case 4: return in.byte() & 1 ? "inf" : "nan";
    default: return std::to_string(static_cast<long long>(in.byte()) << (in.byte() % 40));
    }
}

// One field: small integers, reals, texts, the game's history strings
// (history(in)), ','-lists, '#' records and ';' record lists.
template <class History>
std::string bankerField(Input& in, int depth, History history)
{
    auto item = [&] { return bankerField(in, depth + 1, history); };
    switch (in.byte() % (depth < 2 ? 8 : 5)) {
    case 0:
    case 1: return smallInt(in, 10); // -1 to 8: areas, flags, codes
    case 2: return bankerNumber(in);
    case 3: return text(in);
    case 4: return history(in);
    case 5: return joined(in, ',', 16, item);
    case 6: return joined(in, '#', 16, item);
    default: return joined(in, ';', 16, item);
    }
}

// The commands the programs send frames of: the game's, the common ones and two unknown.
const int kBankerCommands[] = {1, 5, 12, 14, 15, 16, 17, 20, 24, 29, 91, 92, 93, 94, 250, 254, 255, 0, 7};

// What both rooms keep alike: chip counts within bounds, finite area totals
// and chip values, the player list and the banker queue within their limits.
template <class Room>
void checkBankerRoom(const Room& r, int areas)
{
    for (int a = 0; a < areas; ++a) {
        for (int k = 0; k < BANKER_CHIP_KINDS; ++k) {
            if (r.chipCounts[a][k] < 0 || r.chipCounts[a][k] > BANKER_MAX_CHIPS_PER_KIND) {
                fail("chip count");
            }
        }
        checkFinite(r.areaTotals[a], "area total");
    }
    for (float v : r.chipValues) {
        checkFinite(v, "chip value");
    }
    if (r.playerIds.size() != r.playerTexts.size() || r.playerIds.size() > size_t(BANKER_MAX_LIST_ENTRIES)) {
        fail("player list");
    }
    if (r.applicantIds.size() > size_t(BANKER_MAX_LIST_ENTRIES) || r.applicantGold.size() > r.applicantIds.size()
        || r.applicantTexts.size() > r.applicantIds.size()) {
        fail("banker queue");
    }
    checkFinite(r.getBankerGold(), "banker gold");
    checkFinite(r.getMyWin(), "my win");
}

// Stands in for the scene: checks the calls both games make alike. The game
// adds onGameState and onResult, which read what its scene reads.
template <class Callback, class Delegate>
class BankerCheckingScene : public Callback {
public:
    // areas: the game's betting areas; messageLimit: the longest text a
    // message box may be handed.
    BankerCheckingScene(int areas, size_t messageLimit) : _areas(areas), _messageLimit(messageLimit) {}

    Delegate* delegate = nullptr;

    void showMessage(const std::string& text, bool) override
    {
        if (text.size() > _messageLimit) {
            fail("message text");
        }
    }
    void onPlayerInfo() override {}
    void onFree() override {}
    void onBetStart() override {}
    void onBetPlaced(int area, int chipIndex) override
    {
        if (area < 0 || area >= _areas || chipIndex < 0 || chipIndex >= BANKER_CHIP_KINDS) {
            fail("bet placed");
        }
    }
    void onBetUpdate() override {}
    void onBetting2() override {}
    void onApplyBanker() override {}
    void onBankerList(int flag) override
    {
        const auto& r = delegate->getRoomInfo();
        size_t values = flag == 1 ? r.applicantGold.size() : r.applicantTexts.size();
        if (values != r.applicantIds.size()) {
            fail("banker queue lists differ");
        }
    }
    void onRoadHistory() override {}
    void onPlayerList() override {}
    void onPlayerListAdd() override {}

private:
    int _areas;
    size_t _messageLimit;
};

// One step of the program that both games take alike: a frame of a banker
// command (op below 210), a raw frame (below 220), a bet on an area from -1
// to betSpan - 2 (232 to 239), the two requests (246 to 249) and the
// connection events (250 up). False for the game's own steps: the record
// formats straight from text (220 to 231) and the round reset (240 to 245).
template <class Delegate, class Field>
bool bankerStep(Delegate& d, Input& in, uint8_t op, int betSpan, Field field)
{
    if (op < 210) {
        feed(d, commandFrame(in, op, kBankerCommands, 15, field));
    } else if (op < 220) {
        feed(d, text(in) + text(in));
    } else if (op < 232) {
        return false;
    } else if (op < 240) {
        d.sendBet(static_cast<int>(in.byte() % betSpan) - 1, static_cast<float>(in.byte()));
    } else if (op < 246) {
        return false;
    } else if (op < 250) {
        Delegate::sendApplyBanker();
        Delegate::sendPlayerListRequest();
    } else if (op < 252) {
        d.onDisconnected();
    } else if (op < 254) {
        d.onConnectTimeout();
    } else {
        d.onConnectError(4);
    }
    return true;
}

} // namespace qelfuzz
