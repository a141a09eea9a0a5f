/*
 * Runs a complete back end inside the test process, one per test, on a temporary data folder that
 * is deleted afterwards. Tests reach it from outside, over HTTP and the game socket, or read its
 * account store directly. A login over HTTP yields the key that a game connection then presents to
 * enter a room. The free helpers capture log lines, build login bodies and compare a folder's
 * contents before and after a step.
 */
#include "ServerFixture.h"

#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include <rapidjson/document.h>

#include "server/Md5.h"

namespace qelservertest {

struct ServerLogCapture::State {
    std::mutex mutex;
    std::vector<std::string> lines;
};

ServerLogCapture::ServerLogCapture() : _state(std::make_shared<State>())
{
    // The sink holds its own reference to the state, so a line logged while the capture is being
    // destroyed still has a live mutex and vector.
    std::shared_ptr<State> state = _state;
    qelserver::setServerLogSink([state](const std::string& line) {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->lines.push_back(line);
    });
}

// An earlier sink is not put back, so two captures must not overlap.
ServerLogCapture::~ServerLogCapture() { qelserver::setServerLogSink(nullptr); }

bool ServerLogCapture::contains(const std::string& needle) const
{
    for (const std::string& l : lines())
        if (l.find(needle) != std::string::npos)
            return true;
    return false;
}

std::vector<std::string> ServerLogCapture::lines() const
{
    // Returns a copy made under the lock, because server threads may append while the test walks
    // the lines.
    std::lock_guard<std::mutex> lock(_state->mutex);
    return _state->lines;
}

std::string makeTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qelserver-test-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    // mkdtemp overwrites the X's in place, hence the writable, null-terminated copy. Failure gives
    // an empty string, which SetUp checks.
    const char* dir = mkdtemp(buf.data());
    return dir ? std::string(dir) : std::string();
}

std::string readFile(const std::string& path)
{
    // A file that cannot be opened reads as empty, just like an empty file.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::map<std::string, std::string> folderBytes(const std::string& dir)
{
    std::map<std::string, std::string> files;
    // Not recursive: a subfolder is only a marker, so changes inside it go unnoticed.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files[e.path().filename().string()] = e.is_regular_file() ? readFile(e.path().string()) : "(folder)";
    return files;
}

std::vector<std::string> changedFiles(
    const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after)
{
    std::vector<std::string> names;
    // Removed or altered names come first, then added ones: {a:1, b:2} against {b:3, c:4} gives a,
    // b, c.
    for (const auto& kv : before) {
        auto it = after.find(kv.first);
        if (it == after.end() || it->second != kv.second)
            names.push_back(kv.first);
    }
    for (const auto& kv : after)
        if (!before.count(kv.first))
            names.push_back(kv.first);
    return names;
}

std::string buildLoginPayload(const std::string& account, const std::string& password, const std::string& machineId)
{
    const std::string hash = qelserver::md5UpperHex(password);
    const std::string version = "1.0.1";
    char buf[128];
    // A leading 1 and three two-digit lengths, then the fields; the machine hash has no length.
    // For test01s the head is 1073205: 7, 32 and 5 characters. The buffer holds accounts up to 51
    // characters before the tail is cut.
    snprintf(buf, sizeof(buf), "1%02d%02d%02d%s%s%s%s", static_cast<int>(account.size()), static_cast<int>(hash.size()),
        static_cast<int>(version.size()), account.c_str(), hash.c_str(), version.c_str(),
        qelserver::md5UpperHex(machineId).c_str());
    return buf;
}

void BackEndTest::SetUp()
{
    dataDir = makeTempDir();
    ASSERT_FALSE(dataDir.empty());
    qelserver::BackEndConfig config;
    config.dataDir = dataDir;
    config.web.port = 0;
    config.games.ports = qelserver::ephemeralGamePorts();
    config.games.refuseLingerMs = 100;
    // Runs after the defaults so that a test's override wins, and before start uses them.
    configure(config);
    backEnd = std::make_unique<qelserver::BackEnd>();
    std::string error;
    ASSERT_TRUE(backEnd->start(config, &error)) << error;
}

void BackEndTest::TearDown()
{
    // The back end goes first, since it works in the folder removed next.
    backEnd.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

bool BackEndTest::post(const std::string& path, const std::string& body, int* status, std::string* reply)
{
    httplib::Client cli("127.0.0.1", webPort());
    cli.set_connection_timeout(2, 0);
    cli.set_read_timeout(5, 0);
    auto res = cli.Post(path.c_str(), body, "application/x-www-form-urlencoded");
    // False means no HTTP answer at all, with the outputs untouched; an error status still returns
    // true.
    if (!res)
        return false;
    *status = res->status;
    *reply = res->body;
    return true;
}

std::string BackEndTest::login(const std::string& account, const std::string& password)
{
    int status = 0;
    std::string reply;
    if (!post("/data/login.ashx?", "p=" + buildLoginPayload(account, password), &status, &reply))
        return "";
    rapidjson::Document doc;
    doc.Parse(reply.c_str());
    // Types are checked before the getters, which rapidjson asserts on.
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("success") || !doc["success"].IsBool()
        || !doc["success"].GetBool() || !doc.HasMember("msg") || !doc["msg"].IsString())
        return "";
    return doc["msg"].GetString();
}

const std::string& BackEndTest::key01s()
{
    // A failed login leaves the cache empty, so the next call tries again.
    if (_key01s.empty())
        _key01s = login("test01s", "k908172");
    EXPECT_FALSE(_key01s.empty()) << "test01s cannot log in";
    return _key01s;
}

std::string BackEndTest::playerKey(const std::string& account)
{
    qelserver::AccountStore& store = backEnd->accounts();
    const std::string hash = qelserver::md5UpperHex("player");
    // The id follows the account count, so successive new accounts get different ids.
    const int userId = 30000 + static_cast<int>(store.accountCount());
    qelserver::AccountInfo info;
    if (!store.get(account, &info) && !store.createAccount(account, hash, userId, 2000000, 10000000, 5000000))
        ADD_FAILURE() << "cannot make the account " << account;
    std::string key;
    if (store.login(account, hash, &key) != qelserver::AccountStore::LoginResult::Ok)
        ADD_FAILURE() << account << " cannot log in";
    return key;
}

int64_t BackEndTest::cardCents01s()
{
    qelserver::AccountInfo info;
    EXPECT_TRUE(backEnd->accounts().get("test01s", &info));
    return info.cardCents;
}

// Does not wait for answers; they remain for the caller to receive. A failed ASSERT leaves only
// this function, not the calling test.
void BackEndTest::enter01s(qelserver::LoopbackClient& socket, int gameType, const std::string& roomId)
{
    // The key before the connection: the server closes one that has not
    // entered within its enter time-out, and a login is slow under load.
    const std::string key = key01s();
    ASSERT_TRUE(socket.connect(gamePort(gameType)));
    ASSERT_TRUE(socket.send(1, {roomId, "test01s", key}));
    ASSERT_TRUE(socket.send(91, {}));
    ASSERT_TRUE(socket.send(250, {}));
}

} // namespace qelservertest
