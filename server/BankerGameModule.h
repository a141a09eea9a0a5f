#pragma once
// One room of a banker betting game (baccarat, hundred-player niuniu): every
// player of the room shares one round against one banker. The round runs
// free -> betting (announced as the second betting phase for its last
// seconds) -> result -> free, on the room's clock, whether or not anybody
// watches. The banker is a player from the application queue, or the house
// when the queue is empty; robots bet a little so that the table looks alive.
//
// Money: a stake is taken from the player's balance when the bet is
// accepted (with the game's reserve for a multiple, see holdFactor) and the
// settlement gives back the reserve plus the net result less the service
// fee. A player who leaves keeps the stakes in play; the settlement pays the
// account all the same. A player banker pays from the balance, and never
// more than it holds: winners then share what there is.
//
// This class holds the round, the banker, the lists, the robots, the checks
// and the money; BaccaratModule and Niuniu2Module deal the cards, judge the
// areas and write their game's fields.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "protocol/BankerProtocol.h"
#include "server/GameModule.h"

namespace qelserver {

struct BankerGameConfig {
    // Phase lengths in milliseconds. The last betting2Ms of the betting phase
    // are announced as the second betting phase (0: never).
    int64_t freeMs = 5000;
    int64_t betMs = 15000;
    int64_t betting2Ms = 5000;
    int64_t resultMs = 10000;
    // Chips laid by everybody reach the clients at most this often.
    int64_t updateMs = 500;
    // Six chip values in whole coins; empty: the room's base stake / 10
    // (at least 1) times 1, 5, 10, 50, 100 and 500.
    std::vector<int64_t> chips;
    // In coins; 0 takes the room's base stake times 1000 (banker minimum and
    // one player's stake in a round), 5000 (one area) and 100000 (the
    // house's purse as banker).
    double bankerLimit = 0;
    double playerLimit = 0;
    double areaLimit = 0;
    double systemBankerGold = 0;
    int bankerRounds = 10; // a player banks this many rounds, then hands over
    int bankerQueueMax = 10;
    int64_t applyIntervalMs = 3000;      // least time between two applications of one player
    int64_t playerListIntervalMs = 3000; // least time between two player-list requests
    double feeRate = 0.05;               // taken from a positive net win of the round
    int historyLength = 30;              // rounds kept for the road and the history
    // Made-up past rounds when the room opens. A full history keeps the
    // client's road, which holds as many rounds as it was first sent, in
    // step with the room's.
    int seedRounds = 30;
    bool robots = true;
    int robotCount = 8;
    double robotBetsPerSecond = 0.4; // per robot while betting
};

class BankerGameModule : public GameModule {
public:
    BankerGameModule(const BankerGameConfig& config, int areas, const char* gameName);
    ~BankerGameModule() override;

    bool onEnter(const PlayerInfo& player, std::string* refusal) override;
    void onMessage(const PlayerInfo& player, const Frame& frame) override;
    void onLeave(const PlayerInfo& player) override;
    // Stakes stay with the round whatever the connection; coming back on a
    // new one keeps the place in the banker queue.
    bool takesPlayerBack() const override { return true; }
    void tick(int64_t nowMs) override;

    // For tests and logs.
    int state() const { return _state; }
    const std::string& roundId() const { return _roundId; }
    // The banker's account; empty while the house banks.
    const std::string& banker() const { return _banker; }
    int bankerRoundsPlayed() const { return _bankerRounds; }
    const std::deque<std::string>& bankerQueue() const { return _queue; }
    int64_t chipValueCents(int index) const;
    int64_t areaTotalCents(int area) const;
    int64_t bankerLimitCents() const { return _bankerLimit; }
    int64_t playerLimitCents() const { return _playerLimit; }
    int64_t areaLimitCents() const { return _areaLimit; }
    int64_t systemBankerCents() const { return _systemGold; }
    // The house's running result as banker, for the operator.
    int64_t houseScoreCents() const { return _houseScore; }

protected:
    // ---- what each game supplies --------------------------------------
    // Balance reserved per coin staked while the round runs (the largest
    // multiple a stake can lose).
    virtual int64_t holdFactor() const = 0;
    // Whether the client keeps showing the reserved stakes in its gold (the
    // enter answer's gold then includes them).
    virtual bool goldIncludesStakes() const = 0;
    // The most that can still be staked on an area before the banker could
    // not pay the worst outcome.
    virtual int64_t bankerRoomCents(int area, const std::vector<int64_t>& totals, int64_t bankerGold) const = 0;
    // The limits field of 5, 12, 16 and 17.
    virtual std::string limitsField() const = 0;
    // Deals the round's cards and judges them.
    virtual void playRound() = 0;
    // A stake's net result in cents in the round just played.
    virtual int64_t netResult(const std::vector<int64_t>& bets) const = 0;
    // Adds the round just played to the history (kept to historyLength rounds).
    virtual void recordRound() = 0;
    // Made-up past rounds so a new room has a history to show.
    virtual void seedHistory(int rounds) = 0;
    // The history fields of the full state (after the player's bets).
    virtual Fields historyFields() const = 0;
    // Field 0 of 92.
    virtual std::string historyText() const = 0;
    // The fields of 20 between the time and the result record.
    virtual Fields resultHead() const = 0;
    // The leading fields of the result record (the cards), ";"-joined.
    virtual std::string resultCards() const = 0;
    // Relative weights of the areas for robot stakes.
    virtual std::vector<int> robotAreaWeights() const = 0;

