#pragma once
// A non-blocking TCP socket to one IPv4 peer. Every probe is a select with a
// zero time-out, so no call waits on the network (send waits a little, at
// most, when the kernel's buffer is full; see sendAll).
#include <sys/types.h>

#include <cstddef>

#include "net/CCInetAddress.h"

namespace cocos2d {

class CCSocket {
public:
    // What checkConnected finds; the numbers match SOCKET_STATE.
    enum ConnectProbe { PROBE_CONNECTED = 1, PROBE_PENDING = 2, PROBE_FAILED = 4 };

    CCSocket();
    virtual ~CCSocket();

    CCSocket(const CCSocket&) = delete;
    CCSocket& operator=(const CCSocket&) = delete;

    // A fresh non-blocking TCP socket with TCP_NODELAY; closes any old one.
    bool open();
    // Starts connecting to the peer (opening first when needed). True when
    // connected at once or pending; false when the connect failed at once,
    // the socket could not be made or the peer address is unusable.
    bool connect();
    void close();

    bool isOpen() const { return _handle != -1; }
    int getHandle() const { return _handle; }

    bool isReadable() const;
    bool isWritable() const;

    // PROBE_CONNECTED once writable with no socket error, PROBE_FAILED once
    // writable with an error (a refused connect), PROBE_PENDING before.
    // The kernel forgets the error once it is read, so the caller keeps the
    // outcome of a failed probe.
    int checkConnected();

    // One recv without waiting: the byte count, 0 when the peer closed, -1 on
    // an error. errno tells a real error from EAGAIN.
    ssize_t receive(char* buffer, size_t size);

    // Writes every byte or reports failure: never raises SIGPIPE, and when the
    // kernel's buffer is full it waits for room up to waitMs milliseconds in
    // all before giving up. False means the connection cannot be trusted:
    // part of the bytes may have gone out.
    bool sendAll(const char* data, size_t length, int waitMs);

    void setPeer(const CCInetAddress& peer) { _peer = peer; }
    const CCInetAddress& getPeer() const { return _peer; }

private:
    int _handle;
    CCInetAddress _peer;
};

} // namespace cocos2d
