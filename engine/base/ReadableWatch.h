#pragma once
// Lets a sleeping main loop wake when a file descriptor turns readable.
//
// A still screen sleeps in its window's event wait until input or the next
// timer. A connection that is only polled from a per-frame timer would keep
// that loop awake at the frame rate just to find nothing to read. Instead its
// owner adds the descriptor here and marks its timers as polling (see
// Scheduler::setPollingTarget): they still run on every frame the loop runs,
// but no longer keep it awake. While the loop sleeps, a helper thread polls
// the descriptors and calls the wake handler once one is readable (data,
// hang-up or error alike); the next frame's poll then reads it.
//
// Everything but the helper thread runs on the main thread. The helper polls
// only between beginWait and endWait, so a descriptor may be closed at any
// other time (remove it first).
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace cocos2d {

class ReadableWatch {
public:
    static ReadableWatch& getInstance();
    ~ReadableWatch();

    // Negative descriptors and ones already watched are ignored.
    void add(int fd);
    void remove(int fd);
    bool isWatched(int fd) const;
    size_t size() const;

    // Before the loop sleeps. True when a watched descriptor is readable now:
    // the loop should not sleep. Otherwise, while there is something to
    // watch and a wake handler, the helper thread watches until endWait and
    // calls wake (once) when a descriptor turns readable.
    bool beginWait(void (*wake)());
    // After the sleep, before anything may close a descriptor: the helper
    // thread has stopped polling when this returns.
    void endWait();

    // Wake-ups the helper thread has sent so far.
    unsigned long getWakeCount() const;

    ReadableWatch(const ReadableWatch&) = delete;
    ReadableWatch& operator=(const ReadableWatch&) = delete;

private:
    ReadableWatch();
    void run();
    bool startThread();

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<int> _fds;
    std::thread _thread;
    // The helper thread's poll also watches this pipe; a byte ends the poll.
    int _interrupt[2] = {-1, -1};
    bool _armed = false;
    bool _polling = false;
    bool _quit = false;
    void (*_wake)() = nullptr;
    unsigned long _wakeCount = 0;
};

} // namespace cocos2d
