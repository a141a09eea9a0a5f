/*
 * Runs one poker room on the module harness and plays scripted clients against it in simulated
 * time. start opens the store and installs the module, so it must come before the calls that use
 * the harness. enter ties a session to a client, and pump then carries frames both ways until
 * nothing is left to read. Here the clock moves only in runUntil. The free functions turn short
 * card names and frame lists into values a test can compare.
 */
#include "PokerRoomFixture.h"

#include "protocol/GameProtocol.h"
#include "protocol/PokerProtocol.h"
#include "server/GameCatalog.h"
#include "server/HoldemModule.h"
#include "server/ShowhandModule.h"

using namespace qelserver;

namespace qelservertest {

PokerConfig PokerRoomTest::fastConfig()
{
    PokerConfig c;
    c.turnMs = 10000;
    c.graceMs = 1000;
    c.absentMs = 100;
    c.robotMinMs = 10;
    c.robotMaxMs = 20;
    c.startDelayMs = 50;
    c.dealDelayMs = 50;
    c.streetDelayMs = 20;
    c.cardDelayMs = 20;
    c.showdownDelayMs = 20;
    c.resultDelayMs = 50;
    c.swapMs = 3000;
    c.firstDealer = 0;
    c.robotSamples = 20;
    // These two hooks replace the robots' own judgement; a test that wants it back sets both to
    // null.
    c.robotPolicy = callsOrChecks;
    c.robotSwap = [](int, const poker::CardList&) { return false; };
    return c;
}

std::function<int64_t(const poker::RobotTurn&)> PokerRoomTest::robots(
    std::map<int, std::function<int64_t(const poker::RobotTurn&)>> perSeat)
{
    // The map is captured by value because the returned policy outlives this call.
    return [perSeat](const poker::RobotTurn& t) -> int64_t {
        auto it = perSeat.find(t.seat);
        return it != perSeat.end() ? it->second(t) : t.toCall;
    };
}

void PokerRoomTest::start(int gameType, const PokerConfig& config, const std::string& dataDir)
{
    std::string error;
    ASSERT_TRUE(store.open(dataDir, &error)) << error;
    const RoomInfo* room = findRoom(gameType, gameType * 100 + 1);
    ASSERT_TRUE(room);
    harness = std::make_unique<ModuleHarness>(*room, &store);
    std::unique_ptr<GameModule> owned = gameType == 1 ? makeHoldemModule(config) : makeShowhandModule(config);
    // The pointer is taken before the move, after which the harness owns the module. The cast is
    // unchecked, so both factories must return a PokerModule.
    module = static_cast<PokerModule*>(owned.get());
    harness->setModule(std::move(owned));
}

SessionId PokerRoomTest::enter(PokerTestClient& client, const std::string& account)
{
    SessionId s = harness->enter(account);
    if (s != 0)
        clients[s] = &client;
    pump();
    return s;
}

void PokerRoomTest::disconnect(SessionId session)
{
    // Erased first, so the pump below neither reads for this client nor lets it answer.
    clients.erase(session);
    harness->disconnect(session);
    pump();
}

void PokerRoomTest::send(SessionId session, int command, const Fields& fields)
{
    harness->receive(session, command, fields);
    pump();
}

void PokerRoomTest::pump()
{
    bool more = true;
    while (more) {
        more = false;
        // Walking a copy keeps the loop valid if a client's callback adds or removes a session.
        std::map<SessionId, PokerTestClient*> now = clients;
        for (auto& kv : now) {
            for (const ModuleHarness::Sent& sent : harness->take(kv.first)) {
                more = true;
                // Answers can cause new frames for clients already visited, so only a full round
                // that takes nothing ends the loop.
                for (const Frame& answer : kv.second->onFrame(Frame{sent.command, sent.fields}))
                    harness->receive(kv.first, answer.command, answer.fields);
            }
        }
    }
}

bool PokerRoomTest::runUntil(const std::function<bool()>& done, int64_t maxMs)
{
    for (int64_t t = 0; t <= maxMs; t += 10) {
        pump();
        if (done())
            return true;
        harness->advance(10);
    }
    // The last advance may have produced frames; they are delivered before the final check.
    pump();
    return done();
}

int64_t PokerRoomTest::cardCents(const std::string& account)
{
    AccountInfo info;
    EXPECT_TRUE(store.get(account, &info));
    return info.cardCents;
}

Fields record(const std::string& list, std::size_t index)
{
    Fields records = splitText(list, ';');
    return index < records.size() ? splitText(records[index], '#') : Fields();
}

bool PokerRoomTest::waitForTurn(const PokerTestClient& client, const char* seat)
{
    return runUntil([&] {
        // An earlier turn frame counts too: waiting twice for one seat returns at once unless
        // another turn was shown in between.
        const Frame* turn = client.last(POKER_CMD_BET);
        return turn && turn->fields.size() > 1 && turn->fields[1] == seat;
    });
}

int card(const char* text)
{
    static const std::string faces = "A23456789TJQK";
    static const std::string suits = "cdhs";
    // Positions in the two strings are the numbers: "Td" gives face 9 + 1 = 10 and suit 1. Both
    // letters must occur in them.
    return poker::makeCard(static_cast<int>(faces.find(text[0])) + 1, static_cast<int>(suits.find(text[1])));
}

poker::CardList deck(std::initializer_list<const char*> names)
{
    poker::CardList out;
    for (const char* n : names)
        out.push_back(card(n));
    return out;
}

std::string cardsText(std::initializer_list<const char*> names) { return poker::cardListText(deck(names)); }

std::vector<int> withoutHeartbeats(const std::vector<int>& commands)
{
    std::vector<int> out;
    for (int c : commands)
        if (c != CMD_HEARTBEAT && c != CMD_NOTICE)
            out.push_back(c);
    return out;
}

std::size_t lastActionOf(const PokerTestClient& client, const char* seat)
{
    std::size_t found = 0;
    for (std::size_t i = 0; i < client.frames.size(); ++i)
        if (client.frames[i].command == POKER_CMD_ACTION && client.frames[i].fields.size() > 1
            && client.frames[i].fields[1] == seat)
            found = i;
    return found;
}

} // namespace qelservertest
