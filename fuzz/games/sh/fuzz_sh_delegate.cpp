// Feeds frames built from the input to the showhand delegate's onMessage,
// mixed with the scene's requests and the connection events, and checks that
// whatever the server sends the records stay within their bounds and the
// scene is handed only sound values.
//
// The input is a program: each step takes an opcode byte, then the bytes its
// step needs. Most steps build a frame of a showhand command whose fields are
// made from the bytes as small integers, seats, card numbers, reals, texts,
// ','-lists, '#' records and ';' record lists, so that frames look like the
// server's often enough to reach the code behind the checks.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Log.h"
#include "common/SeatLayout.h"
#include "games/sh/SHGameDelegate.h"
#include "games/shared/CardFaceImages.h"
#include "net/CCMessage.h"

namespace {

[[noreturn]] void fail(const char* what)
{
    fprintf(stderr, "showhand delegate invariant broken: %s\n", what);
    abort();
}

void checkFinite(float value, const char* what)
{
    if (!std::isfinite(value)) {
        fail(what);
    }
}

void checkSeatOrNone(int seat, const char* what)
{
    if (seat < -1 || seat >= SH_SEAT_COUNT) {
        fail(what);
    }
}

void checkState(const SHGameDelegate& d)
{
    const SHRoomInfo& r = d.getRoomInfo();
    if (r.getPlayerCount() < 0 || r.getPlayerCount() > SH_SEAT_COUNT) {
        fail("player count");
    }
    checkSeatOrNone(r.getMySeat(), "own seat");
    checkSeatOrNone(r.getTurnSeat(), "turn seat");
    checkSeatOrNone(r.getActionSeat(), "action seat");
    if (r.getFirstSeat() < 0 || r.getFirstSeat() >= SH_SEAT_COUNT) {
        fail("first seat");
    }
    if (r.getTopCardIndex() < 1 || r.getTopCardIndex() >= SH_MAX_CARDS) {
        fail("top card index");
    }
    if (r.getBestCardType() < SH_CARD_TYPE_NONE || r.getBestCardType() >= SH_CARD_TYPE_COUNT) {
        fail("hand type");
    }
    for (float v : {r.getPot(), r.getBaseBet(), r.getMyGold(), r.getTableLimit(), r.getTurnTime(), r.getCallAmount(),
             r.getBetLimit(), r.getShowHandAmount(), r.getActionAmount(), r.getActionTotal()}) {
        checkFinite(v, "room amount");
    }
    for (int s = 0; s < SH_SEAT_COUNT; ++s) {
        const SHPlayerInfo& p = d.getPlayerInfo(s);
        if (p.getCardCount() < 0 || p.getCardCount() > SH_MAX_CARDS) {
            fail("card count");
        }
        for (int card : p.cards) {
            if (card < 0 || card > POKER_MAX_CARD) {
                fail("card number");
            }
        }
        for (float v :
            {p.getGold(), p.getWin(), p.getResultWin(), p.getRoundBet(), p.getTotalBet(), p.getSeatAmount()}) {
            checkFinite(v, "seat amount");
        }
    }
}

// Stands in for the scene: checks every call and reads what the scene reads.
class CheckingScene : public ISHUISceneCallback {
public:
    SHGameDelegate* delegate = nullptr;

