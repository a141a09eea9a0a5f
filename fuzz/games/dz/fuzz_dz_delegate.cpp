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
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/SeatLayout.h"
#include "fuzz/support/PokerDelegateFuzz.h"
#include "games/dz/DZGameDelegate.h"
#include "games/shared/CardFaceImages.h"

namespace {

using qelfuzz::checkFinite;
using qelfuzz::checkPokerCard;
using qelfuzz::checkSeatOrNone;
using qelfuzz::fail;
using qelfuzz::Input;

void checkState(const DZGameDelegate& d)
{
    const DZRoomInfo& r = d.getRoomInfo();
    qelfuzz::checkPokerRoom(r);
    checkSeatOrNone(r.getDealerSeat(), "dealer seat");
    checkSeatOrNone(r.getSmallBlindSeat(), "small-blind seat");
    checkSeatOrNone(r.getBigBlindSeat(), "big-blind seat");
    if (r.getCardType() < DZ_CARD_TYPE_NONE || r.getCardType() >= DZ_CARD_TYPE_COUNT) {
        fail("hand type");
    }
    if (r.getResultSign() < -1 || r.getResultSign() > 1) {
        fail("result sign");
    }
    for (int card : r.boardCards) {
        checkPokerCard(card);
    }
    for (float v : {r.getPot(), r.getBaseBet(), r.getMyGold(), r.getRakeRate(), r.getTurnTime(), r.getCallAmount(),
             r.getMaxBet(), r.getActionAmount(), r.getActionRoundBet()}) {
        checkFinite(v, "room amount");
    }
    for (int s = 0; s < DZ_SEAT_COUNT; ++s) {
        const DZPlayerInfo& p = d.getPlayerInfo(s);
        for (int card : p.holeCards) {
            checkPokerCard(card);
        }
        for (float v : {p.getGold(), p.getWin(), p.getRoundBet(), p.getSeatAmount()}) {
            checkFinite(v, "seat amount");
        }
    }
}

// Stands in for the scene: checks every call and reads what the scene reads.
class CheckingScene : public qelfuzz::PokerCheckingScene<IDZUISceneCallback, DZGameDelegate> {
public:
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
    void onHoleCards() override { readPlayers(); }
    void onOwnHoleCards() override
    {
        if (!delegate->isHandRunning()) {
            fail("own hole cards without a hand");
        }
        readPlayers();
    }

private:
    void readCards(int s) override
    {
        const DZPlayerInfo& p = delegate->getPlayerInfo(s);
        (void)cardFaceImage(p.holeCards[0]);
        (void)cardFaceImage(p.holeCards[1]);
    }
};

const int kCommands[]
    = {1, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 21, 22, 24, 25, 30, 91, 119, 120, 250, 254, 255, 0, 26};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qelfuzz::initialize("hold'em delegate");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    CheckingScene scene;
    DZGameDelegate delegate(&scene);
    scene.delegate = &delegate;

    if (in.byte() & 1) {
        qelfuzz::feed(delegate,
            "10@x&y&2&&&10&&0&1&2&4,17,30&&"
            "11#ann#100#1#0#5#900#n;22#bob#200#1#0#10#800#s;33#cat#300#1#0#20#700#e;0;0");
    }
    auto own = [&](uint8_t op) {
        if (op < 240) {
            DZGameDelegate::sendBet(static_cast<float>(std::atof(qelfuzz::pokerNumber(in).c_str())));
        } else if (op < 244) {
            DZGameDelegate::sendLeave();
        } else if (op < 248) {
            delegate.reset();
        } else {
            return false;
        }
        return true;
    };
    qelfuzz::runProgram(
        in, [&](uint8_t op) { qelfuzz::pokerStep(delegate, in, op, kCommands, 14, own); },
        [&] { checkState(delegate); });
    return 0;
}
