/*
 * Drives one banker game room from a test: the harness clock is moved on in small steps, the
 * module's state is polled between them, and the frames a session was sent are read back. open()
 * has to come first, since the waits and requests go through the harness and module it sets.
 */
#include "BankerRoomFixture.h"

#include "server/GameCatalog.h"

using namespace qelserver;

namespace qelservertest {

BankerGameConfig quietBankerConfig()
{
    BankerGameConfig c;
    c.robots = false;
    c.seedRounds = 0;
    c.feeRate = 0;
    return c;
}

void BankerRoomFixture::open(int gameType, int roomId, std::unique_ptr<BankerGameModule> owned)
{
    const RoomInfo* room = findRoom(gameType, roomId);
    ASSERT_TRUE(room);
    harness = std::make_unique<ModuleHarness>(*room);
    // Taken before the move, which leaves owned empty; the harness then owns the module.
    module = owned.get();
    harness->setModule(std::move(owned));
}

bool BankerRoomFixture::runUntil(const std::function<bool()>& done, int64_t maxMs)
{
    // The clock can pass maxMs by up to one step: with 250, done() is checked at 0, 100, 200 and
    // once more at 300.
    for (int64_t t = 0; t <= maxMs; t += 100) {
        if (done())
            return true;
        harness->advance(100);
    }
    return done();
}

bool BankerRoomFixture::runToState(int state, int64_t maxMs)
{
    return runUntil([&] { return module->state() == state; }, maxMs);
}

bool BankerRoomFixture::runToNext(int state, int64_t maxMs)
{
    // Each of the two waits gets the full maxMs, so the call can take about twice that.
    if (module->state() == state && !runUntil([&] { return module->state() != state; }, maxMs))
        return false;
    return runToState(state, maxMs);
}

int64_t BankerRoomFixture::cents(const std::string& account)
{
    AccountInfo info;
    EXPECT_TRUE(harness->accounts().get(account, &info));
    return info.cardCents;
}

SessionId BankerRoomFixture::enter(const std::string& account) { return harness->enter(account); }

Fields BankerRoomFixture::request(SessionId who, int command, const Fields& fields)
{
    // Drops the frames already waiting, so that an older one with the same command cannot pass for
    // the answer.
    harness->take(who);
    harness->receive(who, command, fields);
    std::optional<Sent> answer = last(harness->take(who), command);
    EXPECT_TRUE(answer) << "no answer to " << command;
    return answer ? answer->fields : Fields{};
}

Fields BankerRoomFixture::bet(SessionId who, int area, const std::string& amount)
{
    return request(who, 14, {module->roundId(), std::to_string(area), amount});
}

std::vector<int> BankerRoomFixture::commands(const std::vector<Sent>& sent)
{
    std::vector<int> out;
    for (const Sent& s : sent)
        out.push_back(s.command);
    return out;
}

std::optional<Sent> BankerRoomFixture::last(const std::vector<Sent>& sent, int command)
{
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
        if (it->command == command)
            return *it;
    return std::nullopt;
}

int BankerRoomFixture::count(const std::vector<Sent>& sent, int command)
{
    int n = 0;
    for (const Sent& s : sent)
        if (s.command == command)
            ++n;
    return n;
}

Fields split(const std::string& text, char delimiter) { return splitText(text, delimiter); }

} // namespace qelservertest
