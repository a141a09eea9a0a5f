// Players driven by the input bytes in a hold'em or a showhand room: they
// enter, leave, come back, send any request with any fields at any time,
// answer their turns with the amounts the turn offers, and let the clock
// run. Nothing may crash, and every frame the room builds must be one the
// wire can carry. One input moves the room's clock at most kClockBudgetMs:
// the harness's clock costs only the timers and ticks that fall due, so a
// budget of a few hands keeps thousands of inputs a second.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "server/AccountStore.h"
#include "server/GameCatalog.h"
#include "server/HoldemModule.h"
#include "server/Log.h"
#include "server/ModuleHarness.h"
#include "server/ShowhandModule.h"

using namespace qelserver;

namespace {

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : _data(data), _size(size) {}
    bool empty() const { return _pos >= _size; }
    uint8_t next() { return _pos < _size ? _data[_pos++] : 0; }
    std::string text(size_t most)
    {
        size_t n = next() % (most + 1);
        std::string out;
        while (n-- > 0 && !empty())
            out += static_cast<char>(next());
        return out;
    }

private:
    const uint8_t* _data;
    size_t _size;
    size_t _pos = 0;
};

struct Player {
    int seat = -1;
    Fields turn; // the last turn frame's fields
};

PokerConfig fuzzConfig()
{
    PokerConfig c;
    c.turnMs = 3000;
    c.graceMs = 200;
    c.absentMs = 50;
    c.robotMinMs = 5;
    c.robotMaxMs = 30;
    c.startDelayMs = 20;
    c.dealDelayMs = 20;
    c.streetDelayMs = 10;
    c.cardDelayMs = 10;
    c.showdownDelayMs = 10;
    c.resultDelayMs = 20;
    c.readyTimeoutMs = 2000;
    c.swapMs = 1000;
    c.robotSamples = 3;
    return c;
}

// Room clock one input may use: a few hands with their robots.
constexpr int64_t kClockBudgetMs = 120000;

const char* const kAccounts[] = {"test01s", "test02s", "nobody"};
const int kCommands[] = {16, 32, 26, 27, 8, 101, 102, 91, 250, 1, 10, 60};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = [] {
        setServerLogSink([](const std::string& line) {
            // A frame the room built that the wire cannot carry is the room's fault.
            if (line.find("cannot be encoded") != std::string::npos) {
                fprintf(stderr, "%s\n", line.c_str());
                abort();
            }
        });
        return true;
    }();
    (void)quiet;
    if (size == 0)
        return 0;
    Bytes in(data, size);
    const int gameType = in.next() % 2 == 0 ? 1 : 2;
    const RoomInfo* room = findRoom(gameType, gameType * 100 + 1 + in.next() % 3);
    if (!room)
        return 0;

    AccountStore store;
    std::string error;
    if (!store.open("", &error))
        return 0;
    auto harness = std::make_unique<ModuleHarness>(*room, &store, in.next());
    harness->setModule(gameType == 1 ? makeHoldemModule(fuzzConfig()) : makeShowhandModule(fuzzConfig()));
    std::map<SessionId, Player> players;

    const auto readFrames = [&] {
        for (auto& kv : players) {
            for (const ModuleHarness::Sent& s : harness->take(kv.first)) {
                if (s.command == 10 && s.fields.size() > 2)
                    kv.second.seat = atoi(s.fields[2].c_str());
                if (s.command == 16)
                    kv.second.turn = s.fields;
            }
        }
        for (auto it = players.begin(); it != players.end();)
            it = harness->inRoom(it->first) ? std::next(it) : players.erase(it);
    };
    const auto pick = [&](uint8_t b) -> SessionId {
        if (players.empty())
            return 0;
        auto it = players.begin();
        std::advance(it, b % players.size());
        return it->first;
    };

    int64_t clockLeft = kClockBudgetMs;
    const auto advance = [&](int64_t ms) {
        if (ms > clockLeft)
            ms = clockLeft;
        clockLeft -= ms;
        harness->advance(ms);
    };

    int ops = 0;
    while (!in.empty() && ops++ < 400) {
        const uint8_t op = in.next();
        switch (op % 8) {
        case 0: {
            const SessionId s = harness->enter(kAccounts[in.next() % 3]);
            if (s != 0)
                players[s] = Player();
            break;
        }
        case 1:
            if (SessionId s = pick(in.next()))
                harness->disconnect(s);
            break;
        case 2:
        case 3: {
            // Any request with any fields.
            const SessionId s = pick(in.next());
            const uint8_t c = in.next();
            const int command = c < 200 ? kCommands[c % (sizeof(kCommands) / sizeof(kCommands[0]))] : c;
            Fields fields;
            const int n = in.next() % 4;
            for (int i = 0; i < n; ++i)
                fields.push_back(in.text(40));
            if (s)
                harness->receive(s, command, fields);
            break;
        }
        case 4: {
            // An answer to the own turn with an amount it offers.
            const SessionId s = pick(in.next());
            const uint8_t which = in.next();
            if (!s)
                break;
            const Player& p = players[s];
            if (p.turn.size() < 2 || atoi(p.turn[1].c_str()) != p.seat)
                break;
            std::string amount = which % 7 == 0 ? "-1.00" : which % 7 == 1 ? "0.00" : std::string();
            const size_t field = which % 7;
            if (amount.empty() && field < p.turn.size())
                amount = p.turn[field];
            harness->receive(s, 16, {amount});
            break;
        }
        case 5:
            if (SessionId s = pick(in.next()))
                harness->receive(s, 32, {in.next() % 2 ? "1" : "0"});
            break;
        case 6: advance(10 * (in.next() + 1)); break;
        default: advance(500 + 100 * (in.next() % 50)); break;
        }
        readFrames();
    }
    // Let whatever runs finish, then the room goes with its players in it.
    advance(clockLeft < 30000 ? clockLeft : 30000);
    readFrames();
    harness.reset();
    return 0;
}
