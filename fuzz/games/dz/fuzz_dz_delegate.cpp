// Feeds frames built from the input to the hold'em delegate's onMessage,
// mixed with the scene's requests and the connection events, and checks that
// whatever the server sends the records stay within their bounds and the
// scene is handed only sound values.
//
// The input is a program: each step takes an opcode byte, then the bytes its
// step needs. Most steps build a frame of a hold'em command whose fields are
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
#include "games/dz/DZGameDelegate.h"
#include "games/shared/CardFaceImages.h"
#include "net/CCMessage.h"

namespace {

[[noreturn]] void fail(const char* what)
{
    fprintf(stderr, "hold'em delegate invariant broken: %s\n", what);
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
    if (seat < -1 || seat >= DZ_SEAT_COUNT) {
        fail(what);
    }
}

void checkCard(int card)
{
    if (card < 0 || card > POKER_MAX_CARD) {
        fail("card number");
    }
}

void checkState(const DZGameDelegate& d)
{
    const DZRoomInfo& r = d.getRoomInfo();
    if (r.getPlayerCount() < 0 || r.getPlayerCount() > DZ_SEAT_COUNT) {
        fail("player count");
    }
    checkSeatOrNone(r.getMySeat(), "own seat");
    checkSeatOrNone(r.getDealerSeat(), "dealer seat");
    checkSeatOrNone(r.getSmallBlindSeat(), "small-blind seat");
    checkSeatOrNone(r.getBigBlindSeat(), "big-blind seat");
    checkSeatOrNone(r.getTurnSeat(), "turn seat");
    checkSeatOrNone(r.getActionSeat(), "action seat");
    if (r.getCardType() < DZ_CARD_TYPE_NONE || r.getCardType() >= DZ_CARD_TYPE_COUNT) {
        fail("hand type");
    }
    if (r.getResultSign() < -1 || r.getResultSign() > 1) {
        fail("result sign");
    }
    for (int card : r.boardCards) {
        checkCard(card);
    }
    for (float v : {r.getPot(), r.getBaseBet(), r.getMyGold(), r.getRakeRate(), r.getTurnTime(), r.getCallAmount(),
             r.getMaxBet(), r.getActionAmount(), r.getActionRoundBet()}) {
        checkFinite(v, "room amount");
    }
    for (int s = 0; s < DZ_SEAT_COUNT; ++s) {
        const DZPlayerInfo& p = d.getPlayerInfo(s);
        for (int card : p.holeCards) {
            checkCard(card);
        }
        for (float v : {p.getGold(), p.getWin(), p.getRoundBet(), p.getSeatAmount()}) {
            checkFinite(v, "seat amount");
        }
    }
}

// Stands in for the scene: checks every call and reads what the scene reads.
class CheckingScene : public IDZUISceneCallback {
public:
    DZGameDelegate* delegate = nullptr;

    void onRoomInfo() override {}
    void onTableInfo() override { readPlayers(); }
    void onHandStart() override
    {
        readPlayers();
        // The deal goes round the players from the dealer.
        const DZRoomInfo& r = delegate->getRoomInfo();
        int count = r.getPlayerCount();
        for (int i = 0; i < 2 * count; ++i) {
            int seat = ((r.getDealerSeat() + i) % count + count) % count;
            (void)SeatLayout::seatToView(seat, r.getMySeat());
        }
    }
    void refreshPot() override {}
    void playDealAnimation() override {}
    void onBoardCards(int stage) override
    {
        if (stage < DZ_STAGE_FLOP || stage > DZ_STAGE_RIVER) {
            fail("board stage");
        }
        for (int card : delegate->getRoomInfo().boardCards) {
            (void)cardFaceImage(card);
        }
    }
    void onTurn() override { seat(delegate->getRoomInfo().getTurnSeat()); }
    void onPlayerAction() override { seat(delegate->getRoomInfo().getActionSeat()); }
    void onResult(std::vector<int> seats, std::vector<int> userIds, std::vector<float> wins) override
    {
        if (seats.size() != userIds.size() || seats.size() != wins.size()
            || seats.size() > static_cast<size_t>(DZ_SEAT_COUNT)) {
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
    void onHoleCards() override { readPlayers(); }
    void onShowdown() override { readPlayers(); }
    void onPlayerWin(int s) override { seat(s); }
    void onGoldChanged(int s) override { seat(s); }
    void onNotice(const std::string& text, int) override
    {
        if (text.size() > cocos2d::MESSAGE_BUFFER_SIZE) {
            fail("notice text");
        }
    }
    void onOwnHoleCards() override
    {
        if (!delegate->isHandRunning()) {
            fail("own hole cards without a hand");
        }
        readPlayers();
    }
    void showMessage(const std::string& text, bool) override
    {
        if (text.size() > cocos2d::MESSAGE_BUFFER_SIZE) {
            fail("message text");
        }
    }

private:
    void seat(int s)
    {
        if (s < 0 || s >= DZ_SEAT_COUNT) {
            fail("seat handed to the scene");
        }
        const DZPlayerInfo& p = delegate->getPlayerInfo(s);
        (void)cardFaceImage(p.holeCards[0]);
        (void)cardFaceImage(p.holeCards[1]);
    }
    void readPlayers()
    {
        const DZRoomInfo& r = delegate->getRoomInfo();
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
    = {1, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 21, 22, 24, 25, 30, 91, 119, 120, 250, 254, 255, 0, 26};

void feed(DZGameDelegate& d, const std::string& frame)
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
    DZGameDelegate delegate(&scene);
    scene.delegate = &delegate;

    if (in.byte() & 1) {
        feed(delegate,
            "10@x&y&2&&&10&&0&1&2&4,17,30&&"
            "11#ann#100#1#0#5#900#n;22#bob#200#1#0#10#800#s;33#cat#300#1#0#20#700#e;0;0");
    }
    checkState(delegate);

    for (int steps = 0; !in.done() && steps < 64; ++steps) {
        uint8_t op = in.byte();
        if (op < 220) {
            int command = kCommands[op % (sizeof(kCommands) / sizeof(kCommands[0]))];
            int fields = in.byte() % 14;
            std::string frame = std::to_string(command) + "@";
            for (int i = 0; i < fields; ++i) {
                frame += (i ? "&" : "") + field(in, 0);
            }
            feed(delegate, frame);
        } else if (op < 230) {
            feed(delegate, text(in) + text(in));
        } else if (op < 240) {
            DZGameDelegate::sendBet(static_cast<float>(std::atof(number(in).c_str())));
        } else if (op < 244) {
            DZGameDelegate::sendLeave();
        } else if (op < 248) {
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
