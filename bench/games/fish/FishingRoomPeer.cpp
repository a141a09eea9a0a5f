#include "FishingRoomPeer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "net/CCSocketServer.h"
#include "protocol/FishProtocol.h"
#include "protocol/GameList.h"
#include "protocol/MoneyText.h"
#include "server/FishingModule.h"
#include "server/GameCatalog.h"
#include "server/Log.h"

using namespace qelserver;

namespace {

// The room as the back end plays it (its enter answers: the player, the
// price of a shot, the levels, the fire interval), except that no hit is
// ever a catch: each is answered with its cost and no bonus, which frees
// the fish for the next hit. Balances are left alone, so the player can
// fire for as long as a benchmark runs.
class NoCatchFishingRoom : public FishingModule {
public:
    void onMessage(const PlayerInfo& player, const Frame& frame) override
    {
        if (frame.command != FISH_CMD_HIT) {
            FishingModule::onMessage(player, frame);
            return;
        }
        using namespace FishField;
        const std::string fishId
            = frame.fields.size() > HitRequest::FISH_ID ? frame.fields[HitRequest::FISH_ID] : std::string();
        const int level = frame.fields.size() > HitRequest::LEVEL
            ? std::max(1, std::atoi(frame.fields[HitRequest::LEVEL].c_str()))
            : 1;
        int64_t coins = 0;
        balanceCents(player.account, &coins);
        Fields f(Hit::FIELD_COUNT);
        f[Hit::VALID] = "1";
        f[Hit::FISH_ID] = fishId;
        f[Hit::COST] = formatCents(unitCents() * level);
        f[Hit::BONUS] = formatCents(0);
        f[Hit::COINS] = formatCents(coins);
        send(player.session, FISH_CMD_HIT, f);
    }
};

void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }

// Bytes waiting to be read on a socket; -1 when it cannot be asked.
int readableBytes(int fd)
{
    int n = 0;
    return ioctl(fd, FIONREAD, &n) == 0 ? n : -1;
}

} // namespace

FishingRoomPeer::FishingRoomPeer(int roomId, unsigned seed)
{
    const RoomInfo* room = findRoom(GAME_FISH, roomId);
    if (!room) {
        serverLog("fishing peer: no fishing room %d in the catalogue", roomId);
        return;
    }
    _room = std::make_unique<ModuleHarness>(*room, nullptr, seed);
    _room->setModule(std::make_unique<NoCatchFishingRoom>());

    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        serverLog("fishing peer: no socket: %s", strerror(errno));
        return;
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(fd, 4) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        serverLog("fishing peer: cannot listen on loopback: %s", strerror(errno));
        ::close(fd);
        return;
    }
    setNonBlocking(fd);
    _listener = fd;
    _port = ntohs(addr.sin_port);
}

FishingRoomPeer::~FishingRoomPeer()
{
    dropClient();
    if (_listener >= 0) {
        ::close(_listener);
    }
}

void FishingRoomPeer::serve(float dt)
{
    if (!listening()) {
        return;
    }
    accept();
    read();
    _pendingMs += static_cast<double>(dt) * 1000.0;
    const auto whole = static_cast<int64_t>(_pendingMs);
    _pendingMs -= static_cast<double>(whole);
    _room->advance(whole);
    flushRoom();
}

void FishingRoomPeer::accept()
{
    const int fd = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
        return;
    }
    // Answers go out one small frame after another: without this each
    // would wait for the client's delayed acknowledgement of the one before.
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    // One player: a new connection takes the place of the old one.
    dropClient();
    _client = fd;
    _reader = ClientFrameReader();
}

void FishingRoomPeer::read()
{
    if (_client < 0) {
        return;
    }
    char buf[4096];
    for (;;) {
        const ssize_t n = ::recv(_client, buf, sizeof(buf), 0);
        if (n > 0) {
            _reader.feed(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        }
        // The client closed (it left) or the connection broke: what it
        // wrote before still counts.
        Frame frame;
        std::string error;
        while (_reader.next(&frame, &error) == ClientFrameReader::Result::Frame) {
            handle(frame);
        }
        dropClient();
        return;
    }
    Frame frame;
    std::string error;
    for (;;) {
        const ClientFrameReader::Result r = _reader.next(&frame, &error);
        if (r == ClientFrameReader::Result::NeedMore) {
            return;
        }
        if (r == ClientFrameReader::Result::Error) {
            serverLog("fishing peer: the client wrote a bad frame (%s); dropped", error.c_str());
            ++_faults;
            dropClient();
            return;
        }
        handle(frame);
    }
}

void FishingRoomPeer::handle(const Frame& frame)
{
    if (frame.command == CMD_HEARTBEAT) {
        write(CMD_HEARTBEAT, {});
        return;
    }
    if (frame.command == CMD_ENTER_ROOM) {
        if (_session != 0) {
            _room->disconnect(_session);
        }
        const std::string account = frame.fields.size() > GameField::EnterRoom::ACCOUNT
            ? frame.fields[GameField::EnterRoom::ACCOUNT]
            : std::string();
        std::string refusal;
        _session = _room->enter(account, &refusal);
        if (_session == 0) {
            serverLog("fishing peer: %s was refused (%s)", account.c_str(), refusal.c_str());
            ++_faults;
            write(CMD_MESSAGE_LEAVE, {refusal});
        }
        return;
    }
    if (_session == 0) {
        return;
    }
    if (frame.command == FISH_CMD_HIT) {
        ++_reports;
    }
    _room->receive(_session, frame.command, frame.fields);
}

void FishingRoomPeer::flushRoom()
{
    if (_session == 0) {
        return;
    }
    for (const ModuleHarness::Sent& s : _room->take(_session)) {
        write(s.command, s.fields);
    }
    if (!_room->inRoom(_session)) {
        _session = 0;
    }
}

void FishingRoomPeer::write(int command, const Fields& fields)
{
    std::string bytes;
    if (_client < 0 || !encodeServerFrame(command, fields, &bytes)) {
        ++_faults;
        return;
    }
    cocos2d::CCSocketServer* client = cocos2d::CCSocketServer::getExistingInstance();
    const int clientFd = client ? client->getSocket().getHandle() : -1;
    const int before = clientFd >= 0 ? readableBytes(clientFd) : -1;
    if (::send(_client, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size())) {
        serverLog("fishing peer: frame %d not written whole; the client is dropped", command);
        ++_faults;
        dropClient();
        return;
    }
    if (before < 0) {
        return;
    }
    // Loopback hands the bytes over within the send; the bound only keeps a
    // broken socket from hanging the benchmark.
    const auto expected = before + static_cast<int>(bytes.size());
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (readableBytes(clientFd) >= 0 && readableBytes(clientFd) < expected) {
        if (std::chrono::steady_clock::now() > giveUp) {
            serverLog("fishing peer: the client's socket did not get frame %d", command);
            ++_faults;
            return;
        }
        pollfd pfd{clientFd, POLLIN, 0};
        ::poll(&pfd, 1, 10);
    }
}

void FishingRoomPeer::dropClient()
{
    if (_session != 0) {
        _room->disconnect(_session);
        _session = 0;
    }
    if (_client >= 0) {
        ::close(_client);
        _client = -1;
    }
}
