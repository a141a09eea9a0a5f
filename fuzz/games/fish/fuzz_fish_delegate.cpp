// Feeds frames built from the input to the fishing delegate's onMessage,
// mixed with hit reports and the connection events, and checks that whatever
// the server sends the room keeps values the scene can divide and count by,
// and the scene is handed only finite amounts.
//
// The input is a program: each step takes an opcode byte, then the bytes its
// step needs. Most steps build a frame of a fishing command whose fields are
// small integers, reals in many spellings, texts and "#"-records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/DelegateFuzz.h"
#include "games/fish/FISHGameDelegate.h"
#include "protocol/MoneyText.h"

namespace {

using qelfuzz::checkFinite;
using qelfuzz::fail;
using qelfuzz::Input;

// Every amount handed on is one the back end could book (an answer's two
// amounts together at most twice that).
void checkCents(int64_t cents, const char* what)
{
    const int64_t limit = 2 * static_cast<int64_t>(kMoneyExactLimit) * 100;
    if (cents <= -limit || cents >= limit) {
        fail(what);
    }
}

void checkState(const FISHGameDelegate& d)
{
    const FISHRoomInfo& r = *d.getRoomInfo();
    const FISHPlayerInfo& p = *d.getPlayerInfo();
    checkFinite(r.getUnitPrice(), "unit price");
    if (!(r.getUnitPrice() > 0.0)) {
        fail("unit price not above 0");
    }
    if (r.getMaxLevel() < 1) {
        fail("max level below 1");
    }
    checkFinite(r.getFireInterval(), "fire interval");
    if (r.getFireInterval() < 0.0f) {
        fail("negative fire interval");
    }
    checkFinite(r.getRate(), "rate");
    checkCents(p.getCoinCents(), "coins");
    if (r.getRoomName().size() > cocos2d::MESSAGE_BUFFER_SIZE || p.getName().size() > cocos2d::MESSAGE_BUFFER_SIZE) {
        fail("name length");
    }
}

class CheckingScene : public IFISHUISceneCallback {
public:
    void onRoomReady() override {}
    void showMessage(const std::string& text, bool) override
    {
        if (text.size() > cocos2d::MESSAGE_BUFFER_SIZE) {
            fail("message text");
        }
    }
    void onNotice(const std::string& text, int) override
    {
        if (text.size() > cocos2d::MESSAGE_BUFFER_SIZE) {
            fail("notice text");
        }
    }
    void onHitResult(int, int64_t amountACents, int64_t totalCents) override
    {
        checkCents(amountACents, "amount A");
        checkCents(totalCents, "total");
    }
    void onDeduct(int64_t cents) override { checkCents(cents, "deduct"); }
};

std::string number(Input& in)
{
    switch (in.byte() % 7) {
    case 0: return std::to_string(static_cast<int>(in.byte()) * 37 - 500) + "." + std::to_string(in.byte() % 100);
    case 1: return std::to_string(static_cast<int>(in.byte() % 12) - 1);
    case 2: return "1e" + std::to_string(in.byte() % 60);
    case 3: return "-1e" + std::to_string(in.byte() % 60);
    case 4: return in.byte() & 1 ? "inf" : "nan";
    case 5: return "3.4e38";
    default: return std::to_string(static_cast<long long>(in.byte()) << (in.byte() % 40));
    }
}

std::string text(Input& in, bool hashes)
{
    int n = in.byte() % 24;
    std::string out;
    for (int i = 0; i < n; ++i) {
        char c = static_cast<char>(in.byte());
        if (c == '\0' || c == '&') {
            c = hashes ? '#' : ';';
        }
        out += c;
    }
    return out;
}

std::string field(Input& in)
{
    switch (in.byte() % 4) {
    case 0:
    case 1: return number(in);
    case 2: return text(in, false);
    default: return text(in, true) + "#" + number(in);
    }
}

const int kCommands[] = {1, 5, 10, 15, 91, 254, 255, 250, 0, 102};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qelfuzz::initialize("fishing delegate");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    CheckingScene scene;
    FISHGameDelegate delegate(&scene);
    qelfuzz::runProgram(
        in,
        [&](uint8_t op) {
            if (op < 220) {
                qelfuzz::feed(delegate,
                    qelfuzz::commandFrame(in, op, kCommands, 8, [](Input& from, int) { return field(from); }));
            } else if (op < 232) {
                qelfuzz::feed(delegate, text(in, true) + text(in, false));
            } else if (op < 244) {
                FISHGameDelegate::sendHitReport(
                    in.byte() % 20, in.byte() * 1000, in.byte() % 12, static_cast<double>(in.byte()) / 1000.0);
            } else {
                qelfuzz::connectionEvent(delegate, op, 248, 252);
            }
        },
        [&] { checkState(delegate); });
    return 0;
}
