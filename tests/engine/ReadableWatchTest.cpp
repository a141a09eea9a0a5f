/*
 * Tests the watch that wakes a sleeping loop once a descriptor can be read. The fixture puts a
 * pipe's read end under watch; a test starts a wait, writes to or closes the other end, and counts
 * the calls of countWake in g_wakes. beginWait returns true when the loop must not sleep, and
 * every beginWait here is followed by an endWait. The watch is one shared instance, so each test
 * has to leave it without its descriptor.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "base/ReadableWatch.h"

using cocos2d::ReadableWatch;

namespace {

// Raised by the helper while the test's thread reads it, hence atomic.
std::atomic<int> g_wakes{0};
void countWake() { g_wakes.fetch_add(1); }

bool waitForWakes(int n, double seconds = 5.0)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (g_wakes.load() < n && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return g_wakes.load() >= n;
}

// A pipe whose read end is watched for the test's length.
class ReadableWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_wakes = 0;
        // Without O_NONBLOCK the last read in drain would block on the empty pipe instead of
        // ending the loop.
        ASSERT_EQ(pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
        watch().add(ends[0]);
    }
    void TearDown() override
    {
        // The order matters: first the helper leaves its poll, then the descriptor is taken off
        // the list, and only then is it closed.
        watch().endWait();
        watch().remove(ends[0]);
        close(ends[0]);
        if (ends[1] >= 0) {
            close(ends[1]);
        }
    }
    static ReadableWatch& watch() { return ReadableWatch::getInstance(); }
    void writeByte() { ASSERT_EQ(write(ends[1], "x", 1), 1); }
    void drain()
    {
        char buf[16];
        while (read(ends[0], buf, sizeof buf) > 0) {}
    }

    int ends[2] = {-1, -1};
};

TEST_F(ReadableWatchTest, DataDuringTheSleepWakesTheLoopOnce)
{
    ASSERT_FALSE(watch().beginWait(&countWake)) << "nothing to read: the loop may sleep";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(g_wakes.load(), 0);
    writeByte();
    ASSERT_TRUE(waitForWakes(1));
    writeByte();
    // Leaves time for a wrong second wake to arrive before the count is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(g_wakes.load(), 1) << "unread data must not make the helper spin";
    watch().endWait();

    EXPECT_TRUE(watch().beginWait(&countWake)) << "data not yet read: no sleep at all";
    watch().endWait();
    drain();
    ASSERT_FALSE(watch().beginWait(&countWake));
    watch().endWait();
    EXPECT_EQ(g_wakes.load(), 1);
}

TEST_F(ReadableWatchTest, EndingTheWaitStopsTheHelperBeforeADescriptorCloses)
{
    // Many short sleeps: each endWait must return with the helper out of
    // its poll, so the descriptor may be removed and closed right after.
    for (int i = 0; i < 200; ++i) {
        ASSERT_FALSE(watch().beginWait(&countWake));
        watch().endWait();
    }
    EXPECT_EQ(g_wakes.load(), 0);
    watch().remove(ends[0]);
    EXPECT_FALSE(watch().isWatched(ends[0]));
    // The pipe now holds data, but its descriptor is off the list, so the wait must ignore it.
    writeByte();
    EXPECT_FALSE(watch().beginWait(&countWake)) << "nothing watched: sleep as usual";
    watch().endWait();
    EXPECT_EQ(g_wakes.load(), 0);
}

TEST_F(ReadableWatchTest, HangUpCountsAsReadableAndOddInputIsHarmless)
{
    const size_t before = watch().size();
    watch().add(-1);
    watch().add(ends[0]);
    EXPECT_EQ(watch().size(), before) << "no negative or double entries";

    // Without a wake handler nobody could end the sleep: never sleep then.
    EXPECT_TRUE(watch().beginWait(nullptr));
    watch().endWait();

    ASSERT_FALSE(watch().beginWait(&countWake));
    close(ends[1]);
    // Tells TearDown that this end is already closed.
    ends[1] = -1;
    ASSERT_TRUE(waitForWakes(1)) << "the peer hung up: the loop must learn it";
    watch().endWait();
}

} // namespace