    // ---- helpers for the games ------------------------------------------
    int areas() const { return _areas; }
    const BankerGameConfig& config() const { return _config; }
    int64_t bankerGoldCents() const;
    const std::vector<int64_t>& areaTotals() const { return _areaTotals; }
    // Trims a history string to the last historyLength entries of width w.
    std::string trimmed(const std::string& history, std::size_t width) const;

private:
    struct Bettor {
        bool robot = false;
        std::string id;            // account or robot name
        std::vector<int64_t> bets; // cents per area
        int64_t held = 0;          // cents taken from the account
        int64_t total() const;
    };
    struct Robot {
        std::string name;
        int64_t purse = 0; // cents; robots have no account
    };
    struct RoundResult {
        int64_t win = 0;
        int64_t fee = 0;
    };

    void ensureStarted();
    void resolveConfig();
    void makeRobots();
    void advance(int64_t now);
    void startFree(int64_t now, bool announce);
    void startBetting(int64_t now);
    void startBetting2();
    void finishBetting(int64_t now);
    void settle();
    void turnOverBanker();
    void robotsBet(int64_t elapsedMs);

    void onBet(const PlayerInfo& player, const Frame& frame);
    void onApplyBanker(const PlayerInfo& player);
    void onPlayerList(const PlayerInfo& player);
    // Checks and books one stake; 0 when accepted, else the reply code.
    int placeBet(const std::string& key, bool robot, const std::string& id, int area, int chip);

    // Sending.
    void sendToAccount(const std::string& account, int command, const Fields& fields);
    void flushChips(SessionId except);
    void sendFullState(const PlayerInfo& player);
    void sendResult(const PlayerInfo& player);
    std::string bankerListField() const;
    void broadcastBankerList();
    void notice(const std::string& account, const std::string& text);
    Fields enterAnswer(const PlayerInfo& player) const;
    std::string makeConfigField() const;
    const std::string& configField() const { return _configField; }
    std::string bankerField() const;
    std::string centsList(const std::vector<int64_t>& values) const;
    std::string chipCountsText(const std::vector<std::array<int, BANKER_CHIP_KINDS>>& counts) const;
    std::string resultRecord(const std::string& account) const;
    std::string secondsLeft() const;

    // Accounts and money.
    bool present(const std::string& account) const;
    int64_t balance(const std::string& account) const;
    int64_t heldBy(const std::string& account) const;
    int64_t shownGold(const std::string& account) const;
    bool hasStake(const std::string& account) const;
    int64_t score(const std::string& account) const;
    int64_t fee(int64_t net) const;

    BankerGameConfig _config;
    const int _areas;
    const std::string _name;
    bool _started = false;

    // Settings in cents, from the config and the room.
    std::array<int64_t, BANKER_CHIP_KINDS> _chips{};
    int64_t _bankerLimit = 0;
    int64_t _playerLimit = 0;
    int64_t _areaLimit = 0;
    int64_t _systemGold = 0;
    int64_t _feeBps = 0;
    std::string _configField; // the RoomConfig record of these settings

    // The phase.
    int _state = 0;
    int64_t _now = 0;
    int64_t _phaseEnd = 0;
    int64_t _betting2At = 0;
    bool _betting2Sent = false;
    int64_t _nextUpdate = 0;
    int64_t _lastTick = -1;
    int64_t _roundSerial = 0;
    std::string _roundId;

    // The round.
    std::map<std::string, Bettor> _bettors; // "p:" + account, "r:" + robot name
    std::vector<int64_t> _areaTotals;
    std::vector<std::array<int, BANKER_CHIP_KINDS>> _chipCounts;
    std::vector<std::array<int, BANKER_CHIP_KINDS>> _pendingChips;
    bool _pending = false;
    std::map<std::string, RoundResult> _results;
    // Accounts whose payout of this round could not be stored: they are told
    // so instead of a result, and their stakes wait for the next start.
    std::vector<std::string> _unpaid;
    int64_t _bankerWin = 0;
    int64_t _bankerFee = 0;

    // The banker.
    std::string _banker; // empty: the house
    int _bankerRounds = 0;
    int64_t _bankerScore = 0;
    int64_t _houseScore = 0;
    std::deque<std::string> _queue;
    std::map<std::string, int64_t> _lastApply;
    std::map<std::string, int64_t> _lastPlayerList;

    std::map<std::string, int64_t> _scores;
    std::vector<Robot> _robots;
    bool _robotPicksReady = false;
    std::discrete_distribution<int> _robotArea;
    std::discrete_distribution<int> _robotChip;
};

// Names travel inside records: the characters that split frames and lists go.
std::string cleanListText(const std::string& text);

} // namespace qelserver
