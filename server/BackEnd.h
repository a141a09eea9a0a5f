#pragma once
// The whole local back end in one object: the account store, the notices,
// the web service and the game servers, started together on 127.0.0.1. The
// executable and the tests both use it.
#include <map>
#include <memory>
#include <string>

#include "server/AccountStore.h"
#include "server/GameServer.h"
#include "server/Notices.h"
#include "server/WebService.h"

namespace qelserver {

constexpr int kDefaultWebPort = 18080;

struct BackEndConfig {
    std::string dataDir;         // accounts and notices; empty keeps them in memory
    WebConfig web;               // web.port 0: any free port
    GameServerConfig games;      // games.ports: which games, on which ports
    AccountStore::Options store; // the database's tuning
    // Game type -> module, over the built-in ones (a scripted room, a test's module).
    std::map<int, ModuleFactory> modules;
};

// Every game on the port the client falls back to for it.
std::map<int, int> defaultGamePorts();
// Every game on a free port.
std::map<int, int> ephemeralGamePorts();
// Game type t on base + t - 1.
std::map<int, int> gamePortsFromBase(int base);

class BackEnd {
public:
    BackEnd();
    ~BackEnd();

    bool start(const BackEndConfig& config, std::string* error);
    void stop();

    int webPort() const;
    int gamePort(int gameType) const;
    std::string baseUrl() const;
    // "qelserver ready web=18080 url=http://127.0.0.1:18080/ texas=9090 ... data=DIR"
    std::string readyLine() const;

    AccountStore& accounts() { return _accounts; }
    const Notices& notices() const { return _notices; }
    WebService* web() { return _web.get(); }
    GameServer* games() { return _games.get(); }

private:
    BackEndConfig _config;
    AccountStore _accounts;
    Notices _notices;
    std::unique_ptr<GameServer> _games;
    std::unique_ptr<WebService> _web;
};

} // namespace qelserver
