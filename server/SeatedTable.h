#pragma once
// What every seated card table of the back end (landlord, the poker tables,
// the five-seat tables) does the same way: the seats with their players and
// robots, the timers the table owns (all cancelled when it goes), a player
// who comes back on a new connection, frames to a seat or to all, the wait
// for every player's continue after a hand, and the table ending when no
// player is left. The game keeps its own rounds and says through a few hooks
// what a seat change means to it.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "server/GameModule.h"
#include "server/SeatTable.h"

namespace qelserver {

// Robots think robotMinMs to robotMaxMs; a player who has not pressed
// continue readyTimeoutMs after a hand leaves when another one is waiting.
// startDelayMs after every player is ready the hand starts.
struct SeatedTimings {
    int64_t robotMinMs = 800;
    int64_t robotMaxMs = 2000;
    int64_t readyTimeoutMs = 30000;
    int64_t startDelayMs = 1500;
};

class SeatedTable {
public:
    SeatedTable(GameContext& context, int seats, int number, const char* game, const SeatedTimings& timings);
    virtual ~SeatedTable();
    SeatedTable(const SeatedTable&) = delete;
    SeatedTable& operator=(const SeatedTable&) = delete;

    int number() const { return _number; }
    // A hand (or game) is under way.
    virtual bool running() const = 0;
    // No player is left: the module drops the table.
    bool finished() const { return _finished; }
    int humans() const;
    int onlineHumans() const;
    // The seat a player of this account holds (connected or not); -1 if none.
    int seatOfAccount(const std::string& account) const;
    int seatOfSession(SessionId session) const;
    // The player belongs to this table (seated, or waiting for a seat).
    virtual bool hasSession(SessionId session) const { return seatOfSession(session) >= 0; }
    // A newcomer may be given a seat here now.
    virtual bool takesNewcomer() const = 0;

    // The module's calls. The enter answer has been sent before the first two.
    virtual bool seatNewcomer(const PlayerInfo& player) = 0;
    // The player of a held seat is back on a new connection.
    virtual void rejoin(int seat, const PlayerInfo& player) = 0;
    // The player leaves the table (the leave request or a lost connection).
    virtual void leave(SessionId session) = 0;
    virtual void ready(SessionId session) = 0;
    virtual void message(SessionId session, const Frame& frame) = 0;
    // The room is going away with its clock: its timers are not cancelled.
    virtual void abandon();

protected:
    // ---- the game's hooks ----
    // startDelayMs after the table found every player ready: the hand starts
    // unless something changed meanwhile.
    virtual void beginHand() = 0;
    // Something of the last hand is still under way: no new one is prepared.
    virtual bool handPending() const { return false; }
    // Every seat that must say so is ready for the next hand.
    virtual bool readyForHand() const { return onlineReady(); }
    // The seat got a new occupant or was emptied.
    virtual void seatChanged(int seat) { (void)seat; }
    // What a robot sits down with and is topped up to.
    virtual int64_t robotPurse() const;
    // The table finished: the timer ids the game holds are void now.
    virtual void timersCancelled() {}
    // Players who wait for a seat keep an empty table open.
    virtual bool hasWaitingPlayers() const { return false; }

    // ---- for the games ----
    GameContext& ctx() const { return _ctx; }
    const char* game() const { return _game; }
    int seatCount() const { return _seats.size(); }
    SeatTable& seats() { return _seats; }
    const SeatTable& seats() const { return _seats; }

    // Timers the table owns; all cancelled when it goes.
    TimerId schedule(int64_t delayMs, std::function<void()> fn);
    void cancelTimer(TimerId& id);

    bool isHuman(int seat) const;
    bool isOnline(int seat) const;
    bool isRobot(int seat) const;
    // A player's seat held for a player who is not connected.
    bool isAway(int seat) const;
    // A name that travels inside records (the list separators taken out).
    std::string seatName(int seat) const;
    int userId(int seat) const;
    const std::string& address(int seat) const;
    void setAddress(int seat, const std::string& text);

    int64_t limitCents() const;
    // A robot's purse, or the player's balance in the room's coins.
    int64_t balanceCents(int seat) const;

    // Frames to a connected player's seat, or to every seat but one.
    void send(int seat, int command, const Fields& fields);
    void broadcast(int command, const Fields& fields, int exceptSeat = -1);

    // Seats the player in the lowest empty seat (ready when told so, from
    // "本地"); -1 when the table is full.
    int seatPlayer(const PlayerInfo& player, bool ready);
    // Empties the seat and forgets where it was from.
    void freeSeat(int seat);
    // Robots, ready, sit in every empty seat.
    void fillRobots();
    // The house tops up robots under half their purse so that a table never runs dry.
    void topUpRobots();
    // The seat's player is back on the session; false when the seat holds no
    // player. The old connection, if any, is closed (its leave finds no seat).
    bool reclaimSeat(int seat, SessionId session, SessionId* old);
    // Every connected player has pressed continue.
    bool onlineReady() const;
    // Sends the player away: its balance is below the room's minimum.
    void kickShortOfCoins(SessionId session);

    int64_t robotDelay();

    // Counts readyTimeoutMs anew for the players' continue after a hand.
    void armReadyDeadline();
    void stopReadyDeadline() { cancelTimer(_readyTimer); }

    // The table finishes when no player is left and nothing runs.
    void markFinishedIfEmpty();
    // Between hands: robots fill the seats and, once every player is ready,
    // the hand is prepared.
    void maybeStart();
    bool startPending() const { return _startTimer != 0; }
    // A player's seat is given up between hands: the seat is emptied and
    // refilled; false when the table finished with it.
    bool releaseSeat(int seat);

    // Names and texts travel inside records: the characters that split frames and lists go.
    static std::string clean(const std::string& text);

private:
    void readyDeadline();

    GameContext& _ctx;
    const int _number;
    const char* const _game;
    SeatedTimings _timings;
    SeatTable _seats;
    std::vector<std::string> _address;
    std::set<TimerId> _timers;
    TimerId _readyTimer = 0;
    TimerId _startTimer = 0;
    bool _finished = false;
    int _robotSerial = 0;
};

} // namespace qelserver