    void onRoomInfo() override {}
    void onTableInfo() override { readPlayers(); }
    void onHandStart() override { readPlayers(); }
    void refreshPot() override {}
    void onNextCard() override
    {
        // The next-card order counts from the first seat round the players.
        const SHRoomInfo& r = delegate->getRoomInfo();
        int n = r.getPlayerCount();
        for (int k = 0; k < n; ++k) {
            int seat = r.getFirstSeat() + k - n;
            int guard = 0;
            while (seat < 0) {
                seat += n;
                if (++guard > SH_SEAT_COUNT + 1) {
                    fail("next-card order does not end");
                }
            }
            if (seat < SH_SEAT_COUNT) {
                this->seat(seat);
            }
        }
    }
    void onTurn() override { seat(delegate->getRoomInfo().getTurnSeat()); }
    void onPlayerAction() override { seat(delegate->getRoomInfo().getActionSeat()); }
    void onResult(std::vector<int> seats, std::vector<int> userIds, std::vector<float> wins) override
    {
        if (seats.size() != userIds.size() || seats.size() != wins.size()
            || seats.size() > static_cast<size_t>(SH_SEAT_COUNT)) {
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
    void onSpareEvent() override {}
    void onShowdown() override { readPlayers(); }
    void onPlayerWin(int s) override { seat(s); }
    void onGoldChanged(int s) override { seat(s); }
    void onNotice(const std::string& text, int) override
    {
        if (text.size() > cocos2d::MESSAGE_BUFFER_SIZE) {
            fail("notice text");
        }
    }
    void onRestoreHand() override
    {
        if (!delegate->isHandRunning()) {
            fail("restore without a hand");
        }
        readPlayers();
    }
    void showMessage(const std::string& text, bool) override
    {
        if (text.size() > cocos2d::MESSAGE_BUFFER_SIZE) {
            fail("message text");
        }
    }
    void onSwapPhase(float seconds) override { checkFinite(seconds, "swap seconds"); }
    void onCardSwapped(int s, int) override { seat(s); }
    void onOtherCards() override { readPlayers(); }
    void onOwnCards() override { seat(delegate->getRoomInfo().getMySeat()); }

private:
    void seat(int s)
    {
        if (s < 0 || s >= SH_SEAT_COUNT) {
            fail("seat handed to the scene");
        }
        const SHPlayerInfo& p = delegate->getPlayerInfo(s);
        for (int j = 0; j < p.getCardCount(); ++j) {
            (void)cardFaceImage(p.cards[j]);
        }
    }
    void readPlayers()
    {
        const SHRoomInfo& r = delegate->getRoomInfo();
        for (int s = 0; s < r.getPlayerCount(); ++s) {
            seat(s);
            (void)SeatLayout::seatToView(s, r.getMySeat());
        }
    }
};

// Reads the input byte by byte; past its end every read gives 0.
class Input {
public:
    Input(const uint8_t* data, size_t size) : _data(data), _size(size) {}
    bool done() const { return _pos >= _size; }
    uint8_t byte() { return _pos < _size ? _data[_pos++] : 0; }

private:
    const uint8_t* _data;
    size_t _size;
    size_t _pos = 0;
};

std::string smallInt(Input& in)
{
    return std::to_string(static_cast<int>(in.byte() % 9) - 2); // -2 to 6: seats, counts, codes, flags
}

std::string card(Input& in)
{
    return std::to_string(static_cast<int>(in.byte() % 60) - 3); // -3 to 56
}

std::string number(Input& in)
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

std::string text(Input& in)
{
    int n = in.byte() % 16;
    std::string out;
    for (int i = 0; i < n; ++i) {
        char c = static_cast<char>(in.byte());
        if (c == '\0' || c == '&') {
            c = ';';
        }
        out += c;
    }
    return out;
}

std::string list(Input& in, char delimiter, int depth);

std::string field(Input& in, int depth)
{
    switch (in.byte() % (depth < 2 ? 8 : 5)) {
    case 0:
    case 1: return smallInt(in);
    case 2: return card(in);
    case 3: return number(in);
    case 4: return text(in);
    case 5: return list(in, ',', depth);
    case 6: return list(in, '#', depth);
    default: return list(in, ';', depth);
    }
}

std::string list(Input& in, char delimiter, int depth)
{
    int n = in.byte() % 9;
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += (i ? std::string(1, delimiter) : std::string()) + field(in, depth + 1);
    }
    return out;
}

const int kCommands[]
    = {1, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 22, 24, 31, 32, 33, 51, 60, 91, 119, 120, 250, 254, 255, 0, 101};

void feed(SHGameDelegate& d, const std::string& frame)
{
    cocos2d::CCMessage m;
    if (m.parseFrame(frame.c_str(), frame.size())) {
        d.onMessage(&m);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    cocos2d::setLogHandler([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    CheckingScene scene;
    SHGameDelegate delegate(&scene);
    scene.delegate = &delegate;

    if (in.byte() & 1) {
        feed(delegate,
            "10@x&y&1&500&11&"
            "11#ann#100#1#0,5#2#10#n;22#bob#200#1#0,6#3#10#s;33#cat#300#1#0,7#4#10#e;0;0");
    }
    checkState(delegate);

    for (int steps = 0; !in.done() && steps < 64; ++steps) {
        uint8_t op = in.byte();
        if (op < 220) {
            int command = kCommands[op % (sizeof(kCommands) / sizeof(kCommands[0]))];
            int fields = in.byte() % 10;
            std::string frame = std::to_string(command) + "@";
            for (int i = 0; i < fields; ++i) {
                frame += (i ? "&" : "") + field(in, 0);
            }
            feed(delegate, frame);
        } else if (op < 230) {
            feed(delegate, text(in) + text(in));
        } else if (op < 238) {
            SHGameDelegate::sendBet(static_cast<float>(std::atof(number(in).c_str())));
        } else if (op < 242) {
            SHGameDelegate::sendSwapCard(in.byte() & 1);
        } else if (op < 247) {
            delegate.reset();
        } else if (op < 251) {
            delegate.onDisconnected();
        } else if (op < 253) {
            delegate.onConnectTimeout();
        } else {
            delegate.onConnectError(4);
        }
        checkState(delegate);
    }
    return 0;
}
