#pragma once
// One poker table of five seats, shared by hold'em and showhand: the
// players and robots in the seats, the ready flow between hands, the chips
// (taken from the balance as they are bet, paid back at the end), the
// betting rounds with their turns and clock, the showdown with side pots
// and split pots, a win without showdown, and players who leave or come
// back in the middle of a hand. HoldemTable and ShowhandTable deal the
// cards, set the limits of a turn and write their game's frames.
//
// The five seats are always taken (robots sit where no player does), so
// that the players sit in seats 0 to 4 as the clients expect. A player who
// leaves during a hand folds (unless all in) and keeps the seat until the
// hand ends. A newcomer during a hand takes the seat of a robot that is out
// of it, and watches until the next hand.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "protocol/PokerProtocol.h"
#include "server/GameModule.h"
#include "server/PokerRobot.h"
#include "server/PokerRules.h"
#include "server/SeatedTable.h"

namespace qelserver {

// Timings in milliseconds; amounts in the room's coins unless named cents.
struct PokerConfig {
    int64_t turnMs = 15000;   // a player's turn as the client's clock shows it
    int64_t graceMs = 1000;   // the time-out acts this much after the clock reaches 0
    int64_t absentMs = 1000;  // the time-out of a player who is not connected
    int64_t robotMinMs = 800; // robots think this long, at random up to robotMaxMs
    int64_t robotMaxMs = 2000;
    int64_t startDelayMs = 2000;    // everybody ready -> the deal
    int64_t dealDelayMs = 2500;     // the deal -> the first turn (the clients deal card by card)
    int64_t streetDelayMs = 1000;   // a betting round's end -> the next cards
    int64_t cardDelayMs = 1200;     // new cards -> the next turn
    int64_t showdownDelayMs = 800;  // the last card or fold -> the showdown or win frames
    int64_t resultDelayMs = 3000;   // the showdown -> the result list
    int64_t readyTimeoutMs = 30000; // a result unanswered this long, while another player waits, ends the seat
    int64_t swapMs = 8000;          // showhand: the hole-card swap phase
    double rakeRate = 0.05;         // taken from a player's net win of a hand
    // A robot's purse in cents; 0: twenty times the room's entry minimum, at
    // least 1000.00. Robots are topped up between hands when below half.
    int64_t robotPurseCents = 0;
    int firstDealer = -1;   // the first hand's dealer seat; -1 at random
    int robotSamples = 150; // deals a robot tries to judge its hand
    // Showhand: the most one raise adds before the fifth card, and the bet
    // of the last round, in base bets; the most a player puts in one hand
    // (0: the room's entry minimum, which every seated player holds).
    int raiseCapBases = 10;
    int finalBetBases = 20;
    double tableLimit = 0;
    // Cards dealt instead of a shuffle when set (tests): hold'em gives seat i
    // cards 2i and 2i + 1 and the board cards 10 to 14; showhand gives seat i
    // cards 5i to 5i + 4, the first face down.
    poker::CardList presetDeck;
    // Replace the robots' judgement (tests): the amount a robot sends for a
    // turn, as a client would (-1 folds), and whether it swaps its hole card.
    std::function<int64_t(const poker::RobotTurn&)> robotPolicy;
    std::function<bool(int seat, const poker::CardList& cards)> robotSwap;
};

class PokerTable : public SeatedTable {
public:
    PokerTable(GameContext& context, const PokerConfig& config, int number, const char* game);

    bool running() const override { return _phase != Phase::Idle; }
    // A newcomer can sit down now.
    bool takesNewcomer() const override;

    // A newcomer sits down (takesNewcomer() must hold); the enter answer is sent.
    bool seatNewcomer(const PlayerInfo& player) override;
    // The player of a seat is back on a new connection; the enter answer is sent.
    void rejoin(int seat, const PlayerInfo& player) override;
    // The player leaves the table (command 8, the leave request, a lost connection).
    void leave(SessionId session) override;
    // The player asks for the next hand.
    void ready(SessionId session) override;
    void message(SessionId session, const Frame& frame) override;
    // The room goes away with its clock: the stakes of a running hand go
    // back to the players still in it; the timers are forgotten.
    void abandon() override;

    // For tests and logs.
    int handNumber() const { return _handNumber; }
    int dealer() const { return _dealer; }

protected:
    enum class Phase { Idle, Dealing, Betting, Street, Swapping, Showdown };

    struct HandSeat {
        bool dealt = false;
        bool folded = false;
        bool acted = false;   // has acted since the last raise
        int64_t stack = 0;    // cents the seat may still put in
        int64_t roundBet = 0; // cents in this betting round
        int64_t totalBet = 0; // cents in this hand
        poker::CardList cards;
        int occupancy = 0; // whose hand it is (see _occupancy)
        bool robot = false;
        std::string account; // a player's hand: where its chips come from and go
        int userId = 0;
        int64_t net = 0;           // the hand's result, after the rake
        bool swapAnswered = false; // showhand
        bool unpaid = false;       // a payout to it was not stored: no result, the stake waits for the next start
    };

    // What the player to act may put in, in cents.
    struct Limits {
        int64_t toCall = 0;     // a call (at most the stack); 0: a check
        int64_t minRaise = 0;   // the least bet or raise; 0: none
        int64_t maxRaise = 0;   // the most
        int64_t allIn = 0;      // all in (hold'em) or show hand; 0: not offered
        int64_t fixedRaise = 0; // a raise must be exactly this (showhand's last round)
    };

