/*
 * Serves the games' rooms over TCP from one epoll loop. Bytes go from readConn through the
 * connection's frame reader to dispatch, which answers heartbeats, handles entry to a room or
 * passes the frame to the room's module; replies come back through RoomContext to sendBytes, which
 * may hold them until the account's queued movements are stored. A close only marks the connection
 * and queues its leave, so onLeave runs in flushLeaves once the module's call has returned, and
 * reapClosed frees the connection at the end of the round. Factories must be set before open, and
 * open must succeed before start or run.
 */
#include "server/GameServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/DefaultModule.h"
#include "server/Log.h"

namespace qelserver {
namespace {

// Tags for epoll's 64-bit user data. Connections use their plain id, counted up from 1, so the two
// top bits are free to mark a listener (with its index in the low bits) and the wake descriptor.
constexpr uint64_t kListenerTag = 1ULL << 63;
constexpr uint64_t kWakeTag = 1ULL << 62;
constexpr std::size_t kReadChunk = 4096;
// At most 16 reads of 4096 bytes, 64 KiB, for one connection before the others get their turn.
// Epoll is level-triggered here, so what is left unread is reported again in the next round.
constexpr int kReadsPerEvent = 16;
constexpr int64_t kAcceptPauseMs = 100;
// Requests of a session that is in no room (before command 1 or after 102);
// a few are normal (the landlord sends 8 after 102), a stream of them is not.
constexpr int kMaxStrayFrames = 16;

int64_t steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Digits only, at most nine of them, so the largest value, 999999999, fits an int. "802" builds up
// as 8, 80, 802; an empty text, a sign or a space is refused and *out keeps its value.
bool parseRoomId(const std::string& text, int* out)
{
    if (text.empty() || text.size() > 9)
        return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    *out = v;
    return true;
}

// A text for command 255 must stay one field.
std::string oneField(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != '&' && c != '\0')
            out += c;
    return out;
}

} // namespace

// All state behind GameServer. Once run has begun, the loop's thread does the work on it, and
// other threads steer the loop with stopping, clockRate and a write to wakefd.
struct GameServer::Impl {
    // Fresh and Left connections are in no room and may enter one. Refused ones have been answered
    // with 255, and their input is ignored until they are closed. Closing is final: the connection
    // only waits for reapClosed.
    enum class State { Fresh, Entered, Left, Refused, Closing };

    struct Room;

    struct Conn {
        uint64_t id = 0;
        int fd = -1;
        int gameType = 0;
        ClientFrameReader reader;
        std::string out;
        std::size_t outPos = 0;
        bool writeArmed = false;
        int64_t lastSeenMs = 0;
        State state = State::Fresh;
        Room* room = nullptr;
        PlayerInfo player;
        int64_t closeAtMs = -1;
        int64_t enterByMs = -1; // closed then unless in a room
        bool closeWhenFlushed = false;
        int strayFrames = 0;
        // Frames held until the player's queued movements are stored (holdFrame).
        std::string held;
        uint64_t ticketSeen = 0; // the account's queued movements up to this one were told
        uint64_t lostSeen = 0;   // and this many of them were lost
    };

    // A module's way back into the server, bound to one room. It holds plain pointers to the
    // server and to the Room that owns it, so it must not outlive either.
    class RoomContext : public GameContext {
    public:
        RoomContext(Impl* impl, Room* room) : _impl(impl), _room(room) {}
        int64_t nowMs() const override { return _impl->now; }
        const RoomInfo& room() const override { return _room->info; }
        bool send(SessionId to, int command, const Fields& fields) override
        {
            return _impl->sendFrame(to, command, fields);
        }
        bool sendText(SessionId to, const std::string& text) override { return _impl->sendFrameText(to, text); }
        void broadcast(int command, const Fields& fields, SessionId except) override
        {
            std::string bytes;
            if (!encodeServerFrame(command, fields, &bytes)) {
                serverLogRepeat("%s room %d: frame %d cannot be encoded; not broadcast", _room->info.gameCode.c_str(),
                    _room->info.id, command);
                return;
            }
            // A copy, since a send that fails or overflows closes its connection, and that removes
            // the id from the room's members while the loop is still running over them.
            std::vector<uint64_t> members = _room->members;
            for (uint64_t id : members)
                if (id != except)
                    _impl->sendBytes(id, bytes);
        }
        void kick(SessionId who, const std::string& text) override { _impl->kick(who, text); }
        void close(SessionId who) override
        {
            Conn* c = _impl->find(who);
            if (c)
                _impl->closeConn(*c);
        }
        std::vector<PlayerInfo> players() const override
        {
            std::vector<PlayerInfo> out;
            for (uint64_t id : _room->members) {
                Conn* c = _impl->find(id);
                if (c)
                    out.push_back(c->player);
            }
            return out;
        }
        TimerId schedule(int64_t delayMs, std::function<void()> fn) override
        {
            // A negative delay counts as zero. The due time is reckoned from the loop's reading
            // for this round, so timers set in one call with the same delay fall due together.
            return _room->timers.schedule(_impl->now + (delayMs > 0 ? delayMs : 0), std::move(fn));
        }
        void cancel(TimerId id) override { _room->timers.cancel(id); }
        AccountStore& accounts() override { return *_impl->accounts; }
        const Notices& notices() const override { return _impl->notices; }
        std::mt19937& random() override { return _impl->rng; }

    private:
        Impl* _impl;
        Room* _room;
    };

    // One room of one game. Conn, RoomContext and roomSessions keep its address, so it must stay
    // in one place on the heap. Members are destroyed in reverse order, the context before the
    // module, so a module's destructor must not use ctx().
    struct Room {
        RoomInfo info;
        std::unique_ptr<GameModule> module;
        std::unique_ptr<RoomContext> context;
        TimerQueue timers;
        std::vector<uint64_t> members;
    };

