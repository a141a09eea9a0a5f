// The settings file is read back whatever it holds: any bytes give a usable
// store (the file kept aside when it does not parse), never a crash.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cocos2d.h"

USING_NS_CC;

namespace {

std::string g_dir;

void quiet(const std::string&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char pattern[] = "/tmp/qelfuzz-ud-XXXXXX";
    const char* made = mkdtemp(pattern);
    g_dir = std::string(made ? made : "/tmp") + "/";
    FileUtils::getInstance()->setWritablePath(g_dir);
    setLogHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
    std::filesystem::create_directories(g_dir, ec);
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
