#include "base/BigBlocks.h"

#include <SDL.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/mman.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14; older kernels answer EINVAL
#endif

#include "base/Log.h"

namespace cocos2d {
namespace bigblocks {

namespace {

constexpr size_t kPage = 4096;
constexpr size_t kHugePage = 2u * 1024u * 1024u;
// A block is rounded up to whole huge pages when that adds at most this
// share of it (1 / kRoundingShare): a picture's memory is what it needs,
// give or take a few per cent, and its tail past the last whole huge page
// takes ordinary pages.
constexpr size_t kRoundingShare = 16;
// A kept block serves a request it exceeds by at most this share of the
// request (more than the rounding above, so a block serves any request that
// would map its size).
constexpr size_t kReuseShare = 8;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

struct Block {
    void* start = nullptr;
    size_t length = 0; // mapped bytes, all usable
};

struct Store {
    std::mutex mutex;
    std::vector<Block> live;
    std::vector<Block> kept;                                      // oldest first
    std::vector<std::chrono::steady_clock::time_point> keptSince; // one for each kept block
    size_t liveBytes = 0;
    size_t keptBytes = 0;
    size_t reused = 0;
};

// Never destroyed: blocks may be released by static objects torn down at exit.
Store& store()
{
    static Store* s = new Store();
    return *s;
}

size_t roundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

// How much to map for a request: whole pages, and whole huge pages when
// little is wasted by it.
size_t mappedLength(size_t bytes)
{
    const size_t pages = roundUp(bytes, kPage);
    const size_t huge = roundUp(pages, kHugePage);
    return (huge - pages) * kRoundingShare <= pages ? huge : pages;
}

// Maps length bytes; from a huge page up on a huge-page boundary, with huge
// pages asked for (the kernel may still decline; nothing is lost then).
void* mapBlock(size_t length)
{
    if (length < kHugePage) {
        void* p = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return p == MAP_FAILED ? nullptr : p;
    }
    const size_t over = length + kHugePage;
    void* raw = mmap(nullptr, over, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        return nullptr;
    }
    const auto base = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = roundUp(base, kHugePage);
    if (aligned > base) {
        munmap(raw, aligned - base);
    }
    const uintptr_t end = aligned + length;
    if (base + over > end) {
        munmap(reinterpret_cast<void*>(end), base + over - end);
    }
    auto* p = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(p, length, MADV_HUGEPAGE);
#endif
    return p;
}

// Forgets the count oldest kept blocks (the caller unmaps them).
void dropOldest(Store& s, size_t count)
{
    s.kept.erase(s.kept.begin(), s.kept.begin() + static_cast<std::ptrdiff_t>(count));
    s.keptSince.erase(s.keptSince.begin(), s.keptSince.begin() + static_cast<std::ptrdiff_t>(count));
}

size_t findLive(const Store& s, const void* p)
{
    for (size_t i = 0; i < s.live.size(); ++i) {
        if (s.live[i].start == p) {
            return i;
        }
    }
    return s.live.size();
}

} // namespace

void* allocate(size_t bytes)
{
    if (bytes == 0 || bytes > (static_cast<size_t>(1) << 40)) {
        log("BigBlocks: a block of %zu bytes refused", bytes);
        return nullptr;
    }
    const size_t length = mappedLength(bytes);
    Store& s = store();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // The closest fit among the kept blocks, the most recently freed of
        // equals (the likeliest to be in the cache still).
        size_t best = s.kept.size();
        for (size_t i = 0; i < s.kept.size(); ++i) {
            const size_t have = s.kept[i].length;
            if (have >= bytes && (have - bytes) * kReuseShare <= bytes
                && (best == s.kept.size() || have <= s.kept[best].length)) {
                best = i;
            }
        }
        if (best < s.kept.size()) {
            Block b = s.kept[best];
            s.kept.erase(s.kept.begin() + static_cast<std::ptrdiff_t>(best));
            s.keptSince.erase(s.keptSince.begin() + static_cast<std::ptrdiff_t>(best));
            s.keptBytes -= b.length;
            s.live.push_back(b);
            s.liveBytes += b.length;
            ++s.reused;
            return b.start;
        }
    }
    void* p = mapBlock(length);
    if (!p) {
        log("BigBlocks: cannot map %zu bytes: %s", length, std::strerror(errno));
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    s.live.push_back(Block{p, length});
    s.liveBytes += length;
    return p;
}

bool release(void* p)
{
    // Ours are page-aligned: anything else is the ordinary heap's, without
    // taking the lock.
    if (!p || (reinterpret_cast<uintptr_t>(p) & (kPage - 1)) != 0) {
        return false;
    }
    std::vector<Block> unmap;
    {
        Store& s = store();
        std::lock_guard<std::mutex> lock(s.mutex);
        const size_t at = findLive(s, p);
        if (at == s.live.size()) {
            return false;
        }
        Block b = s.live[at];
        s.live[at] = s.live.back();
        s.live.pop_back();
        s.liveBytes -= b.length;
        if (b.length <= kKeptBytes) {
            s.kept.push_back(b);
            s.keptSince.push_back(std::chrono::steady_clock::now());
            s.keptBytes += b.length;
        } else {
            unmap.push_back(b);
        }
        // Over budget: the oldest kept blocks go back to the system.
        size_t drop = 0;
        while (s.keptBytes > kKeptBytes && drop < s.kept.size()) {
            s.keptBytes -= s.kept[drop].length;
            unmap.push_back(s.kept[drop]);
            ++drop;
        }
        dropOldest(s, drop);
    }
    for (const Block& b : unmap) {
        munmap(b.start, b.length);
    }
    return true;
}

size_t usableSize(const void* p)
{
    if (!p || (reinterpret_cast<uintptr_t>(p) & (kPage - 1)) != 0) {
        return 0;
    }
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    const size_t at = findLive(s, p);
    return at == s.live.size() ? 0 : s.live[at].length;
}

Stats stats()
{
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    Stats out;
    out.liveBlocks = s.live.size();
    out.liveBytes = s.liveBytes;
    out.keptBlocks = s.kept.size();
    out.keptBytes = s.keptBytes;
    out.reused = s.reused;
    return out;
}

bool prefault(void* p, size_t bytes)
{
    if (!p || bytes == 0) {
        return false;
    }
    const auto start = reinterpret_cast<uintptr_t>(p) & ~(kPage - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(p) + bytes;
    if (end < start) {
        return false;
    }
    return madvise(reinterpret_cast<void*>(start), roundUp(end - start, kPage), MADV_POPULATE_WRITE) == 0;
}

void trim()
{
    std::vector<Block> unmap;
    {
        Store& s = store();
        std::lock_guard<std::mutex> lock(s.mutex);
        unmap.swap(s.kept);
        s.keptSince.clear();
        s.keptBytes = 0;
    }
    for (const Block& b : unmap) {
        munmap(b.start, b.length);
    }
}

size_t trimKeptBefore(std::chrono::steady_clock::time_point since)
{
    std::vector<Block> unmap;
    {
        Store& s = store();
        std::lock_guard<std::mutex> lock(s.mutex);
        size_t drop = 0;
        while (drop < s.kept.size() && s.keptSince[drop] < since) {
            s.keptBytes -= s.kept[drop].length;
            unmap.push_back(s.kept[drop]);
            ++drop;
        }
        dropOldest(s, drop);
    }
    size_t bytes = 0;
    for (const Block& b : unmap) {
        munmap(b.start, b.length);
        bytes += b.length;
    }
    return bytes;
}

bool pixelsUseStore() { return !kSanitized; }

namespace {

void* sdlMalloc(size_t size)
{
    if (size >= kMinBytes) {
        if (void* p = allocate(size)) {
            return p;
        }
    }
    return std::malloc(size);
}

void* sdlCalloc(size_t count, size_t size)
{
    if (size != 0 && count > static_cast<size_t>(-1) / size) {
        return nullptr;
    }
    const size_t bytes = count * size;
    if (bytes >= kMinBytes) {
        if (void* p = allocate(bytes)) {
            // A reused block holds its last owner's bytes; a fresh one is zero
            // already, but which it was is not worth telling apart here.
            std::memset(p, 0, bytes);
            return p;
        }
    }
    return std::calloc(count, size);
}

void* sdlRealloc(void* p, size_t size)
{
    const size_t have = usableSize(p);
    if (have == 0) {
        // The ordinary heap's block stays there, whatever its new size.
        return std::realloc(p, size);
    }
    if (size <= have && size >= kMinBytes) {
        return p;
    }
    void* q = sdlMalloc(size == 0 ? 1 : size);
    if (!q) {
        return nullptr;
    }
    std::memcpy(q, p, size < have ? size : have);
    release(p);
    return q;
}

void sdlFree(void* p)
{
    if (!release(p)) {
        std::free(p);
    }
}

} // namespace

void installForSdl()
{
    if (kSanitized) {
        return;
    }
    static std::once_flag once;
    std::call_once(once, [] {
        // Anything SDL allocated before this came from the ordinary heap,
        // which sdlFree still hands such blocks back to.
        if (SDL_SetMemoryFunctions(sdlMalloc, sdlCalloc, sdlRealloc, sdlFree) != 0) {
            log("BigBlocks: SDL keeps its own allocator: %s", SDL_GetError());
        }
    });
}

} // namespace bigblocks
} // namespace cocos2d
