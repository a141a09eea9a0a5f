/*
 * Plays a game module against the real client in one thread, taking turns: the client runs a
 * frame, then the server side reads what it wrote, moves the module's clock on and writes the
 * module's answers back. Time is game time added up from the frame lengths, so ticks and the idle
 * limit don't depend on the machine's speed. A session number of 0 means that nobody is in the
 * room, and most paths check it first. Frames of both directions go into one log, marked with the
 * step and the connection.
 */
#include "support/ModuleGameServer.h"

#include <poll.h>
#include <sys/ioctl.h>

#include <chrono>
#include <cmath>

#include "net/CCSocketServer.h"
#include "protocol/GameProtocol.h"
#include "server/GameCatalog.h"
#include "server/GameServer.h"
#include "server/Log.h"

namespace qeltest {

namespace {

// A room that isn't in the catalogue fails the test but still returns an empty RoomInfo, because
// the constructor's initializer needs a value to go on with.
qelserver::RoomInfo roomOf(int gameType, int roomId)
{
    if (const qelserver::RoomInfo* room = qelserver::findRoom(gameType, roomId)) {
        return *room;
    }
    ADD_FAILURE() << "no room " << roomId << " of game " << gameType << " in the catalogue";
    return qelserver::RoomInfo();
}

// Bytes waiting to be read on a socket.
int readableBytes(int fd)
{
    int n = 0;
    return ioctl(fd, FIONREAD, &n) == 0 ? n : -1;
}

} // namespace

ModuleGameServer::ModuleGameServer(
    int gameType, int roomId, std::unique_ptr<qelserver::GameModule> module, unsigned seed)
    : _harness(roomOf(gameType, roomId), nullptr, seed)
    , _idleMs(qelserver::GameServerConfig().idleTimeoutMs)
{
    _harness.setModule(std::move(module));
    // The server's own tick interval.
    _harness.setTickMs(qelserver::GameServerConfig().tickMs);
}

ModuleGameServer::~ModuleGameServer()
{
    if (_session != 0) {
        _harness.disconnect(_session);
    }
}

// The count goes up between the client's frame and the server's turn, so a frame written in this
// turn carries the number of the step that the client has just finished.
void ModuleGameServer::step(float dt)
{
    runFrames(1, dt);
    ++_steps;
    serve(dt);
}

void ModuleGameServer::runSeconds(float seconds)
{
    // The small subtraction absorbs float rounding: a quotient of 60.00001 gives 60 frames, not
    // 61.
    const int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-4f));
    for (int i = 0; i < frames; ++i) {
        step();
    }
}

bool ModuleGameServer::runUntil(const std::function<bool()>& pred, float gameSeconds)
{
    // The condition is checked before each step and once more after the last, so one that already
    // holds costs no step and the last step's effect still counts.
    const int frames = static_cast<int>(std::ceil(gameSeconds / kFrame));
    for (int i = 0; i < frames; ++i) {
        if (pred()) {
            return true;
        }
        step();
    }
    return pred();
}

std::vector<ModuleGameServer::Logged> ModuleGameServer::deliveredToClient(int command) const
{
    std::vector<Logged> out;
    for (const Logged& l : _log) {
        // A frame written in step 1 is read by the client's frame in step 2. It's left out while
        // _steps is 1 and counted once _steps is 2.
        if (!l.fromClient && l.command == command && l.step < _steps) {
            out.push_back(l);
        }
    }
    return out;
}

std::vector<ModuleGameServer::Logged> ModuleGameServer::fromClient(int command) const
{
    std::vector<Logged> out;
    for (const Logged& l : _log) {
        if (l.fromClient && l.command == command) {
            out.push_back(l);
        }
    }
    return out;
}

void ModuleGameServer::serve(float dt)
{
    // The order matters: a new connection resets the reader before its bytes are read, and frames
    // sent just before a close are handled before the session is dropped.
    _socket.pump();
    takeConnection();
    readClient();
    if (_session != 0 && _socket.clientClosed()) {
        dropSession("the client closed the connection");
    }
    // The harness takes whole milliseconds, so the fraction is carried over. With dt at 1/60 the
    // first step advances 16 ms and keeps about 0.67, and the second advances 17.
    _pendingMs += static_cast<double>(dt) * 1000.0;
    const auto whole = static_cast<int64_t>(_pendingMs);
    _pendingMs -= static_cast<double>(whole);
    _harness.advance(whole);
    flushModule();
    // This also closes a connection that never entered the room, since the test is on the client
    // and not on the session.
    if (_socket.hasClient() && !_socket.clientClosed() && _harness.nowMs() - _lastHeardMs > _idleMs) {
        qelserver::serverLog("module server: session silent for %lld s; dropped",
            static_cast<long long>((_harness.nowMs() - _lastHeardMs) / 1000));
        ++_idleDrops;
        dropSession("silent");
        _socket.closeClient();
    }
}

