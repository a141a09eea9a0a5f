#pragma once
// One zha jin hua table of five seats. A hand: every seat antes the base bet
// and gets three face-down cards; from the seat after the banker (in the
// order the client deals, downwards through the seat numbers) each seat in
// turn follows the stake, adds one to three base steps to it (up to the top
// stake), gives up, or, once it has bet, compares hands with another seat
// for twice its stake. A seat may look at its cards on its turn; from then
// on it pays twice the stake. The last seat in the hand takes the pot; when
// the pot reaches the upper limit or the circles run out, every hand still
// in is opened and the best takes it (equal best hands share). The house
// takes its rake from a winner's gain. The winner deals the next hand.
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "protocol/JHProtocol.h"
#include "server/FiveSeatTable.h"
#include "server/JinhuaRules.h"

namespace qelserver {

namespace jinhua {
constexpr int kGiveUpCents = -100; // the amount -1 that gives up
} // namespace jinhua

struct JinhuaConfig {
    FiveSeatTimings seats;
    int64_t turnMs = 15000;       // a turn as the client's clock shows it
    int64_t dealDelayMs = 2800;   // antes -> the first turn (the client deals 15 cards in 2.6 s)
    int64_t actionDelayMs = 600;  // an action -> the next turn
    int64_t compareShowMs = 3800; // a compare -> the next turn (the client's show lasts 3.67 s)
    int64_t revealDelayMs = 1000; // the hand decided -> the reveal
    int64_t resultDelayMs = 2500; // the reveal -> the result
    int topStakeBets = 10;        // the stake's ceiling, in base bets
    int upperLimitBets = 200;     // the pot that opens every hand, in base bets
    int maxCircles = 15;          // betting circles before every hand is opened
    int compareAfterBets = 1;     // a seat compares once it has bet this often
    double rakeRate = 0.05;       // of a winner's gain
    bool specialHand = true;      // 2-3-5 of three suits beats a leopard
    enum class Robots { Sensible, Follow, GiveUp };
    Robots robots = Robots::Sensible;
    int firstBanker = -1; // -1: drawn
    // Hands dealt instead of a shuffle when given (tests, replays): 15 cards,
    // seat s takes the three from 3 x s.
    std::vector<std::vector<int>> presetDeals;
};

class JinhuaTable : public FiveSeatTable {
public:
    enum class Phase { Idle, Dealing, Betting, Comparing, Ending };

    JinhuaTable(GameContext& context, const JinhuaConfig& config, int number);
    ~JinhuaTable() override;

    bool running() const override { return _phase != Phase::Idle; }

    // For tests and logs.
    Phase phase() const { return _phase; }
    int turnSeat() const { return _turn; }
    int bankerSeat() const { return _banker; }
    int64_t potCents() const { return _pot; }
    int64_t stakeCents() const { return _stake; }
    int circle() const { return _circle; }
    int seatState(int seat) const;
    jinhua::Hand cards(int seat) const;

protected:
    void startHand() override;
    void sendWaitingTable(int seat) override;
    void sendRunningTable(int seat) override;
    void onRequest(int seat, const Frame& frame) override;
    void seatWentAway(int seat) override;
    void seatCameBack(int seat) override;
    bool readyDuringHand(int seat) const override;
    int seatForNewcomerDuringHand() override;
    void newcomerSeated(int seat) override;

private:
    struct SeatHand {
        int state = JH_STATE_EMPTY;
        jinhua::Hand cards{};
        bool looked = false;
        int64_t total = 0;    // on the table this hand
        int64_t paid = 0;     // of that, paid by the seat's present player
        int64_t last = 0;     // the last amount put in
        int64_t round = 0;    // put in on the last bet
        int bets = 0;         // follows, adds and compares
        int64_t received = 0; // from the pot at the end
    };

    bool validSeat(int seat) const { return seat >= 0 && seat < kSeats; }
    int liveCount() const;
    int nextLive(int from) const;
    int64_t factor(int seat) const { return _hand[seat].looked ? 2 : 1; }
    int64_t followCents(int seat) const { return _stake * factor(seat); }
    int64_t compareCents(int seat) const { return 2 * followCents(seat); }
    bool compareAllowed(int seat) const;

    static Fields seatStatusFields();
    Fields turnFields(int seat, int64_t ms) const;
    Fields actionFields(int code, int seat) const;
    std::string seatRecord(int seat, int viewer, bool waiting) const override;
    std::string cardsText(int seat, bool shown) const;
    Fields tableFields(int viewer, int state) const;

    void beginBetting();
    void turnTo(int seat);
    void armTurn(int seat, int64_t delayMs);
    void act(int seat);
    void robotTurn(int seat);
    void resendTurn(int seat, const char* why);
    void refuseForMoney(int seat);

    bool bet(int seat, int64_t amount, int code, int64_t newStake);
    void giveUp(int seat);
    void look(int seat);
    bool compare(int challenger, int target);
    void afterAction(int seat, int64_t delayMs);
    void proceed(int fromSeat);
    void showdown();
    void finish(const std::vector<int>& winners);
    void sendResult();

    JinhuaConfig _config;
    SeatHand _hand[kSeats];
    Phase _phase = Phase::Idle;
    int _handNumber = 0;
    int _banker = -1;
    int _nextBanker = -1;
    int _turn = -1;
    int64_t _turnDeadline = 0;
    int64_t _stake = 0;
    int64_t _stakeLimit = 0;
    int64_t _upperLimit = 0;
    int64_t _pot = 0;
    int _circle = 1;
    std::array<bool, kSeats> _acted{};
    TimerId _turnTimer = 0;
    TimerId _stepTimer = 0;
};

} // namespace qelserver
