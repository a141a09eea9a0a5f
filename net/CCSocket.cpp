/*
 * Wraps one TCP descriptor so that a caller polling once per frame can connect, read and write
 * without stalling. connect() opens the socket if needed and starts the handshake;
 * checkConnected() is then asked repeatedly until it gives an outcome. After that, isReadable()
 * guards receive(), while sendAll() may wait for a bounded time. The methods share the descriptor,
 * where -1 means closed, and errno, which carries the cause of a failure to the logs and to
 * receive()'s caller.
 */
#include "net/CCSocket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "base/Log.h"

namespace cocos2d {

CCSocket::CCSocket() : _handle(-1) {}

CCSocket::~CCSocket() { close(); }

bool CCSocket::open()
{
    close();
    _handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (_handle == -1) {
        log("socket: cannot create a socket: %s", strerror(errno));
        return false;
    }
    int flags = fcntl(_handle, F_GETFL, 0);
    int one = 1;
    if (flags == -1 || fcntl(_handle, F_SETFL, flags | O_NONBLOCK) == -1
        || setsockopt(_handle, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one)) == -1) {
        // Logged before close(), which may overwrite errno.
        log("socket: cannot set up the socket: %s", strerror(errno));
        close();
        return false;
    }
    return true;
}

bool CCSocket::connect()
{
    if (!_peer.isUsable()) {
        log("socket: no usable server address (%s:%d)", _peer.getIp().c_str(), _peer.getPort());
        return false;
    }
    if (_handle == -1 && !open()) {
        return false;
    }
    if (::connect(_handle, _peer.getSockAddr(), _peer.getSockAddrLength()) == 0) {
        return true;
    }
    // A non-blocking connect goes on in the background.
    if (errno == EINPROGRESS || errno == EINTR) {
        return true;
    }
    // The descriptor stays open after this failure; CCSocketServer closes it before trying again.
    log("socket: connect to %s:%d failed: %s", _peer.getIp().c_str(), _peer.getPort(), strerror(errno));
    return false;
}

void CCSocket::close()
{
    if (_handle != -1) {
        ::close(_handle);
        // Resetting to -1 makes a second close() harmless: the system may already have reused the
        // number for another descriptor.
        _handle = -1;
    }
}

static bool probe(int handle, bool forWrite)
{
    // select cannot watch a descriptor at or past FD_SETSIZE; poll can, with
    // the same zero time-out.
    if (handle == -1) {
        return false;
    }
    pollfd pfd;
    pfd.fd = handle;
    pfd.events = forWrite ? POLLOUT : POLLIN;
    pfd.revents = 0;
    int n = ::poll(&pfd, 1, 0);
    // An interrupted poll also reads as not ready, so the caller simply asks again later.
    if (n <= 0) {
        return false;
    }
    // Errors and hang-ups count as ready: the next recv or the error check reports them.
    short ready = forWrite ? (POLLOUT | POLLERR | POLLHUP) : (POLLIN | POLLERR | POLLHUP);
    return (pfd.revents & ready) != 0;
}

bool CCSocket::isReadable() const { return probe(_handle, false); }

bool CCSocket::isWritable() const { return probe(_handle, true); }

int CCSocket::checkConnected()
{
    // A refused connect gets past this test too, since an error counts as ready; only SO_ERROR
    // below tells the two apart.
    if (!isWritable()) {
        return PROBE_PENDING;
    }
    int error = 0;
    socklen_t length = sizeof(error);
    if (getsockopt(_handle, SOL_SOCKET, SO_ERROR, &error, &length) == -1) {
        error = errno;
    }
    if (error != 0) {
        log("socket: connect to %s:%d failed: %s", _peer.getIp().c_str(), _peer.getPort(), strerror(error));
        return PROBE_FAILED;
    }
    return PROBE_CONNECTED;
}

ssize_t CCSocket::receive(char* buffer, size_t size)
{
    if (_handle == -1) {
        // Set explicitly because CCSocketServer::receive() inspects errno, and a stale EAGAIN
        // would look like a quiet connection.
        errno = EBADF;
        return -1;
    }
    ssize_t n;
    do {
        n = ::recv(_handle, buffer, size, 0);
    } while (n == -1 && errno == EINTR);
    return n;
}

bool CCSocket::sendAll(const char* data, size_t length, int waitMs)
{
    if (_handle == -1) {
        return false;
    }
    // One deadline covers the whole call, however many partial writes it takes.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    size_t sent = 0;
    while (sent < length) {
        ssize_t n = ::send(_handle, data + sent, length - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n == -1 && errno == EINTR) {
            continue;
        }
        if (n == -1 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            auto left
                = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            // With waitMs 100 and 70 ms gone, poll gets at most 30. Its result isn't needed: the
            // loop retries send, and gives up if the buffer is still full with under 1 ms left.
            if (left.count() > 0) {
                pollfd pfd;
                pfd.fd = _handle;
                pfd.events = POLLOUT;
                pfd.revents = 0;
                ::poll(&pfd, 1, static_cast<int>(left.count()));
                continue;
            }
            log("socket: the server takes no data; %zu of %zu bytes sent", sent, length);
            return false;
        }
        log("socket: send failed after %zu of %zu bytes: %s", sent, length, strerror(errno));
        return false;
    }
    return true;
}

} // namespace cocos2d
