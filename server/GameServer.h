#pragma once
// The game servers: one listening port per game on 127.0.0.1, all served by
// one single-threaded epoll loop. Each connection is one session, and an
// account has one session in a room and sessions in a few rooms at most;
// each room of the catalogue has one GameModule (see GameModule.h) that
// plays it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "server/AccountStore.h"
#include "server/GameModule.h"
#include "server/Notices.h"

namespace qelserver {

struct GameServerConfig {
    std::string host = "127.0.0.1";
    // Game type -> port (0: any free port). Games not listed are not served.
    std::map<int, int> ports;
    // A fixed port that is taken falls back to a free one (logged) instead of failing.
    bool fallbackToEphemeral = false;
    int64_t idleTimeoutMs = 60000;     // a session silent this long is dropped
    int64_t refuseLingerMs = 10000;    // a refused or kicked client is closed after this
    int64_t tickMs = 100;              // module tick and housekeeping interval
    std::size_t maxConnections = 2048; // players in rooms
    // Rooms one account is in at once (one session in each: entering a room
    // again replaces the account's earlier session there).
    std::size_t maxSessionsPerAccount = 4;
    // Connections that have not entered a room (or have left it) are closed
    // after this, and count against maxWaiting, not against the players;
    // past maxWaiting the oldest of them makes way for a new one.
    int64_t enterTimeoutMs = 5000;
    std::size_t maxWaiting = 4096;
    std::size_t maxPendingOutput = 1024 * 1024; // a client that reads nothing is dropped past this
    bool verbose = false;                       // log enters and leaves too, not only faults
    unsigned randomSeed = 0;                    // 0: seeded from the system
};

class GameServer {
public:
    GameServer(AccountStore* accounts, const Notices& notices);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Before open(): the module of each room of a game; games without one get
    // the default module, which accepts the player and keeps it alive.
    void setModuleFactory(int gameType, ModuleFactory factory);

    // Opens the listening sockets and builds the rooms' modules.
    bool open(const GameServerConfig& config, std::string* error);
    // The port a game listens on; 0 when it is not served.
    int port(int gameType) const;

    // Runs the loop on a thread of its own.
    bool start(std::string* error);
    // Runs the loop on the calling thread until stop().
    void run();
    // From any thread; returns once the loop has finished (and joined, when started).
    void stop();

    std::size_t connectionCount() const;

    // For tests: the loop's clock (timers, ticks, the idle drop) runs rate
    // times as fast as the wall from now on; 1 is real time. Rates below 1
    // or above 1000 are logged and ignored. From any thread.
    void setClockRate(double rate);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace qelserver
