// Feeds frames built from the input to the hundred-player niuniu delegate's onMessage,
// mixed with the scene's requests and the connection events, and checks that
// whatever the server sends the records stay within their bounds and the
// scene is handed only sound values.
//
// The input is a program: each step takes an opcode byte, then the bytes its
// step needs. Most steps build a frame of a baccarat command whose fields
// are made from the bytes as small integers, reals, history strings,
// ','-lists, '#' records and ';' record lists, so that frames look like the
// server's often enough to reach the code behind the checks.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/Log.h"
#include "common/CardFaceImages.h"
#include "games/nn2/NN2GameDelegate.h"
#include "games/nn2/NN2HistoryDigit.h"
#include "net/CCMessage.h"

namespace {

[[noreturn]] void fail(const char* what)
{
    fprintf(stderr, "niuniu2 delegate invariant broken: %s\n", what);
    abort();
}

void checkFinite(double value, const char* what)
{
    if (!std::isfinite(value)) {
        fail(what);
    }
}

void checkState(const NN2GameDelegate& d)
{
    const NN2RoomInfo& r = d.getRoomInfo();
    const NN2PlayerInfo& p = d.getPlayerInfo();
    for (int h = 0; h < NN2_HAND_COUNT; ++h) {
        for (int c = 0; c < NN2_HAND_CARDS; ++c) {
            if (r.hands[h][c] < 0 || r.hands[h][c] > NN2_MAX_CARD_CODE) {
                fail("card code");
            }
        }
        if (r.niuTypes[h] < 0 || r.niuTypes[h] > NN2_MAX_NIU_TYPE) {
            fail("niu type");
        }
    }
    for (int a = 0; a < NN2_AREA_COUNT; ++a) {
        for (int k = 0; k < BANKER_CHIP_KINDS; ++k) {
            if (r.chipCounts[a][k] < 0 || r.chipCounts[a][k] > BANKER_MAX_CHIPS_PER_KIND) {
                fail("chip count");
            }
        }
        checkFinite(r.areaTotals[a], "area total");
        checkFinite(p.myBets[a], "my bet");
    }
    for (float v : r.chipValues) {
        checkFinite(v, "chip value");
    }
    if (r.getRoad().size() > size_t(NN2_MAX_HISTORY_DIGITS)) {
        fail("history length");
    }
    if (r.playerIds.size() != r.playerTexts.size() || r.playerIds.size() > size_t(BANKER_MAX_LIST_ENTRIES)) {
        fail("player list");
    }
    if (r.applicantIds.size() > size_t(BANKER_MAX_LIST_ENTRIES) || r.applicantGold.size() > r.applicantIds.size()
        || r.applicantTexts.size() > r.applicantIds.size()) {
        fail("banker queue");
    }
    // The bet total adds up the server's amounts and may run to infinity,
    // and the stake with it, never to NaN.
    if (std::isnan(p.getBetTotal()) || std::isnan(p.getStake())) {
        fail("stake");
    }
    checkFinite(p.getGold(), "gold");
    checkFinite(p.getScore(), "score");
    checkFinite(r.getCanBet(), "can bet");
    checkFinite(r.getBankerGold(), "banker gold");
    checkFinite(r.getMyWin(), "my win");
}

// Stands in for the scene: checks every call and reads what the scene reads.
class CheckingScene : public INN2UISceneCallback {
public:
    NN2GameDelegate* delegate = nullptr;

