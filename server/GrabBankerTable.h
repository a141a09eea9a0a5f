#pragma once
// One table of a banker-grab game of five seats: seated niuniu (five cards)
// and san gong (three cards) play it alike. A round: each seat in turn grabs
// the banker or declines (the banker is drawn among those who grabbed, or
// among all when nobody did); the four other seats bet one of five amounts;
// every seat gets its cards and opens its hand; each bettor's hand is set
// against the banker's, and the winning hand's type multiple decides what
// the bet wins or loses. The house takes its rake from every gain.
//
// Money: a bet is taken with its reserve for the highest multiple when it is
// accepted, so that a loss is always covered; the settlement pays back the
// reserve and the result. The banker pays from its balance and never more
// than it holds: the winners then share what there is.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "protocol/GrabProtocol.h"
#include "server/FiveSeatTable.h"

namespace qelserver {

// What tells one banker-grab game from the other.
struct GrabBankerRules {
    const char* game = "niuniu";
    int cards = 5;
    std::function<int(const std::vector<int>&)> handType;
    // True when the first hand beats the second.
    std::function<bool(const std::vector<int>&, const std::vector<int>&)> beats;
    std::vector<int64_t> multiples; // by hand type; a missing or lower entry counts once
};

struct GrabBankerConfig {
    FiveSeatTimings seats;
    int64_t grabMs = 5000; // one seat's grab turn as the client's clock shows it
    int64_t betMs = 8000;
    int64_t openMs = 10000;
    int64_t grabGapMs = 300;      // a grab answer -> the next seat's turn
    int64_t bankerShowMs = 1200;  // the banker known -> the bets
    int64_t dealDelayMs = -1;     // the deal -> the open phase; -1: the client's deal (0.14 s a card) and a little
    int64_t settleDelayMs = 1500; // the last hand opened -> the settlement
    int64_t resultDelayMs = 2500; // the settlement -> the result
    std::vector<int> betSteps = {1, 2, 3, 4, 5}; // the five bet amounts in base bets (whole coins)
    double rakeRate = 0.05;
    int robotGrabPercent = 35;
    // Cards dealt instead of a shuffle when given (tests, replays): seat s
    // takes cards s x n to s x n + n - 1 (n cards a hand).
    std::vector<std::vector<int>> presetDeals;
};

class GrabBankerTable : public FiveSeatTable {
public:
    enum class Phase { Idle, Grabbing, Betting, Dealing, Opening, Settling };

    GrabBankerTable(GameContext& context, const GrabBankerRules& rules, const GrabBankerConfig& config, int number);
    ~GrabBankerTable() override;

    bool running() const override { return _phase != Phase::Idle; }

    // For tests and logs.
    Phase phase() const { return _phase; }
    int bankerSeat() const { return _banker; }
    int grabTurnSeat() const { return _turn; }
    std::vector<int> cards(int seat) const;
    int64_t betCents(int seat) const;
    const std::vector<int64_t>& betValues() const { return _values; }
    int64_t maxMultiple() const { return _maxMultiple; }

protected:
    void startHand() override;
    void sendWaitingTable(int seat) override;
    void sendRunningTable(int seat) override;
    void onRequest(int seat, const Frame& frame) override;
    void seatWentAway(int seat) override;
    void seatCameBack(int seat) override;

private:
    struct SeatRound {
        int grab = -1; // -1 undecided, 0 declined, 1 grabbed
        bool betDone = false;
        int64_t bet = 0;
        int64_t held = 0; // the bet's reserve, taken from the seat until the settlement
        std::vector<int> cards;
        int type = 0;
        bool opened = false;
        int64_t winAmount = 0; // back to the seat at the settlement, the bet included
        int64_t net = 0;       // the round's result, after the rake
        TimerId timer = 0;
    };

    bool validSeat(int seat) const { return seat >= 0 && seat < kSeats; }
    int64_t multiple(int type) const;
    bool dealt() const { return _phase == Phase::Opening || _phase == Phase::Settling || _phase == Phase::Dealing; }

    std::string cardsText(int seat, bool shown) const;
    std::string handText(int seat) const; // cards#type#multiple
    std::string seatRecord(int seat, int viewer, bool waiting) const override;
    Fields tableFields(int viewer, int state) const;
    int64_t shownGold(int seat) const;
    std::string valuesText() const;
    Fields betPhaseFields(int64_t ms) const;
    Fields ownCardsFields(int seat, bool opened) const;

    void armSeat(int seat, int64_t delayMs, std::function<void()> fn);
    void cancelSeatTimers();

    void grabTurn(int seat);
    void grab(int seat, bool grabbed);
    void chooseBanker();
    void betPhase();
    bool placeBet(int seat, int64_t cents, std::string* batch);
    void autoBet(int seat, std::string* batch);
    void betDeadline();
    bool allBet() const;
    void deal();
    void openPhase();
    void open(int seat, std::string* batch);
    void openDeadline();
    bool allOpened() const;
    void settle();
    void sendResult();

    GrabBankerRules _rules;
    GrabBankerConfig _config;
    std::vector<int64_t> _values;
    int64_t _maxMultiple = 1;
    SeatRound _round[kSeats];
    Phase _phase = Phase::Idle;
    int _roundNumber = 0;
    int _banker = -1;
    int _lastBanker = -1;
    int _turn = -1; // the seat whose grab turn it is
    int _grabs = 0; // answers so far
    int _lastGrabSeat = -1;
    bool _lastGrabbed = false;
    bool _settled = false;
    int64_t _deadline = 0; // the end of the present turn or phase on the clients' clocks
    TimerId _stepTimer = 0;
    TimerId _phaseTimer = 0;
};

} // namespace qelserver
