/*
 * Opens a library at most once per object, on a detached worker or on the first thread that asks
 * for the handle, and looks up symbols in it. The state goes from Idle to Loading to Done under
 * the mutex; whoever takes the first step runs load, and the others wait. A failed open also ends
 * in Done, with a null handle, so it is not retried.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

#include <thread>
#include <utility>

#include "base/Log.h"

namespace cocos2d {

SharedLibrary::SharedLibrary(std::string soname) : _soname(std::move(soname)) {}

void SharedLibrary::startLoading()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_state != State::Idle) {
            return;
        }
        _state = State::Loading;
    }
    // Detached: the object outlives it (the libraries are process-wide), and
    // handle() waits on the state, not on the thread.
    std::thread([this]() { load(); }).detach();
}

void SharedLibrary::load()
{
    void* h = dlopen(_soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* why = dlerror();
        log("SharedLibrary: cannot open %s: %s", _soname.c_str(), why ? why : "unknown error");
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _handle = h;
    _state = State::Done;
    _done.notify_all();
}

void* SharedLibrary::handle()
{
    std::unique_lock<std::mutex> lock(_mutex);
    if (_state == State::Idle) {
        _state = State::Loading;
        // load takes the mutex itself, so holding it here would deadlock.
        lock.unlock();
        load();
        lock.lock();
    }
    _done.wait(lock, [this]() { return _state == State::Done; });
    return _handle;
}

bool SharedLibrary::resolve(const char* const* names, void** slots, size_t count)
{
    void* h = handle();
    if (!h) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        slots[i] = dlsym(h, names[i]);
        if (!slots[i]) {
            log("SharedLibrary: %s has no %s", _soname.c_str(), names[i]);
            // Clears addresses already found, so callers never see a partly filled table.
            for (size_t k = 0; k < count; ++k) {
                slots[k] = nullptr;
            }
            return false;
        }
    }
    return true;
}

} // namespace cocos2d
