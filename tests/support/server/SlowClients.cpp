/*
 * Keeps a fixed set of loopback connections busy from one background thread. The constructor opens
 * them all and then starts run(), which from then on is the only code to touch _fds until the
 * destructor has joined it. A slot whose connection failed holds -1 and is tried again on the next
 * round.
 */
#include "tests/support/server/SlowClients.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace qelserver {

SlowClients::SlowClients(int port, int count, bool drip) : _port(port), _drip(drip)
{
    for (int i = 0; i < count; ++i)
        _fds.push_back(openOne());
    _thread = std::thread([this] { run(); });
}

SlowClients::~SlowClients()
{
    _stop = true;
    // Joined before the sockets are closed, because run() still uses and replaces them. Its poll
    // waits at most 20 ms, so the stop flag is soon seen.
    _thread.join();
    for (int fd : _fds)
        if (fd >= 0)
            ::close(fd);
}

int SlowClients::openOne()
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(_port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        ::close(fd);
        return -1;
    }
    // There is no blank line at the end, so the request's head stays incomplete.
    const char head[] = "POST /data/login.ashx? HTTP/1.1\r\nHost: a\r\n";
    if (_drip)
        ::send(fd, head, sizeof(head) - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    return fd;
}

void SlowClients::run()
{
    using Clock = std::chrono::steady_clock;
    auto nextDrip = Clock::now();
    std::vector<pollfd> polls;
    while (!_stop) {
        polls.clear();
        // poll() skips negative descriptors, so failed slots can stay in and polls[i] keeps
        // matching _fds[i].
        for (int fd : _fds)
            polls.push_back({fd, POLLIN, 0});
        ::poll(polls.data(), polls.size(), 20);
        for (std::size_t i = 0; i < _fds.size(); ++i) {
            bool closed = _fds[i] < 0;
            if (!closed && polls[i].revents != 0) {
                char buf[512];
                const ssize_t n = ::recv(_fds[i], buf, sizeof(buf), MSG_DONTWAIT);
                // Zero bytes means the server closed; the three excepted errors only mean there is
                // nothing to read now.
                closed = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
            }
            if (closed) {
                if (_fds[i] >= 0)
                    ::close(_fds[i]);
                _fds[i] = openOne();
                ++_reopened;
            }
        }
        if (_drip && Clock::now() >= nextDrip) {
            for (int fd : _fds)
                if (fd >= 0)
                    ::send(fd, "X", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            nextDrip = Clock::now() + std::chrono::milliseconds(200);
        }
    }
}

} // namespace qelserver
