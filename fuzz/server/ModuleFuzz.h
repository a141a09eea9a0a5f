#pragma once
// The shared driver of the server game module targets: players driven by the
// input bytes enter a room of one game on the module harness, leave, come
// back, send the game's requests (or any command) with any fields or with
// values the room just sent them (round ids, amounts, seats), and let the
// clock run. The clock is the harness's: moving it costs only the timers and
// ticks that fall due, and one input moves it at most kClockBudgetMs, so a
// module reaches thousands of inputs a second. Nothing may crash, and every
// frame the room builds must be one the wire can carry. The rooms tick every
// kTickMs instead of every 100 ms: the phases and robots still run (a
// phase ends at most a second late), at a tenth of the cost; the banker
// games' ticks were a third of their time at 500 ms, for the same edges.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "server/AccountStore.h"
#include "server/GameCatalog.h"
#include "server/Log.h"
#include "tests/support/server/ModuleHarness.h"

namespace qelfuzz {

using namespace qelserver;

// Room clock one input may use: a round or two of any game, robots included.
constexpr int64_t kClockBudgetMs = 40000;
constexpr int kMaxOps = 300;
constexpr int64_t kTickMs = 1000;
// Players in the room at once: a full table and a few more, and reading
// their frames after every step stays cheap.
constexpr std::size_t kMaxPlayers = 8;
// Entries one input may make. Coming back to a seat sends the whole table
// again, and inputs that came and went a hundred times spent half their time
// there; a dozen comings back reach every path.
constexpr int kMaxEnters = 24;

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

struct ModuleTarget {
    using Factory = std::function<std::unique_ptr<GameModule>(const RoomInfo&)>;
    ModuleTarget() = default;
    ModuleTarget(int type, Factory factory, std::vector<int> requests)
        : gameType(type)
        , makeModule(std::move(factory))
        , commands(std::move(requests))
    {
    }