    struct Listener {
        int fd = -1;
        int gameType = 0;
        int port = 0;
        bool paused = false;
        int64_t resumeAtMs = 0;
    };

    struct PendingLeave {
        Room* room;
        PlayerInfo player;
    };

    // Not owned; it must outlive this object, whose destructor still calls it.
    AccountStore* accounts;
    Notices notices;
    GameServerConfig config;
    std::map<int, ModuleFactory> factories;
    std::mt19937 rng;

    int epfd = -1;
    int wakefd = -1;
    std::vector<Listener> listeners;
    std::map<std::pair<int, int>, std::unique_ptr<Room>> rooms;
    std::unordered_map<uint64_t, std::unique_ptr<Conn>> conns;
    std::deque<PendingLeave> pendingLeaves;
    std::vector<uint64_t> closing;
    std::set<uint64_t> waiting;   // connections in no room, oldest first
    std::set<uint64_t> heldConns; // connections with frames holdFrame holds
    std::size_t players = 0;
    // The session of each account in each room (one at most), and how many
    // rooms each account is in.
    std::map<std::pair<const Room*, std::string>, uint64_t> roomSessions;
    std::map<std::string, std::size_t> accountSessions;
    std::size_t evicted = 0;
    uint64_t nextId = 1;
    int64_t now = 0;
    int64_t epoch = 0;
    // The loop's clock runs clockRate times as fast as the wall (tests that
    // sit through minutes of the server's time); a change takes effect at
    // the next reading, from the time reached so far.
    std::atomic<double> clockRate{1.0};
    // now is anchorNow plus the wall time since anchorWall times appliedRate. Moving both anchors
    // when the rate changes keeps the clock from jumping.
    double appliedRate = 1.0;
    int64_t anchorWall = 0;
    int64_t anchorNow = 0;
    int64_t nextTickAt = 0;

    std::atomic<bool> stopping{false};
    std::atomic<bool> running{false};
    std::atomic<std::size_t> connCount{0};
    std::thread thread;

    Impl(AccountStore* a, const Notices& n) : accounts(a), notices(n) {}

    ~Impl()
    {
        // The store's callback writes to wakefd, so it is taken away before that descriptor is
        // closed; afterwards the number could belong to something else.
        if (accounts)
            accounts->removeStoredListener(this);
        for (Listener& l : listeners)
            if (l.fd >= 0)
                ::close(l.fd);
        for (auto& kv : conns)
            if (kv.second->fd >= 0)
                ::close(kv.second->fd);
        if (wakefd >= 0)
            ::close(wakefd);
        if (epfd >= 0)
            ::close(epfd);
    }

    const char* gameCode(int type) const
    {
        const GameInfo* g = findGameByType(type);
        return g ? g->code.c_str() : "?";
    }

    // Null once the connection has been reaped. A pointer from here holds until reapClosed or
    // shutdown, since connections sit on the heap and a rehash of the map does not move them.
    Conn* find(uint64_t id)
    {
        auto it = conns.find(id);
        return it == conns.end() ? nullptr : it->second.get();
    }

    // ---- opening -------------------------------------------------------

