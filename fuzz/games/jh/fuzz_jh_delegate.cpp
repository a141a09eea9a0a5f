// Feeds frames built from the input to the zha jin hua delegate's onMessage,
// mixed with the panel's requests and the connection events, and checks
// that whatever the server sends the records stay within their bounds and
// the scene is handed only seats it can place.
//
// The input is a program: each step takes an opcode byte, then the bytes its
// step needs. Most steps build a frame of a zha jin hua command whose fields
// are small integers (seats, counts, flags, card values, types), reals,
// texts, ','-lists, '#' records and ';' record lists, so that frames look
// like the server's often enough to reach the code behind the checks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/support/DelegateFuzz.h"
#include "games/jh/JHGameDelegate.h"

using qelfuzz::checkFinite;
using qelfuzz::fail;
using qelfuzz::feed;
using qelfuzz::Input;
using qelfuzz::text;

namespace {

bool isSeat(int seat) { return seat >= 0 && seat < JH_SEAT_COUNT; }

void checkState(const JHGameDelegate& d)
{
    const JHRoomInfo& r = d.getRoomInfo();
    if (r.getPlayerCount() < 0 || r.getPlayerCount() > JH_SEAT_COUNT) {
        fail("player count");
    }
    if (!isSeat(r.getMySeat())) {
        fail("own seat");
    }
    if (r.getBankerSeat() != -1 && !isSeat(r.getBankerSeat())) {
        fail("banker seat");
    }
    for (int seat : {r.getChallengerSeat(), r.getTargetSeat(), r.getLookedSeat(), r.getTurnSeat(), r.getActionSeat()}) {
        if (!isSeat(seat)) {
            fail("a seat of the room");
        }
    }
    for (float v : {r.getStake(), r.getStakeLimit(), r.getPot(), r.getMyGold(), r.getBaseBet(), r.getTurnTime()}) {
        checkFinite(v, "room amount");
    }
    int self = 0;
    for (int s = 0; s < JH_SEAT_COUNT; ++s) {
        const JHPlayerInfo& p = d.getPlayerInfo(s);
        for (int card : p.cards) {
            if (!isJHCardCode(card)) {
                fail("card value");
            }
        }
        if (!isJHCardType(p.getCardType())) {
            fail("hand type");
        }
        for (float v : {p.getGold(), p.getLastBet(), p.getTotalBet(), p.getWinAmount(), p.getResultWin()}) {
            checkFinite(v, "seat amount");
        }
        self += p.isSelf() ? 1 : 0;
    }
    if (self > 1) {
        fail("more than one own seat");
    }
}

// Stands in for the scene: checks every call and reads what the scene reads.
class CheckingScene : public IJHUISceneCallback {
public:
    JHGameDelegate* delegate = nullptr;

    void onRoomInfo() override {}
    void onContinue() override {}
    void onTableInfo() override { readSeats(); }
    void onSeatStatus() override { readSeats(); }
    void onAnteAndDeal() override
    {
        readSeats();
        // The deal takes seats modulo the player count.
        const JHRoomInfo r = delegate->getRoomInfo();
        const int n = r.getPlayerCount();
        if (n > 0) {
            for (int j = n; j >= 1; --j) {
                (void)delegate->getPlayerInfo((r.getBankerSeat() + j) % n);
            }
        }
    }
    void onCompare() override { readSeats(); }
    void onLooked() override {}
    void onTurn() override {}
    void onPlayerAction() override { readSeats(); }
    void onResult(
        std::vector<int> seats, std::vector<int> userIds, std::vector<bool> flags, std::vector<float> wins) override
    {
        if (seats.size() != userIds.size() || seats.size() != flags.size() || seats.size() != wins.size()) {
            fail("result columns differ");
        }
        if (seats.size() > size_t(JH_SEAT_COUNT)) {
            fail("result too long");
        }
        for (size_t i = 0; i < seats.size(); ++i) {
            if (!isSeat(seats[i])) {
                fail("result seat");
            }
            if (userIds[i] == 0) {
                fail("result row without a user");
            }
            (void)JHCardTypeImageIndex(delegate->getPlayerInfo(seats[i]).getCardType());
        }
    }
    void onPlayerOffline(int seat) override { checkSeat(seat); }
    void onPlayerOnline(int seat) override { checkSeat(seat); }
    void onRevealAll() override { readSeats(); }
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
        const JHRoomInfo r = delegate->getRoomInfo();
        for (int s = 0; s < r.getPlayerCount(); ++s) {
            const JHPlayerInfo p = delegate->getPlayerInfo(s);
            for (int card : p.cards) {
                (void)JHCardFaceImage(card);
            }
        }
    }
};

std::string number(Input& in)
{
    switch (in.byte() % 7) {
    case 0: return std::to_string(static_cast<int>(in.byte()) * 37 - 500) + "." + std::to_string(in.byte() % 100);
    case 1: return std::to_string(in.byte() % 64); // cards
    case 2: return "1e" + std::to_string(in.byte() % 60);
    case 3: return in.byte() & 1 ? "99" : "-1"; // hand types
    case 4: return in.byte() & 1 ? "inf" : "nan";
    case 5: return "-3.4e38";
    default: return std::to_string(static_cast<long long>(in.byte()) << (in.byte() % 40));
    }
}

std::string field(Input& in, int depth) { return qelfuzz::seatedField(in, depth, number); }

const int kCommands[] = {1, 9, 10, 11, 12, 14, 16, 17, 18, 22, 51, 60, 91, 119, 120, 250, 254, 255, 0, 13};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qelfuzz::initialize("zha jin hua delegate");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    CheckingScene scene;
    JHGameDelegate delegate(&scene);
    scene.delegate = &delegate;

    if (in.byte() & 1) {
        feed(delegate, "1@n&u12&x&900&Room&0.05&1&100&20");
        feed(delegate,
            "10@0&0&2&1000&1&1&2&20&15&u10#ann#5#1#0,0,0,-1#1#5#0#n;u11#bob#6#1#1,2,3,5#1#5#1#e;"
            "u12#me#7#1#0,0,0,-1#1#5#0#h;;");
        feed(delegate, "11@3&1,1,1");
    }
    checkState(delegate);

    for (int steps = 0; !in.done() && steps < 64; ++steps) {
        uint8_t op = in.byte();
        if (op < 220) {
            feed(delegate, qelfuzz::commandFrame(in, op, kCommands, 12, field));
        } else if (op < 228) {
            feed(delegate, text(in) + text(in));
        } else if (op < 236) {
            JHGameDelegate::sendCompare(static_cast<int>(in.byte() % 9) - 2);
            JHGameDelegate::sendLook();
            JHGameDelegate::sendBet(std::strtof(number(in).c_str(), nullptr));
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
