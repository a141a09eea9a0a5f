// Feeds frames built from the input to the car-wheel delegate's
// onMessage, mixed with the table's betting rules, the bet list and the
// connection events, and checks that whatever the server sends the record
// stays within its bounds and the scene is handed only values its tables know.
//
// The input is a program: each step takes an opcode byte, then the bytes the
// step needs. Frame fields are small integers, reals (huge, negative, inf,
// nan), texts and ','-lists, so that frames look like the server's often
// enough to reach the code behind the checks.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/Log.h"
#include "games/benz/BenzDelegate.h"
#include "net/CCMessage.h"

using namespace Benz;

namespace {

[[noreturn]] void fail(const char* what)
{
    fprintf(stderr, "benz delegate invariant broken: %s\n", what);
    abort();
}

void checkState(BenzDelegate& d)
{
    BenzData& r = *d.getData();
    if (r.areaTotals.size() != BENZ_AREA_COUNT + 1u || r.areaTotals.begin()->first != 0
        || r.areaTotals.rbegin()->first != BENZ_AREA_COUNT) {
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
    if (r.getResultType() < 0 || r.getResultType() > BENZ_BIG_4) {
        fail("result type");
    }
    if (std::isnan(r.getGold()) || std::isnan(r.getRoundWin()) || std::isnan(r.getRoundBet())) {
        fail("nan amount");
    }
    const std::string list = d.betList();
    size_t commas = 0;
    for (char c : list) {
        commas += c == ',';
    }
    if (commas != BENZ_AREA_COUNT - 1 || list.size() > cocos2d::MESSAGE_BUFFER_SIZE) {
        fail("bet list");
    }
}

// Stands in for the scene: reads what the scene reads through the tables.
class CheckingScene : public IBenzSceneCallback {
public:
    BenzDelegate* delegate = nullptr;
    void onEnterRoom() override {}
    void onRoomSettings() override {}
    void onRoundResult() override
    {
        const int type = delegate->getData()->getResultType();
        if (type < BENZ_SMALL_1 || type > BENZ_BIG_4) {
            fail("result type handed to the scene");
        }
        for (int k = 0; k < 4; ++k) {
            if (benzTrackType(benzTrackPosition(type, k)) != type) {
                fail("track position");
            }
        }
        (void)benzTableEntry(BenzResultLogos, type);
    }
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

std::string number(Input& in)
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

std::string text(Input& in)
{
    int n = in.byte() % 16;
    std::string out;
    for (int i = 0; i < n; ++i) {
        char c = static_cast<char>(in.byte());
        out += (c == '\0' || c == '&') ? ';' : c;
    }
    return out;
}

std::string chipList(Input& in)
{
    int n = in.byte() % 10;
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += (i ? "," : "") + number(in);
    }
    return out;
}

const int kCommands[] = {1, 5, 10, 91, 254, 255, 250, 0, 102};

void feed(BenzDelegate& d, const std::string& frame)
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
    BenzDelegate delegate(&scene);
    scene.delegate = &delegate;
    if (in.byte() & 1) {
        feed(delegate, "5@s&room&0&0&10,50,100,500,1000,5000&50000&10000&28&3");
        delegate.getData()->setGold(100000);
    }
    checkState(delegate);

    for (int steps = 0; !in.done() && steps < 64; ++steps) {
        uint8_t op = in.byte();
        if (op < 200) {
            int command = kCommands[op % (sizeof(kCommands) / sizeof(kCommands[0]))];
            int fields = in.byte() % 12;
            std::string frame = std::to_string(command) + "@";
            for (int i = 0; i < fields; ++i) {
                uint8_t kind = in.byte() % 4;
                frame += (i ? "&" : "") + (kind == 0 ? text(in) : (kind == 1 ? chipList(in) : number(in)));
            }
            feed(delegate, frame);
        } else if (op < 215) {
            feed(delegate, text(in) + text(in));
        } else if (op < 240) {
            int chip = static_cast<int>(in.byte() % 9) - 1;
            int area = static_cast<int>(in.byte() % 16) - 1;
            if (delegate.getData()->checkBet(chip, area) == BET_OK || (op & 1)) {
                delegate.getData()->addBet(chip, area);
            }
        } else if (op < 246) {
            delegate.getData()->resetBets();
        } else if (op < 250) {
            delegate.sendBets();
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