    bool openListener(int gameType, int port, std::string* error)
    {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            *error = std::string("socket: ") + strerror(errno);
            return false;
        }
        int one = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        if (inet_pton(AF_INET, config.host.c_str(), &addr.sin_addr) != 1) {
            ::close(fd);
            *error = "bad listen address " + config.host;
            return false;
        }
        addr.sin_port = htons(static_cast<uint16_t>(port));
        if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
            // Kept now, because logging or the second bind may overwrite errno.
            int err = errno;
            if (port != 0 && config.fallbackToEphemeral) {
                serverLog("%s: port %d is taken (%s); using a free port", gameCode(gameType), port, strerror(err));
                addr.sin_port = 0;
                if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0)
                    err = 0;
                else
                    err = errno;
            }
            if (err != 0) {
                ::close(fd);
                *error = std::string(gameCode(gameType)) + ": cannot listen on port " + std::to_string(port) + ": "
                    + strerror(err);
                return false;
            }
        }
        if (::listen(fd, 512) != 0) {
            *error = std::string("listen: ") + strerror(errno);
            ::close(fd);
            return false;
        }
        socklen_t len = sizeof(addr);
        // Reads back the real port, which differs from the one asked for when that was 0 or taken.
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        Listener l;
        l.fd = fd;
        l.gameType = gameType;
        l.port = ntohs(addr.sin_port);
        listeners.push_back(l);
        return true;
    }

    // Sets up the clock and the epoll and wake descriptors, then a listener and the rooms for each
    // configured game. On failure it returns at once with *error set; descriptors kept by then are
    // closed by the destructor.
    bool open(const GameServerConfig& cfg, std::string* error)
    {
        config = cfg;
        epoch = steadyMs();
        anchorWall = epoch;
        anchorNow = 0;
        if (config.tickMs <= 0)
            config.tickMs = 100;
        // A seed of 0 asks for a random one; any other makes the draws repeatable.
        rng.seed(config.randomSeed ? config.randomSeed : std::random_device{}());
        epfd = epoll_create1(EPOLL_CLOEXEC);
        wakefd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (epfd < 0 || wakefd < 0) {
            *error = std::string("epoll: ") + strerror(errno);
            return false;
        }
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.u64 = kWakeTag;
        epoll_ctl(epfd, EPOLL_CTL_ADD, wakefd, &ev);
        if (accounts) {
            // The callback keeps only the descriptor number. It touches none of the loop's other
            // state and just wakes epoll_wait, so that releaseHeld looks at the held frames soon
            // after.
            const int fd = wakefd;
            accounts->removeStoredListener(this);
            accounts->addStoredListener(this, [fd] {
                uint64_t one = 1;
                ssize_t ignored = ::write(fd, &one, sizeof(one));
                (void)ignored;
            });
        }

        for (const auto& kv : config.ports) {
            const GameInfo* game = findGameByType(kv.first);
            if (!game) {
                *error = "no game of type " + std::to_string(kv.first);
                return false;
            }
            if (!openListener(kv.first, kv.second, error))
                return false;
            for (const RoomInfo& r : game->rooms) {
                auto room = std::make_unique<Room>();
                room->info = r;
                auto f = factories.find(kv.first);
                // A game without a factory, or whose factory returns null, gets the default module
                // below.
                room->module = f != factories.end() && f->second ? f->second(r) : nullptr;
                if (!room->module)
                    room->module = std::make_unique<DefaultModule>();
                room->context = std::make_unique<RoomContext>(this, room.get());
                room->module->attach(room->context.get());
                rooms[{kv.first, r.id}] = std::move(room);
            }
        }
        // Added to epoll only now that every room exists and the vector has stopped growing: the
        // tag carries the index, and acceptAll looks the listener up by it.
        for (std::size_t i = 0; i < listeners.size(); ++i) {
            epoll_event lev{};
            lev.events = EPOLLIN;
            lev.data.u64 = kListenerTag | i;
            epoll_ctl(epfd, EPOLL_CTL_ADD, listeners[i].fd, &lev);
        }
        return true;
    }

    // ---- the loop --------------------------------------------------------

    // Milliseconds since the server opened: small numbers in logs and recordings.
    void updateClock()
    {
        const int64_t wall = steadyMs();
        const double rate = clockRate.load();
        // After a change the clock goes on from the last value of now: at 5000 with a new rate of
        // 60, 100 ms of wall time later it shows 5000 + 100 * 60 = 11000.
        if (rate != appliedRate) {
            anchorNow = now;
            anchorWall = wall;
            appliedRate = rate;
        }
        now = anchorNow + static_cast<int64_t>(static_cast<double>(wall - anchorWall) * appliedRate);
    }

    // One round handles socket events, due timers, the tick when it is due, held frames and last
    // the closed connections. flushLeaves follows each step that calls modules, and now stays the
    // same from one updateClock to the next.
    void run()
    {
        // This loop never waits while the store starts its log again: its
        // movements are queued and the frames telling them held (holdFrame).
        AccountStore::QueueScope queueing;
        running = true;
        updateClock();
        nextTickAt = now + config.tickMs;
        std::vector<epoll_event> events(256);
        while (!stopping.load()) {
            // The sleep ends at the next tick or the earliest timer: with the tick due in 100 ms
            // and a timer in 30, it is 30. A negative nextDueMs stands for no timer.
            int64_t wait = nextTickAt - now;
            for (auto& kv : rooms) {
                int64_t due = kv.second->timers.nextDueMs();
                if (due >= 0 && due - now < wait)
                    wait = due - now;
            }
            if (wait < 0)
                wait = 0;
            if (wait > config.tickMs)
                wait = config.tickMs;
            // The wait is in the loop's time, but epoll sleeps in wall time. At rate 10, 30 ms
            // become 30 / 10 + 1 = 4; the extra one rounds up, so the loop does not wake just
            // short of the due time and spin.
            if (appliedRate > 1.0)
                wait = static_cast<int64_t>(static_cast<double>(wait) / appliedRate) + (wait > 0 ? 1 : 0);
            int n = epoll_wait(epfd, events.data(), static_cast<int>(events.size()), static_cast<int>(wait));
            updateClock();
            if (n < 0 && errno != EINTR) {
                serverLog("epoll_wait failed: %s", strerror(errno));
                break;
            }
            for (int i = 0; i < n; ++i) {
                uint64_t tag = events[static_cast<std::size_t>(i)].data.u64;
                uint32_t what = events[static_cast<std::size_t>(i)].events;
                if (tag == kWakeTag) {
                    uint64_t v;
                    // One read empties the eventfd and the next fails, as it does not block. The
                    // wake needs no other action, since stopping, the clock rate and held frames
                    // are looked at in every round anyway.
                    while (::read(wakefd, &v, sizeof(v)) > 0) {}
                } else if (tag & kListenerTag) {
                    acceptAll(static_cast<std::size_t>(tag & ~kListenerTag));
                } else {
                    handleConn(tag, what);
                }
                flushLeaves();
            }
            for (auto& kv : rooms) {
                kv.second->timers.runDue(now);
                flushLeaves();
            }
            if (now >= nextTickAt) {
                // Counted from now, not from the missed time, so a long stall is followed by one
                // tick and not a burst.
                nextTickAt = now + config.tickMs;
                for (auto& kv : rooms) {
                    kv.second->module->tick(now);
                    flushLeaves();
                }
                housekeeping();
            }
            if (!heldConns.empty())
                releaseHeld();
            // Last, so that references to connections stay good through the whole round even when
            // a step closes them.
            reapClosed();
        }
        shutdown();
        running = false;
    }

    // Every player leaves the room first and each onLeave runs while the connections still exist;
    // only then are the sockets closed and the tables emptied. Listeners, rooms and modules stay
    // until the server object goes.
    void shutdown()
    {
        for (auto& kv : conns)
            if (kv.second->state == State::Entered)
                leaveRoom(*kv.second);
        flushLeaves();
        for (auto& kv : conns) {
            if (kv.second->fd >= 0) {
                ::close(kv.second->fd);
                kv.second->fd = -1;
            }
        }
        conns.clear();
        closing.clear();
        waiting.clear();
        roomSessions.clear();
        accountSessions.clear();
        players = 0;
        connCount = 0;
    }

    // Runs once per tick, so deadlines are met only at a tick. closeConn marks connections and
    // leaves conns as it is, which is why it may be called inside the loop over the map.
    void housekeeping()
    {
        std::size_t unentered = 0;
        for (auto& kv : conns) {
            Conn& c = *kv.second;
            if (c.state == State::Closing)
                continue;
            if (c.closeAtMs >= 0 && now >= c.closeAtMs) {
                closeConn(c);
            } else if (c.enterByMs >= 0 && now >= c.enterByMs) {
                ++unentered;
                closeConn(c);
            } else if (now - c.lastSeenMs > config.idleTimeoutMs) {
                serverLogRepeat("%s session %llu: silent for %lld s; dropped", gameCode(c.gameType),
                    static_cast<unsigned long long>(c.id), static_cast<long long>((now - c.lastSeenMs) / 1000));
                closeConn(c);
            }
        }
        if (unentered > 0)
            serverLog("closed %zu connection%s that entered no room within %lld ms", unentered,
                unentered == 1 ? "" : "s", static_cast<long long>(config.enterTimeoutMs));
        flushLeaves();
        for (std::size_t i = 0; i < listeners.size(); ++i) {
            Listener& l = listeners[i];
            if (l.paused && now >= l.resumeAtMs) {
                epoll_event ev{};
                ev.events = EPOLLIN;
                ev.data.u64 = kListenerTag | i;
                epoll_ctl(epfd, EPOLL_CTL_ADD, l.fd, &ev);
                l.paused = false;
            }
        }
    }

    void acceptAll(std::size_t index)
    {
        if (index >= listeners.size())
            return;
        Listener& l = listeners[index];
        while (true) {
            int fd = accept4(l.fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                    serverLog("%s: cannot accept (%s); pausing for %lld ms", gameCode(l.gameType), strerror(errno),
                        static_cast<long long>(kAcceptPauseMs));
                    // With the connection still in the backlog, a level-triggered listener would
                    // be reported again at once and the loop would spin, so it leaves epoll until
                    // housekeeping puts it back.
                    epoll_ctl(epfd, EPOLL_CTL_DEL, l.fd, nullptr);
                    l.paused = true;
                    l.resumeAtMs = now + kAcceptPauseMs;
                }
                return;
            }
            if (waiting.size() >= config.maxWaiting) {
                // The oldest connection that is in no room makes way: one
                // that idles cannot keep a player out.
                Conn* oldest = find(*waiting.begin());
                waiting.erase(waiting.begin());
                if (oldest)
                    closeConn(*oldest);
                // Logged for the first one and then for each thousandth, so a flood of connections
                // does not flood the log.
                if (++evicted == 1 || evicted % 1000 == 0)
                    serverLog("%s: %zu connections in no room; the oldest closed for a new one (%zu so far)",
                        gameCode(l.gameType), config.maxWaiting, evicted);
            }
            int one = 1;
            // Turns off Nagle's algorithm, which could keep a small frame back until earlier data
            // is acknowledged.
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
            auto c = std::make_unique<Conn>();
            c->id = nextId++;
            c->fd = fd;
            c->gameType = l.gameType;
            c->lastSeenMs = now;
            c->enterByMs = now + config.enterTimeoutMs;
            epoll_event ev{};
            // EPOLLOUT is left out until flushOut has something it could not write; a socket with
            // room to spare would report it in every round.
            ev.events = EPOLLIN | EPOLLRDHUP;
            ev.data.u64 = c->id;
            if (epoll_ctl(epfd, EPOLL_CTL_ADD, fd, &ev) != 0) {
                serverLog("%s: epoll_ctl failed: %s", gameCode(l.gameType), strerror(errno));
                ::close(fd);
                continue;
            }
            waiting.insert(c->id);
            conns[c->id] = std::move(c);
            connCount = conns.size();
        }
    }

    void handleConn(uint64_t id, uint32_t what)
    {
        // An event for an id already reaped finds nothing, as ids are not used twice.
        Conn* c = find(id);
        if (!c || c->state == State::Closing)
            return;
        // Writing goes first and may close the connection, hence the second look at the state.
        // Hang-ups and errors go to readConn too, where recv reports them and the connection is
        // closed.
        if (what & EPOLLOUT)
            flushOut(*c);
        if (c->state != State::Closing && (what & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)))
            readConn(*c);
    }

    void readConn(Conn& c)
    {
        char buf[kReadChunk];
        for (int round = 0; round < kReadsPerEvent && c.state != State::Closing; ++round) {
            ssize_t n = ::recv(c.fd, buf, sizeof(buf), 0);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK)
                    return;
                if (config.verbose || c.state == State::Entered)
                    serverLogRepeat("%s session %llu: receive failed (%s); closed", gameCode(c.gameType),
                        static_cast<unsigned long long>(c.id), strerror(errno));
                closeConn(c);
                return;
            }
            if (n == 0) {
                if (config.verbose)
                    serverLogRepeat(
                        "%s session %llu: disconnected", gameCode(c.gameType), static_cast<unsigned long long>(c.id));
                closeConn(c);
                return;
            }
            // One read may hold several frames or part of one; the reader keeps the rest and the
            // inner loop takes out all that are complete.
            c.reader.feed(buf, static_cast<std::size_t>(n));
            while (c.state != State::Closing) {
                Frame frame;
                std::string error;
                ClientFrameReader::Result r = c.reader.next(&frame, &error);
                if (r == ClientFrameReader::Result::NeedMore)
                    break;
                if (r == ClientFrameReader::Result::Error) {
                    serverLogRepeat("%s session %llu: bad frame (%s); closing", gameCode(c.gameType),
                        static_cast<unsigned long long>(c.id), error.c_str());
                    closeConn(c);
                    return;
                }
                dispatch(c, frame);
                flushLeaves();
            }
        }
    }

    // ---- frames ------------------------------------------------------------

    void dispatch(Conn& c, const Frame& f)
    {
        // Only a complete frame counts as a sign of life; bytes of an unfinished one do not move
        // the idle timeout.
        c.lastSeenMs = now;
        if (c.state == State::Refused || c.state == State::Closing)
            return;
        if (f.command == CMD_HEARTBEAT) {
            if (c.state == State::Entered)
                c.room->module->onFrame(c.player, f);
            std::string bytes;
            encodeServerFrame(CMD_HEARTBEAT, {}, &bytes);
            sendBytes(c.id, bytes);
            return;
        }
        if (f.command == CMD_ENTER_ROOM) {
            handleEnter(c, f);
            return;
        }
        if (c.state != State::Entered) {
            // The count runs over the whole connection and is not reset by entering a room: the
            // 17th such frame closes it.
            if (++c.strayFrames > kMaxStrayFrames) {
                serverLogRepeat("%s session %llu: %d requests outside a room; closing", gameCode(c.gameType),
                    static_cast<unsigned long long>(c.id), c.strayFrames);
                closeConn(c);
                return;
            }
            // Leaving requests after 102 are the normal way out; anything else is worth a line.
            bool leaving = c.state == State::Left && (f.command == CMD_LEAVE_TABLE || f.command == CMD_LEAVE_ROOM);
            if (!leaving && c.strayFrames == 1)
                serverLogRepeat("%s session %llu: command %d outside a room; ignored (later ones are counted)",
                    gameCode(c.gameType), static_cast<unsigned long long>(c.id), f.command);
            return;
        }
        // Kept locally, because the module may kick or close this player during onFrame, and
        // quitRoom then clears c.room. The check after onFrame keeps the frame from a room the
        // player has just left.
        Room* room = c.room;
        PlayerInfo player = c.player;
        room->module->onFrame(player, f);
        if (c.state != State::Entered || c.room != room)
            return;
        if (dispatchToModule(*room->module, player, f)) {
            if (config.verbose)
                serverLogRepeat(
                    "%s room %d: %s left", room->info.gameCode.c_str(), room->info.id, player.account.c_str());
            // dispatchToModule has told the module nothing about the 102; leaveRoom queues the
            // onLeave, which readConn flushes after this returns.
            leaveRoom(c);
            c.state = State::Left;
        }
    }

    // Checks come in order: the request, the room, the session key, an earlier session of the
    // account, then the limits. Only then is the connection joined to the room and the module
    // asked. A refusal goes through refuse, so the client gets a text before it is disconnected.
    void handleEnter(Conn& c, const Frame& f)
    {
        if (c.state == State::Entered) {
            serverLogRepeat(
                "%s session %llu: entered twice; ignored", gameCode(c.gameType), static_cast<unsigned long long>(c.id));
            return;
        }
        if (f.fields.size() < GameField::EnterRoom::FIELD_COUNT) {
            serverLogRepeat("%s session %llu: enter with %zu fields; refused", gameCode(c.gameType),
                static_cast<unsigned long long>(c.id), f.fields.size());
            refuse(c, "进入房间失败：请求无效");
            return;
        }
        int roomId = 0;
        auto it = rooms.end();
        // Looked up under the game of the port the client connected to; a room id of another game
        // is not found here.
        if (parseRoomId(f.fields[GameField::EnterRoom::ROOM_ID], &roomId))
            it = rooms.find({c.gameType, roomId});
        if (it == rooms.end()) {
            serverLogRepeat("%s session %llu: no room %s; refused", gameCode(c.gameType),
                static_cast<unsigned long long>(c.id), logQuote(f.fields[GameField::EnterRoom::ROOM_ID], 32).c_str());
            refuse(c, "房间不存在，请返回大厅重新选择");
            return;
        }
        Room* room = it->second.get();
        PlayerInfo player;
        player.session = c.id;
        player.account = f.fields[GameField::EnterRoom::ACCOUNT];
        player.roomId = roomId;
        AccountInfo info;
        if (accounts->get(player.account, &info))
            player.userId = info.userId;
        // The module sees the frame before the key is checked, so entries that are then refused
        // reach onFrame as well.
        room->module->onFrame(player, f);
        if (c.state == State::Closing)
            return;
        if (!accounts->checkKey(f.fields[GameField::EnterRoom::ACCOUNT], f.fields[GameField::EnterRoom::KEY])) {
            serverLogRepeat("%s room %d: session key of %s not valid; refused", room->info.gameCode.c_str(), roomId,
                logQuote(player.account).c_str());
            refuse(c, "登录已失效，请重新登录");
            return;
        }
        // One session per account and room: entering again replaces the
        // earlier session. A room that takes a player back (a held seat)
        // does so on the new connection and closes the old one itself;
        // anywhere else the old one leaves first, as a disconnect, so what
        // it had at stake is settled or given back before the answer.
        Conn* earlier = nullptr;
        auto held = roomSessions.find({room, player.account});
        if (held != roomSessions.end())
            earlier = find(held->second);
        if (earlier && !room->module->takesPlayerBack()) {
            if (config.verbose)
                serverLogRepeat("%s room %d: %s entered again; session %llu leaves", room->info.gameCode.c_str(),
                    roomId, player.account.c_str(), static_cast<unsigned long long>(earlier->id));
            closeConn(*earlier);
            // Runs the earlier session's onLeave now. Without it the module would get onEnter for
            // the account before hearing that the old session had gone.
            flushLeaves();
            earlier = nullptr;
            if (c.state == State::Closing)
                return;
        }
        // A player taken back swaps one session for another, so the number of rooms does not grow
        // and the limit is not applied.
        if (!earlier) {
            auto sessions = accountSessions.find(player.account);
            if (sessions != accountSessions.end() && sessions->second >= config.maxSessionsPerAccount) {
                serverLogRepeat("%s room %d: %s is in %zu rooms already; turned away", room->info.gameCode.c_str(),
                    roomId, logQuote(player.account).c_str(), sessions->second);
                refuse(c, "您已在其他房间游戏，请先退出其他房间");
                return;
            }
        }
        // The earlier session is about to go and is not counted: with a limit of 100 and 100
        // players, a returning one sees 99 and gets in.
        if (players - (earlier ? 1 : 0) >= config.maxConnections) {
            serverLogRepeat("%s room %d: %zu players already; %s turned away", room->info.gameCode.c_str(), roomId,
                players, logQuote(player.account).c_str());
            refuse(c, "服务器人数已满，请稍后再试");
            return;
        }
        // The id is kept because onEnter may close the earlier session itself; find and the state
        // tell afterwards what became of it.
        const uint64_t earlierId = earlier ? earlier->id : 0;
        // Joined before onEnter, so that the module's sends, broadcasts and player list already
        // include the newcomer.
        joinRoom(c, room, player);
        std::string refusal;
        if (!room->module->onEnter(player, &refusal)) {
            // No onLeave is queued: the module is owed one only for an entry it accepted.
            quitRoom(c);
            // The earlier session, still in the room, stays the account's there.
            Conn* kept = earlierId ? find(earlierId) : nullptr;
            if (kept && kept->state == State::Entered && kept->room == room)
                roomSessions[{room, player.account}] = earlierId;
            c.state = State::Fresh;
            c.enterByMs = now + config.enterTimeoutMs;
            waiting.insert(c.id);
            serverLogRepeat("%s room %d: %s turned away: %s", room->info.gameCode.c_str(), roomId,
                player.account.c_str(), refusal.c_str());
            refuse(c, refusal.empty() ? "进入房间失败" : refusal);
            return;
        }
        // The room took the player back and kept the earlier connection: it goes now.
        if (Conn* still = earlierId ? find(earlierId) : nullptr) {
            // By now roomSessions names the new session, and quitRoom leaves such an entry alone.
            // The earlier session still gets its own onLeave.
            if (still->state == State::Entered && still->room == room)
                closeConn(*still);
        }
        if (config.verbose)
            serverLogRepeat("%s room %d: %s entered (session %llu)", room->info.gameCode.c_str(), roomId,
                player.account.c_str(), static_cast<unsigned long long>(c.id));
    }

    // The connection is in the room, counted, and the account's session there.
    void joinRoom(Conn& c, Room* room, const PlayerInfo& player)
    {
        c.state = State::Entered;
        c.room = room;
        c.player = player;
        if (accounts) {
            // The starting marks for holdFrame: with nothing queued after this moment, frames to
            // this connection are not held back.
            const AccountStore::QueueState q = accounts->queueState(player.account);
            c.ticketSeen = q.lastTicket;
            c.lostSeen = q.lost;
        }
        c.enterByMs = -1;
        waiting.erase(c.id);
        ++players;
        room->members.push_back(c.id);
        roomSessions[{room, player.account}] = c.id;
        ++accountSessions[player.account];
    }

    // Undoes joinRoom; the module is not told.
    void quitRoom(Conn& c)
    {
        // The caller sets the state. c.player is kept, as holdFrame goes on using its account
        // after the room is left.
        removeMember(*c.room, c.id);
        auto held = roomSessions.find({c.room, c.player.account});
        // A newer session of the account may hold the place already.
        if (held != roomSessions.end() && held->second == c.id)
            roomSessions.erase(held);
        auto sessions = accountSessions.find(c.player.account);
        if (sessions != accountSessions.end() && --sessions->second == 0)
            accountSessions.erase(sessions);
        c.room = nullptr;
        --players;
    }

    // Answers with 255 and plans the close: as soon as the text is written, or after
    // refuseLingerMs, when housekeeping does it. It does not take a player out of a room; kick
    // does that first.
    void refuse(Conn& c, const std::string& text)
    {
        if (c.state == State::Closing)
            return;
        std::string bytes;
        if (encodeServerFrame(CMD_MESSAGE_LEAVE, {oneField(text)}, &bytes))
            sendBytes(c.id, bytes);
        // The send can itself close the connection, and that state must not be set back to
        // Refused.
        if (c.state == State::Closing)
            return;
        c.state = State::Refused;
        if (config.refuseLingerMs <= 0) {
            c.closeWhenFlushed = true;
            // flushOut has already run without seeing the flag, so a text that went out whole has
            // to be followed by the close here.
            if (c.outPos >= c.out.size())
                closeConn(c);
        } else {
            c.closeAtMs = now + config.refuseLingerMs;
        }
    }

    void kick(SessionId who, const std::string& text)
    {
        Conn* c = find(who);
        if (!c || c->state == State::Closing)
            return;
        // Out of the room first: the state becomes Left, onLeave is queued, and what the module
        // broadcasts after this no longer reaches the player.
        if (c->state == State::Entered)
            leaveRoom(*c);
        refuse(*c, text);
    }

    // ---- output ------------------------------------------------------------

    bool sendFrame(SessionId to, int command, const Fields& fields)
    {
        std::string bytes;
        if (!encodeServerFrame(command, fields, &bytes)) {
            serverLogRepeat("session %llu: frame %d cannot be encoded (\"&\" in a field, too many fields or too long); "
                            "not sent",
                static_cast<unsigned long long>(to), command);
            return false;
        }
        return sendBytes(to, bytes);
    }

    bool sendFrameText(SessionId to, const std::string& text)
    {
        std::string bytes;
        if (!encodeServerFrameText(text, &bytes)) {
            serverLogRepeat(
                "session %llu: frame text too long or holding a NUL; not sent", static_cast<unsigned long long>(to));
            return false;
        }
        return sendBytes(to, bytes);
    }

    bool sendBytes(uint64_t id, const std::string& bytes)
    {
        Conn* c = find(id);
        if (!c || c->state == State::Closing)
            return false;
        if (holdFrame(*c, bytes))
            return c->state != State::Closing;
        return appendOut(*c, bytes);
    }

    // A frame to a player whose queued movement is not stored yet waits for
    // it, and every later frame to that connection waits behind it; one that
    // would follow a movement the store gave up is not sent: the player
    // leaves the room told the round did not complete, and sees the stored
    // balance on coming back.
    bool holdFrame(Conn& c, const std::string& bytes)
    {
        // Returns true when the frame has been dealt with here, by holding or dropping it, and
        // false when the caller should send it. A connection that has not been in any room has no
        // account to wait for.
        if (!accounts || c.player.account.empty())
            return false;
        if (!c.held.empty()) {
            if (c.held.size() + bytes.size() > config.maxPendingOutput) {
                serverLog("%s session %llu: %zu bytes held for a movement being stored; closing", gameCode(c.gameType),
                    static_cast<unsigned long long>(c.id), c.held.size());
                closeConn(c);
                return true;
            }
            c.held += bytes;
            return true;
        }
        // Say the last ticket seen is 7 and a stake is queued as 8: while it is not done, the
        // frame is held; once stored, releaseHeld moves the mark to 8 and sends it. With no ticket
        // past the mark there is nothing to wait for.
        const AccountStore::QueueState q = accounts->queueState(c.player.account);
        if (q.lastTicket <= c.ticketSeen)
            return false;
        if (!q.done) {
            c.held = bytes;
            heldConns.insert(c.id);
            return true;
        }
        // Both marks move before the kick. Its 255 comes back through sendBytes into this method,
        // and with the old marks it would count as another loss and kick again.
        c.ticketSeen = q.lastTicket;
        if (q.lost == c.lostSeen)
            return false;
        c.lostSeen = q.lost;
        kick(c.id, kTextNotStored);
        return true;
    }

    // Sends what holdFrame held for players whose movements are now stored.
    void releaseHeld()
    {
        for (auto it = heldConns.begin(); it != heldConns.end();) {
            Conn* c = find(*it);
            if (!c || c->held.empty() || c->state == State::Closing) {
                if (c)
                    c->held.clear();
                it = heldConns.erase(it);
                continue;
            }
            const AccountStore::QueueState q = accounts->queueState(c->player.account);
            if (!q.done) {
                ++it;
                continue;
            }
            it = heldConns.erase(it);
            std::string held;
            // Emptied before the kick or the send: a 255 sent while held still had bytes would
            // queue up behind them and not go out.
            held.swap(c->held);
            c->ticketSeen = q.lastTicket;
            // After a loss the held frames are dropped, as they may tell of a movement that was
            // not kept.
            if (q.lost != c->lostSeen) {
                c->lostSeen = q.lost;
                kick(c->id, kTextNotStored);
                continue;
            }
            appendOut(*c, held);
        }
    }

    bool appendOut(Conn& conn, const std::string& bytes)
    {
        Conn* c = &conn;
        // Counts only unsent bytes. A client that stops reading is closed at the limit, so its
        // buffer cannot grow without end.
        if (c->out.size() - c->outPos + bytes.size() > config.maxPendingOutput) {
            serverLogRepeat("%s session %llu: client reads nothing (%zu bytes waiting); closing", gameCode(c->gameType),
                static_cast<unsigned long long>(c->id), c->out.size() - c->outPos);
            closeConn(*c);
            return false;
        }
        if (c->outPos > 0 && c->outPos == c->out.size()) {
            c->out.clear();
            c->outPos = 0;
        }
        c->out += bytes;
        // While EPOLLOUT is armed the socket is full; the bytes wait in order for handleConn to
        // call flushOut.
        if (!c->writeArmed)
            flushOut(*c);
        return true;
    }

    void flushOut(Conn& c)
    {
        while (c.outPos < c.out.size()) {
            // Without MSG_NOSIGNAL a write to a connection the peer has closed could raise
            // SIGPIPE, which ends the process by default.
            ssize_t n = ::send(c.fd, c.out.data() + c.outPos, c.out.size() - c.outPos, MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK)
                    break;
                if (config.verbose || c.state == State::Entered)
                    serverLogRepeat("%s session %llu: send failed (%s); closed", gameCode(c.gameType),
                        static_cast<unsigned long long>(c.id), strerror(errno));
                closeConn(c);
                return;
            }
            c.outPos += static_cast<std::size_t>(n);
        }
        bool pending = c.outPos < c.out.size();
        if (!pending) {
            c.out.clear();
            c.outPos = 0;
        } else if (c.outPos > 64 * 1024) {
            // Sent bytes are cut off only past 64 KiB, so a slow client does not cost a move of
            // the buffer at each partial write. With 100000 bytes and 70000 sent, 30000 move to
            // the front.
            c.out.erase(0, c.outPos);
            c.outPos = 0;
        }
        // Epoll is told only when the need changes. EPOLLOUT must go once all is written, or the
        // writable socket would wake the loop in every round.
        if (pending != c.writeArmed) {
            epoll_event ev{};
            ev.events = EPOLLIN | EPOLLRDHUP | (pending ? EPOLLOUT : 0u);
            ev.data.u64 = c.id;
            epoll_ctl(epfd, EPOLL_CTL_MOD, c.fd, &ev);
            c.writeArmed = pending;
        }
        if (!pending && c.closeWhenFlushed)
            closeConn(c);
    }

    // ---- leaving and closing ---------------------------------------------------

    static void removeMember(Room& room, uint64_t id)
    {
        // erase keeps the others in order of entry, which players() passes on to the modules.
        for (auto it = room.members.begin(); it != room.members.end(); ++it) {
            if (*it == id) {
                room.members.erase(it);
                return;
            }
        }
    }

    void leaveRoom(Conn& c)
    {
        if (c.state != State::Entered || !c.room)
            return;
        // The module is told later, by flushLeaves, since it may be the one calling. The entry is
        // queued before quitRoom, which clears c.room.
        pendingLeaves.push_back({c.room, c.player});
        quitRoom(c);
        c.state = State::Left;
        // The connection stays open and may enter a room again until this deadline.
        c.enterByMs = now + config.enterTimeoutMs;
        waiting.insert(c.id);
    }

    // Marks the connection and lists it for reapClosed; the socket and the Conn stay until then,
    // so callers up the stack may go on using their reference. Calling it twice does nothing more.
    void closeConn(Conn& c)
    {
        if (c.state == State::Closing)
            return;
        if (c.state == State::Entered)
            leaveRoom(c);
        c.state = State::Closing;
        // Must follow leaveRoom, which puts the id into waiting.
        waiting.erase(c.id);
        closing.push_back(c.id);
    }

    void flushLeaves()
    {
        while (!pendingLeaves.empty()) {
            // Taken off the queue before the call: onLeave may kick or close others, and their
            // leaves join the end and are told in this same loop.
            PendingLeave p = pendingLeaves.front();
            pendingLeaves.pop_front();
            p.room->module->onLeave(p.player);
        }
    }

    void reapClosed()
    {
        // First the leaves, as an onLeave may close further connections, which are then reaped in
        // this pass. No module is called while closing is walked.
        flushLeaves();
        for (uint64_t id : closing) {
            auto it = conns.find(id);
            if (it == conns.end())
                continue;
            if (it->second->fd >= 0) {
                epoll_ctl(epfd, EPOLL_CTL_DEL, it->second->fd, nullptr);
                ::close(it->second->fd);
            }
            conns.erase(it);
        }
        closing.clear();
        connCount = conns.size();
    }
};

