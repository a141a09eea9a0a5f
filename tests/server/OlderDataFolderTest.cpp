// The back end program started as the run script starts it ("qelserver
// --data DIR") on a data folder an older back end left behind: an
// "accounts.json" in the older server's own layout and nothing else. The
// first start migrates it, the players log in with their old passwords and
// balances, and a second start uses the database without migrating again.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ServerFixture.h"
#include "server/Md5.h"

using namespace qelservertest;

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The program on free ports; stdout's ready line read, stderr into a file.
class ServerProgram {
public:
    ServerProgram(const std::string& dataDir, const std::string& logPath)
    {
        int out[2];
        if (pipe(out) != 0)
            return;
        _pid = fork();
        if (_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            FILE* err = freopen(logPath.c_str(), "w", stderr);
            (void)err;
            ::close(out[0]);
            ::close(out[1]);
            execl(QEL_SERVER_PROGRAM, QEL_SERVER_PROGRAM, "--data", dataDir.c_str(), "--web-port", "0",
                "--game-port-base", "0", static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(out[1]);
        _out = fdopen(out[0], "r");
        char line[4096];
        if (_out && fgets(line, sizeof(line), _out)) {
            ready = line;
            const std::size_t at = ready.find(" web=");
            if (ready.rfind("qelserver ready", 0) == 0 && at != std::string::npos)
                webPort = atoi(ready.c_str() + at + 5);
        }
    }
    ~ServerProgram() { stop(); }

    // SIGTERM, as the run script stops it; the exit status.
    int stop()
    {
        int status = -1;
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            waitpid(_pid, &status, 0);
            _pid = -1;
        }
        if (_out)
            fclose(_out);
        _out = nullptr;
        return status;
    }

    // Logs in and reads the card-game coins ("qpcoin"); "" when either fails.
    std::string cardCoins(const std::string& account, const std::string& password)
    {
        httplib::Client cli("127.0.0.1", webPort);
        auto res = cli.Post(
            "/data/login.ashx?", "p=" + buildLoginPayload(account, password), "application/x-www-form-urlencoded");
        if (!res)
            return "";
        rapidjson::Document doc;
        doc.Parse(res->body.c_str());
        if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("success") || !doc["success"].IsBool()
            || !doc["success"].GetBool() || !doc.HasMember("msg") || !doc["msg"].IsString())
            return "";
        const std::string key = doc["msg"].GetString();
        res = cli.Post("/data/client_data.ashx?", "action=getuserinfo&uid=" + account + "&key=" + key,
            "application/x-www-form-urlencoded");
        if (!res)
            return "";
        doc.Parse(res->body.c_str());
        if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("qpcoin") || !doc["qpcoin"].IsString())
            return "";
        return doc["qpcoin"].GetString();
    }

    std::string ready;
    int webPort = 0;

private:
    pid_t _pid = -1;
    FILE* _out = nullptr;
};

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
