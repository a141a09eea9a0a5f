/*
 * Runs the server as a child process and queries it over HTTP on loopback. The constructor forks,
 * then blocks until the child's first stdout line arrives or the pipe closes, and takes from that
 * line the web port cardCoins needs. stop ends and reaps the child; the destructor calls it too.
 */
#include "ServerProgram.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>
#include <rapidjson/document.h>

#include <cstdlib>

#include "ServerFixture.h"

namespace qelservertest {

ServerProgram::ServerProgram(const std::string& dataDir, const std::string& logPath)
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
        execl(QEL_SERVER_PROGRAM, QEL_SERVER_PROGRAM, "--data", dataDir.c_str(), "--web-port", "0", "--game-port-base",
            "0", static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit skips the exit handlers and stdio flush inherited
        // from the test process.
        _exit(127);
    }
    ::close(out[1]);
    _out = fdopen(out[0], "r");
    char line[4096];
    if (_out && fgets(line, sizeof(line), _out)) {
        ready = line;
        const std::size_t at = ready.find(" web=");
        // In "qelserver ready web=8080", at is the space before web, so at + 5 lands on 8080.
        if (ready.rfind("qelserver ready", 0) == 0 && at != std::string::npos)
            webPort = atoi(ready.c_str() + at + 5);
    }
}

ServerProgram::~ServerProgram() { stop(); }

// Returns the raw waitpid status, not a plain exit code; a second call finds _pid at -1 and
// returns -1.
int ServerProgram::stop()
{
    int status = -1;
    if (_pid > 0) {
        if (waitpid(_pid, &status, WNOHANG) != _pid) {
            ::kill(_pid, SIGTERM);
            waitpid(_pid, &status, 0);
        }
        _pid = -1;
    }
    if (_out)
        fclose(_out);
    _out = nullptr;
    return status;
}

std::string ServerProgram::cardCoins(const std::string& account, const std::string& password)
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
    // The login reply carries the session key in msg, and the second request sends it along with
    // the account.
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

} // namespace qelservertest
