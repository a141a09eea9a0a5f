#include "server/WebConnectionGate.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

#include "server/Log.h"

namespace qelserver {

WebConnectionGate::WebConnectionGate(std::size_t perAddress, std::size_t total)
    : _perAddress(perAddress > 0 ? perAddress : 1)
    , _total(total > 0 ? total : 1)
{
}

int WebConnectionGate::idleLocked(int sock, const Entry& e) const
{
    if (!e.waiting)
        return kAtWork;
    // A request's head that came in full but is not read yet is a request
    // on its way to its worker: that connection is not idle. A head sent a
    // byte now and then stays short of its end.
    char head[4096];
    ssize_t n;
    do {
        n = ::recv(sock, head, sizeof(head), MSG_PEEK | MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    if (n <= 0)
        return kSilent;
    static const char kEnd[] = "\r\n\r\n";
    return std::search(head, head + n, kEnd, kEnd + 4) == head + n ? kDripping : kAtWork;
}

int WebConnectionGate::oldestIdleLocked(const std::string* address) const
{
    // A head begun and left unfinished goes before a connection that has
    // sent nothing yet: that one may be a client just connected, its
    // request on the way, and on loopback it shares the address with the
    // connections that drip.
    int found = -1;
    int foundKind = kAtWork;
    uint64_t order = 0;
    for (const auto& kv : _conns) {
        if (address && kv.second.address != *address)
            continue;
        const int kind = idleLocked(kv.first, kv.second);
        if (kind == kAtWork)
            continue;
        if (found < 0 || kind > foundKind || (kind == foundKind && kv.second.order < order)) {
            found = kv.first;
            foundKind = kind;
            order = kv.second.order;
        }
    }
    return found;
}

void WebConnectionGate::eraseLocked(int sock)
{
    auto it = _conns.find(sock);
    if (it == _conns.end())
        return;
    auto count = _counts.find(it->second.address);
    if (count != _counts.end() && --count->second == 0)
        _counts.erase(count);
    _conns.erase(it);
}

void WebConnectionGate::dropLocked(int sock)
{
    // Shut down, not closed: the worker that holds the socket wakes up to
    // its end and closes it, so the number is never reused under it.
    ::shutdown(sock, SHUT_RDWR);
    eraseLocked(sock);
}

bool WebConnectionGate::admit(int sock, const std::string& address)
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto count = _counts.find(address);
    if (count != _counts.end() && count->second >= _perAddress) {
        const int victim = oldestIdleLocked(&address);
        if (victim < 0) {
            serverLogRepeat("web: %zu connections from %s, all at work; a new one closed", count->second,
                logQuote(address, 48).c_str());
            return false;
        }
        serverLogRepeat("web: %zu connections from %s; the oldest idle one closed for a new one", count->second,
            logQuote(address, 48).c_str());
        dropLocked(victim);
    }
    if (_conns.size() >= _total) {
        const int victim = oldestIdleLocked(nullptr);
        if (victim < 0) {
            serverLogRepeat("web: %zu connections, all at work; a new one closed", _conns.size());
            return false;
        }
        serverLogRepeat("web: %zu connections; the oldest idle one closed for a new one", _conns.size());
        dropLocked(victim);
    }
    Entry& e = _conns[sock];
    e.address = address;
    e.order = _next++;
    ++_counts[address];
    return true;
}

void WebConnectionGate::setWaiting(int sock, bool waiting)
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _conns.find(sock);
    if (it != _conns.end())
        it->second.waiting = waiting;
}

void WebConnectionGate::release(int sock)
{
    std::lock_guard<std::mutex> lock(_mutex);
    eraseLocked(sock);
}

void WebConnectionGate::shutdownAll()
{
    std::lock_guard<std::mutex> lock(_mutex);
    while (!_conns.empty())
        dropLocked(_conns.begin()->first);
}

std::size_t WebConnectionGate::size() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _conns.size();
}

} // namespace qelserver
