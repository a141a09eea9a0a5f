/*
 * Keeps a table's seats filled, moves the money of a hand and decides who may sit, wait or go,
 * while the cards are left to the virtual methods of the game. Newcomers, returns, departures and
 * continues change the seats and then try to start; beginHand makes the last checks before
 * startHand. The game calls handOver once running() is false, which settles the money and seats
 * those who waited. Stakes and payouts of one hand share _round and _unpaid, and both are reset
 * there.
 */
#include "server/FiveSeatTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "server/Log.h"

namespace qelserver {

using namespace fiveseat;

namespace {

Fields presenceFields(int seat)
{
    Fields f(FiveSeatField::Presence::FIELD_COUNT);
    f[FiveSeatField::Presence::SEAT] = std::to_string(seat);
    return f;
}

} // namespace

// Adding 999 before dividing rounds up: 1 to 1000 ms give 1 and 1001 ms give 2, so the clock shows
// 0 only when no time is left.
std::string secondsText(int64_t ms) { return std::to_string(ms <= 0 ? 0 : (ms + 999) / 1000); }

std::string centsText(int64_t cents) { return formatCents(cents); }

// The whole text must be one number, and *cents is left alone on false. A negative amount also
// parses, so a caller that needs a positive one checks that itself.
bool parseCents(const std::string& text, int64_t* cents)
{
    if (text.empty() || text.size() > 24)
        return false;
    char* end = nullptr;
    const double v = strtod(text.c_str(), &end);
    // strtod also accepts "inf" and "nan", which isfinite turns down. The bound keeps v * 100 well
    // inside int64_t. Rounding matters below: 0.29 * 100 comes out just under 29 and would be cut
    // to 28.
    if (!end || *end != '\0' || !std::isfinite(v) || std::fabs(v) > 1e12)
        return false;
    *cents = std::llround(v * 100.0);
    return true;
}

// The rate is used in ten-thousandths. With 12345 cents at 0.05 that is 500: the whole part gives
// 1 * 500, the rest 2345 * 500 / 10000 = 117, together 617.
int64_t rateOf(int64_t cents, double rate)
{
    // Written as !(rate > 0) so that a NaN rate also takes nothing.
    if (cents <= 0 || !(rate > 0))
        return 0;
    const int64_t perTenThousand = std::llround(rate * 10000.0);
    if (perTenThousand <= 0)
        return 0;
    // Splitting the amount avoids multiplying all of it by the rate, which could overflow for very
    // large sums, and still rounds down only once.
    return cents / 10000 * perTenThousand + cents % 10000 * perTenThousand / 10000;
}

FiveSeatTable::FiveSeatTable(GameContext& context, const FiveSeatTimings& timings, const char* game, int number)
    : SeatedTable(context, kSeats, number, game,
        {timings.robotMinMs, timings.robotMaxMs, timings.readyTimeoutMs, timings.startDelayMs})
    , _timings(timings)
{
}

// A player who waits for the hand to end belongs to the table too, although no seat carries the
// session yet.
bool FiveSeatTable::hasSession(SessionId session) const
{
    if (seatOfSession(session) >= 0)
        return true;
    for (const Waiting& w : _waiting)
        if (w.player.session == session)
            return true;
    return false;
}

int FiveSeatTable::room() const
{
    // Each waiting player has one robot's or empty seat promised: three robots, no empty seat and
    // two waiting leave room for one.
    int n = seats().count(Seat::Kind::Empty) + seats().count(Seat::Kind::Robot) - static_cast<int>(_waiting.size());
    return n > 0 ? n : 0;
}

// ---- money -----------------------------------------------------------------

int64_t FiveSeatTable::baseCents() const
{
    // An ante of 0.5 gives 50 cents. One that rounds to 0 or less falls back to 100, so the base
    // is always positive.
    int64_t base = std::llround(ctx().room().antes * 100.0);
    return base > 0 ? base : 100;
}

// A _round of 0 means that none is open. Later calls in the same hand get the same id until
// handOver resets it.
RoundId FiveSeatTable::handRound()
{
    if (_round == 0)
        _round = ctx().accounts().openRound(
            std::string(game()) + "/" + std::to_string(ctx().room().id) + "/table" + std::to_string(number()));
    return _round;
}

bool FiveSeatTable::takeCents(int seat, int64_t cents)
{
    // A negative amount would add money to a robot's purse, so it is refused; zero succeeds
    // without opening a round.
    if (cents < 0)
        return false;
    if (cents == 0)
        return true;
    Seat* s = seats().at(seat);
    if (!s || s->kind == Seat::Kind::Empty)
        return false;
    if (s->kind == Seat::Kind::Robot) {
        if (s->robotCents < cents)
            return false;
        s->robotCents -= cents;
        return true;
    }
    // Calling handRound() here is what opens the round with the hand's first stake.
    return ctx().accounts().stake(handRound(), s->name, ctx().room().coin, cents);
}

bool FiveSeatTable::giveCents(int seat, int64_t cents)
{
    if (cents <= 0)
        return true;
    Seat* s = seats().at(seat);
    // Returning true tells the game that there is nothing left to pay or to owe for this seat.
    if (!s || s->kind == Seat::Kind::Empty) {
        serverLog("%s table %d: %s for seat %d, which is empty, stay with the house", game(), number(),
            formatCents(cents).c_str(), seat);
        return true;
    }
    if (s->kind == Seat::Kind::Robot) {
        s->robotCents += cents;
        return true;
    }
    // Takes _round as it stands: unlike a stake or a debt, a payout does not open a round.
    if (ctx().accounts().credit(_round, s->name, ctx().room().coin, cents))
        return true;
    serverLog("%s table %d: cannot pay %s to %s; the stake stays open", game(), number(), formatCents(cents).c_str(),
        logQuote(s->name).c_str());
    keepStakesOpen(seat);
    return false;
}

bool FiveSeatTable::oweCents(int seat, int64_t cents)
{
    const Seat* s = seats().at(seat);
    if (!s || s->kind != Seat::Kind::Human || cents <= 0)
        return false;
    // The account is marked before the debt is stored, so it counts as unpaid even when owe fails.
    // handRound() opens a round if nobody has staked yet.
    keepStakesOpen(seat);
    return ctx().accounts().owe(handRound(), s->name, ctx().room().coin, cents);
}

// Keeps the account name rather than the seat number, because settleRound is given names. Each
// name goes in once, and robots are left out.
void FiveSeatTable::keepStakesOpen(int seat)
{
    const Seat* s = seats().at(seat);
    if (s && s->kind == Seat::Kind::Human && std::find(_unpaid.begin(), _unpaid.end(), s->name) == _unpaid.end())
        _unpaid.push_back(s->name);
}

bool FiveSeatTable::unpaid(int seat) const
{
    const Seat* s = seats().at(seat);
    return s && s->kind == Seat::Kind::Human && std::find(_unpaid.begin(), _unpaid.end(), s->name) != _unpaid.end();
}

// Call it before handOver, which empties _unpaid.
void FiveSeatTable::tellUnpaid()
{
    for (int s = 0; s < kSeats; ++s)
        if (unpaid(s))
            send(s, CMD_MESSAGE, {kTextNotStored});
}

// With the default timings, a decision shown for 15000 ms is made after 16000 for a player at the
// table and after 2000 for one who is away.
int64_t FiveSeatTable::decisionDelay(int seat, int64_t shownMs)
{
    if (isRobot(seat))
        return robotDelay();
    if (!isOnline(seat))
        return _timings.absentMs;
    return shownMs + _timings.graceMs;
}

// ---- cards and records -----------------------------------------------------

void FiveSeatTable::presetDeals(const std::vector<std::vector<int>>& deals, std::size_t cards)
{
    for (const std::vector<int>& deal : deals) {
        std::set<int> seen;
        bool ok = deal.size() == cards;
        // insert(c).second is false for a card already seen, so a repeated card spoils the deal
        // just like one out of range.
        for (int c : deal)
            ok = ok && c >= 1 && c <= 52 && seen.insert(c).second;
        if (ok)
            _presets.push_back(deal);
        else
            serverLog("%s table %d: a preset deal is not %zu different cards; dropped", game(), number(), cards);
    }
}

// Presets are used up in the order given. Such a pack holds only as many cards as presetDeals was
// told, so the game must not draw beyond that number.
std::vector<int> FiveSeatTable::nextPack()
{
    std::vector<int> pack;
    if (!_presets.empty()) {
        pack = _presets.front();
        _presets.pop_front();
        return pack;
    }
    for (int c = 1; c <= 52; ++c)
        pack.push_back(c);
    std::shuffle(pack.begin(), pack.end(), random());
    return pack;
}

std::string FiveSeatTable::seatRecords(int viewer, bool waiting) const
{
    std::string records;
    records.reserve(64 * kSeats);
    for (int s = 0; s < kSeats; ++s) {
        if (s > 0)
            records += ";";
        records += seatRecord(s, viewer, waiting);
    }
    return records;
}

// ---- sending ---------------------------------------------------------------

void FiveSeatTable::sendWaitingTables(int exceptSeat)
{
    // Players who wait for the next hand see who sits at the table; one who
    // still looks at the last result gets the table on continue.
    for (int s = 0; s < kSeats; ++s)
        if (s != exceptSeat && isOnline(s) && seats().at(s)->ready)
            sendWaitingTable(s);
}

// ---- players come and go ---------------------------------------------------

bool FiveSeatTable::seatHuman(const PlayerInfo& player, int preferred)
{
    // A robot gives way only when no seat is empty: the preferred one if it is a robot, else the
    // robot with the highest seat number. The loop does not run when the preferred seat will do.
    if (seats().count(Seat::Kind::Empty) == 0) {
        int robot = isRobot(preferred) ? preferred : -1;
        for (int s = kSeats - 1; robot < 0 && s >= 0; --s)
            if (isRobot(s))
                robot = s;
        if (robot < 0)
            return false;
        freeSeat(robot);
    }
    // seatPlayer chooses the seat itself, which is why seatNewcomer checks afterwards where the
    // player landed.
    return seatPlayer(player, true) >= 0;
}

bool FiveSeatTable::seatNewcomer(const PlayerInfo& player)
{
    if (finished() || room() == 0)
        return false;
    // Between hands the newcomer sits down at once and gets the table first, then the ready
    // players see the new seat, and only then may a hand start.
    if (!running()) {
        if (!seatHuman(player, -1))
            return false;
        fillRobots();
        const int seat = seatOfSession(player.session);
        sendWaitingTable(seat);
        sendWaitingTables(seat);
        maybeStart();
        return true;
    }
    const int robot = seatForNewcomerDuringHand();
    // With no empty seat, the robot's is the only one that comes free, so the newcomer should land
    // there.
    if (robot >= 0 && isRobot(robot) && seats().count(Seat::Kind::Empty) == 0) {
        // A player in another seat would be in a hand the game did not plan for, so the seating is
        // undone and robots fill the gap.
        if (!seatHuman(player, robot) || seatOfSession(player.session) != robot) {
            serverLogRepeat("%s table %d: the seat for %s went elsewhere", game(), number(), player.account.c_str());
            seats().freeSession(player.session);
            fillRobots();
            return false;
        }
        // Seated during the hand, the newcomer presses continue like the others.
        seats().at(robot)->ready = false;
        newcomerSeated(robot);
        return true;
    }
    // room() was above 0, so a seat can be promised; handOver serves this queue in order of
    // arrival.
    Waiting w;
    w.player = player;
    _waiting.push_back(w);
    serverLogRepeat("%s table %d: %s waits for the hand to end", game(), number(), player.account.c_str());
    return true;
}

void FiveSeatTable::rejoin(int seat, const PlayerInfo& player)
{
    SessionId old = 0;
    if (!reclaimSeat(seat, player.session, &old))
        return;
    // Coming back between hands counts as pressing continue.
    if (!running()) {
        seats().at(seat)->ready = true;
        sendWaitingTable(seat);
        maybeStart();
        return;
    }
    sendRunningTable(seat);
    // Only a seat whose session was 0 had been shown as offline. When a new connection replaces
    // one still attached, the others have nothing to learn.
    if (old == 0)
        broadcast(FIVESEAT_CMD_ONLINE, presenceFields(seat), seat);
    seatCameBack(seat);
}

void FiveSeatTable::leave(SessionId session)
{
    // A waiting player has no seat or stake, so dropping the entry is enough.
    for (auto it = _waiting.begin(); it != _waiting.end(); ++it) {
        if (it->player.session == session) {
            _waiting.erase(it);
            markFinishedIfEmpty();
            return;
        }
    }
    const int seat = seatOfSession(session);
    if (seat < 0)
        return;
    if (running()) {
        // The seat stays for the rest of the hand; time-outs act for it and
        // the player may come back to it.
        seats().at(seat)->session = 0;
        broadcast(FIVESEAT_CMD_OFFLINE, presenceFields(seat));
        seatWentAway(seat);
        return;
    }
    if (!releaseSeat(seat))
        return;
    sendWaitingTables(-1);
    // The one who left may have been the last player the table was waiting for.
    maybeStart();
}

void FiveSeatTable::ready(SessionId session)
{
    const int seat = seatOfSession(session);
    if (seat < 0) {
        serverLogRepeat("%s table %d: continue from a player who waits for a seat; ignored", game(), number());
        return;
    }
    Seat* s = seats().at(seat);
    if (running()) {
        if (readyDuringHand(seat))
            s->ready = true;
        else
            serverLogRepeat("%s table %d: continue from seat %d during its hand; ignored", game(), number(), seat);
        return;
    }
    // Checked before the continue counts, so a player below the limit is sent away instead of
    // holding a place in the next hand.
    if (balanceCents(seat) < limitCents()) {
        kickShortOfCoins(session);
        return;
    }
    s->ready = true;
    sendWaitingTable(seat);
    maybeStart();
}

void FiveSeatTable::message(SessionId session, const Frame& frame)
{
    const int seat = seatOfSession(session);
    if (seat < 0) {
        serverLogRepeat(
            "%s table %d: command %d from a player without a seat; ignored", game(), number(), frame.command);
        return;
    }
    onRequest(seat, frame);
}

// ---- between hands ---------------------------------------------------------

void FiveSeatTable::handOver()
{
    // Settling comes first, while _unpaid still names the accounts whose stakes must stay open;
    // clearing it earlier would settle them as well.
    if (_round != 0)
        ctx().accounts().settleRound(_round, _unpaid);
    _round = 0;
    _unpaid.clear();
    // Seats of absent players are freed before the queue is served, so newcomers take those before
    // any robot has to go.
    for (int s = 0; s < kSeats; ++s) {
        if (isAway(s))
            freeSeat(s);
    }
    while (!_waiting.empty()) {
        PlayerInfo player = _waiting.front().player;
        _waiting.pop_front();
        if (!seatHuman(player, -1)) {
            ctx().kick(player.session, "牌桌已满，请稍后再试");
            continue;
        }
        sendWaitingTable(seatOfSession(player.session));
    }
    // Tested before robots are added, so a table without players closes instead of being filled up
    // again.
    markFinishedIfEmpty();
    if (finished())
        return;
    fillRobots();
    topUpRobots();
    armReadyDeadline();
    maybeStart();
}

void FiveSeatTable::beginHand()
{
    if (running() || finished())
        return;
    fillRobots();
    for (int s = 0; s < kSeats; ++s) {
        // One player at the table who has not pressed continue holds up the hand; absent players
        // do not.
        if (isOnline(s) && !seats().at(s)->ready)
            return;
        // A player who has run short since the last continue leaves now.
        if (isOnline(s) && balanceCents(s) < limitCents()) {
            kickShortOfCoins(seats().at(s)->session);
            return;
        }
    }
    // Robots never play a hand among themselves.
    if (onlineHumans() == 0) {
        markFinishedIfEmpty();
        return;
    }
    stopReadyDeadline();
    // Cleared before startHand, not after it, so that a continue accepted by readyDuringHand still
    // counts for the next hand.
    for (int s = 0; s < kSeats; ++s)
        if (isHuman(s))
            seats().at(s)->ready = false;
    startHand();
}

} // namespace qelserver
