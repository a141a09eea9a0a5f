#pragma once
// Runs one game module without sockets, on a clock the test moves: players
// enter, send frames and disconnect by calls, and every frame the module
// sends is kept for the test to read. The calls into the module follow the
// framework's rules (command 102 leaves; 8, 91 and 101 go to their hooks;
// onLeave after the current call when the module closes or kicks).
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/GameModule.h"

namespace qelserver {

class ModuleHarness : public GameContext {
public:
    // With no store given, an in-memory store with the seed accounts is used.
    explicit ModuleHarness(const RoomInfo& room, AccountStore* accounts = nullptr, unsigned seed = 1);
    ~ModuleHarness() override;

    void setModule(std::unique_ptr<GameModule> module);
    GameModule* module() { return _module.get(); }

    // The player enters (the framework's room and key checks taken as passed).
    // Returns the session, or 0 when the module refused (its text in *refusal).
    SessionId enter(const std::string& account, std::string* refusal = nullptr);
    void receive(SessionId who, int command, const Fields& fields = {});
    void disconnect(SessionId who);
    // Moves the clock by ms: timers run in due order, tick every tick interval.
    void advance(int64_t ms);
    void setTickMs(int64_t ms) { _tickMs = ms > 0 ? ms : 1; }

    struct Sent {
        SessionId to = 0;
        int command = 0;
        Fields fields;
    };
    // The frames sent to one player since the last take.
    std::vector<Sent> take(SessionId who);
    const std::vector<Sent>& allSent() const { return _sent; }
    bool inRoom(SessionId who) const;

    // GameContext
    int64_t nowMs() const override { return _now; }
    const RoomInfo& room() const override { return _room; }
    bool send(SessionId to, int command, const Fields& fields) override;
    bool sendText(SessionId to, const std::string& frameText) override;
    void broadcast(int command, const Fields& fields, SessionId except) override;
    void kick(SessionId who, const std::string& text) override;
    void close(SessionId who) override;
    std::vector<PlayerInfo> players() const override;
    TimerId schedule(int64_t delayMs, std::function<void()> fn) override;
    void cancel(TimerId id) override { _timers.cancel(id); }
    AccountStore& accounts() override { return *_accounts; }
    const Notices& notices() const override { return _notices; }
    std::mt19937& random() override { return _random; }

private:
    void leave(SessionId who);
    void flushLeaves();

    RoomInfo _room;
    std::unique_ptr<AccountStore> _ownAccounts;
    AccountStore* _accounts;
    Notices _notices;
    std::mt19937 _random;
    std::unique_ptr<GameModule> _module;
    TimerQueue _timers;
    int64_t _now = 0;
    int64_t _tickMs = 100;
    int64_t _nextTick = 100;
    SessionId _nextSession = 1;
    std::vector<PlayerInfo> _players;
    std::deque<PlayerInfo> _leaving;
    std::vector<Sent> _sent;
    std::map<SessionId, std::size_t> _taken;
};

} // namespace qelserver
