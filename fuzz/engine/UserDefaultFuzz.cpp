// The settings file is read back whatever it holds: any bytes give a usable
// store (the file kept aside when it does not parse), never a crash.
//
// The store writes, syncs and renames a file for every input. On a disk the
// sync alone limits the target to a few hundred inputs a second, so the files
// live in memory (/dev/shm when there is one): the store still takes its own
// path, temporary file, sync and rename, and the sync costs nothing. Each
// process has a folder of its own there, removed when it exits.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cocos2d.h"
#include "fuzz/support/ScratchFolder.h"

USING_NS_CC;

namespace {

std::string g_dir;

void quiet(const std::string&) {}

void dropStore() { UserDefault::destroyInstance(); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_dir = qelfuzz::scratchFolder("qelfuzz-ud");
    // Runs before the folder goes (atexit runs last in, first out).
    std::atexit(dropStore);
    FileUtils::getInstance()->setWritablePath(g_dir);
    setLogHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Only the store's own files are in the folder: the settings file and
    // whatever it kept aside last time.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(g_dir, ec))
        std::filesystem::remove(entry.path(), ec);
    {
        std::ofstream out(g_dir + "UserDefault.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto* ud = UserDefault::getInstance();
    (void)ud->getIntegerForKey("PORT", 9090);
    (void)ud->getStringForKey("ACCOUNT", "");
    (void)ud->getBoolForKey("REMBERPWD", true);
    (void)ud->getDoubleForKey("X", 0.0);
    ud->setIntegerForKey("PORT", 1);
    if (!ud->flush()) {
        std::abort();
    }
    UserDefault::destroyInstance();
    if (UserDefault::getInstance()->getIntegerForKey("PORT", 0) != 1) {
        std::abort();
    }
    UserDefault::destroyInstance();
    return 0;
}
