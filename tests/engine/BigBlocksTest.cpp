#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <sys/resource.h>

#include "base/BigBlocks.h"

using namespace cocos2d;

namespace {

constexpr size_t kMB = 1024 * 1024;

long threadMinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

bool hugeAligned(const void* p) { return (reinterpret_cast<uintptr_t>(p) & (2 * kMB - 1)) == 0; }

class BigBlocksTest : public ::testing::Test {
protected:
    void SetUp() override { bigblocks::trim(); }
    void TearDown() override { bigblocks::trim(); }
};

TEST_F(BigBlocksTest, AFreedBlockIsHandedToTheNextRequestItFitsWithItsBytes)
{
    auto* first = static_cast<unsigned char*>(bigblocks::allocate(3 * kMB));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(hugeAligned(first));
    std::memset(first, 0x5a, 3 * kMB);
    const size_t reusedBefore = bigblocks::stats().reused;
    ASSERT_TRUE(bigblocks::release(first));
    EXPECT_EQ(bigblocks::stats().keptBlocks, 1u);

    // Smaller, within the slack: the same pages, not zeroed again.
    auto* second = static_cast<unsigned char*>(bigblocks::allocate(3 * kMB - 300 * 1024));
    EXPECT_EQ(second, first);
    EXPECT_EQ(second[12345], 0x5a);
    EXPECT_EQ(bigblocks::stats().reused, reusedBefore + 1);
    EXPECT_EQ(bigblocks::stats().keptBlocks, 0u);

    // Too small for it to be worth holding a block that size: a fresh one.
    ASSERT_TRUE(bigblocks::release(second));
    void* small = bigblocks::allocate(512 * 1024);
    ASSERT_NE(small, nullptr);
    EXPECT_NE(small, first);
    EXPECT_EQ(static_cast<unsigned char*>(small)[0], 0);
    EXPECT_TRUE(bigblocks::release(small));
}

TEST_F(BigBlocksTest, SizesAreRoundedToWholeHugePagesOnlyWhenLittleIsWasted)
{
    struct Case {
        size_t request;
        size_t usable;
    };
    const Case cases[] = {
        {300 * 1024, 300 * 1024},            // small: whole pages
        {300 * 1024 + 1, 304 * 1024},        // a page more
        {1 * kMB + 4096, 1 * kMB + 4096},    // half a huge page short: left as it is
        {2 * kMB - 64 * 1024, 2 * kMB},      // a few per cent short: rounded
        {2 * kMB, 2 * kMB},                  // exact
        {2 * kMB + 512 * 1024, 2560 * 1024}, // 1.5 MB short: left as it is
        {3 * kMB + 1, 3 * kMB + 4096},       // a third of a block wasted: left as it is
        {8100 * 1024, 8 * kMB},              // a window-sized picture, 92 KB short
        {31 * kMB + 4096, 32 * kMB},         // under a sixteenth short
        {30 * kMB + 4096, 30 * kMB + 4096},  // over a sixteenth short
    };
    for (const Case& c : cases) {
        void* p = bigblocks::allocate(c.request);
        ASSERT_NE(p, nullptr) << c.request;
        EXPECT_EQ(bigblocks::usableSize(p), c.usable) << c.request;
        if (c.request >= 2 * kMB) {
            EXPECT_TRUE(hugeAligned(p)) << c.request;
        }
        // Every byte is writable.
        std::memset(p, 1, c.usable);
        EXPECT_TRUE(bigblocks::release(p));
        bigblocks::trim();
    }
}

TEST_F(BigBlocksTest, AKeptBlockNothingAskedForGoesBackAfterAWhile)
{
    void* older = bigblocks::allocate(3 * kMB);
    void* newer = bigblocks::allocate(5 * kMB);
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);
    ASSERT_TRUE(bigblocks::release(older));
    const auto between = std::chrono::steady_clock::now();
    ASSERT_TRUE(bigblocks::release(newer));
    ASSERT_EQ(bigblocks::stats().keptBlocks, 2u);

    // Kept since before a time long gone: nothing to give back.
    EXPECT_EQ(bigblocks::trimKeptBefore(between - std::chrono::hours(1)), 0u);
    EXPECT_EQ(bigblocks::stats().keptBlocks, 2u);
    // Only the block freed before the time given goes.
    EXPECT_EQ(bigblocks::trimKeptBefore(between), 3 * kMB);
    EXPECT_EQ(bigblocks::stats().keptBlocks, 1u);
    EXPECT_EQ(bigblocks::stats().keptBytes, 5 * kMB);
    // The one left still serves the next request it fits.
    EXPECT_EQ(bigblocks::allocate(5 * kMB), newer);
    EXPECT_TRUE(bigblocks::release(newer));
    EXPECT_EQ(bigblocks::trimKeptBefore(std::chrono::steady_clock::now() + std::chrono::seconds(1)), 5 * kMB);
    EXPECT_EQ(bigblocks::stats().keptBlocks, 0u);
    EXPECT_EQ(bigblocks::stats().keptBytes, 0u);
}

