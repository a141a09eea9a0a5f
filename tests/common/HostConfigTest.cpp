/*
 * Tests how HostConfig gets its four hosts: built-in values first, then overrides from
 * config.json, a base64 text holding a JSON array of objects. Loading happens when the instance is
 * made, so a test writes the file and starts its LogCapture before getInstance(), and destroys the
 * instance to load another file. A file that cannot be read as a whole changes no host, while a
 * bad element or member is skipped with a log line.
 */
#include <gtest/gtest.h>

#include <string>

#include "CommonTest.h"
#include "common/HostConfig.h"

namespace {

using commontest::base64Encode;

class HostConfigTest : public commontest::ServiceTest {};

// One config.json and its outcome: the hosts expected afterwards, what load() returns, and a text
// the log must hold. A null logLine means that nothing may be logged.
struct FileCase {
    const char* what;
    std::string fileText;
    bool loaded;
    std::string pc, phone, backupPc, backupPhone;
    const char* logLine;
};

TEST_F(HostConfigTest, MissingFileKeepsBuiltInHosts)
{
    // Starts before getInstance() because the message is written while the instance is being made.
    qeltest::LogCapture log;
    HostConfig* hosts = HostConfig::getInstance();
    EXPECT_TRUE(log.contains("json file is not find [config.json]"));
    EXPECT_FALSE(hosts->useBackup);
    EXPECT_EQ(hosts->getCurrentPcHost(), "http://127.0.0.1:18080/");
    EXPECT_EQ(hosts->getPcHost(), HostConfig::kDefaultPcHost);
    EXPECT_EQ(hosts->getPhoneHost(), HostConfig::kDefaultPhoneHost);
    EXPECT_EQ(hosts->getBackupPcHost(), HostConfig::kDefaultBackupPcHost);
    EXPECT_EQ(hosts->getBackupPhoneHost(), HostConfig::kDefaultBackupPhoneHost);
    // Loading again by hand reports the missing file as false.
    EXPECT_FALSE(hosts->load());
}

TEST_F(HostConfigTest, FileOverridesHostsInOrder)
{
    const std::string dPc = HostConfig::kDefaultPcHost;
    const std::string dPhone = HostConfig::kDefaultPhoneHost;
    const std::string dBackupPc = HostConfig::kDefaultBackupPcHost;
    const std::string dBackupPhone = HostConfig::kDefaultBackupPhoneHost;
    // A JSON array padded with spaces to an exact length, then encoded.
    auto padded = [](size_t jsonLength) {
        std::string json = "[{\"pcIP\":\"http://big/\"}";
        // The minus one leaves room for the closing bracket: the JSON so far has 23 characters, so
        // 765 takes 741 spaces. jsonLength must be greater than the text so far, or the unsigned
        // subtraction wraps.
        json += std::string(jsonLength - json.size() - 1, ' ');
        return base64Encode(json + "]");
    };
    // Base64 turns three bytes into four characters, so 765 gives 1020 and 768 gives 1024. These
    // are neighbouring lengths on either side of the limit.
    ASSERT_EQ(padded(765).size(), 1020u);
    ASSERT_EQ(padded(768).size(), 1024u);

    // The hosts stand in the order pc, phone, backup pc, backup phone, whatever the order of the
    // keys in the JSON. The two size cases carry the same valid content, so length alone decides
    // between them.
    const FileCase cases[] = {
        {"all four keys",
            base64Encode(
                R"([{"phoneIP":"http://p/","pcIP":"http://m/","BYphoneIP":"http://bp/","BYpcIP":"http://bm/"}])"),
            true, "http://m/", "http://p/", "http://bm/", "http://bp/", nullptr},
        {"later element wins", base64Encode(R"([{"pcIP":"http://a/"},{"pcIP":"http://b/"}])"), true, "http://b/",
            dPhone, dBackupPc, dBackupPhone, nullptr},
        {"absent keys keep defaults", base64Encode(R"([{"BYpcIP":"http://bm/"}])"), true, dPc, dPhone, "http://bm/",
            dBackupPhone, nullptr},
        {"empty array", base64Encode("[]"), true, dPc, dPhone, dBackupPc, dBackupPhone, nullptr},
        {"object root", base64Encode(R"({"pcIP":"http://m/"})"), false, dPc, dPhone, dBackupPc, dBackupPhone,
            "get json data err!"},
        {"broken JSON", base64Encode(R"([{"pcIP":"http://m/")"), false, dPc, dPhone, dBackupPc, dBackupPhone,
            "get json data err!"},
        {"plain JSON, not base64", R"([{"pcIP":"http://m/"}])", false, dPc, dPhone, dBackupPc, dBackupPhone,
            "get json data err!"},
        {"empty file", "", false, dPc, dPhone, dBackupPc, dBackupPhone, "get json data err!"},
        {"element not an object", base64Encode(R"([1,{"pcIP":"http://m/"}])"), true, "http://m/", dPhone, dBackupPc,
            dBackupPhone, "element 0 is not an object"},
        {"member not a text", base64Encode(R"([{"pcIP":5,"phoneIP":"http://p/"}])"), true, dPc, "http://p/", dBackupPc,
            dBackupPhone, "\"pcIP\" of element 0 is not a text"},
        {"trailing line break", base64Encode(R"([{"pcIP":"http://m/"}])") + "\n", true, "http://m/", dPhone, dBackupPc,
            dBackupPhone, nullptr},
        {"1020 bytes", padded(765), true, "http://big/", dPhone, dBackupPc, dBackupPhone, nullptr},
        {"1024 bytes refused", padded(768), false, dPc, dPhone, dBackupPc, dBackupPhone, "get json data err!"},
        {"large file refused", padded(768) + std::string(5000, 'A'), false, dPc, dPhone, dBackupPc, dBackupPhone,
            "get json data err!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the instance from the previous case would stay and the new file would not
        // be read.
        HostConfig::destroyInstance();
        writeResource("config.json", c.fileText);
        // A new capture for each case keeps messages of earlier cases out of the check.
        qeltest::LogCapture log;
        HostConfig* hosts = HostConfig::getInstance();
        EXPECT_EQ(hosts->getPcHost(), c.pc);
        EXPECT_EQ(hosts->getPhoneHost(), c.phone);
        EXPECT_EQ(hosts->getBackupPcHost(), c.backupPc);
        EXPECT_EQ(hosts->getBackupPhoneHost(), c.backupPhone);
        if (c.logLine) {
            EXPECT_TRUE(log.contains(c.logLine)) << "log misses: " << c.logLine;
        } else {
            // The message is evaluated only if the check fails, when there is at least one line,
            // so front() has something to return.
            EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        }
        // Comes after the log checks because a second load of a bad file may log again.
        EXPECT_EQ(hosts->load(), c.loaded);
    }
}

TEST_F(HostConfigTest, BackupSwitchChoosesTheCurrentHost)
{
    writeResource("config.json", base64Encode(R"([{"pcIP":"http://m/","BYpcIP":"http://bm/"}])"));
    HostConfig* hosts = HostConfig::getInstance();
    EXPECT_EQ(hosts->getCurrentPcHost(), "http://m/");
    // The host is chosen at each call, so flipping the switch needs no reload.
    hosts->useBackup = true;
    EXPECT_EQ(hosts->getCurrentPcHost(), "http://bm/");
    hosts->setBackupPcHost("http://other/");
    // A changed backup host shows at once, since the backup is in use.
    EXPECT_EQ(hosts->getCurrentPcHost(), "http://other/");
    hosts->useBackup = false;
    // Neither the switch nor the backup setter touched the main host.
    EXPECT_EQ(hosts->getCurrentPcHost(), "http://m/");
}

// The shipped file points the client at the local back end.
TEST(HostConfigShipped, PointsAtTheLocalBackEnd)
{
    // A plain TEST without the fixture, which would point FileUtils at an empty scratch root.
    // Dropping the services and FileUtils brings back the default resource root.
    commontest::destroyServices();
    cocos2d::FileUtils::destroyInstance();
    const std::string text = cocos2d::FileUtils::getInstance()->getStringFromFile("config.json");
    ASSERT_FALSE(text.empty());
    // A file at or above the limit would be refused and the built-in hosts used in its place.
    EXPECT_LT(text.size(), HostConfig::kMaxFileSize);
    EXPECT_EQ(text.find('\n'), std::string::npos);

    qeltest::LogCapture log;
    HostConfig* hosts = HostConfig::getInstance();
    // An empty log shows that the file was found and read without a complaint, so the hosts below
    // do not just come from a failed load.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(hosts->getPcHost(), "http://127.0.0.1:18080/");
    EXPECT_EQ(hosts->getPhoneHost(), "http://127.0.0.1:18080/");
    EXPECT_EQ(hosts->getBackupPcHost(), "http://127.0.0.1:18081/");
    EXPECT_EQ(hosts->getBackupPhoneHost(), "http://127.0.0.1:18081/");
    // Leaves no instance behind that a later test could pick up.
    HostConfig::destroyInstance();
}

} // namespace
