// Players driven by the input bytes in a hold'em or a showhand room (the
// first byte picks the game) through the module driver of ModuleFuzz.h:
// they enter, leave, come back, send any request with any fields at any
// time, answer their turns with the amounts the turn offers, and let the
// clock run. The rooms' timers are short, so that a few hands fit in the
// driver's clock budget. Nothing may crash, and every frame the room builds
// must be one the wire can carry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "ModuleFuzz.h"
#include "server/HoldemModule.h"
#include "server/ShowhandModule.h"

using namespace qelserver;

namespace {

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
    // One deal judges a robot's hand: more deals take the same paths, and
    // the robots' judging was a tenth of this target's time at three.
    c.robotSamples = 1;
    return c;
}

struct Player {
    int seat = -1;
    Fields turn; // the last turn frame's fields
};

// What each player was told: its seat (10) and its last turn (16).
std::map<SessionId, Player>& players()
{
    static std::map<SessionId, Player> p;
    return p;
}

void seen(SessionId s, const ModuleHarness::Sent& sent)
{
    Player& p = players()[s];
    if (sent.command == 10 && sent.fields.size() > 2)
        p.seat = atoi(sent.fields[2].c_str());
    if (sent.command == 16)
        p.turn = sent.fields;
}

// An answer to the own turn with an amount it offers (or none, or a
// negative one), or the show-cards flag.
void answer(qelfuzz::Bytes& in, ModuleHarness& harness, SessionId s)
{
    const uint8_t which = in.next();
    if (which & 0x80) {
        harness.receive(s, 32, {which % 2 ? "1" : "0"});
        return;
    }
    const Player& p = players()[s];
    if (p.turn.size() < 2 || atoi(p.turn[1].c_str()) != p.seat)
        return;
    std::string amount = which % 7 == 0 ? "-1.00" : which % 7 == 1 ? "0.00" : std::string();
    const size_t field = which % 7;
    if (amount.empty() && field < p.turn.size())
        amount = p.turn[field];
    harness.receive(s, 16, {amount});
}

qelfuzz::ModuleTarget pokerTarget(int gameType)
{
    qelfuzz::ModuleTarget t;
    t.gameType = gameType;
    t.makeModule = [gameType](const RoomInfo&) {
        return gameType == 1 ? makeHoldemModule(fuzzConfig()) : makeShowhandModule(fuzzConfig());
    };
    t.commands = {16, 32, 26, 27, 10, 60};
    t.start = [] { players().clear(); };
    t.seen = seen;
    t.answer = answer;
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const qelfuzz::ModuleTarget holdem = pokerTarget(1);
    static const qelfuzz::ModuleTarget showhand = pokerTarget(2);
    if (size == 0)
        return 0;
    const int result = qelfuzz::runModuleInput(data[0] % 2 == 0 ? holdem : showhand, data + 1, size - 1);
    // What the players were told goes with the input: the fuzzer runs an
    // input that ends holding more memory than it started with a second
    // time, looking for a leak, and that was a fifth of this target's time.
    players().clear();
    return result;
}
