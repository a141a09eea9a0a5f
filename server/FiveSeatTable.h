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
#include "server/SeatTable.h"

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

class FiveSeatTable {
public:
    static constexpr int kSeats = fiveseat::kSeats;

    FiveSeatTable(GameContext& context, const FiveSeatTimings& timings, const char* game, int number);
    virtual ~FiveSeatTable();
    FiveSeatTable(const FiveSeatTable&) = delete;
    FiveSeatTable& operator=(const FiveSeatTable&) = delete;

    int number() const { return _number; }
    // A hand is under way (from its start to its result).
    virtual bool running() const = 0;
    // No player is left: the module drops the table.
    bool finished() const { return _finished; }
    int humans() const;
    int onlineHumans() const;
    int seatOfAccount(const std::string& account) const;
    int seatOfSession(SessionId session) const;
    // Seated, or waiting for a seat at the hand's end.
    bool hasSession(SessionId session) const;
    // Seats a newcomer could still have: robots' and empty ones, less those
    // promised to newcomers who wait.
    int room() const;

    // The module's calls. The enter answer has been sent before the first two.
    bool addNewcomer(const PlayerInfo& player);
    void rejoin(int seat, const PlayerInfo& player);
    void leave(SessionId session);
    void ready(SessionId session);
    void message(SessionId session, const Frame& frame);
    // The room is going away with its clock: the timers are not cancelled.
    void abandonTimers();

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

    // ---- for the games ----
    GameContext& ctx() const { return _ctx; }
    const char* game() const { return _game; }
    std::mt19937& random() { return _ctx.random(); }
    const FiveSeatTimings& timings() const { return _timings; }

    TimerId schedule(int64_t delayMs, std::function<void()> fn);
    void cancelTimer(TimerId& id);

    void send(int seat, int command, const Fields& fields);
    void broadcast(int command, const Fields& fields, int exceptSeat = -1);

    bool isHuman(int seat) const;
    bool isOnline(int seat) const;
    bool isRobot(int seat) const;
    // A name that travels inside records (the list separators taken out).
    std::string seatName(int seat) const;
    int userId(int seat) const;
    const std::string& address(int seat) const;

    int64_t baseCents() const;
    int64_t limitCents() const;
    int64_t balanceCents(int seat) const;
    // Takes from the seat's money; false (nothing taken) when it has too little.
    // A player's coins go in and out with the hand's round in the account
    // store (see AccountStore): stakes of a hand the server never finished
    // are refunded at its next start.
    bool takeCents(int seat, int64_t cents);
    // False when a player's payout could not be stored: the player's stakes
    // of the hand stay open (refunded at the next start), so the hand's
    // frames show that seat nothing won and nothing lost.
    bool giveCents(int seat, int64_t cents);
    // A payout to the seat's player failed this hand.
    bool unpaid(int seat) const;
    // Tells every player whose payout failed that the hand did not complete.
    void tellUnpaid();

    int64_t robotDelay();
    // When a seat's pending decision is made for it: shownMs plus the grace
    // for a player at the table, absentMs for one who is away, a robot's
    // thinking time.
    int64_t decisionDelay(int seat, int64_t shownMs);

    // The game's hand is over (running() is false now): players who went
    // away lose their seats, newcomers who wait sit down, robots fill the
    // rest, and the table waits for the players' continue.
    void handOver();

private:
    struct Waiting {
        PlayerInfo player;
    };

    bool seatHuman(const PlayerInfo& player, int preferred);
    void fillRobots();
    void topUpRobots();
    void maybeStart();
    void start();
    void readyDeadline();
    void markFinishedIfEmpty();
    void sendWaitingTables(int exceptSeat);
    int64_t robotPurse() const;

    GameContext& _ctx;
    RoundId _round = 0;               // the hand's, opened with its first stake
    std::vector<std::string> _unpaid; // accounts whose payout of the hand was not stored
    FiveSeatTimings _timings;
    const char* _game;
    int _number;
    SeatTable _seats{kSeats};
    std::string _address[kSeats];
    std::deque<Waiting> _waiting;
    std::set<TimerId> _timers;
    TimerId _startTimer = 0;
    TimerId _readyTimer = 0;
    bool _finished = false;
    int _robotSerial = 0;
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