    void showMessage(const std::string& text, bool) override
    {
        if (text.size() > 2 * cocos2d::MESSAGE_BUFFER_SIZE) {
            fail("message text");
        }
    }
    void onPlayerInfo() override {}
    void onGameState() override { readResult(); }
    void onFree() override {}
    void onBetStart() override {}
    void onBetPlaced(int area, int chipIndex) override
    {
        if (area < 0 || area >= NN2_AREA_COUNT || chipIndex < 0 || chipIndex >= BANKER_CHIP_KINDS) {
            fail("bet placed");
        }
    }
    void onBetUpdate() override {}
    void onBetting2() override {}
    void onResult() override
    {
        readResult();
        std::string last = delegate->getRoomInfo().getLastEntry();
        if (!last.empty()) {
            for (int a = 0; a < NN2_AREA_COUNT; ++a) {
                (void)NN2HistoryDigit(last[0]).winsArea(a);
            }
        }
    }
    void onApplyBanker() override {}
    void onBankerList(int flag) override
    {
        const NN2RoomInfo& r = delegate->getRoomInfo();
        size_t values = flag == 1 ? r.applicantGold.size() : r.applicantTexts.size();
        if (values != r.applicantIds.size()) {
            fail("banker queue lists differ");
        }
    }
    void onRoadHistory() override {}
    void onPlayerList() override {}
    void onPlayerListAdd() override {}

private:
    void readResult()
    {
        const NN2RoomInfo& r = delegate->getRoomInfo();
        for (int h = 0; h < NN2_HAND_COUNT; ++h) {
            for (int c = 0; c < NN2_HAND_CARDS; ++c) {
                (void)cardFaceImage(r.hands[h][c]);
            }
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
    return std::to_string(static_cast<int>(in.byte() % 10) - 1); // -1 to 8: areas, flags, codes
}

std::string number(Input& in)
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

// A history: hexadecimal digits, mostly in range.
std::string history(Input& in)
{
    int n = in.byte() % 40;
    std::string out;
    for (int i = 0; i < n; ++i) {
        uint8_t b = in.byte();
        out += b < 200 ? "0123456789abcdef"[b % 16] : static_cast<char>(b % 96 + 32);
    }
    return out;
}

std::string list(Input& in, char delimiter, int depth);

std::string field(Input& in, int depth)
{
    switch (in.byte() % (depth < 2 ? 8 : 5)) {
    case 0:
    case 1: return smallInt(in);
    case 2: return number(in);
    case 3: return text(in);
    case 4: return history(in);
    case 5: return list(in, ',', depth);
    case 6: return list(in, '#', depth);
    default: return list(in, ';', depth);
    }
}

std::string list(Input& in, char delimiter, int depth)
{
    int n = in.byte() % 16;
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += (i ? std::string(1, delimiter) : std::string()) + field(in, depth + 1);
    }
    return out;
}

const int kCommands[] = {1, 5, 12, 14, 15, 16, 17, 20, 24, 29, 91, 92, 93, 94, 250, 254, 255, 0, 7};

void feed(NN2GameDelegate& d, const std::string& frame)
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
    NN2GameDelegate delegate(&scene);
    scene.delegate = &delegate;

    if (in.byte() & 1) {
        feed(delegate, "1@n&u1&&1000&0&500");
        feed(delegate, "5@0&15&10&1001&r#0#0#0#0#0#0#1,5,10,50,100,500#0#0#0#0#0#0&-9#0#0#0&100000&&3a0&&");
    }
    checkState(delegate);

    for (int steps = 0; !in.done() && steps < 64; ++steps) {
        uint8_t op = in.byte();
        if (op < 210) {
            int command = kCommands[op % (sizeof(kCommands) / sizeof(kCommands[0]))];
            int fields = in.byte() % 15;
            std::string frame = std::to_string(command) + "@";
            for (int i = 0; i < fields; ++i) {
                frame += (i ? "&" : "") + field(in, 0);
            }
            feed(delegate, frame);
        } else if (op < 220) {
            feed(delegate, text(in) + text(in));
        } else if (op < 232) {
            // The record formats straight from raw text.
            std::string t = in.byte() & 1 ? history(in) : field(in, 0);
            switch (in.byte() % 10) {
            case 0: delegate.parseRoomConfig(t); break;
            case 1: delegate.parseBankerRecord(t); break;
            case 2: delegate.parseCanBet(t); break;
            case 3: delegate.parseMyBets(t); break;
            case 4: delegate.parseHistory(t); break;
            case 5: delegate.parseAreaTotals(t); break;
            case 6: delegate.parseChipCounts(t); break;
            case 7: delegate.addChipCounts(t); break;
            case 8: delegate.parseResultRecord(t); break;
            default: (void)NN2GameDelegate::replyCodeText(std::atoi(t.c_str())); break;
            }
        } else if (op < 240) {
            delegate.sendBet(static_cast<int>(in.byte() % 6) - 1, static_cast<float>(in.byte()));
        } else if (op < 246) {
            delegate.resetRound();
        } else if (op < 250) {
            NN2GameDelegate::sendApplyBanker();
            NN2GameDelegate::sendPlayerListRequest();
        } else if (op < 252) {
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