TEST_F(BigBlocksTest, PointersThatAreNotOursAreLeftAlone)
{
    EXPECT_FALSE(bigblocks::release(nullptr));
    int local = 0;
    EXPECT_FALSE(bigblocks::release(&local));
    // Page-aligned but from the ordinary heap: looked up, not found.
    void* heap = std::aligned_alloc(4096, 8192);
    ASSERT_NE(heap, nullptr);
    EXPECT_FALSE(bigblocks::release(heap));
    EXPECT_EQ(bigblocks::usableSize(heap), 0u);
    std::free(heap);
    // Released twice: the second time it is kept, not live, so not ours to free.
    void* p = bigblocks::allocate(kMB);
    ASSERT_TRUE(bigblocks::release(p));
    EXPECT_FALSE(bigblocks::release(p));
}

TEST_F(BigBlocksTest, HostileSizesAreRefused)
{
    EXPECT_EQ(bigblocks::allocate(0), nullptr);
    EXPECT_EQ(bigblocks::allocate(static_cast<size_t>(-1)), nullptr);
    EXPECT_EQ(bigblocks::allocate(static_cast<size_t>(-1) - 4096), nullptr);
}

TEST_F(BigBlocksTest, KeptBlocksStayWithinTheBudgetOldestGoingFirst)
{
    const size_t count = bigblocks::kKeptBytes / (4 * kMB) + 3;
    std::vector<void*> blocks;
    for (size_t i = 0; i < count; ++i) {
        blocks.push_back(bigblocks::allocate(4 * kMB));
        ASSERT_NE(blocks.back(), nullptr);
    }
    for (void* p : blocks) {
        EXPECT_TRUE(bigblocks::release(p));
    }
    const bigblocks::Stats s = bigblocks::stats();
    EXPECT_LE(s.keptBytes, bigblocks::kKeptBytes);
    EXPECT_EQ(s.keptBytes, s.keptBlocks * 4 * kMB);
    EXPECT_EQ(s.liveBlocks, 0u);
    // The newest was kept: it serves the next request.
    EXPECT_EQ(bigblocks::allocate(4 * kMB), blocks.back());
    EXPECT_TRUE(bigblocks::release(blocks.back()));
}

TEST_F(BigBlocksTest, PixelBuffersKeepTheirBytesThroughGrowthAndMoves)
{
    PixelBytes a(600 * 1024, 7);
    a[0] = 1;
    a.resize(5 * kMB, 9);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[600 * 1024 - 1], 7);
    EXPECT_EQ(a[5 * kMB - 1], 9);
    PixelBytes b = std::move(a);
    EXPECT_EQ(b.size(), 5 * kMB);
    PixelBytes c(b);
    EXPECT_EQ(c[600 * 1024], 9);
    PixelBytes().swap(b);
    EXPECT_TRUE(b.empty());
    PixelBytes tiny(16, 3);
    EXPECT_EQ(tiny[15], 3);
}

// The window's pixels are shared memory the store does not own.
TEST_F(BigBlocksTest, APrefaultedRangeIsTouchedWithoutTrapsAndBadRangesAreRefused)
{
    constexpr size_t kPages = 64;
    const size_t bytes = kPages * 4096;
    void* shared = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    // From an unaligned start to the very end of the mapping.
    auto* start = static_cast<unsigned char*>(shared) + 100;
    if (!bigblocks::prefault(start, bytes - 100)) {
        munmap(shared, bytes);
        GTEST_SKIP() << "this kernel cannot map pages ahead";
    }
    const long before = threadMinorFaults();
    for (size_t i = 0; i < bytes; i += 4096) {
        static_cast<unsigned char*>(shared)[i] = 1;
    }
    // A few may come from a sanitizer's own shadow pages, not one per page.
    EXPECT_LT(threadMinorFaults() - before, static_cast<long>(kPages / 2));
    munmap(shared, bytes);

    void* readOnly = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(readOnly, MAP_FAILED);
    EXPECT_FALSE(bigblocks::prefault(readOnly, 4096));
    munmap(readOnly, 4096);
    EXPECT_FALSE(bigblocks::prefault(nullptr, 4096));
    EXPECT_FALSE(bigblocks::prefault(start, 0));
}

} // namespace