void ModuleGameServer::takeConnection()
{
    if (_socket.connectionCount() == _connection) {
        return;
    }
    // A new connection replaces the old one, whose session leaves.
    if (_session != 0) {
        dropSession("a new connection came");
    }
    _connection = _socket.connectionCount();
    // A fresh reader keeps half a frame of the old connection from being joined to the new one's
    // bytes.
    _reader = qelserver::ClientFrameReader();
    _readBytes = 0;
    _lastHeardMs = _harness.nowMs();
}

void ModuleGameServer::readClient()
{
    const std::string& bytes = _socket.bytes();
    // The socket's bytes pile up over the connection; _readBytes marks how many the reader has
    // had, so none is fed twice.
    if (bytes.size() > _readBytes) {
        _reader.feed(bytes.data() + _readBytes, bytes.size() - _readBytes);
        _readBytes = bytes.size();
    }
    qelserver::Frame frame;
    std::string error;
    for (;;) {
        const qelserver::ClientFrameReader::Result r = _reader.next(&frame, &error);
        if (r == qelserver::ClientFrameReader::Result::NeedMore) {
            return;
        }
        if (r == qelserver::ClientFrameReader::Result::Error) {
            ADD_FAILURE() << "the client wrote a bad frame: " << error;
            return;
        }
        handle(frame);
    }
}

void ModuleGameServer::handle(const qelserver::Frame& frame)
{
    _lastHeardMs = _harness.nowMs();
    _log.push_back({_steps, _connection, true, frame.command, frame.fields});
    // The heartbeat is answered even before the client has entered; the module gets it only with a
    // session.
    if (frame.command == CMD_HEARTBEAT) {
        if (_session != 0) {
            _harness.receive(_session, frame.command, frame.fields);
        }
        writeToClient(CMD_HEARTBEAT, {});
        return;
    }
    if (frame.command == CMD_ENTER_ROOM) {
        if (_session != 0) {
            dropSession("entered again");
        }
        std::string refusal;
        const std::string account = frame.fields.size() > GameField::EnterRoom::ACCOUNT
            ? frame.fields[GameField::EnterRoom::ACCOUNT]
            : std::string();
        _session = _harness.enter(account, &refusal);
        // A refused player gets the reason, and the connection stays open for another try.
        if (_session == 0) {
            writeToClient(CMD_MESSAGE_LEAVE, {refusal});
        }
        return;
    }
    if (_session != 0) {
        _harness.receive(_session, frame.command, frame.fields);
    }
}

void ModuleGameServer::dropSession(const char* why)
{
    if (_session == 0) {
        return;
    }
    qelserver::serverLog(
        "module server: session %llu leaves the room (%s)", static_cast<unsigned long long>(_session), why);
    // Flushed while the session number is still set, so the module's last frames go out before the
    // player leaves. The flush may itself end the session if the module has let the player go.
    flushModule();
    if (_harness.inRoom(_session)) {
        _harness.disconnect(_session);
    }
    _session = 0;
}

void ModuleGameServer::flushModule()
{
    if (_session == 0) {
        return;
    }
    // Written before the room check below, so a reply to a leave request goes out before the
    // connection closes.
    for (const qelserver::ModuleHarness::Sent& s : _harness.take(_session)) {
        writeToClient(s.command, s.fields);
    }
    if (!_harness.inRoom(_session)) {
        // The module let the player go (a leave request, a kick): the
        // connection goes with it, as the game server closes it.
        _session = 0;
        _socket.closeClient();
    }
}

void ModuleGameServer::writeToClient(int command, const qelserver::Fields& fields)
{
    std::string bytes;
    if (!_socket.hasClient() || !qelserver::encodeServerFrame(command, fields, &bytes)) {
        return;
    }
    _log.push_back({_steps, _connection, false, command, fields});
    // What the client has not read yet stays in its socket until its next
    // frame; the frame is written only once that count has grown by it, so
    // the client's next frame reads everything written before it.
    cocos2d::CCSocketServer* client = cocos2d::CCSocketServer::getExistingInstance();
    // Client and server share one process, so the client's own socket can be asked what is still
    // unread. With 12 bytes waiting and a frame of 30, the wait below ends at 42. Without a handle
    // the frame is sent with no wait.
    const int clientFd = client ? client->getSocket().getHandle() : -1;
    const int before = clientFd >= 0 ? readableBytes(clientFd) : -1;
    if (!_socket.sendRaw(bytes) || before < 0) {
        return;
    }
    const auto expected = static_cast<int>(before + bytes.size());
    // Loopback hands the bytes over within the send; the bound is only
    // there so a broken socket fails the test instead of hanging it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (readableBytes(clientFd) >= 0 && readableBytes(clientFd) < expected) {
        if (std::chrono::steady_clock::now() > giveUp) {
            ADD_FAILURE() << "the client's socket did not get frame " << command;
            return;
        }
        pollfd pfd{clientFd, POLLIN, 0};
        ::poll(&pfd, 1, 10);
    }
}

} // namespace qeltest
