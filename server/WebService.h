#pragma once
// The web back end on 127.0.0.1: the login ("data/login.ashx"), the data
// requests ("data/client_data.ashx": notices, balances, rooms, the game
// server of a game) and the member web pages ("bank.aspx", ...). It runs on
// the HTTP library's own threads; the account store is shared with the game
// servers under its lock.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "server/AccountStore.h"
#include "server/LoginThrottle.h"
#include "server/Notices.h"

namespace qelserver {

struct WebConfig {
    std::string host = "127.0.0.1";
    int port = 0;                         // 0: any free port
    std::string url2;                     // the login reply's backup host; empty keeps the client's
    std::size_t maxBodyBytes = 16 * 1024; // whatever the body's encoding
    int64_t firstByteMs = 1000;           // a new connection's first bytes arrive within this
    int64_t requestDeadlineMs = 5000;     // a request's head and body arrive in full within this
    // Connections kept at once, each with its worker, and of them from one
    // address. At either cap the oldest connection still waiting for bytes
    // is closed for a new one (see WebConnectionGate.h).
    int workers = 64;
    int connectionsPerAddress = 32;
    int backlog = 1024; // connections the system holds until they are accepted
};

struct WebReply {
    int status = 200;
    std::string contentType;
    std::string body;
};

class WebService {
public:
    // gamePort gives the port a game type's server listens on (0: not served).
    WebService(AccountStore* accounts, const Notices& notices, std::function<int(int)> gamePort);
    ~WebService();
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    // Binds the port (nothing is served yet); false with *error when it is taken.
    bool open(const WebConfig& config, std::string* error);
    // Serves on a thread of its own.
    void start();
    void stop();
    int port() const { return _port; }
    // "http://127.0.0.1:<port>/": what the client's web-host configuration names.
    std::string baseUrl() const;

    // The handlers, also called directly by tests.
    // address: the client's, for slowing down guessed passwords ("" skips that).
    WebReply login(const std::string& body, const std::string& address = "");
    WebReply data(const std::string& body);
    WebReply page(const std::string& name, const std::map<std::string, std::string>& query);

    // The member pages the back end serves, with their titles.
    static const std::map<std::string, std::string>& pageTitles();

private:
    struct Impl;
    AccountStore* _accounts;
    Notices _notices;
    std::function<int(int)> _gamePort;
    WebConfig _config;
    int _port = 0;
    std::unique_ptr<Impl> _impl;
    LoginThrottle _throttle;
};

} // namespace qelserver
