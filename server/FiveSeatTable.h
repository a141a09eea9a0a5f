#pragma once
// What the five-seat card tables (zha jin hua, seated niuniu, san gong) have
// in common: five seats filled by players and robots, the timers a table owns,
// the money of a seat (a player's account or a robot's purse), players who
// come, go and come back, and the wait for every player's continue between
// hands.
//
// The clients of these games treat seats 0 to n - 1 as the seats taking part,
// so a table always keeps all five seats taken: robots fill every seat no
// player holds. A player who leaves during a hand keeps the seat to its end
// (time-outs act for it) and may come back to it; between hands the seat goes
// to a robot. A newcomer takes a robot's seat between hands; during a hand the
// game decides (zha jin hua hands it a seat that is out of the hand at once,
// the banker games let it wait for the hand's end).
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "protocol/FiveSeatProtocol.h"
#include "server/GameModule.h"
#include "server/SeatedTable.h"

namespace qelserver {

namespace fiveseat {
constexpr int kSeats = FIVESEAT_SEAT_COUNT;
} // namespace fiveseat

// Timings in milliseconds shared by the five-seat games. A player's decision
// is shown with the game's own time and made for it graceMs after that runs
// out (a clock that reaches 0 on a slow line still counts); for a player who
// is away it is made after absentMs; robots think robotMinMs to robotMaxMs.
struct FiveSeatTimings {
    int64_t robotMinMs = 800;
    int64_t robotMaxMs = 2000;
    int64_t graceMs = 1000;
    int64_t absentMs = 2000;
    int64_t startDelayMs = 1500; // every player ready -> the hand starts
    // A player who has not pressed continue this long after a hand leaves
    // the table when another player at it is waiting.
    int64_t readyTimeoutMs = 30000;
};

class FiveSeatTable : public SeatedTable {
public:
    static constexpr int kSeats = fiveseat::kSeats;

    FiveSeatTable(GameContext& context, const FiveSeatTimings& timings, const char* game, int number);

    bool hasSession(SessionId session) const override;
    // Seats a newcomer could still have: robots' and empty ones, less those
    // promised to newcomers who wait.
    int room() const;
    bool takesNewcomer() const override { return !finished() && room() > 0; }

    bool seatNewcomer(const PlayerInfo& player) override;
    void rejoin(int seat, const PlayerInfo& player) override;
    void leave(SessionId session) override;
    void ready(SessionId session) override;
    void message(SessionId session, const Frame& frame) override;

protected:
    // ---- the game's part ----
    virtual void startHand() = 0;
    // The table between hands (the reset, the table message and the seats).
    virtual void sendWaitingTable(int seat) = 0;
    // The hand under way as this seat sees it, and what the table waits for.
    virtual void sendRunningTable(int seat) = 0;
    virtual void onRequest(int seat, const Frame& frame) = 0;
    // During a hand: the seat's player went away / came back.
    virtual void seatWentAway(int seat) { (void)seat; }
    virtual void seatCameBack(int seat) { (void)seat; }
    // During a hand: may this seat's continue count for the next hand?
    virtual bool readyDuringHand(int seat) const
    {
        (void)seat;
        return false;
    }
    // During a hand: the robot's seat a newcomer takes now, or -1 to let it
    // wait for the hand's end.
    virtual int seatForNewcomerDuringHand() { return -1; }
    // During a hand: a newcomer sat down in that seat (and has its table).
    virtual void newcomerSeated(int seat) { (void)seat; }
    // The seat's record in the table message, as the viewer sees it.
    virtual std::string seatRecord(int seat, int viewer, bool waiting) const = 0;

    // ---- for the games ----
    std::mt19937& random() { return ctx().random(); }
    const FiveSeatTimings& timings() const { return _timings; }

    // Deals given instead of a shuffle (tests, replays): those that are not
    // `cards` different cards from 1 to 52 are dropped with a log line.
    void presetDeals(const std::vector<std::vector<int>>& deals, std::size_t cards);
    // The next preset deal, or else a shuffled pack of 52.
    std::vector<int> nextPack();
    // Every seat's record, ';'-separated, for the table message.
    std::string seatRecords(int viewer, bool waiting) const;

    int64_t baseCents() const;
    // Takes from the seat's money; false (nothing taken) when it has too little.
    // A player's coins go in and out with the hand's round in the account
    // store (see AccountStore): stakes of a hand the server never finished
    // are refunded at its next start.
    bool takeCents(int seat, int64_t cents);
    // False when a player's payout could not be stored: the player's stakes
    // of the hand stay open (refunded at the next start), so the hand's
    // frames show that seat nothing won and nothing lost.
    bool giveCents(int seat, int64_t cents);
    // A win giveCents could not pay to a seat with nothing staked for it,
    // kept owed with the hand's round and paid at the next start; false when
    // that cannot be stored either.
    bool oweCents(int seat, int64_t cents);
    // The seat's player is paid nothing now and the stakes of the hand stay
    // open (refunded at the next start), as when giveCents fails.
    void keepStakesOpen(int seat);
    // A payout to the seat's player failed this hand.
    bool unpaid(int seat) const;
    // Tells every player whose payout failed that the hand did not complete.
    void tellUnpaid();

    // When a seat's pending decision is made for it: shownMs plus the grace
    // for a player at the table, absentMs for one who is away, a robot's
    // thinking time.
    int64_t decisionDelay(int seat, int64_t shownMs);

    // The game's hand is over (running() is false now): players who went
    // away lose their seats, newcomers who wait sit down, robots fill the
    // rest, and the table waits for the players' continue.
    void handOver();

    void beginHand() override;
    bool hasWaitingPlayers() const override { return !_waiting.empty(); }

private:
    struct Waiting {
        PlayerInfo player;
    };

    bool seatHuman(const PlayerInfo& player, int preferred);
    // The hand's round in the account store, opened when first needed.
    RoundId handRound();
    void sendWaitingTables(int exceptSeat);

    RoundId _round = 0;               // the hand's, opened with its first stake
    std::vector<std::string> _unpaid; // accounts whose payout of the hand was not stored
    FiveSeatTimings _timings;
    std::deque<Waiting> _waiting;
    std::deque<std::vector<int>> _presets;
};

// Whole seconds for the client's clock, rounded up.
std::string secondsText(int64_t ms);
// The money of a hand in the frames: whole cents as "%.2f".
std::string centsText(int64_t cents);
// Cents from an amount a client sent ("%0.2f"); false when it is no number.
bool parseCents(const std::string& text, int64_t* cents);
// The share of an amount that a rate takes, rounded down (the house's rake).
int64_t rateOf(int64_t cents, double rate);

} // namespace qelserver
