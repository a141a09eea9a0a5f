// The back end program started as the run script starts it ("qelserver
// --data DIR") on a data folder an older back end left behind: an
// "accounts.json" in the older server's own layout and nothing else. The
// first start migrates it, the players log in with their old passwords and
// balances, and a second start uses the database without migrating again.
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ServerFixture.h"
#include "ServerProgram.h"
#include "server/Md5.h"

using namespace qelservertest;

namespace {

// Written as the older back end wrote it: pretty-printed, four-space indents.
std::string olderAccountsFile()
{
    std::string text = "{\n    \"accounts\": [\n";
    const struct {
        const char* account;
        const char* password;
        int userId;
        const char* bank;
        const char* card;
        const char* arcade;
    } rows[] = {
        {"test01s", "k908172", 10001, "2000000", "9876543", "5000000"},
        {"test02s", "test0202", 10002, "0", "500000", "0"},
        {"oldhand", "oldpass", 10077, "12", "34567", "89"},
    };
    bool first = true;
    for (const auto& r : rows) {
        if (!first)
            text += ",\n";
        first = false;
        text += std::string("        {\n            \"account\": \"") + r.account + "\",\n            \"password\": \""
            + qelserver::md5UpperHex(r.password) + "\",\n            \"user_id\": " + std::to_string(r.userId)
            + ",\n            \"bank_cents\": " + r.bank + ",\n            \"card_cents\": " + r.card
            + ",\n            \"arcade_cents\": " + r.arcade + "\n        }";
    }
    return text + "\n    ]\n}\n";
}

TEST(OlderDataFolderTest, TheRunCommandMigratesItOnceAndKeepsEveryBalance)
{
    const std::string dir = makeTempDir();
    const std::string data = dir + "/qelgame-server";
    std::filesystem::create_directories(data);
    const std::string older = olderAccountsFile();
    {
        std::ofstream(data + "/accounts.json", std::ios::binary) << older;
    }

    {
        ServerProgram first(data, dir + "/first.log");
        ASSERT_GT(first.webPort, 0) << "no ready line: " << first.ready << readFile(dir + "/first.log");
        EXPECT_EQ(first.cardCoins("test01s", "k908172"), "98765.43");
        EXPECT_EQ(first.cardCoins("oldhand", "oldpass"), "345.67");
        EXPECT_EQ(first.cardCoins("oldhand", "wrong"), "");
        const int status = first.stop();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const std::string firstLog = readFile(dir + "/first.log");
    EXPECT_NE(firstLog.find("3 accounts migrated"), std::string::npos) << firstLog;
    EXPECT_FALSE(std::filesystem::exists(data + "/accounts.json"));
    EXPECT_EQ(readFile(data + "/accounts.json.migrated"), older);

    {
        ServerProgram second(data, dir + "/second.log");
        ASSERT_GT(second.webPort, 0) << "no ready line: " << second.ready << readFile(dir + "/second.log");
        EXPECT_EQ(second.cardCoins("oldhand", "oldpass"), "345.67");
        EXPECT_EQ(second.cardCoins("test02s", "test0202"), "5000.00");
        second.stop();
    }
    const std::string secondLog = readFile(dir + "/second.log");
    EXPECT_EQ(secondLog.find("migrated"), std::string::npos) << secondLog;
    EXPECT_EQ(readFile(data + "/accounts.json.migrated"), older);
    std::filesystem::remove_all(dir);
}

} // namespace
