#pragma once
// What the fuzz targets of the grab-the-banker tables' delegates (seated
// niuniu, san gong) share: both games speak one protocol through one round
// (GrabTableDelegate), so one program serves both. The target gives a Game
// traits struct:
//   Delegate, Callback, Room, Player      the game's classes
//   kSeats, kUnknownType                  its seat count and unknown hand type
//   static bool isCardType(int);          a hand type the game knows
//   static void readType(int);            reads what the scene reads of a hand type
//   static const char* const kTable;      the table info the program may start with
//
// The program checks that whatever the server sends the records stay within
// their bounds and the scene is handed only seats it can place and result
// columns of one length. Each step takes an opcode byte, then the bytes its
// step needs. Most steps build a frame of a command whose fields are small
// integers (seats, counts, flags, card values, types), reals, texts,
// ','-lists, '#' records and ';' record lists, so that frames look like the
// server's often enough to reach the code behind the checks.
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/support/DelegateFuzz.h"
#include "protocol/GrabProtocol.h"

namespace qelfuzz {

template <class Game>
bool isGrabSeat(int seat)
{
    return seat >= 0 && seat < Game::kSeats;
}

template <class Game>
bool isGrabType(int type)
{
    return type == Game::kUnknownType || Game::isCardType(type);
}

template <class Game>
void checkGrabState(const typename Game::Delegate& d)
{
    const typename Game::Room& r = d.getRoomInfo();
    if (r.getPlayerCount() < 0 || r.getPlayerCount() > Game::kSeats) {
        fail("player count");
    }
    if (!isGrabSeat<Game>(r.getMySeat())) {
        fail("own seat");
    }
    if (r.getBankerSeat() != -1 && !isGrabSeat<Game>(r.getBankerSeat())) {
        fail("banker seat");
    }
    for (float v : r.betValues) {
        checkFinite(v, "bet value");
    }
    checkFinite(r.getMyGold(), "own gold");
    int self = 0;
    for (int s = 0; s < Game::kSeats; ++s) {
        const typename Game::Player& p = d.getPlayerInfo(s);
        for (int card : p.cards) {
            if (card < 0 || card > GRAB_TABLE_MAX_CARD) {
                fail("card value");
            }
        }
        if (!isGrabType<Game>(p.getCardType())) {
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
template <class Game>
class GrabCheckingScene : public Game::Callback {
public:
    typename Game::Delegate* delegate = nullptr;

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
        const typename Game::Room r = delegate->getRoomInfo();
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
        Game::readType(delegate->getPlayerInfo(seat).getCardType());
    }
    void onResult(std::vector<int> seats, std::vector<std::string> userIds, std::vector<bool> bankerFlags,
        std::vector<float> bets, std::vector<float> wins, std::vector<bool> winFlags,
        std::vector<int> cardTypes) override
    {
        const size_t n = seats.size();
        if (userIds.size() != n || bankerFlags.size() != n || bets.size() != n || wins.size() != n
            || winFlags.size() != n || cardTypes.size() != n) {
            fail("result columns differ");
        }
        if (n > size_t(Game::kSeats)) {
            fail("result too long");
        }
        for (size_t i = 0; i < n; ++i) {
            checkSeat(seats[i]);
            if (userIds[i].empty()) {
                fail("result row without a user");
            }
            if (!isGrabType<Game>(cardTypes[i])) {
                fail("result hand type");
            }
            if (winFlags[i] != (wins[i] > 0.0f)) {
                fail("win flag");
            }
            Game::readType(cardTypes[i]);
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
        if (!isGrabSeat<Game>(seat)) {
            fail("seat passed to the scene");
        }
    }
    void readSeats()
    {
        const typename Game::Room r = delegate->getRoomInfo();
        for (int s = 0; s < r.getPlayerCount(); ++s) {
            const typename Game::Player p = delegate->getPlayerInfo(s);
            Game::readType(p.getCardType());
        }
    }
};

inline std::string grabNumber(Input& in)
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

const int kGrabCommands[]
    = {1, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 51, 60, 91, 119, 120, 250, 254, 255, 0, 21};

// The whole program over one input.
template <class Game>
int runGrabTableProgram(const uint8_t* data, size_t size)
{
    using Delegate = typename Game::Delegate;
    Input in(data, size);
    GrabCheckingScene<Game> scene;
    Delegate delegate(&scene);
    scene.delegate = &delegate;

    if (in.byte() & 1) {
        feed(delegate, "1@n&u11&x&400&Room&0.05&10");
        feed(delegate, Game::kTable);
        feed(delegate, "11@3&1,1,1");
    }
    checkGrabState<Game>(delegate);

    for (int steps = 0; !in.done() && steps < 64; ++steps) {
        uint8_t op = in.byte();
        if (op < 220) {
            const int command = kGrabCommands[op % (sizeof(kGrabCommands) / sizeof(kGrabCommands[0]))];
            // A result without a result would send the ready request, which
            // connects again when there is no connection: keep it to the
            // rows, which is what the fuzzing is after.
            int fields = in.byte() % 12;
            std::string frame = std::to_string(command) + "@";
            for (int i = 0; i < fields; ++i) {
                std::string f = seatedField(in, 0, grabNumber);
                if (command == GRAB_CMD_RESULT && i == 0 && std::atoi(f.c_str()) == 0) {
                    f = "1";
                }
                frame += (i ? "&" : "") + f;
            }
            if (command == GRAB_CMD_RESULT && fields == 0) {
                frame += "1";
            }
            feed(delegate, frame);
        } else if (op < 228) {
            std::string t = text(in) + text(in);
            if (std::atoi(t.c_str()) != GRAB_CMD_RESULT) {
                feed(delegate, t);
            }
        } else if (op < 236) {
            Delegate::sendGrabBanker(in.byte() & 1);
            Delegate::sendBet(std::strtof(grabNumber(in).c_str(), nullptr));
            Delegate::sendOpenCards();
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
        checkGrabState<Game>(delegate);
    }
    return 0;
}

} // namespace qelfuzz