GameServer::GameServer(AccountStore* accounts, const Notices& notices)
    : _impl(std::make_unique<Impl>(accounts, notices))
{
}

// Joins the loop's thread, if there is one, before Impl and the state it uses are destroyed.
GameServer::~GameServer() { stop(); }

void GameServer::setModuleFactory(int gameType, ModuleFactory factory)
{
    // Read only while open creates the rooms; a factory set later has no effect on them.
    _impl->factories[gameType] = std::move(factory);
}

bool GameServer::open(const GameServerConfig& config, std::string* error) { return _impl->open(config, error); }

int GameServer::port(int gameType) const
{
    // The port really bound, which may not be the configured one; 0 for a game that has no
    // listener.
    for (const auto& l : _impl->listeners)
        if (l.gameType == gameType)
            return l.port;
    return 0;
}

bool GameServer::start(std::string* error)
{
    if (_impl->epfd < 0) {
        *error = "game server not opened";
        return false;
    }
    // Still true after the loop has ended by itself, until stop joins the thread.
    if (_impl->thread.joinable()) {
        *error = "game server already running";
        return false;
    }
    // Cleared here and not in the new thread, so a stop that comes right after start is not lost.
    _impl->stopping = false;
    _impl->thread = std::thread([this] { _impl->run(); });
    return true;
}