    // ---- the game's part -------------------------------------------------
    // Command 10: the seats' records are the same for every player, so a
    // frame to several players builds them once (seatRecords) for all.
    virtual std::string seatRecords() const = 0;
    virtual Fields snapshot(int to, const std::string& records) const = 0;
    virtual void sendOwnCards(int seat) = 0; // a player back in the hand
    virtual void dealHand() = 0;             // stakes, cards, start frames, first round
    virtual Limits limits(int seat) const = 0;
    // The action code of an amount sent for the seat's turn, with the chips
    // it puts in; -1 when the amount is not allowed.
    virtual int classify(int seat, int64_t amountCents, int64_t* chips) const = 0;
    virtual void sendTurn(int to, int64_t msLeft) = 0; // to -1: every watcher
    virtual void announceAction(int seat, int code, int64_t chips) = 0;
    virtual void afterRound() = 0; // next cards, or showdown()
    virtual void announceReturn(int seat, int64_t cents) = 0;
    virtual void announceShowdown(const std::vector<int64_t>& payout) = 0;
    virtual void announceWin(int seat, int64_t payout) = 0;
    virtual int resultCommand() const = 0;
    virtual poker::CardList handCards(int seat) const = 0; // what the seat's hand is made of
    virtual poker::RobotTurn robotView(int seat) const = 0;
    virtual void gameMessage(int seat, SessionId session, const Frame& frame) = 0;
    // The seat can still put chips in (not all in, not at the table limit).
    virtual bool canPutMore(int seat) const;
    virtual void rejoinedMidHand(int seat) { (void)seat; }
    // A seat folded (its turn or not); the game's own phase may be waiting for it.
    virtual void folded(int seat) { (void)seat; }
    virtual void stopGameTimers() {}

    // ---- for the game ----------------------------------------------------
    static constexpr int kSeats = 5;

    void seatChanged(int seat) override;
    int64_t robotPurse() const override;
    void timersCancelled() override;
    void beginHand() override;

    // Frames: a watcher is a connected player who has not already asked for
    // the next hand; the seat's player gets its snapshot in any case.
    bool watching(int seat) const;
    void sendHand(int seat, int command, const Fields& fields);
    void broadcastHand(int command, const Fields& fields);
    void sendSnapshot(int seat);
    // The snapshot to every connected seat that is ready (for the next
    // hand), each after a reset (command 27) when asked to.
    void sendSnapshotsToReady(bool reset);

    // The occupant of the seat is the one playing its hand.
    bool isParticipant(int seat) const;
    bool live(int seat) const { return _hand[seat].dealt && !_hand[seat].folded; }
    int liveCount() const;
    // The next seat clockwise from a seat (all five are always taken).
    static int nextSeat(int seat) { return (seat + 1) % kSeats; }
    int64_t baseCents() const;
    int64_t potCents() const;
    int64_t occupantBalance(int seat) const;

    // Chips into the pot: from the player's balance or the robot's purse.
    bool takeChips(int seat, int64_t cents);
    void giveChips(int seat, int64_t cents);
    // The hand's round in the account store, opened with its first stake.
    RoundId round();
    void settleHand();
    // A blind or ante: what the stack allows; false when nothing could be taken.
    bool postStake(int seat, int64_t cents, bool intoRound);

    // Flow.
    void startRound(int firstSeat, bool keepBets);
    bool bettingPossible() const;
    void showdown();
    void flowAfter(int64_t delayMs, std::function<void()> fn);
    int someLiveSeat() const;

    static std::string money(int64_t cents);
    static std::string seconds(int64_t ms);
    static std::string flag(bool on) { return on ? "1" : "0"; }
    static std::string num(int64_t v) { return std::to_string(v); }
    // The action frame of a seat (its total bet in the pot this hand last) and a gold frame.
    Fields actionFields(
        int code, int seat, const std::string& amount, const std::string& stack, const std::string& currentBet) const;
    static Fields goldFields(int seat, const std::string& userId, int64_t cents);

    // The store outlives the room's context, which a closing room may no
    // longer reach: the chips go through these.
    AccountStore* const _accounts;
    const CoinKind _coin;
    RoundId _round = 0; // the hand's stakes, recorded with it
    PokerConfig _config;
    Phase _phase = Phase::Idle;
    int _handNumber = 0;
    int _dealer = -1;
    int _actor = -1;
    int64_t _currentBet = 0;
    int64_t _turnDeadline = 0;
    HandSeat _hand[kSeats];

private:
    struct Extra {
        bool waitNext = false; // asked for the next hand while this one runs
    };

    void notifyWaiting();
    void turn(int seat);
    void turnTimeout(int seat);
    void robotAct(int seat);
    void handleBet(int seat, const Frame& frame);
    void apply(int seat, int code, int64_t chips);
    void fold(int seat);
    void markFolded(int seat);
    void afterFold(int seat);
    bool needsToAct(int seat) const;
    void advance();
    void roundOver();
    void endWithoutShowdown();
    // Takes the rake, pays, and records each seat's net; returns what was paid.
    std::vector<int64_t> settle(std::vector<int64_t> payout);
    void sendResult();
    void afterHand();
    void cancelFlow();
    int64_t accountCents(const std::string& account) const;

    int _occupancy[kSeats] = {0, 0, 0, 0, 0};
    int _nextOccupancy = 1;
    Extra _extra[kSeats];
    TimerId _flowTimer = 0;
    TimerId _turnTimer = 0;
};

} // namespace qelserver
