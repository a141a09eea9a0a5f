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
#include <cstdlib>
#include <string>

#include "fuzz/support/BankerDelegateFuzz.h"
#include "games/nn2/NN2GameDelegate.h"
#include "games/nn2/NN2HistoryDigit.h"
#include "games/shared/CardFaceImages.h"

using qelfuzz::checkFinite;
using qelfuzz::fail;
using qelfuzz::Input;

namespace {

void checkState(const NN2GameDelegate& d)
{
    const NN2RoomInfo& r = d.getRoomInfo();
    const NN2PlayerInfo& p = d.getPlayerInfo();
    qelfuzz::checkBankerRoom(r, NN2_AREA_COUNT);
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
        checkFinite(p.myBets[a], "my bet");
    }
    if (r.getRoad().size() > size_t(NN2_MAX_HISTORY_DIGITS)) {
        fail("history length");
    }
    // The bet total adds up the server's amounts and may run to infinity,
    // and the stake with it, never to NaN.
    if (std::isnan(p.getBetTotal()) || std::isnan(p.getStake())) {
        fail("stake");
    }
    checkFinite(p.getGold(), "gold");
    checkFinite(p.getScore(), "score");
    checkFinite(r.getCanBet(), "can bet");
}

// Stands in for the scene: checks every call and reads what the scene reads.
// A refused bet's text carries my stake after it, so it may run longer.
class CheckingScene : public qelfuzz::BankerCheckingScene<INN2UISceneCallback, NN2GameDelegate> {
public:
    CheckingScene() : BankerCheckingScene(NN2_AREA_COUNT, 2 * cocos2d::MESSAGE_BUFFER_SIZE) {}

    void onGameState() override { readResult(); }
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

std::string field(Input& in, int depth) { return qelfuzz::bankerField(in, depth, history); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qelfuzz::initialize("niuniu2 delegate");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    CheckingScene scene;
    NN2GameDelegate delegate(&scene);
    scene.delegate = &delegate;

    if (in.byte() & 1) {
        qelfuzz::feed(delegate, "1@n&u1&&1000&0&500");
        qelfuzz::feed(delegate, "5@0&15&10&1001&r#0#0#0#0#0#0#1,5,10,50,100,500#0#0#0#0#0#0&-9#0#0#0&100000&&3a0&&");
    }
    checkState(delegate);

    for (int steps = 0; !in.done() && steps < 64; ++steps) {
        uint8_t op = in.byte();
        if (qelfuzz::bankerStep(delegate, in, op, 6, field)) {
            checkState(delegate);
            continue;
        }
        if (op < 232) {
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
        } else {
            delegate.resetRound();
        }
        checkState(delegate);
    }
    return 0;
}
