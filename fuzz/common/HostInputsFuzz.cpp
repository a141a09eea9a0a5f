// Feeds random text to the readers of outside input in the core services:
// the base64 decoder of "config.json", the whole "config.json" load, and the
// session's "Get_GameIP" reply handler. None may write outside its output,
// and a rejected "config.json" must leave the built-in hosts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/Log.h"
#include "common/Base64.h"
#include "common/HostConfig.h"
#include "common/PlatformInfo.h"
#include "fuzz/support/ScratchFolder.h"
#include "platform/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string root = [] {
        cocos2d::setLogHandler([](const std::string&) {});
        // "config.json" is written for every input: in memory, that costs nothing.
        std::string r = qelfuzz::scratchFolder("qelfuzz-common");
        cocos2d::FileUtils::getInstance()->setDefaultResourceRootPath(r);
        cocos2d::FileUtils::getInstance()->setSearchPaths({});
        return r;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::string decoded = base64Decode(text);
    if (decoded.size() > size / 4 * 3) {
        abort();
    }

    // The same text as "config.json": a failed load leaves the built-in hosts.
    auto* fileUtils = cocos2d::FileUtils::getInstance();
    fileUtils->writeStringToFile(text, root + HostConfig::kFileName);
    fileUtils->purgeCachedEntries();
    HostConfig::destroyInstance();
    HostConfig* hosts = HostConfig::getInstance();
    if (!hosts->load() && hosts->getPcHost() != HostConfig::kDefaultPcHost) {
        abort();
    }

    // The same text as a "Get_GameIP" reply.
    PlatformInfo* session = PlatformInfo::getInstance();
    session->reset();
    session->onHttpResponse("Get_GameIP", true, text);
    return 0;
}
