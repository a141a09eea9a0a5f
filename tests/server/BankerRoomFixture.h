#pragma once
// A baccarat or hundred-player niuniu room on the module harness, with the
// few helpers their tests share: the clock moved to a phase, the frames a
// player got, balances in cents.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/BankerGameModule.h"
#include "tests/support/server/ModuleHarness.h"

namespace qelservertest {

using Sent = qelserver::ModuleHarness::Sent;

// No robots, no made-up history, no fee: every coin moved is the test's.
qelserver::BankerGameConfig quietBankerConfig();

class BankerRoomFixture : public ::testing::Test {
protected:
    // Puts the module into a harness for the room (roomId of the game's catalogue).
    void open(int gameType, int roomId, std::unique_ptr<qelserver::BankerGameModule> module);

    // Moves the clock in 100 ms steps until done() (false after maxMs).
    bool runUntil(const std::function<bool()>& done, int64_t maxMs = 120000);
    // Until the room is in the state (12, 15, 17 or 20).
    bool runToState(int state, int64_t maxMs = 120000);
    // Until the room has left the state it is in and reached the given one.
    bool runToNext(int state, int64_t maxMs = 120000);

    int64_t cents(const std::string& account);
    qelserver::SessionId enter(const std::string& account);
    // Sends a request; returns the fields of the answer with the same command.
    qelserver::Fields request(qelserver::SessionId who, int command, const qelserver::Fields& fields = {});
    // Sends a bet with the running round's id; returns the answer's fields.
    qelserver::Fields bet(qelserver::SessionId who, int area, const std::string& amount);

    static std::vector<int> commands(const std::vector<Sent>& sent);
    // The last frame of the command (a copy: the list is often a temporary).
    static std::optional<Sent> last(const std::vector<Sent>& sent, int command);
    static int count(const std::vector<Sent>& sent, int command);

    std::unique_ptr<qelserver::ModuleHarness> harness;
    qelserver::BankerGameModule* module = nullptr;
};

// Splits a record field as the client does.
qelserver::Fields split(const std::string& text, char delimiter);

} // namespace qelservertest