// Runs the loop on the caller's thread and returns after stop, or when epoll_wait fails.
void GameServer::run()
{
    if (_impl->epfd < 0)
        return;
    _impl->stopping = false;
    _impl->run();
}

void GameServer::stop()
{
    // The flag is set before the wake, so the loop finds it when the write ends its wait. Called
    // on the thread that start made, as by a module, stop does not join, since a thread cannot
    // wait for itself.
    _impl->stopping = true;
    if (_impl->wakefd >= 0) {
        uint64_t one = 1;
        ssize_t ignored = ::write(_impl->wakefd, &one, sizeof(one));
        (void)ignored;
    }
    if (_impl->thread.joinable() && _impl->thread.get_id() != std::this_thread::get_id())
        _impl->thread.join();
}

void GameServer::setClockRate(double rate)
{
    // Written as a negation so that NaN is refused as well.
    if (!(rate >= 1.0) || rate > 1000.0) {
        serverLog("a clock rate of %g is not used; the clock keeps its rate", rate);
        return;
    }
    _impl->clockRate.store(rate);
    // Wakes the loop, which would otherwise read the new rate only after its present wait.
    if (_impl->wakefd >= 0) {
        uint64_t one = 1;
        ssize_t ignored = ::write(_impl->wakefd, &one, sizeof(one));
        (void)ignored;
    }
}

// Includes connections closed but not yet reaped; the atomic makes it readable from other threads.
std::size_t GameServer::connectionCount() const { return _impl->connCount.load(); }

} // namespace qelserver
