#pragma once
// Owner of the one game-server connection. It connects without blocking,
// polls the socket once per frame from the scheduler, cuts what arrives into
// frames and hands each to the current delegate, and reports the outcome of
// a connect and the loss of the connection to the same delegate. Once
// connected, the poll no longer keeps a still main loop awake: the socket's
// readiness wakes it (base/ReadableWatch.h).
//
// Everything runs on the main thread; delegate calls happen inside tick(),
// connect() and disconnect().
#include <cstddef>

#include "base/Ref.h"
#include "net/CCInetAddress.h"
#include "net/CCSocket.h"
#include "net/FrameReader.h"
#include "net/INetDelegate.h"

namespace cocos2d {

enum SOCKET_STATE {
    SOCKET_IDLE = 0,         // never connected, or closed by disconnect, by the peer or by an error
    SOCKET_CONNECTED = 1,    // connected; read every frame
    SOCKET_CONNECTING = 2,   // a connect is pending and the time-out counts
    SOCKET_TIMEOUT = 3,      // the connect did not complete within CONNECT_TIMEOUT
    SOCKET_CONNECT_ERROR = 4 // the connect failed at once or was refused
};

class CCSocketServer : public Ref {
public:
    static constexpr float CONNECT_TIMEOUT = 30.0f;
    // Bytes one recv may bring.
    static constexpr size_t RECV_BUFFER_SIZE = 8192;
    // Reads per frame at most, so that a peer that never stops sending
    // cannot hold the frame forever.
    static constexpr int MAX_READS_PER_TICK = 64;
    // How long a send may wait for room in a full kernel buffer.
    static constexpr int SEND_WAIT_MS = 100;

    static CCSocketServer* getInstance();
    // The singleton if it exists, without making it.
    static CCSocketServer* getExistingInstance();
    static void destroyInstance();

    // Refused (false, no delegate call) while connecting or connected.
    // Otherwise starts a connect to the target: true and SOCKET_CONNECTING
    // when it is under way (even when done at once: onConnected comes from
    // tick); false, SOCKET_CONNECT_ERROR and onConnectError when it failed
    // at once.
    bool connect();
    // While connecting or connected: closes, SOCKET_IDLE, onDisconnected.
    // Otherwise nothing.
    void disconnect();

    // The per-frame poll, scheduled while connecting or connected.
    void tick(float dt);
    // One read and the dispatch of what it completes; true when the
    // connection was closed.
    bool receive();
    void unscheduleTick();

    // Writes a whole frame (its bytes and NUL included) to the connection.
    // Nothing is sent unless connected. A send that fails or stalls leaves
    // the connection broken: nothing more is sent on it and the next tick
    // reports it lost with onDisconnected.
    bool send(const char* data, size_t length);

    SOCKET_STATE getState() const { return _state; }
    bool isScheduled() const { return _scheduled; }
    float getElapsed() const { return _elapsed; }
    float getTimeout() const { return _timeout; }

    const CCInetAddress& getTarget() const { return _target; }
    void setTarget(const CCInetAddress& target) { _target = target; }

    INetDelegate* getDelegate() const { return _delegate; }
    void setDelegate(INetDelegate* delegate) { _delegate = delegate; }
    // Clears the delegate only when it is the given one; a dying delegate
    // calls this so the server never calls it again.
    void clearDelegate(INetDelegate* delegate);

    CCSocket& getSocket() { return _socket; }
    // Bytes of an unfinished frame waiting for the rest.
    size_t getPendingBytes() const { return _reader.pendingBytes(); }

    ~CCSocketServer() override;

private:
    CCSocketServer();
    void scheduleTick();
    // Closes the handle and forgets the unfinished frame.
    void closeHandle();
    // While connected the loop may sleep; the socket's readiness wakes it.
    void watchConnection();
    void unwatchConnection();
    // The connection is gone: unschedule, close, SOCKET_IDLE, onDisconnected.
    void connectionLost();

    bool _scheduled;
    float _elapsed;
    float _timeout;
    CCInetAddress _target;
    CCSocket _socket;
    char _recvBuffer[RECV_BUFFER_SIZE + 1];
    FrameReader _reader;
    SOCKET_STATE _state;
    INetDelegate* _delegate;
    // A refused connect is remembered: the socket error can be read only once.
    bool _connectFailed;
    // A send failed; the next tick reports the connection lost.
    bool _sendBroken;
    // The socket is in ReadableWatch and its tick a polling target.
    bool _watching;
};

} // namespace cocos2d
