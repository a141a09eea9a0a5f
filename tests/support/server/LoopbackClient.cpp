/*
 * Blocking TCP client on the loopback address. Bytes from the socket go into a frame reader, and
 * receive takes whole frames out of it, so one read may serve several calls. The waiting methods
 * turn their time-out into a deadline, which keeps retries and skipped frames from extending it. A
 * closed socket is marked by a descriptor of -1, which the other methods test.
 */
#include "tests/support/server/LoopbackClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace qelserver {
namespace {

int64_t msNow()
{
    // The steady clock does not jump when the system time is set, so deadlines hold.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

LoopbackClient::~LoopbackClient() { close(); }

bool LoopbackClient::connect(int port, int timeoutMs)
{
    close();
    // A fresh reader, so half a frame left from an earlier connection cannot run into the new
    // stream.
    _reader = ServerFrameReader();
    _fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_fd < 0)
        return false;
    int one = 1;
    // Small frames go out at once instead of being held back to be joined with later ones.
    setsockopt(_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    // 2500 ms becomes 2 s and 500000 µs. Zero would mean no limit at all.
    timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    setsockopt(_fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        close();
        return false;
    }
    return true;
}

bool LoopbackClient::send(int command, const Fields& fields) { return sendRaw(encodeClientFrame(command, fields)); }

bool LoopbackClient::sendRaw(const std::string& bytes)
{
    if (_fd < 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // send may take only part of the bytes, so the loop goes on from done. MSG_NOSIGNAL turns
        // a write to a closed peer into an error instead of a SIGPIPE that would end the process.
        ssize_t n = ::send(_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool LoopbackClient::receive(Frame* out, int timeoutMs)
{
    const int64_t deadline = msNow() + timeoutMs;
    while (true) {
        // Frames already read come first, even after the connection has closed.
        if (_reader.next(out))
            return true;
        if (_fd < 0)
            return false;
        int64_t left = deadline - msNow();
        // Exactly zero left still polls once, so a time-out of 0 picks up what has already
        // arrived.
        if (left < 0)
            return false;
        pollfd p{_fd, POLLIN, 0};
        int r = ::poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        char buf[4096];
        ssize_t n = ::recv(_fd, buf, sizeof(buf), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            close();
            return _reader.next(out);
        }
        _reader.feed(buf, static_cast<std::size_t>(n));
    }
}

bool LoopbackClient::receiveCommand(int command, Frame* out, int timeoutMs)
{
    const int64_t deadline = msNow() + timeoutMs;
    while (true) {
        int64_t left = deadline - msNow();
        if (left < 0)
            return false;
        // Each call gets only the time that remains. Skipped frames are written to out too, so
        // after a failure it may hold one of them.
        if (!receive(out, static_cast<int>(left)))
            return false;
        if (out->command == command)
            return true;
    }
}

bool LoopbackClient::waitClosed(int timeoutMs)
{
    const int64_t deadline = msNow() + timeoutMs;
    while (_fd >= 0) {
        int64_t left = deadline - msNow();
        if (left < 0)
            return false;
        pollfd p{_fd, POLLIN, 0};
        int r = ::poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        char buf[4096];
        // These bytes bypass the reader and are lost to later receive calls.
        ssize_t n = ::recv(_fd, buf, sizeof(buf), 0);
        if (n < 0 && errno == EINTR)
            continue;
        // An error on the socket counts as closed, just like an orderly end.
        if (n <= 0)
            close();
    }
    return true;
}

void LoopbackClient::close()
{
    if (_fd >= 0) {
        ::close(_fd);
        // Makes a second close harmless, such as the destructor's after an explicit one.
        _fd = -1;
    }
}

} // namespace qelserver
