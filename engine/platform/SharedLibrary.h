#pragma once
// An installed shared library opened at run time rather than at launch, so
// that a big library and what it depends on (a sound or a web stack: dozens
// of libraries, tens of milliseconds to map and relocate) load on a worker
// thread while the window opens, instead of before main. The library is the
// system's own, called as it is; only the moment it is loaded changes.
//
//   static SharedLibrary lib("libfoo.so.1");
//   lib.startLoading();                  // early, returns at once
//   ...
//   if (lib.resolve(names, slots, n))    // waits for the load, then dlsym
//
// A library that cannot be opened, or lacks a symbol, is logged once and
// reported as missing; callers go on without the feature. Thread-safe.
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>

namespace cocos2d {

class SharedLibrary {
public:
    explicit SharedLibrary(std::string soname);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    // The handle stays open until exit: code may still run in the library
    // (threads it started, handlers it installed) at any point.
    ~SharedLibrary() = default;

    // Begins opening the library on a worker thread; later calls do nothing.
    void startLoading();
    // Waits for the load (starting it on this thread if nobody did) and
    // returns the handle, or null when the library cannot be opened.
    void* handle();
    // Fills slots[i] with the address of names[i], all or nothing: false
    // (one log line) when the library or any name is missing.
    bool resolve(const char* const* names, void** slots, size_t count);
    const std::string& soname() const { return _soname; }

private:
    enum class State { Idle, Loading, Done };
    void load();

    std::string _soname;
    std::mutex _mutex;
    std::condition_variable _done;
    State _state = State::Idle;
    void* _handle = nullptr;
};

} // namespace cocos2d
