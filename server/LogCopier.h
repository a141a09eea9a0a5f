#pragma once
// Copies the write-ahead log of the accounts database into the database
// from a thread and a connection of its own, and starts the log again from
// its beginning once it passes its bound, so that the game loops never wait
// for a copy, its syncs or a reader.
//
// Once the log passes its bound the copier first copies it into the
// database and syncs both (a passive checkpoint) while the store goes on
// writing. Starting the log again needs a moment with no other writer: for
// that moment the store decides movements in memory and queues them
// (Host::startQueueing). The copier copies what was written meanwhile,
// syncs, starts the log again, writes its first frame itself (the sync of
// the log's header falls on it) and then stores the queued movements in
// order on its connection (Host::takeQueued, Host::stored), all of them in
// one transaction with a savepoint each: however many came, they cost one
// sync and a frame for each page they changed, so the new log starts small.
// The log is started again in place, its file written over from the start;
// a file that grew past the cap, or that a reader held, is cut back to
// nothing instead.
//
// Past the cap (three times the bound) the store queues its movements at
// its own commit until the copier has started the log again, so the log
// stays bounded however late the copier's thread gets a core. A reader's
// snapshot keeps the log from being copied past it: the copier then gives
// up at once, lifts the cap and tries again a little later, so the log
// grows while an operator reads and comes back under its bound once the
// reader goes.
//
// Lock order: the store calls wake() and stop() with or without its own
// lock; the copier's thread takes the store's lock only inside the Host
// calls, never while it holds its own, and never runs SQL under either.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/StoreTypes.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qelserver {

class LogCopier {
public:
    class Host {
    public:
        virtual ~Host() = default;
        // From now on the store's movements are queued.
        virtual void startQueueing() = 0;
        // The queued movements, oldest first; when there are none left,
        // queueing stops in the same step and the result is empty.
        virtual std::vector<QueuedMovement> takeQueued() = 0;
        // Whether a queued payout must be refused: its stake was not stored.
        virtual bool stakeLost(RoundId round, const std::string& account) = 0;
        // Whether a settled round keeps this open stake: its payout was not stored.
        virtual bool stakeKept(RoundId round, const std::string& account) = 0;
        // A queued movement was stored (ok) or could not be (undone in memory).
        virtual void stored(const QueuedMovement& movement, bool ok) = 0;
    };

    struct Settings {
        std::string path;
        std::string synchronous;  // as the store's connection
        int64_t frameBytes = 0;   // one frame of the log: a page and its header
        int64_t restartBytes = 0; // past this the log is started again
        // Past this the store queues its movements itself until the log was
        // started again (overCap), however late the copier's thread runs;
        // not while a reader holds the log. 0: three times restartBytes.
        int64_t capBytes = 0;
        // Tests: on the copier's thread once movements are being queued,
        // before the log is started again.
        std::function<void()> onQueueing;
        // Tests: on the copier's thread as a pass begins, before the log is copied.
        std::function<void()> onCopying;
    };

    LogCopier() = default;
    ~LogCopier();
    LogCopier(const LogCopier&) = delete;
    LogCopier& operator=(const LogCopier&) = delete;

    // False (logged) when its connection cannot be opened: the log then
    // grows until the next start copies it.
    bool start(Host* host, const Settings& settings);
    // Waits for a pass in progress (and the movements it holds) to finish,
    // and stores what the store queued since.
    void stop();
    // No more queueing at the cap: called under the store's lock before stop().
    void dropCap();

    // From any commit: the log now holds frames; past the bound a pass starts.
    void committed(int frames);
    // Whether a log of this many frames is past the hard cap: the store then
    // queues its movements as while the log is started again.
    bool overCap(int frames) const { return _running.load() && frames >= _capFrames.load(); }
    // Passes started again the log since start (for tests and benchmarks).
    uint64_t restarts() const { return _restarts.load(); }

private:
    struct Statements;
    void run();
    void pass();
    // The log was started again: its first frame, written here.
    void startedAgain();
    // The store's queued movements, oldest first, until none are left.
    void storeQueued();
    // What became of each movement of a batch, and the stakes its failures
    // touched, which later movements of the same batch must see.
    struct Batch;
    void storeBatch(Batch& batch);
    // Inside the batch's transaction; false: the movement is to be undone.
    bool storeOne(const QueuedMovement& m, const Batch& batch);
    bool prepare();
    static int onCommitted(void* self, sqlite3* db, const char* name, int frames);
    bool pastBound(int64_t frames) const { return frames * _settings.frameBytes >= _settings.restartBytes; }
    // The cap holds again once the log was started again; a reader or a
    // failing disk lifts it until then.
    void holdCap(bool on);
    int64_t capBytes() const;

    Host* _host = nullptr;
    Settings _settings;
    sqlite3* _db = nullptr;
    Statements* _stmts = nullptr;
    std::thread _thread;
    std::mutex _mutex; // guards _stop and _wanted
    std::condition_variable _wake;
    bool _stop = false;
    bool _wanted = false;
    std::atomic<bool> _running{false};
    std::atomic<int64_t> _frames{0}; // in the log, as the last commit or copy saw it
    std::atomic<uint64_t> _restarts{0};
    std::atomic<int64_t> _capFrames{INT64_MAX};
    bool _pinned = false; // a reader held the log at the last try to start it again
    std::chrono::steady_clock::time_point _pinnedAt;
};

} // namespace qelserver
