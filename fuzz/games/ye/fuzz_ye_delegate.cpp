// Feeds frames built from the input to the san gong delegate's
// onMessage, mixed with the scene's requests and the connection events, and
// checks that whatever the server sends the records stay within their
// bounds and the scene is handed only seats it can place and result columns
// of one length.
//
// The input is a program: each step takes an opcode byte, then the bytes its
// step needs. Most steps build a frame of a san gong command whose fields are
// small integers (seats, counts, flags, card values, types), reals, texts,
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
#include "games/ye/YEGameDelegate.h"
#include "net/CCMessage.h"

namespace {

[[noreturn]] void fail(const char* what)
{
    fprintf(stderr, "san gong delegate invariant broken: %s\n", what);
    abort();
}

bool isSeat(int seat)
{
    return seat >= 0 && seat < YE_SEAT_COUNT;
}

bool isType(int type)
{
    return type == YE_CARD_TYPE_UNKNOWN || isYECardType(type);
}

void checkFinite(float value, const char* what)
{
    if (!std::isfinite(value)) {
        fail(what);
    }
}

void checkState(const YEGameDelegate& d)
{
    const YERoomInfo& r = d.getRoomInfo();
    if (r.getPlayerCount() < 0 || r.getPlayerCount() > YE_SEAT_COUNT) {
        fail("player count");
    }
    if (!isSeat(r.getMySeat())) {
        fail("own seat");
    }
    if (r.getBankerSeat() != -1 && !isSeat(r.getBankerSeat())) {
        fail("banker seat");
    }
    for (float v : r.betValues) {
        checkFinite(v, "bet value");
    }
    checkFinite(r.getMyGold(), "own gold");
    int self = 0;
    for (int s = 0; s < YE_SEAT_COUNT; ++s) {
        const YEPlayerInfo& p = d.getPlayerInfo(s);
        for (int card : p.cards) {
            if (card < 0 || card > GRAB_TABLE_MAX_CARD) {
                fail("card value");
            }
        }
        if (!isType(p.getCardType())) {
            fail("hand type");
        }
        checkFinite(p.getGold(), "gold");
        checkFinite(p.getRoundBet(), "bet");
        checkFinite(p.getWinAmount(), "win");
        self += p.isSelf() ? 1 : 0;
    }
    if (self > 1) {
        fail("more than one own seat");
    }
}

// Stands in for the scene: checks every call and reads what the scene reads.
class CheckingScene : public IYEUISceneCallback {
public:
    YEGameDelegate* delegate = nullptr;

