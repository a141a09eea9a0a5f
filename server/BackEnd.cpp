#include "server/BackEnd.h"

#include <csignal>

#include "server/BuiltinModules.h"
#include "server/GameCatalog.h"
#include "server/Log.h"

namespace qelserver {

std::map<int, int> defaultGamePorts()
{
    std::map<int, int> ports;
    for (const GameInfo& g : gameCatalog())
        ports[g.type] = g.defaultPort;
    return ports;
}

std::map<int, int> ephemeralGamePorts()
{
    std::map<int, int> ports;
    for (const GameInfo& g : gameCatalog())
        ports[g.type] = 0;
    return ports;
}

std::map<int, int> gamePortsFromBase(int base)
{
    std::map<int, int> ports;
    for (const GameInfo& g : gameCatalog())
        ports[g.type] = base == 0 ? 0 : base + g.type - 1;
    return ports;
}

BackEnd::BackEnd() = default;

BackEnd::~BackEnd() { stop(); }

bool BackEnd::start(const BackEndConfig& config, std::string* error)
{
    stop();
    _config = config;
    // Writing to a socket the peer has closed must give an error, not end the process.
    struct sigaction old {};
    if (sigaction(SIGPIPE, nullptr, &old) == 0 && old.sa_handler == SIG_DFL)
        signal(SIGPIPE, SIG_IGN);

    // In this order: the data folder is this back end's alone before
    // anything in it is read; every port is bound before a stake of an
    // earlier run is refunded, so a back end that cannot serve changes
    // nothing; and nothing is served before the accounts are open.
    if (!config.dataDir.empty() && !_accounts.lockDataDir(config.dataDir, error))
        return false;
    _notices = loadNotices(config.dataDir);
    _games = std::make_unique<GameServer>(&_accounts, _notices);
    std::map<int, ModuleFactory> modules = builtinModules();
    for (const auto& kv : config.modules)
        modules[kv.first] = kv.second;
    for (const auto& kv : modules)
        _games->setModuleFactory(kv.first, kv.second);
    GameServer* games = _games.get();
    _web = std::make_unique<WebService>(&_accounts, _notices, [games](int type) { return games->port(type); });
    // The web port first: it has no free port to fall back to.
    if (!_web->open(config.web, error) || !_games->open(config.games, error)
        || !_accounts.open(config.dataDir, config.store, error) || !_games->start(error)) {
        _web.reset();
        _games.reset();
        _accounts.close();
        return false;
    }
    keepDefaultNotices(config.dataDir);
    _web->start();
    return true;
}

void BackEnd::stop()
{
    if (_web)
        _web->stop();
    if (_games)
        _games->stop();
    _web.reset();
    _games.reset();
}

int BackEnd::webPort() const { return _web ? _web->port() : 0; }

int BackEnd::gamePort(int gameType) const { return _games ? _games->port(gameType) : 0; }

std::string BackEnd::baseUrl() const { return _web ? _web->baseUrl() : std::string(); }

std::string BackEnd::readyLine() const
{
    std::string line = "qelserver ready web=" + std::to_string(webPort()) + " url=" + baseUrl();
    for (const GameInfo& g : gameCatalog()) {
        int p = gamePort(g.type);
        if (p > 0)
            line += " " + g.code + "=" + std::to_string(p);
    }
    line += " data=" + (_config.dataDir.empty() ? std::string("(memory)") : _config.dataDir);
    return line;
}

} // namespace qelserver
