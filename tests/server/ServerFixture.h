#pragma once
// A whole back end on free loopback ports with its data in a fresh folder,
// and the few client-side helpers the server tests share.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/BackEnd.h"
#include "server/Log.h"
#include "tests/support/server/LoopbackClient.h"

namespace qelservertest {

// Keeps the server's log lines for the test to look at.
class ServerLogCapture {
public:
    ServerLogCapture();
    ~ServerLogCapture();
    bool contains(const std::string& needle) const;
    std::vector<std::string> lines() const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

std::string makeTempDir();

std::string readFile(const std::string& path);
// Every file of a folder with its bytes: what "nothing was changed" compares.
std::map<std::string, std::string> folderBytes(const std::string& dir);
// The names of the files that differ between two looks at a folder (made, gone or changed).
std::vector<std::string> changedFiles(
    const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after);

// The login payload exactly as the client builds it: "1", the byte lengths of
// account, hash and version as two digits each, the account, the upper-case
// MD5 of the password, "1.0.1" and the upper-case MD5 of the machine id.
std::string buildLoginPayload(
    const std::string& account, const std::string& password, const std::string& machineId = "305419896");

class BackEndTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Called by SetUp; a test fixture may change the configuration first.
    virtual void configure(qelserver::BackEndConfig& config) { (void)config; }

    int gamePort(int type) const { return backEnd->gamePort(type); }
    int webPort() const { return backEnd->webPort(); }
    // POSTs a body to a path of the web service; false when no reply came.
    bool post(const std::string& path, const std::string& body, int* status, std::string* reply);
    // Logs in and returns the session key ("" on failure).
    std::string login(const std::string& account, const std::string& password);
    // A session key of test01s from a real login, made once per test.
    const std::string& key01s();
    // The session key of a player of the test's own ("player7"): the account
    // is made, with the coins test01s starts with, at the first call.
    std::string playerKey(const std::string& account);
    // test01s's card coins in the store.
    int64_t cardCents01s();
    // Connects to the game and sends what the client sends first: test01s
    // enters the room, asks for the notice and beats once.
    void enter01s(qelserver::LoopbackClient& socket, int gameType, const std::string& roomId);
    // Hands every frame that comes to the player and sends its answers, until done().
    template <class Player>
    void answerUntil(
        qelserver::LoopbackClient& socket, Player& player, const std::function<bool()>& done, int receiveMs)
    {
        int frames = 0;
        while (!done()) {
            qelserver::Frame f;
            ASSERT_TRUE(socket.receive(&f, receiveMs)) << "after " << frames << " frames";
            ++frames;
            for (const qelserver::Frame& answer : player.onFrame(f))
                ASSERT_TRUE(socket.send(answer.command, answer.fields));
        }
    }

    std::string dataDir;
    std::unique_ptr<qelserver::BackEnd> backEnd;

private:
    std::string _key01s;
};

} // namespace qelservertest
