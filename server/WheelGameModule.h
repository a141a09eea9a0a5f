#pragma once
// One room of a wheel betting game (birds and beasts, the car wheel). Every
// player of the room shares one wheel, drawn by the server every cycle
// whether or not anybody bets:
//
//   draw --(closedMs: the clients turn their wheels)--> bets open --> next draw
//
// A client keeps its bets on its own table and sends the whole list (command
// 10, one field: the totals of areas 1..N, ","-joined) when the player
// presses start; a later list from the same connection replaces the earlier
// one. The list's money is taken from the balance when the list is accepted
// (a replacement takes or gives back the difference); a refused list changes
// nothing and gets a message box (254). At the draw every player of the room
// gets command 10: "1", the result type, the round's stake, the win (net of
// the stake and the commission, negative for a loss) and the new balance. A
// player who leaves before the draw gets the stake back.
//
// Frames of one player's round, in order (amounts "%.2f" of cents):
//   1   account & gold & user id & "" & room name & commission rate
//   5   "0" & room name & base stake & entry minimum & chips (six whole
//       coins, ","-joined) & total limit & area limit & history length &
//       result delay (seconds)
//   10  "1" & type & stake & win & gold     (at every draw)
//   254 text                                (a refused bet list)
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "protocol/WheelProtocol.h"
#include "server/GameModule.h"
#include "server/WheelGameRules.h"

namespace qelserver {

struct WheelGameConfig {
    // Milliseconds from one draw to the next; 0 takes the game's default
    // (birds and beasts 40 s, the car wheel 30 s: the clients' wheel and
    // result take up to about 21 s and 12 s).
    int64_t cycleMs = 0;
    // Milliseconds after a draw in which lists are refused: a list that
    // arrives then was meant for the round just drawn.
    int64_t closedMs = 5000;
    // Six chip values in whole coins; empty: the room's base stake (at least
    // 1) times 1, 10, 50, 100, 500 and 1000.
    std::vector<int64_t> chips;
    // In coins; 0 takes the base stake times 10000 (one area) and 50000 (a round).
    double areaLimit = 0;
    double totalLimit = 0;
    double feeRate = 0.05; // taken from a positive net win of the round
    int historyLength = 0; // 0: birds and beasts 28, the car wheel 26
    double resultDelay = 3.0;
};

class WheelGameModule : public GameModule {
public:
    WheelGameModule(const wheel::WheelRules& rules, const WheelGameConfig& config);
    ~WheelGameModule() override;

    bool onEnter(const PlayerInfo& player, std::string* refusal) override;
    void onMessage(const PlayerInfo& player, const Frame& frame) override;
    void onLeave(const PlayerInfo& player) override;
    void tick(int64_t nowMs) override;

    // The next draws give these types (tests and demonstrations); a type the
    // game does not know is skipped with a log line.
    void stackResults(const std::vector<int>& types);
    // For tests and logs.
    int64_t nextDrawMs() const { return _nextDraw; }
    int64_t closedUntilMs() const { return _closedUntil; }
    int lastResult() const { return _lastResult; }
    int64_t stakeCents(SessionId session) const;
    int64_t chipCents(int index) const;
    int64_t areaLimitCents() const { return _areaLimit; }
    int64_t totalLimitCents() const { return _totalLimit; }
    // The house's running result over every settled stake.
    int64_t houseCents() const { return _house; }

private:
    struct Stake {
        std::string account;
        std::vector<int64_t> cents; // per area, index 0 unused
        int64_t total = 0;          // taken from the balance
    };

    void ensureStarted();
    void draw();
    void onBets(const PlayerInfo& player, const Frame& frame);
    void refuse(const PlayerInfo& player, const std::string& text, const std::string& why);
    void giveBack(SessionId session);
    int64_t balance(const std::string& account) const;
    int64_t fee(int64_t net) const;
    Fields enterAnswer(const PlayerInfo& player) const;
    Fields settingsAnswer() const;

    const wheel::WheelRules& _rules;
    WheelGameConfig _config;
    bool _started = false;
    int64_t _cycleMs = 0;
    int64_t _nextDraw = 0;
    int64_t _closedUntil = 0;
    int _lastResult = 0;
    std::deque<int> _stacked;

    int64_t _chips[WHEEL_CHIP_COUNT] = {};
    int64_t _areaLimit = 0;
    int64_t _totalLimit = 0;
    int64_t _feeBps = 0;
    int _historyLength = 0;

    std::map<SessionId, Stake> _stakes;
    // Accounts a payout or a returned stake could not be stored for in this
    // round: their stakes stay open for the next start to refund.
    std::vector<std::string> _unpaid;
    int64_t _house = 0;
};

ModuleFactory animalModuleFactory(const WheelGameConfig& config = WheelGameConfig());
ModuleFactory benzModuleFactory(const WheelGameConfig& config = WheelGameConfig());

} // namespace qelserver
