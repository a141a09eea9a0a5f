#pragma once
// A hold'em or showhand room on the module harness with fast timings, the
// test players that answer its frames, and a clock to move.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PokerTestClient.h"
#include "server/AccountStore.h"
#include "server/PokerModule.h"
#include "tests/support/server/ModuleHarness.h"

namespace qelservertest {

class PokerRoomTest : public ::testing::Test {
protected:
    // Timings a test can wait through: robots act within 10 to 20 ms, the
    // pauses between the steps of a hand are 20 to 50 ms, a player's turn
    // is 10 s with 1 s of grace. The first dealer is seat 0 and robots
    // call or check unless a test scripts them.
    static qelserver::PokerConfig fastConfig();
    // A robot policy from a rule per seat; seats without one call or check.
    static std::function<int64_t(const qelserver::poker::RobotTurn&)> robots(
        std::map<int, std::function<int64_t(const qelserver::poker::RobotTurn&)>> perSeat);
    static int64_t callsOrChecks(const qelserver::poker::RobotTurn& t) { return t.toCall; }
    static int64_t foldAlways(const qelserver::poker::RobotTurn&) { return -1; }

    // gameType 1 (hold'em, room 101) or 2 (showhand, room 201); the store
    // in memory, or in dataDir.
    void start(int gameType, const qelserver::PokerConfig& config, const std::string& dataDir = std::string());
    qelserver::SessionId enter(PokerTestClient& client, const std::string& account);
    void disconnect(qelserver::SessionId session);
    void send(qelserver::SessionId session, int command, const qelserver::Fields& fields);
    // Hands every frame sent to a client to it and sends its answers, until quiet.
    void pump();
    // Moves the clock in steps of 10 ms, pumping, until done() or maxMs.
    bool runUntil(const std::function<bool()>& done, int64_t maxMs = 120000);
    int64_t cardCents(const std::string& account);
    // Until the client is shown the turn of the seat ("0" to "4").
    bool waitForTurn(const PokerTestClient& client, const char* seat);

    qelserver::AccountStore store;
    std::unique_ptr<qelserver::ModuleHarness> harness;
    qelserver::PokerModule* module = nullptr;
    std::map<qelserver::SessionId, PokerTestClient*> clients;
};

// The fields of one record of a ';' list, split by '#'.
qelserver::Fields record(const std::string& list, std::size_t index);

// "Ah", "Td", "7c"... as server card numbers, alone, as a deck in the order
// it is dealt, and as the frames' card list.
int card(const char* text);
qelserver::poker::CardList deck(std::initializer_list<const char*> names);
std::string cardsText(std::initializer_list<const char*> names);

// The commands a client saw, less the heartbeats and notices.
std::vector<int> withoutHeartbeats(const std::vector<int>& commands);
// The index in the client's frames of the last action of a seat; 0 when there is none.
std::size_t lastActionOf(const PokerTestClient& client, const char* seat);

} // namespace qelservertest