    int gameType = 0;
    // Builds the room's module.
    Factory makeModule;
    // The requests the game's clients send (the frame's command).
    std::vector<int> commands;
    // Optional, for a game whose clients answer what the room asks in a
    // way of their own: start() before each input, seen() for every frame a
    // player gets, and answer() as one of the steps (it reads the bytes it
    // needs and sends through the harness).
    std::function<void()> start;
    std::function<void(SessionId, const ModuleHarness::Sent&)> seen;
    std::function<void(Bytes&, ModuleHarness&, SessionId)> answer;
};

inline void failOnUnencodableFrames()
{
    static const bool installed = [] {
        setServerLogSink([](const std::string& line) {
            // A frame the room built that the wire cannot carry is the room's
            // fault. Only the harness's own line counts: the rooms quote what
            // players send in their refusals, and a player may send these words.
            if (line.rfind("harness: frame ", 0) == 0 && line.find(" cannot be encoded") != std::string::npos) {
                fprintf(stderr, "%s\n", line.c_str());
                abort();
            }
        });
        return true;
    }();
    (void)installed;
}

inline int runModuleInput(const ModuleTarget& target, const uint8_t* data, size_t size)
{
    failOnUnencodableFrames();
    if (size == 0)
        return 0;
    const GameInfo* game = findGameByType(target.gameType);
    if (!game || game->rooms.empty())
        return 0;
    Bytes in(data, size);
    const RoomInfo& room = game->rooms[in.next() % game->rooms.size()];

    AccountStore store;
    std::string error;
    if (!store.open("", &error))
        return 0;
    if (target.start)
        target.start();
    auto harness = std::make_unique<ModuleHarness>(room, &store, in.next());
    harness->setTickMs(kTickMs);
    harness->setModule(target.makeModule(room));

    static const char* const kAccounts[] = {"test01s", "test02s", "nobody"};
    static const int kCommon[] = {1, 8, 91, 101, 102, 250};
    // Per player: where the fields of the last frames it got are kept
    // (frame, field), to send back. The harness keeps every frame for the
    // whole input, so a place stays good and no field is copied.
    struct Place {
        std::size_t frame;
        std::size_t field;
    };
    std::map<SessionId, std::vector<Place>> players;
    int64_t clockLeft = kClockBudgetMs;
    int entersLeft = kMaxEnters;

    // The frames are read where the harness keeps them, once each, in the
    // order they were sent: copying every player's frames out after every
    // step cost more than the room itself.
    std::size_t readUpTo = 0;
    const auto readFrames = [&] {
        const std::vector<ModuleHarness::Sent>& sent = harness->allSent();
        for (; readUpTo < sent.size(); ++readUpTo) {
            const ModuleHarness::Sent& s = sent[readUpTo];
            auto player = players.find(s.to);
            if (player == players.end())
                continue;
            if (target.seen)
                target.seen(s.to, s);
            for (std::size_t f = 0; f < s.fields.size(); ++f) {
                if (s.fields[f].size() <= 64)
                    player->second.push_back({readUpTo, f});
            }
        }
        for (auto it = players.begin(); it != players.end();) {
            if (!harness->inRoom(it->first)) {
                it = players.erase(it);
                continue;
            }
            if (it->second.size() > 64)
                it->second.erase(it->second.begin(), it->second.end() - 64);
            ++it;
        }
    };
    const auto pick = [&](uint8_t b) -> SessionId {
        if (players.empty())
            return 0;
        auto it = players.begin();
        std::advance(it, b % players.size());
        return it->first;
    };
    const auto command = [&](uint8_t c) -> int {
        if (c >= 240)
            return c; // any command at all
        if (c >= 200 || target.commands.empty())
            return kCommon[c % (sizeof(kCommon) / sizeof(kCommon[0]))];
        return target.commands[c % target.commands.size()];
    };
    const auto advance = [&](int64_t ms) {
        if (ms > clockLeft)
            ms = clockLeft;
        clockLeft -= ms;
        harness->advance(ms);
    };

    int ops = 0;
    while (!in.empty() && ops++ < kMaxOps) {
        const uint8_t op = in.next();
        switch (op % 8) {
        case 0: {
            const uint8_t who = in.next();
            if (players.size() >= kMaxPlayers || entersLeft == 0)
                break;
            --entersLeft;
            const SessionId s = harness->enter(kAccounts[who % 3]);
            if (s != 0)
                players.emplace(s, std::vector<Place>());
            break;
        }
        case 1:
            if (SessionId s = pick(in.next()))
                harness->disconnect(s);
            break;
        case 2:
        case 3: {
            // A request with fields of its own.
            const SessionId s = pick(in.next());
            const int cmd = command(in.next());
            Fields fields;
            const int n = in.next() % 5;
            for (int i = 0; i < n; ++i)
                fields.push_back(in.text(32));
            if (s)
                harness->receive(s, cmd, fields);
            break;
        }
        case 4:
            if (target.answer) {
                if (SessionId s = pick(in.next()))
                    target.answer(in, *harness, s);
                break;
            }
            [[fallthrough]];
        case 5: {
            // A request made of values the room sent this player, as a
            // client answers with the round id, a seat or an amount.
            const SessionId s = pick(in.next());
            const int cmd = command(in.next());
            const int n = in.next() % 4;
            Fields fields;
            for (int i = 0; i < n && s; ++i) {
                const std::vector<Place>& seen = players[s];
                const uint8_t which = in.next();
                if (seen.empty()) {
                    fields.push_back(std::to_string(which % 8));
                } else {
                    const Place& at = seen[which % seen.size()];
                    fields.push_back(harness->allSent()[at.frame].fields[at.field]);
                }
            }
            if (s)
                harness->receive(s, cmd, fields);
            break;
        }
        case 6: advance(10 * (in.next() + 1)); break;
        default: advance(500 + 100 * (in.next() % 50)); break;
        }
        readFrames();
    }
    // Whatever runs goes on with the clock that is left, then the room goes
    // with its players in it.
    advance(clockLeft);
    readFrames();
    harness.reset();
    return 0;
}

} // namespace qelfuzz
