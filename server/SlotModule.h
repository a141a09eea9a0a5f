#pragma once
// The slot machine room. Each player plays alone against the house:
//   1   the enter answer (user id, balance, -, -, room name, coins per credit),
//       then 5 (room id, room name, coins per credit), and 12 when bonus
//       rounds were left from an earlier visit (they are stored with the
//       account, and outlive a restart of the server);
//   10  a spin: bet per line 1..5 and 9 lines; the stake leaves the balance,
//       the win (see SlotRules.h) comes back at once; the answer carries the
//       15 icons, the win, the new balance and the bonus rounds won;
//   7   "bibei": the double-up game; answered with the mode and the balance;
//   20  a double-up throw: stake in coins (at most twice the win the player
//       has in hand, and never more than the balance) and the guess;
//   11  one bonus round while rounds are left (a stray request gets a round
//       that wins nothing and ends the game);
//   30  the rank list of the biggest wins;
//   66  to the others in the room when a win reaches 100 stakes.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "server/GameModule.h"
#include "server/SlotRules.h"

namespace qelserver {

class SlotModule : public GameModule {
public:
    SlotModule() = default;

    bool onEnter(const PlayerInfo& player, std::string* refusal) override;
    void onMessage(const PlayerInfo& player, const Frame& frame) override;
    void onLeave(const PlayerInfo& player) override;

    // Tests: the icons of the next spins, in order, before the random ones.
    void queueIcons(const std::vector<int>& icons) { _queued.push_back(icons); }
    // Tests: the dice of the next throws, before the random ones.
    void queueDice(int left, int right) { _queuedDice.push_back({left, right}); }
    // Coins per credit of this room.
    double creditRatio() const;

private:
    // What the room remembers of an account between its frames (and visits).
    // The bonus rounds and their stake are also stored, with the movement
    // that changes them.
    struct Hand {
        int64_t winCents = 0; // the win in hand, what a double-up may stake
        int bonusRounds = 0;
        int bonusStakeCredits = 0; // the total stake of the spin that opened the bonus
        int bonusPosition = 0;
    };
    // The stored text of the bonus rounds ("rounds,stake credits"; "" for none).
    static std::string bonusText(int rounds, int stakeCredits);
    struct RankEntry {
        std::string name;
        int64_t cents = 0;
        long long time = 0;
    };

    void spin(const PlayerInfo& player, const Fields& fields);
    void enterBibei(const PlayerInfo& player, const Fields& fields);
    void doubleUp(const PlayerInfo& player, const Fields& fields);
    void bonusStep(const PlayerInfo& player);
    void sendRank(const PlayerInfo& player);
    void recordWin(const PlayerInfo& player, int64_t cents);
    int64_t creditsToCents(int64_t credits) const;
    int64_t balanceOf(const std::string& account) const;
    void refuse(const PlayerInfo& player, const char* text);

    std::map<std::string, Hand> _hands;
    std::vector<RankEntry> _rank;
    std::vector<std::vector<int>> _queued;
    std::vector<std::pair<int, int>> _queuedDice;
};

ModuleFactory slotModuleFactory();

} // namespace qelserver
