// Feeds frames built from the input to the baccarat delegate's onMessage,
// mixed with the scene's requests and the connection events, and checks that
// whatever the server sends the records stay within their bounds and the
// scene is handed only sound values.
//
// The input is a program: each step takes an opcode byte, then the bytes its
// step needs. Most steps build a frame of a baccarat command whose fields
// are made from the bytes as small integers, reals, road and point strings,
// ','-lists, '#' records and ';' record lists, so that frames look like the
// server's often enough to reach the code behind the checks.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/support/BankerDelegateFuzz.h"
#include "games/bjl/BJLGameDelegate.h"
#include "games/bjl/BJLRoadEntry.h"
#include "games/shared/CardFaceImages.h"

using qelfuzz::checkFinite;
using qelfuzz::fail;
using qelfuzz::Input;

namespace {

void checkState(const BJLGameDelegate& d)
{
    const BJLRoomInfo& r = d.getRoomInfo();
    const BJLPlayerInfo& p = d.getPlayerInfo();
    qelfuzz::checkBankerRoom(r, BJL_AREA_COUNT);
    if (r.playerPoints.size() != r.bankerPoints.size() || r.playerPoints.size() > size_t(BJL_MAX_ROAD_ENTRIES)) {
        fail("point lists");
    }
    for (size_t i = 0; i < r.playerPoints.size(); ++i) {
        if (r.playerPoints[i] < 0 || r.playerPoints[i] > 9 || r.bankerPoints[i] < 0 || r.bankerPoints[i] > 9) {
            fail("points out of 0 to 9");
        }
    }
    for (const std::vector<int>* hand : {&r.playerCards, &r.bankerCards}) {
        if (hand->size() > size_t(BJL_MAX_HAND_CARDS)) {
            fail("hand too long");
        }
        for (int code : *hand) {
            if (code < BJL_MIN_CARD_CODE || code > BJL_MAX_CARD_CODE) {
                fail("card code");
            }
        }
    }
    for (int a = 0; a < BJL_AREA_COUNT; ++a) {
        checkFinite(r.remainingLimits[a], "remaining limit");
        checkFinite(p.myBets[a], "my bet");
    }
    const std::string road = r.getRoad();
    if (road.size() % 2 != 0 || road.size() > 2 * size_t(BJL_MAX_ROAD_ENTRIES)) {
        fail("road length");
    }
    const std::string last = r.getLastEntry();
    if (!last.empty() && last.size() != 2) {
        fail("last entry");
    }
    if (r.getWinner() < BJL_WINNER_UNKNOWN || r.getWinner() > BJL_WINNER_TIE) {
        fail("winner");
    }
    // Gold adds up the server's amounts and may run to infinity, never to NaN.
    if (std::isnan(p.getGold())) {
        fail("gold");
    }
    checkFinite(p.getScore(), "score");
}

// Stands in for the scene: checks every call and reads what the scene reads.
class CheckingScene : public qelfuzz::BankerCheckingScene<IBJLUISceneCallback, BJLGameDelegate> {
public:
    CheckingScene() : BankerCheckingScene(BJL_AREA_COUNT, cocos2d::MESSAGE_BUFFER_SIZE) {}

    void onGameState() override { readResult(); }
    void onResult() override
    {
        readResult();
        BJLRoadEntry entry(delegate->getRoomInfo().getLastEntry());
        for (int a = 0; a < BJL_AREA_COUNT; ++a) {
            (void)entry.winsArea(a);
        }
    }

private:
    void readResult()
    {
        const BJLRoomInfo& r = delegate->getRoomInfo();
        (void)r.getHistoryPos(0);
        (void)r.getHistoryPos(1);
        for (int code : r.playerCards) {
            (void)cardFaceImage(code);
        }
    }
};

// A road or point history: letters and digits, mostly in range.
std::string history(Input& in)
{
    int n = in.byte() % 40;
    std::string out;
    for (int i = 0; i < n; ++i) {
        uint8_t b = in.byte();
        out += b < 200 ? (i % 2 ? static_cast<char>('0' + b % 10) : static_cast<char>('a' + b % 14))
                       : static_cast<char>(b % 96 + 32);
    }
    return out;
}

std::string field(Input& in, int depth) { return qelfuzz::bankerField(in, depth, history); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qelfuzz::initialize("baccarat delegate");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    CheckingScene scene;
    BJLGameDelegate delegate(&scene);
    scene.delegate = &delegate;

    if (in.byte() & 1) {
        qelfuzz::feed(delegate, "5@0&15&10&1001&r#0#0#0#0#0#0#1,5,10,50,100,500#0#0#0#0#0#0&-9#0#0#0&&&8391&a0e2i1&&&");
    }
    checkState(delegate);

    for (int steps = 0; !in.done() && steps < 64; ++steps) {
        uint8_t op = in.byte();
        if (qelfuzz::bankerStep(delegate, in, op, 10, field)) {
            checkState(delegate);
            continue;
        }
        if (op < 232) {
            // The record formats straight from raw text.
            std::string t = in.byte() & 1 ? history(in) : field(in, 0);
            switch (in.byte() % 11) {
            case 0: delegate.parseRoomConfig(t); break;
            case 1: delegate.parseBankerRecord(t); break;
            case 2: delegate.parseRemainingLimits(t); break;
            case 3: delegate.parseMyBets(t); break;
            case 4: delegate.parsePointHistory(t); break;
            case 5: delegate.parseAreaTotals(t); break;
            case 6: delegate.parseChipCounts(t); break;
            case 7: delegate.addChipCounts(t); break;
            case 8: delegate.parseResultRecord(t); break;
            case 9: delegate.parseRoadHistory(t); break;
            default: (void)BJLGameDelegate::replyCodeText(std::atoi(t.c_str())); break;
            }
        } else {
            delegate.clearBets();
        }
        checkState(delegate);
    }
    return 0;
}
