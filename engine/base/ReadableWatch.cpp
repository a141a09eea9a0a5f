/*
 * Watches descriptors for the main loop with poll, on a helper thread started the first time it is
 * needed. beginWait checks them once itself, then arms the helper; run polls with no timeout and
 * calls the wake handler; endWait disarms it and waits until it is idle. _mutex guards the flags
 * and the descriptor list, and _changed signals both directions: armed or quitting to the helper,
 * polling finished to the main thread.
 */
#include "base/ReadableWatch.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "base/Log.h"

namespace cocos2d {

namespace {

constexpr short kReadyEvents = POLLIN | POLLHUP | POLLERR | POLLNVAL;

// Looks at the first count entries only, which lets run leave out the interrupt pipe it appends
// last.
bool anyReady(const std::vector<pollfd>& polled, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (polled[i].revents & kReadyEvents) {
            return true;
        }
    }
    return false;
}

std::vector<pollfd> pollSet(const std::vector<int>& fds)
{
    std::vector<pollfd> polled;
    // One spare slot for the pipe that run appends.
    polled.reserve(fds.size() + 1);
    for (int fd : fds) {
        polled.push_back(pollfd{fd, POLLIN, 0});
    }
    return polled;
}

} // namespace

ReadableWatch& ReadableWatch::getInstance()
{
    static ReadableWatch s_watch;
    return s_watch;
}

ReadableWatch::ReadableWatch() {}

ReadableWatch::~ReadableWatch()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The helper may be waiting on _changed or blocked in poll, so it gets both a notification
        // and a byte. The pipe is closed only after the join, since run still reads from it.
        _quit = true;
        _armed = false;
    }
    _changed.notify_all();
    if (_interrupt[1] >= 0) {
        const char byte = 0;
        (void)!write(_interrupt[1], &byte, 1);
    }
    if (_thread.joinable()) {
        _thread.join();
    }
    for (int& fd : _interrupt) {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }
}

void ReadableWatch::add(int fd)
{
    if (fd < 0) {
        log("ReadableWatch::add: no descriptor (%d) to watch", fd);
        return;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    if (std::find(_fds.begin(), _fds.end(), fd) == _fds.end()) {
        _fds.push_back(fd);
    }
}

void ReadableWatch::remove(int fd)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _fds.erase(std::remove(_fds.begin(), _fds.end(), fd), _fds.end());
}

bool ReadableWatch::isWatched(int fd) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return std::find(_fds.begin(), _fds.end(), fd) != _fds.end();
}

size_t ReadableWatch::size() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _fds.size();
}

unsigned long ReadableWatch::getWakeCount() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _wakeCount;
}

bool ReadableWatch::startThread()
{
    if (_thread.joinable()) {
        return true;
    }
    // O_NONBLOCK lets the drain loop in run stop at an empty pipe instead of blocking. On failure
    // no thread exists, so the next beginWait tries again.
    if (pipe2(_interrupt, O_NONBLOCK | O_CLOEXEC) != 0) {
        log("ReadableWatch: no pipe for the helper thread (%s); the loop stays awake instead", strerror(errno));
        _interrupt[0] = _interrupt[1] = -1;
        return false;
    }
    _thread = std::thread(&ReadableWatch::run, this);
    return true;
}

bool ReadableWatch::beginWait(void (*wake)())
{
    std::vector<int> fds;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        fds = _fds;
    }
    if (fds.empty()) {
        return false;
    }
    std::vector<pollfd> polled = pollSet(fds);
    // A zero timeout makes this a check that returns at once.
    if (poll(polled.data(), polled.size(), 0) > 0 && anyReady(polled, polled.size())) {
        return true;
    }
    if (!wake) {
        // Nobody could end the sleep: do not sleep past what is to be read.
        return true;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    // _mutex is held here, so a new thread cannot look at _armed before it is set below.
    if (!startThread()) {
        return true;
    }
    _wake = wake;
    _armed = true;
    _changed.notify_all();
    return false;
}

// Must not be called from the wake handler: that runs on the helper with _polling still set, and
// the wait would never end.
void ReadableWatch::endWait()
{
    std::unique_lock<std::mutex> lock(_mutex);
    _armed = false;
    if (_polling) {
        const char byte = 0;
        (void)!write(_interrupt[1], &byte, 1);
        _changed.wait(lock, [this] { return !_polling; });
    }
}

void ReadableWatch::run()
{
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _quit || _armed; });
        if (_quit) {
            return;
        }
        // A copy of the list: a descriptor added during the poll is not seen until the next round.
        std::vector<pollfd> polled = pollSet(_fds);
        const size_t watched = polled.size();
        polled.push_back(pollfd{_interrupt[0], POLLIN, 0});
        _polling = true;
        lock.unlock();

        int n = poll(polled.data(), polled.size(), -1);
        const bool ready = n > 0 && anyReady(polled, watched);
        if (n < 0 && errno != EINTR) {
            log("ReadableWatch: poll failed (%s)", strerror(errno));
        }
        char drain[16];
        // A byte that endWait sends while wake is running is left for the next round. That poll
        // returns early, finds no watched descriptor ready, drains the byte and polls again
        // because _armed is still set.
        while (read(_interrupt[0], drain, sizeof drain) > 0) {}

        lock.lock();
        void (*wake)() = nullptr;
        // A failed or interrupted poll wakes the loop too, rather than let it sleep unwatched.
        // _armed is checked again because endWait may have cleared it during the poll.
        if ((ready || n < 0) && _armed) {
            // One wake per sleep: the descriptor stays readable until the
            // main thread reads it, and polling it again would spin.
            _armed = false;
            wake = _wake;
            ++_wakeCount;
        }
        if (wake) {
            // Still counted as polling, so endWait returns only after it.
            lock.unlock();
            wake();
            lock.lock();
        }
        _polling = false;
        _changed.notify_all();
    }
}

} // namespace cocos2d
