#pragma once
// One landlord table of three seats: players and robots, the deal, the
// calling, the doubling, the play, the settlement and the wait for the next
// game. LandlordModule seats players at tables; the table talks to its
// players through the room's GameContext and keeps the timers it schedules,
// cancelling them when it goes.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "server/GameModule.h"
#include "server/LandlordRules.h"
#include "server/SeatedTable.h"

namespace qelserver {

// Timings in milliseconds. Robots act within robotMinMs to robotMaxMs; a
// player's prompt shows callMs, doubleMs or playMs on the client's clock and
// the time-out acts graceMs later (the clock reaching 0 on a slow line
// still counts). An absent player's time-out comes after absentMs.
struct LandlordConfig {
    int64_t robotMinMs = 800;
    int64_t robotMaxMs = 1500;
    int64_t callMs = 15000;
    int64_t doubleMs = 10000;
    int64_t playMs = 20000;
    int64_t graceMs = 1000;
    int64_t absentMs = 2000;
    // Consecutive time-outs after which the server hosts the player.
    int hostAfterTimeouts = 2;
    int64_t startDelayMs = 1500;  // everybody ready -> the deal
    int64_t dealDelayMs = 2500;   // the deal -> the first call prompt (the client deals card by card)
    int64_t settleDelayMs = 1500; // the last card -> the settlement
    // A player who has not pressed continue this long after a settlement
    // leaves the table when another player at it is waiting.
    int64_t readyTimeoutMs = 30000;
    // 54 cards dealt instead of a shuffle when set (tests, replays): seats 0,
    // 1 and 2 take 17 each in this order, the last three are the bottom cards.
    Cards presetPack;
};

class LandlordTable : public SeatedTable {
public:
    LandlordTable(GameContext& context, const LandlordConfig& config, int number);

    // Calling, doubling or playing.
    bool running() const override { return _phase != Phase::Idle; }
    // Between games with a seat a newcomer can take (empty or a robot's).
    bool takesNewcomer() const override;

    // A newcomer sits down (takesNewcomer() must hold).
    bool seatNewcomer(const PlayerInfo& player) override;
    // Mid-game this is the reconnect: the whole table again.
    void rejoin(int seat, const PlayerInfo& player) override;
    void leave(SessionId session) override;
    void message(SessionId session, const Frame& frame) override;
    void ready(SessionId session) override;

protected:
    void seatChanged(int seat) override;
    void timersCancelled() override;
    void beginHand() override;
    // The last game's settlement is on its way.
    bool handPending() const override { return _settleTimer != 0; }
    bool readyForHand() const override;

private:
    enum class Phase { Idle, Calling, Doubling, Playing };

    struct SeatGame {
        Cards hand;
        Cards onTable;       // the seat's play shown in this round
        int callPoints = -1; // -1: not called yet
        bool doubleDecided = false;
        bool doubled = false;
        int plays = 0; // plays this game, passes not counted
        bool hosting = false;
        int timeouts = 0; // consecutive
        TimerId timer = 0;
        int64_t deadlineMs = 0;
    };

    void cancelSeatTimers();

    // Sending.
    Fields snapshot(int seat, bool fresh) const;
    std::string seatRecord(int seat, bool fresh) const;
    Fields turnFields(int64_t ms) const;
    Fields callPromptFields(int64_t ms) const;
    Fields ownHandFields(int seat) const;
    // The broadcast of a play (no cards: a pass) by a seat whose hand has already given them up.
    Fields playedFields(int seat, const Cards& play) const;
    // The prompt that waits for a seat (call, double or turn), sent to one
    // seat or to all with the time shown on the clock.
    void sendPrompt(int to, int seat, int64_t ms);
    void promptAll(int seat);
    bool pending(int seat) const;
    int stateCode() const;

    // Seats.
    bool hostButton(int seat) const;
    std::string hostButtonList() const;
    std::string goldText(int seat) const;
    void releaseAbsent();

    // The game.
    void armAction(int seat);
    void act(int seat);
    void callTurn(int seat);
    void doCall(int seat, int points);
    void endCalling();
    void doDouble(int seat, bool doubled);
    void startPlaying();
    void playTurn();
    void refusePlay(int seat, int code);
    void doPlay(int seat, const Cards& cards);
    void setHosting(int seat, bool on);
    void finishGame(int winner);
    void sendSettlement();
    void endWithoutLandlord();
    void afterGame();

    int64_t promptMs() const;
    std::string money(double coins) const;
    std::string callAmount(int points) const;
    int64_t multiple() const;

    LandlordConfig _config;
    SeatGame _game[3];
    TimerId _dealTimer = 0;
    TimerId _settleTimer = 0;

    Phase _phase = Phase::Idle;
    int _gameNumber = 0;
    Cards _bottom;
    unsigned char _firstCard = 0;
    int _firstSeat = 0;
    int _landlord = -1;
    int _highest = 0; // highest call in points
    int _highestSeat = -1;
    int _calls = 0;
    int _actor = -1;    // the seat to call or to play
    int _lastSeat = -1; // the seat whose play is to beat (the actor leads when equal)
    Cards _last;
    int _bombs = 0;
    int _rockets = 0;
    // The settlement waiting for settleDelayMs.
    Fields _settleFields;
    // Winners of the last game whose payout was not stored, told with the settlement.
    std::vector<std::string> _unpaid;
};

} // namespace qelserver
