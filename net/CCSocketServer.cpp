#include "net/CCSocketServer.h"

#include <cerrno>
#include <cstring>

#include "base/Director.h"
#include "base/FrameActivity.h"
#include "base/Log.h"
#include "base/ReadableWatch.h"
#include "base/Scheduler.h"

namespace cocos2d {

static CCSocketServer* s_instance = nullptr;

CCSocketServer* CCSocketServer::getInstance()
{
    if (!s_instance) {
        s_instance = new CCSocketServer();
    }
    return s_instance;
}

CCSocketServer* CCSocketServer::getExistingInstance() { return s_instance; }

void CCSocketServer::destroyInstance()
{
    if (s_instance) {
        CCSocketServer* server = s_instance;
        s_instance = nullptr;
        server->release();
    }
}

CCSocketServer::CCSocketServer()
    : _scheduled(false)
    , _elapsed(0.0f)
    , _timeout(CONNECT_TIMEOUT)
    , _state(SOCKET_IDLE)
    , _delegate(nullptr)
    , _connectFailed(false)
    , _sendBroken(false)
    , _watching(false)
{
    _recvBuffer[0] = '\0';
}

CCSocketServer::~CCSocketServer()
{
    // The scheduler keeps a plain pointer to its target.
    unscheduleTick();
    unwatchConnection();
    _socket.close();
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void CCSocketServer::clearDelegate(INetDelegate* delegate)
{
    if (_delegate == delegate) {
        _delegate = nullptr;
    }
}

void CCSocketServer::scheduleTick()
{
    // Scheduling again only sets the interval, so this holds even when the
    // director purged the scheduler behind our back.
    Director::getInstance()->getScheduler()->schedule(CC_SCHEDULE_SELECTOR(CCSocketServer::tick), this, 0.0f, false);
    _scheduled = true;
}

void CCSocketServer::unscheduleTick()
{
    if (_scheduled) {
        Director::getInstance()->getScheduler()->unschedule(CC_SCHEDULE_SELECTOR(CCSocketServer::tick), this);
        _scheduled = false;
    }
}

void CCSocketServer::watchConnection()
{
    // A connected socket is read when it has something, not polled at the
    // frame rate: a table that waits for others lets the loop sleep.
    if (_watching || !_socket.isOpen()) {
        return;
    }
    ReadableWatch::getInstance().add(_socket.getHandle());
    Director::getInstance()->getScheduler()->setPollingTarget(this, true);
    _watching = true;
}

void CCSocketServer::unwatchConnection()
{
    if (!_watching) {
        return;
    }
    ReadableWatch::getInstance().remove(_socket.getHandle());
    Director::getInstance()->getScheduler()->setPollingTarget(this, false);
    _watching = false;
}

void CCSocketServer::closeHandle()
{
    unwatchConnection();
    _socket.close();
    _reader.reset();
    _sendBroken = false;
    _connectFailed = false;
}

bool CCSocketServer::connect()
{
    if (_state == SOCKET_CONNECTED || _state == SOCKET_CONNECTING) {
        return false;
    }
    // A socket that has tried a connect once cannot try another: start afresh.
    closeHandle();
    _socket.setPeer(_target);
    if (_socket.connect()) {
        scheduleTick();
        _elapsed = 0.0f;
        _state = SOCKET_CONNECTING;
        return true;
    }
    closeHandle();
    _state = SOCKET_CONNECT_ERROR;
    if (INetDelegate* delegate = _delegate) {
        delegate->onConnectError(SOCKET_CONNECT_ERROR);
    } else {
        log("socket: connect failed with no delegate set");
    }
    return false;
}

void CCSocketServer::disconnect()
{
    if (_state != SOCKET_CONNECTED && _state != SOCKET_CONNECTING) {
        return;
    }
    unscheduleTick();
    closeHandle();
    _state = SOCKET_IDLE;
    if (INetDelegate* delegate = _delegate) {
        delegate->onDisconnected();
    }
}

void CCSocketServer::connectionLost()
{
    noteFrameActivity();
    unscheduleTick();
    closeHandle();
    _state = SOCKET_IDLE;
    if (INetDelegate* delegate = _delegate) {
        delegate->onDisconnected();
    } else {
        log("socket: connection lost with no delegate set");
    }
}

void CCSocketServer::tick(float dt)
{
    if (_state == SOCKET_CONNECTED) {
        if (_sendBroken) {
            connectionLost();
            return;
        }
        for (int reads = 0; reads < MAX_READS_PER_TICK && _state == SOCKET_CONNECTED && _socket.isReadable(); ++reads) {
            if (receive()) {
                return;
            }
        }
        return;
    }
    if (_state != SOCKET_CONNECTING) {
        return;
    }
    if (!_connectFailed) {
        int probe = _socket.checkConnected();
        if (probe == CCSocket::PROBE_CONNECTED) {
            _state = SOCKET_CONNECTED;
            watchConnection();
            if (INetDelegate* delegate = _delegate) {
                delegate->onConnected();
            } else {
                log("socket: connected with no delegate set");
            }
            return;
        }
        if (probe == CCSocket::PROBE_FAILED) {
            // Refused or unreachable: the player learns it now, not after the time-out.
            _connectFailed = true;
            unscheduleTick();
            closeHandle();
            _state = SOCKET_CONNECT_ERROR;
            _elapsed = 0.0f;
            if (INetDelegate* delegate = _delegate) {
                delegate->onConnectError(SOCKET_CONNECT_ERROR);
            } else {
                log("socket: connect failed with no delegate set");
            }
            return;
        }
    }
    // Compare first, then count: the time-out fires on the first tick at
    // which the time already counted exceeds it.
    if (_elapsed > _timeout) {
        unscheduleTick();
        closeHandle();
        _state = SOCKET_TIMEOUT;
        _elapsed = 0.0f;
        if (INetDelegate* delegate = _delegate) {
            delegate->onConnectTimeout();
        } else {
            log("socket: connect timed out with no delegate set");
        }
    } else {
        _elapsed += dt;
    }
}

bool CCSocketServer::receive()
{
    ssize_t n = _socket.receive(_recvBuffer, RECV_BUFFER_SIZE);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        return false;
    }
    if (n <= 0) {
        if (n < 0) {
            log("socket: receive failed: %s", strerror(errno));
        }
        connectionLost();
        return true;
    }
    // Whatever the frames carry may change the picture; the tick itself,
    // polling, does not count as activity.
    noteFrameActivity();
    _recvBuffer[n] = '\0';
    switch (_reader.feed(_recvBuffer, static_cast<size_t>(n), _delegate)) {
    case FrameReader::FEED_OK: return false;
    case FrameReader::FEED_STOPPED:
        // A delegate closed or restarted the connection while handling a frame.
        return true;
    case FrameReader::FEED_OVERFLOW:
        log("socket: the server sent more than %zu bytes without ending a frame; connection dropped",
            FrameReader::MAX_PENDING_BYTES);
        connectionLost();
        return true;
    }
    return false;
}

bool CCSocketServer::send(const char* data, size_t length)
{
    if (_state != SOCKET_CONNECTED || !_socket.isOpen() || _sendBroken) {
        return false;
    }
    if (!_socket.sendAll(data, length, SEND_WAIT_MS)) {
        // Part of a frame may be out; nothing more may follow it on this connection.
        _sendBroken = true;
        // The next frame reports it; the loop must not sleep until then.
        unwatchConnection();
        return false;
    }
    return true;
}

} // namespace cocos2d
