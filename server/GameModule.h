#pragma once
// The interface between the game-server framework and one game's rules.
//
// The framework owns the sockets: it accepts connections, reassembles and
// checks frames, answers heartbeats (250), checks command 1 (room id, account
// and session key against the web service's sessions; one session per
// account and room, see takesPlayerBack) and drops silent or broken
// connections. For each room it holds one GameModule and a
// GameContext through which the module talks back: send, broadcast, kick,
// timers, the clock and the shared account store.
//
// Every call into a module happens on the framework's loop thread, never
// re-entrantly: when a module closes or kicks a player, onLeave for that
// player comes after the current call has returned.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "protocol/GameProtocol.h"
#include "server/AccountStore.h"
#include "server/FrameCodec.h"
#include "server/GameCatalog.h"
#include "server/Notices.h"
#include "server/TimerQueue.h"

namespace qelserver {

using SessionId = uint64_t; // 0 names no session

// Told (command 254) instead of a round's result when a movement of it could
// not be stored: nothing is shown that a restart would not keep.
extern const char kTextNotStored[];

// One player who has entered (or is entering) a room.
struct PlayerInfo {
    SessionId session = 0;
    std::string account;
    int userId = 0;
    int roomId = 0;
};

class GameContext {
public:
    virtual ~GameContext() = default;

    // The loop's clock: milliseconds since the server opened (monotonic; the
    // same value during one call).
    virtual int64_t nowMs() const = 0;
    virtual const RoomInfo& room() const = 0;

    // False when the session is gone or the frame cannot be encoded (a field
    // holding "&", over 30 fields, over 1022 characters); that case is logged.
    virtual bool send(SessionId to, int command, const Fields& fields) = 0;
    // A frame given as its text, "cmd@f1&f2" (the scripted rooms).
    virtual bool sendText(SessionId to, const std::string& frameText) = 0;
    // To every player in this room except one (0: except nobody).
    virtual void broadcast(int command, const Fields& fields, SessionId except = 0) = 0;
    // Sends 255 with the text, takes the player out of the room (onLeave
    // follows) and closes the connection a little later.
    virtual void kick(SessionId who, const std::string& text) = 0;
    // Closes at once; onLeave follows.
    virtual void close(SessionId who) = 0;

    // The players now in this room, in order of entry.
    virtual std::vector<PlayerInfo> players() const = 0;

    // One-shot timer on the loop's clock; runs on the loop thread.
    virtual TimerId schedule(int64_t delayMs, std::function<void()> fn) = 0;
    virtual void cancel(TimerId id) = 0;

    virtual AccountStore& accounts() = 0;
    virtual const Notices& notices() const = 0;
    virtual std::mt19937& random() = 0;
};

class GameModule {
public:
    virtual ~GameModule() = default;

    // Called by the framework once, before any other call.
    void attach(GameContext* context) { _ctx = context; }

    // Command 1 passed the framework's checks. Answer it (normally with
    // command 1 and the game's state) and return true, or return false with
    // *refusal set: the player gets 255 with that text and is disconnected.
    virtual bool onEnter(const PlayerInfo& player, std::string* refusal) = 0;
    // Every other command of an entered player, except those below.
    virtual void onMessage(const PlayerInfo& player, const Frame& frame) = 0;
    // Exactly once for every accepted onEnter: command 102, a disconnect, a
    // silent connection dropped, a kick, a close or the server stopping.
    virtual void onLeave(const PlayerInfo& player) = 0;

    // An account enters this room while an earlier connection of it is
    // still here (one session per account and room). False: the earlier
    // one leaves first, as a disconnect would (onLeave), and the player
    // enters afresh. True: the room takes the player back on the new
    // connection (onEnter while the earlier one is still here, as a held
    // seat is given back); the earlier connection is closed after, unless
    // the room closed it itself.
    virtual bool takesPlayerBack() const { return false; }

    // Command 101.
    virtual void onReady(const PlayerInfo& player) { (void)player; }
    // Command 8.
    virtual void onLeaveTable(const PlayerInfo& player) { (void)player; }
    // Command 91; by default answers 91 with "notice text#3".
    virtual void onNoticeRequest(const PlayerInfo& player);
    // Every frame of a player of this room, command 1 and heartbeats included,
    // before the framework acts on it (recording, statistics).
    virtual void onFrame(const PlayerInfo& player, const Frame& frame)
    {
        (void)player;
        (void)frame;
    }
    // About every tick interval (100 ms unless configured) on the loop's clock.
    virtual void tick(int64_t nowMs) { (void)nowMs; }

protected:
    GameContext& ctx() const { return *_ctx; }
    bool send(SessionId to, int command, const Fields& fields) { return _ctx->send(to, command, fields); }
    void broadcast(int command, const Fields& fields, SessionId except = 0)
    {
        _ctx->broadcast(command, fields, except);
    }
    // The room's own balance (card coins or arcade coins) of an account, in cents.
    bool balanceCents(const std::string& account, int64_t* out) const;
    // Adds to (or, negative, takes from) the room's balance of an account;
    // refused when the account is unknown or the balance would go below zero.
    // With a hand (this room's text, see storedHand), it is stored with the movement.
    bool adjustCoins(const std::string& account, int64_t deltaCents, int64_t* balanceAfter = nullptr,
        const std::string* hand = nullptr);

    // What an account keeps in this room between visits and starts of the
    // server, as the game's own text; "" for nothing.
    std::string storedHand(const std::string& account) const;
    // Stores it alone; false (the stored one stands) when it cannot be stored.
    bool storeHand(const std::string& account, const std::string& text);

    // Coins of the room's current round (opened on the first stake): a stake
    // stays recorded with its round until payouts cover it or the round
    // settles, so a server killed mid-round refunds it at the next start.
    // Refused like adjustCoins, and also when the movement cannot be stored.
    bool stakeCoins(const std::string& account, int64_t cents, int64_t* balanceAfter = nullptr);
    bool payCoins(
        const std::string& account, int64_t cents, int64_t* balanceAfter = nullptr, const std::string* hand = nullptr);
    // A payout that could not be stored, kept owed to the account with the
    // round: with the account among settleRound's unpaid, the next start pays
    // it. False when that cannot be stored either.
    bool oweCoins(const std::string& account, int64_t cents);
    // The round is over (every payout made); the next stake opens a new one.
    // The open stakes of the accounts in unpaid (a payout to them could not
    // be stored) stay open and are refunded at the next start.
    void settleRound(const std::vector<std::string>& unpaid = {});
    // Forgets the current round without settling it: its open stakes are
    // refunded at the next start (a payout that could not be stored).
    void abandonRound() { _round = 0; }

private:
    // The name this room's hands and rounds are stored under ("shuihu/802").
    std::string storeName() const;

    GameContext* _ctx = nullptr;
    RoundId _round = 0;
};

// A rate, a factor or a figure of the room as the frames carry it: the
// shortest decimal text that reads back as the same value, never in
// exponent form (0.05, 1.5, 2, 1000000); "0" for what is not finite.
std::string rateText(double rate);

// Builds the module of one room; the framework calls it once per room.
using ModuleFactory = std::function<std::unique_ptr<GameModule>(const RoomInfo&)>;

// What the framework does with one frame of an entered player: command 102
// leaves (returns true: the caller takes the player out and calls onLeave),
// 8, 91 and 101 go to their hooks, everything else to onMessage. Heartbeats
// and command 1 never get here.
bool dispatchToModule(GameModule& module, const PlayerInfo& player, const Frame& frame);

} // namespace qelserver
