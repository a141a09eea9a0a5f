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
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/support/PokerDelegateFuzz.h"
#include "games/sh/SHGameDelegate.h"
#include "games/shared/CardFaceImages.h"

namespace {

using qelfuzz::checkFinite;
using qelfuzz::checkPokerCard;
using qelfuzz::fail;
using qelfuzz::Input;

void checkState(const SHGameDelegate& d)
{
    const SHRoomInfo& r = d.getRoomInfo();
    qelfuzz::checkPokerRoom(r);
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
            checkPokerCard(card);
        }
        for (float v :
            {p.getGold(), p.getWin(), p.getResultWin(), p.getRoundBet(), p.getTotalBet(), p.getSeatAmount()}) {
            checkFinite(v, "seat amount");
        }
    }
}

// Stands in for the scene: checks every call and reads what the scene reads.
class CheckingScene : public qelfuzz::PokerCheckingScene<ISHUISceneCallback, SHGameDelegate> {
public:
    void onHandStart() override { readPlayers(); }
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
    void onSpareEvent() override {}
    void onRestoreHand() override
    {
        if (!delegate->isHandRunning()) {
            fail("restore without a hand");
        }
        readPlayers();
    }
    void onSwapPhase(float seconds) override { checkFinite(seconds, "swap seconds"); }
    void onCardSwapped(int s, int) override { seat(s); }
    void onOtherCards() override { readPlayers(); }
    void onOwnCards() override { seat(delegate->getRoomInfo().getMySeat()); }

private:
    void readCards(int s) override
    {
        const SHPlayerInfo& p = delegate->getPlayerInfo(s);
        for (int j = 0; j < p.getCardCount(); ++j) {
            (void)cardFaceImage(p.cards[j]);
        }
    }
};

const int kCommands[]
    = {1, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 22, 24, 31, 32, 33, 51, 60, 91, 119, 120, 250, 254, 255, 0, 101};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qelfuzz::initialize("showhand delegate");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    CheckingScene scene;
    SHGameDelegate delegate(&scene);
    scene.delegate = &delegate;

    if (in.byte() & 1) {
        qelfuzz::feed(delegate,
            "10@x&y&1&500&11&"
            "11#ann#100#1#0,5#2#10#n;22#bob#200#1#0,6#3#10#s;33#cat#300#1#0,7#4#10#e;0;0");
    }
    auto own = [&](uint8_t op) {
        if (op < 238) {
            SHGameDelegate::sendBet(static_cast<float>(std::atof(qelfuzz::pokerNumber(in).c_str())));
        } else if (op < 242) {
            SHGameDelegate::sendSwapCard(in.byte() & 1);
        } else if (op < 247) {
            delegate.reset();
        } else {
            return false;
        }
        return true;
    };
    qelfuzz::runProgram(
        in, [&](uint8_t op) { qelfuzz::pokerStep(delegate, in, op, kCommands, 10, own); },
        [&] { checkState(delegate); });
    return 0;
}
