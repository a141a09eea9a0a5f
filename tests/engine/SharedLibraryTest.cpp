/*
 * Checks loading a shared library in the background and looking up its functions by name, using
 * the installed zlib and names that do not exist. startLoading begins the work, handle gives the
 * result once loading is settled, and resolve fills an array of slots in the order of the names.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/SharedLibrary.h"

using cocos2d::SharedLibrary;

namespace {

// zlib is installed wherever the engine runs (libpng needs it).
const char kPresent[] = "libz.so.1";

TEST(SharedLibraryTest, ALibraryOpenedOnAWorkerIsTheSameForEveryWaiter)
{
    SharedLibrary lib(kPresent);
    lib.startLoading();
    lib.startLoading(); // a second start does nothing
    // Sized up front so each thread writes only its own element and no lock is needed.
    std::vector<void*> seen(4, nullptr);
    std::vector<std::thread> waiters;
    for (size_t i = 0; i < seen.size(); ++i) {
        waiters.emplace_back([&lib, &seen, i]() { seen[i] = lib.handle(); });
    }
    for (auto& t : waiters) {
        t.join();
    }
    // Checked first, since four null handles would also compare equal.
    ASSERT_NE(seen[0], nullptr);
    for (void* h : seen) {
        EXPECT_EQ(h, seen[0]);
    }

    const char* const names[] = {"zlibVersion", "crc32"};
    void* slots[2] = {};
    ASSERT_TRUE(lib.resolve(names, slots, 2));
    using Version = const char* (*)();
    const char* version = reinterpret_cast<Version>(slots[0])();
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version[0], '1');
}

TEST(SharedLibraryTest, WithoutAStartTheFirstUseLoadsItThere)
{
    SharedLibrary lib(kPresent);
    EXPECT_NE(lib.handle(), nullptr);
}

TEST(SharedLibraryTest, AMissingLibraryOrNameLeavesEverySlotEmpty)
{
    // Starting from non-null values makes the nulls at the end proof that the slots were cleared.
    void* slots[2] = {reinterpret_cast<void*>(1), reinterpret_cast<void*>(1)};
    const char* const names[] = {"zlibVersion", "qel_no_such_function"};

    SharedLibrary missing("libqel-no-such-library.so.7");
    missing.startLoading();
    EXPECT_EQ(missing.handle(), nullptr);
    EXPECT_FALSE(missing.resolve(names, slots, 2));

    SharedLibrary present(kPresent);
    // zlibVersion can be found, but one missing name fails the whole call and its slot is emptied
    // as well.
    EXPECT_FALSE(present.resolve(names, slots, 2));
    EXPECT_EQ(slots[0], nullptr);
    EXPECT_EQ(slots[1], nullptr);
}

} // namespace
