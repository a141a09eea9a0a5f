#pragma once
// Big memory blocks (decoded pictures, texture surfaces, the window's
// pixels) kept apart from the general heap. Memory touched for the first
// time is dear on some machines (each fresh page costs a trap, a virtual
// machine's above all), and a picture is always touched whole, so:
//  - a block from two megabytes up starts on a huge-page boundary and asks
//    the kernel for huge pages (one trap per two megabytes instead of 512);
//    one a few per cent short of a whole number of huge pages is rounded up,
//    any other keeps its size (its tail takes ordinary pages);
//  - a freed block is kept, up to a budget and for a few seconds, and
//    handed to the next request it fits: its pages are already there. A
//    new set of pictures (the next scene's) reuses the last set's memory;
//    a kept block nothing asked for goes back to the system.
// Safe from any thread. Under the address sanitizer the store still works,
// but the pixel allocator and SDL's hooks leave pixels to the ordinary heap
// so that overruns are still caught there.
#include <chrono>
#include <cstddef>
#include <new>
#include <vector>

namespace cocos2d {
namespace bigblocks {

// Requests below this go to the ordinary heap.
constexpr size_t kMinBytes = 256 * 1024;
// Freed blocks kept for reuse, at most this many bytes.
constexpr size_t kKeptBytes = 24u * 1024u * 1024u;

// A page-aligned block of at least bytes, or null (one log line) when the
// system refuses. The contents are unspecified: a fresh block is zero, a
// reused one holds what its last owner left.
void* allocate(size_t bytes);
// Gives back a block from allocate; false (and nothing done) when p is not
// one of ours, so callers can hand anything else to the ordinary heap.
bool release(void* p);
// The usable size of one of our blocks; 0 for any other pointer.
size_t usableSize(const void* p);

struct Stats {
    size_t liveBlocks = 0;
    size_t liveBytes = 0; // as mapped, rounding included
    size_t keptBlocks = 0;
    size_t keptBytes = 0;
    size_t reused = 0; // requests served from a kept block, ever
};
Stats stats();
// Unmaps every kept block (memory pressure, tests).
void trim();
// How long a freed block is kept for the next request it fits.
constexpr std::chrono::seconds kKeptFor{3};
// Unmaps the blocks kept since before since, and says how many bytes that
// gave back; the main loop calls it with now - kKeptFor.
size_t trimKeptBefore(std::chrono::steady_clock::time_point since);

// Maps the pages of [p, p + bytes) writable now, in one call, rather than
// one trap per page at their first touch; for memory the store does not own
// too (the window's shared pixels). False, and nothing done, where the
// system cannot (an old kernel, a range not mapped writable).
bool prefault(void* p, size_t bytes);

// Routes SDL's allocations (and so those of its image, font and sound
// libraries) through the store: big ones come from it, the rest from the
// ordinary heap. Call before SDL starts; later calls do nothing.
void installForSdl();

// Whether pixel buffers use the store (not under the address sanitizer).
bool pixelsUseStore();

} // namespace bigblocks

// An allocator for pixel buffers: big ones from the store above.
template <class T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() noexcept = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) noexcept
    {
    }
    T* allocate(size_t n)
    {
        // The container keeps n within max_size(), so this cannot wrap.
        const size_t bytes = n * sizeof(T);
        if (bytes >= bigblocks::kMinBytes && bigblocks::pixelsUseStore()) {
            if (void* p = bigblocks::allocate(bytes)) {
                return static_cast<T*>(p);
            }
        }
        return static_cast<T*>(::operator new(bytes));
    }
    void deallocate(T* p, size_t) noexcept
    {
        if (!bigblocks::release(p)) {
            ::operator delete(p);
        }
    }
    template <class U>
    bool operator==(const PixelAllocator<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const PixelAllocator<U>&) const noexcept
    {
        return false;
    }
};

// RGBA pixels of a picture or a texture.
using PixelBytes = std::vector<unsigned char, PixelAllocator<unsigned char>>;

} // namespace cocos2d
