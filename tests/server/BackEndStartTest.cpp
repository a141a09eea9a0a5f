// How the back end starts on a data folder: a second back end on a folder
// that one is serving from refuses to start and changes nothing, and a
// back end that cannot bind its ports stops before it refunds a stake of
// an earlier run.
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ServerFixture.h"
#include "ServerProgram.h"
#include "server/BackEnd.h"

using namespace qelserver;
using namespace qelservertest;

namespace {

constexpr int kSlot = 8;

// The open stakes in a folder's database, read as another process would.
int64_t openStakeCents(const std::string& dataDir)
{
    sqlite3* db = nullptr;
    int64_t cents = -1;
    if (sqlite3_open_v2((dataDir + "/accounts.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT IFNULL(SUM(cents), 0) FROM stakes", -1, &s, nullptr) == SQLITE_OK
            && sqlite3_step(s) == SQLITE_ROW)
            cents = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return cents;
}

} // namespace

TEST(BackEndStartTest, ASecondBackEndOnTheSameFolderRefusesAndChangesNothing)
{
    const std::string dir = makeTempDir();
    const std::string data = dir + "/qelgame-server";
    ServerProgram first(data, dir + "/first.log");
    ASSERT_GT(first.webPort, 0) << "no ready line: " << first.ready << readFile(dir + "/first.log");
    const std::string coins = first.cardCoins("test01s", "k908172");
    ASSERT_EQ(coins, "100000.00");
    const auto before = folderBytes(data);

    ServerProgram second(data, dir + "/second.log");
    EXPECT_EQ(second.webPort, 0) << second.ready;
    const int status = second.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    const std::string said = readFile(dir + "/second.log");
    EXPECT_NE(said.find("in use by another back end"), std::string::npos) << said;
    EXPECT_NE(said.find(data), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    EXPECT_EQ(changedFiles(before, folderBytes(data)), std::vector<std::string>{});
    EXPECT_EQ(first.cardCoins("test01s", "k908172"), coins) << "the first one serves on";
    first.stop();
    std::filesystem::remove_all(dir);
}

// The lock file removed while a back end serves (a clean-up script, a
// hand): a second back end on the folder still refuses and makes no new
// lock file; once the first is gone, the folder can be taken again.
TEST(BackEndStartTest, ASecondBackEndRefusesAfterTheLockFileWasRemoved)
{
    const std::string dir = makeTempDir();
    BackEndConfig config;
    config.dataDir = dir + "/data";
    config.web.port = 0;
    config.games.ports = {{kSlot, 0}};
    auto first = std::make_unique<BackEnd>();
    std::string error;
    ASSERT_TRUE(first->start(config, &error)) << error;
    ASSERT_TRUE(std::filesystem::remove(config.dataDir + "/qelserver.lock"));
    const auto before = folderBytes(config.dataDir);

    BackEnd second;
    EXPECT_FALSE(second.start(config, &error));
    EXPECT_NE(error.find("in use by another back end"), std::string::npos) << error;
    EXPECT_EQ(changedFiles(before, folderBytes(config.dataDir)), std::vector<std::string>{});

    first.reset();
    error.clear();
    EXPECT_TRUE(second.start(config, &error)) << error;
    second.stop();
    std::filesystem::remove_all(dir);
}

// A port another back end holds: the start fails with the port named, and
// the folder's stake from an earlier run is still open, every file as it was.
TEST(BackEndStartTest, APortThatIsTakenStopsTheStartBeforeAnyRefund)
{
    const std::string dir = makeTempDir();
    BackEnd running;
    BackEndConfig config;
    config.dataDir = dir + "/running";
    config.web.port = 0;
    config.games.ports = {{kSlot, 0}};
    std::string error;
    ASSERT_TRUE(running.start(config, &error)) << error;

    struct Case {
        const char* name;
        bool webTaken;
    };
    for (const Case& c : {Case{"web port", true}, Case{"game port", false}}) {
        SCOPED_TRACE(c.name);
        const std::string data = dir + "/" + (c.webTaken ? "web" : "game");
        {
            AccountStore killed; // a run that never settled its round
            ASSERT_TRUE(killed.open(data, &error)) << error;
            ASSERT_TRUE(killed.stake(killed.openRound("shuihu/802"), "test01s", CoinKind::Arcade, 900));
        }
        ASSERT_EQ(openStakeCents(data), 900);
        const auto before = folderBytes(data);

        BackEnd second;
        BackEndConfig taken;
        taken.dataDir = data;
        taken.web.port = c.webTaken ? running.webPort() : 0;
        taken.games.ports = {{kSlot, c.webTaken ? 0 : running.gamePort(kSlot)}};
        error.clear();
        EXPECT_FALSE(second.start(taken, &error));
        const int port = c.webTaken ? running.webPort() : running.gamePort(kSlot);
        EXPECT_NE(error.find(std::to_string(port)), std::string::npos) << error;
        EXPECT_EQ(openStakeCents(data), 900);
        EXPECT_EQ(changedFiles(before, folderBytes(data)), std::vector<std::string>{});
    }
    running.stop();
    std::filesystem::remove_all(dir);
}
