#pragma once
// Which connections the web service keeps. Every accepted connection is
// admitted here before a worker serves it, and each has its worker at once:
// the connections of one address are capped, and so are all of them
// together. At a cap the oldest idle connection (one that waits for bytes
// and has no request's head in full come in; of those, one that began a
// head before one that has sent nothing) is shut down for the new one,
// so connections that send slowly or not at all cannot keep a request out;
// on loopback, where every local client has the same address, that is what
// lets a login through. When no connection at the cap is idle, the new one
// is turned away.
// Safe from any thread.
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace qelserver {

class WebConnectionGate {
public:
    WebConnectionGate(std::size_t perAddress, std::size_t total);

    // A connection was accepted from the address. False: it may not stay
    // (the caller closes it); otherwise release() must follow.
    bool admit(int sock, const std::string& address);
    // The connection's worker waits for bytes (true) or works on them.
    void setWaiting(int sock, bool waiting);
    // Before the connection's socket is closed.
    void release(int sock);
    // The service stops: every connection is shut down, its worker ends it.
    void shutdownAll();

    std::size_t size() const;

private:
    struct Entry {
        std::string address;
        uint64_t order = 0;
        bool waiting = true; // a new connection waits for its first bytes
    };
    // How idle a connection is: at work (or its head in), silent, or dripping.
    enum { kAtWork = 0, kSilent = 1, kDripping = 2 };
    int idleLocked(int sock, const Entry& e) const;
    // The oldest idle connection, of the address (or of any when null); -1 when none.
    int oldestIdleLocked(const std::string* address) const;
    void eraseLocked(int sock);
    // Shuts the connection down for its worker to end.
    void dropLocked(int sock);

    const std::size_t _perAddress;
    const std::size_t _total;
    mutable std::mutex _mutex;
    std::map<int, Entry> _conns;
    std::map<std::string, std::size_t> _counts;
    uint64_t _next = 0;
};

} // namespace qelserver