    void onRoomInfo() override {}
    void onTableInfo() override { readSeats(); }
    void onSeatStatus() override {}
    void onGrabTurn(float, int seat) override { checkSeat(seat); }
    void onGrabResult(int seat, bool) override
    {
        checkSeat(seat);
        if (delegate->getRoomInfo().getBankerSeat() != seat) {
            fail("banker of a grab result");
        }
    }
    void onBetPhase(float) override { readSeats(); }
    void onSeatBet(int seat) override { checkSeat(seat); }
    void onDeal() override
    {
        // The deal takes seats modulo the player count.
        const YERoomInfo r = delegate->getRoomInfo();
        const int n = r.getPlayerCount();
        if (n > 0) {
            for (int j = n - 1; j >= 0; --j) {
                (void)delegate->getPlayerInfo((r.getBankerSeat() + 1 + j) % n);
            }
        }
    }
    void onOpenPhase(float) override { readSeats(); }
    void onShowHand(int seat) override
    {
        checkSeat(seat);
        (void)YECardTypeImage(delegate->getPlayerInfo(seat).getCardType());
    }
    void onResult(std::vector<int> seats, std::vector<std::string> userIds, std::vector<bool> bankerFlags,
                  std::vector<float> bets, std::vector<float> wins, std::vector<bool> winFlags,
                  std::vector<int> cardTypes) override
    {
        const size_t n = seats.size();
        if (userIds.size() != n || bankerFlags.size() != n || bets.size() != n || wins.size() != n ||
            winFlags.size() != n || cardTypes.size() != n) {
            fail("result columns differ");
        }
        if (n > size_t(YE_SEAT_COUNT)) {
            fail("result too long");
        }
        for (size_t i = 0; i < n; ++i) {
            checkSeat(seats[i]);
            if (userIds[i].empty()) {
                fail("result row without a user");
            }
            if (!isType(cardTypes[i])) {
                fail("result hand type");
            }
            if (winFlags[i] != (wins[i] > 0.0f)) {
                fail("win flag");
            }
            (void)YECardTypeKey(cardTypes[i]);
        }
    }
    void onContinue() override {}
    void onPlayerOffline(int seat) override { checkSeat(seat); }
    void onPlayerOnline(int seat) override { checkSeat(seat); }
    void onReserved() override { fail("reserved"); }
    void onSettle() override { readSeats(); }
    void onNotice(std::string text, int) override
    {
        if (text.size() > cocos2d::MESSAGE_BUFFER_SIZE) {
            fail("notice text");
        }
    }
    void onRestore() override { readSeats(); }
    void showMessage(std::string text, bool) override
    {
        if (text.size() > cocos2d::MESSAGE_BUFFER_SIZE) {
            fail("message text");
        }
    }
    void onMyCards() override { readSeats(); }

private:
    static void checkSeat(int seat)
    {
        if (!isSeat(seat)) {
            fail("seat passed to the scene");
        }
    }
    void readSeats()
    {
        const YERoomInfo r = delegate->getRoomInfo();
        for (int s = 0; s < r.getPlayerCount(); ++s) {
            const YEPlayerInfo p = delegate->getPlayerInfo(s);
            (void)YECardTypeImage(p.getCardType());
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
    return std::to_string(static_cast<int>(in.byte() % 9) - 2); // -2 to 6: seats, counts, flags, codes
}

std::string number(Input& in)
{
    switch (in.byte() % 7) {
    case 0: return std::to_string(static_cast<int>(in.byte()) * 37 - 500) + "." + std::to_string(in.byte() % 100);
    case 1: return std::to_string(in.byte() % 64); // cards
    case 2: return "1e" + std::to_string(in.byte() % 60);
    case 3: return std::to_string(in.byte() % 16); // hand types
    case 4: return in.byte() & 1 ? "inf" : "nan";
    case 5: return "-3.4e38";
    default: return std::to_string(static_cast<long long>(in.byte()) << (in.byte() % 40));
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
    case 1:
    case 2: return smallInt(in);
    case 3: return number(in);
    case 4: return text(in);
    case 5: return list(in, ',', depth);
    case 6: return list(in, '#', depth);
    default: return list(in, ';', depth);
    }
}

std::string list(Input& in, char delimiter, int depth)
{
    int n = in.byte() % 12;
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += (i ? std::string(1, delimiter) : std::string()) + field(in, depth + 1);
    }
    return out;
}

const int kCommands[] = {1,  9,  10, 11, 12, 13, 14, 15,  16,  17,  18,  19,
                         20, 22, 51, 60, 91, 119, 120, 250, 254, 255, 0, 21};

void feed(YEGameDelegate& d, const std::string& frame)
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
    YEGameDelegate delegate(&scene);
    scene.delegate = &delegate;

    if (in.byte() & 1) {
        feed(delegate, "1@n&u11&x&400&Room&0.05&10");
        feed(delegate, "10@0&0&1&500&1&-1&u10#ann#1#0#0,0,0#0#0#0#n;u11#me#1#0#0,0,0#0#0#0#h;"
                       "u12#bob#1#0#0,0,0#0#0#0#e;;");
        feed(delegate, "11@3&1,1,1");
    }
    checkState(delegate);

    for (int steps = 0; !in.done() && steps < 64; ++steps) {
        uint8_t op = in.byte();
        if (op < 220) {
            int command = kCommands[op % (sizeof(kCommands) / sizeof(kCommands[0]))];
            // A result without a result would send the ready request, which
            // connects again when there is no connection: keep it to the
            // rows, which is what the fuzzing is after.
            int fields = in.byte() % 12;
            std::string frame = std::to_string(command) + "@";
            for (int i = 0; i < fields; ++i) {
                std::string f = field(in, 0);
                if (command == NN_CMD_RESULT && i == 0 && std::atoi(f.c_str()) == 0) {
                    f = "1";
                }
                frame += (i ? "&" : "") + f;
            }
            if (command == NN_CMD_RESULT && fields == 0) {
                frame += "1";
            }
            feed(delegate, frame);
        } else if (op < 228) {
            std::string t = text(in) + text(in);
            if (std::atoi(t.c_str()) != NN_CMD_RESULT) {
                feed(delegate, t);
            }
        } else if (op < 236) {
            YEGameDelegate::sendGrabBanker(in.byte() & 1);
            YEGameDelegate::sendBet(std::strtof(number(in).c_str(), nullptr));
            YEGameDelegate::sendOpenCards();
        } else if (op < 244) {
            (void)delegate.getPlayerInfo(static_cast<int>(in.byte() % 9) - 2);
        } else if (op < 248) {
            delegate.resetRound();
        } else if (op < 251) {
            delegate.onDisconnected();
        } else if (op < 254) {
            delegate.onConnectTimeout();
        } else {
            delegate.onConnectError(4);
        }
        checkState(delegate);
    }
    return 0;
}
