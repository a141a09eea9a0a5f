/*
 * Supplies the fixture that service tests derive from, with the file helpers it needs. ServiceTest
 * drops the singletons, points FileUtils into a TempDir and lets the test write resources there,
 * so services must be fetched after SetUp() to see the scratch files. A pointer to a service goes
 * stale once destroyServices() runs.
 */
#pragma once
// Shared by the core-service tests: a scratch resource root and writable
// path, and every service singleton made afresh for each test.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/AudioManager.h"
#include "common/FNHttpRequest.h"
#include "common/GameConfig.h"
#include "common/HostConfig.h"
#include "common/PlatformInfo.h"
#include "common/TextTable.h"
#include "support/EngineTest.h"

namespace commontest {

// Owns a directory on disk, which is deleted with all its content when the object dies.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp() writes the chosen name over the X characters, so the pattern has to be a
        // writable array.
        char pattern[] = "/tmp/qelcommon-XXXXXX";
        const char* made = mkdtemp(pattern);
        _path = made ? made : "/tmp/qelcommon-fallback";
        std::filesystem::create_directories(_path);
    }
    ~TempDir()
    {
        // With an error code remove_all() reports failure without throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::string& path() const { return _path; }
    // Plain joining keeps a trailing slash in rel, which callers rely on when they append file
    // names.
    std::string operator/(const std::string& rel) const { return _path + "/" + rel; }

private:
    std::string _path;
};

inline void writeText(const std::string& path, const std::string& text)
{
    // Makes the parent directories, so a name such as "Sound/bg.wav" works in an empty root.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Standard base64 with padding, for writing test files.
inline std::string base64Encode(const std::string& bytes)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Three bytes form 24 bits, read as four 6-bit indexes: "Man" is 0x4D616E, giving 19, 22, 5,
    // 46, or "TWFu".
    for (; i + 3 <= bytes.size(); i += 3) {
        unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8)
            | static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes left over are filled up with zero bits and padded: "M" gives "TQ==",
        // "Ma" gives "TWE=".
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) {
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

inline void destroyServices()
{
    // PlatformInfo is a receiver of the FNHttpRequest hub, so it goes first and can still sign off
    // there.
    PlatformInfo::destroyInstance();
    FNHttpRequest::destroyInstance();
    GameConfig::destroyInstance();
    TextTable::destroyInstance();
    HostConfig::destroyInstance();
    AudioManager::destroyInstance();
}

// FileUtils points at an empty scratch resource root and writable path; the
// services are made again on first use. Everything is put back afterwards.
class ServiceTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        qeltest::EngineTest::SetUp();
        destroyServices();
        // Drops settings held in memory, so values from an earlier test do not carry over.
        cocos2d::UserDefault::destroyInstance();
        root = tmp / "res/";
        writable = tmp / "writable/";
        std::filesystem::create_directories(root);
        auto* fu = cocos2d::FileUtils::getInstance();
        fu->setDefaultResourceRootPath(root);
        fu->setSearchPaths({});
        fu->setWritablePath(writable);
        fu->purgeCachedEntries();
    }
    void TearDown() override
    {
        destroyServices();
        cocos2d::UserDefault::destroyInstance();
        cocos2d::FileUtils::destroyInstance();
        qeltest::EngineTest::TearDown();
    }

    void writeResource(const std::string& name, const std::string& text)
    {
        writeText(root + name, text);
        // FileUtils remembers where it found names, so a changed or new file needs its cache
        // emptied.
        cocos2d::FileUtils::getInstance()->purgeCachedEntries();
    }

    // Lives as long as the fixture object, so the files are still there throughout TearDown().
    TempDir tmp;
    std::string root;
    std::string writable;
};

} // namespace commontest
