/*
 * Keeps the seats and timers of one card table and carries it from hand to hand. Between hands
 * maybeStart puts robots in the empty seats, asks the game whether everyone is ready and arms a
 * start timer that calls beginHand, while a separate deadline removes players who keep others
 * waiting. markFinishedIfEmpty ends the table when no connected player is left, and from then on
 * maybeStart and the deadline do nothing. Timers are made through schedule, so _timers holds the
 * ids still pending.
 */
#include "server/SeatedTable.h"

#include <cmath>
#include <memory>

namespace qelserver {

namespace {

const char* const kCities[]
    = {"北京", "上海", "广州", "深圳", "成都", "杭州", "武汉", "西安", "南京", "重庆", "长沙", "厦门"};

} // namespace

SeatedTable::SeatedTable(GameContext& context, int seats, int number, const char* game, const SeatedTimings& timings)
    : _ctx(context)
    , _number(number)
    , _game(game)
    , _timings(timings)
    , _seats(seats)
    , _address(static_cast<std::size_t>(_seats.size()))
{
}

SeatedTable::~SeatedTable()
{
    // The pending callbacks hold a pointer to this table, so they must not outlive it.
    for (TimerId id : _timers)
        _ctx.cancel(id);
}

void SeatedTable::abandon()
{
    // Forgetting the ids without cancelling them keeps the destructor from calling into the room's
    // clock later.
    _timers.clear();
    _readyTimer = _startTimer = 0;
    timersCancelled();
}

std::string SeatedTable::clean(const std::string& text)
{
    // "a#b;c" becomes "abc". Going byte by byte does not harm UTF-8 text, where no byte of a
    // multi-byte character equals one of these ASCII characters.
    std::string out;
    for (char c : text)
        if (c != '&' && c != '#' && c != ';' && c != ',' && c != '@' && c != '\0')
            out += c;
    return out;
}

// ---- timers ----------------------------------------------------------------

TimerId SeatedTable::schedule(int64_t delayMs, std::function<void()> fn)
{
    // The id is known only once the callback has been handed over, so both sides share a cell that
    // is filled in afterwards.
    auto self = std::make_shared<TimerId>(0);
    TimerId id = _ctx.schedule(delayMs, [this, self, fn = std::move(fn)] {
        // The id leaves the set before fn runs, so a callback that finishes the table does not
        // cancel the timer it is running in.
        _timers.erase(*self);
        fn();
    });
    *self = id;
    _timers.insert(id);
    return id;
}

// Takes the caller's variable by reference and zeroes it, so a second cancel does nothing and 0
// can stand for "not armed".
void SeatedTable::cancelTimer(TimerId& id)
{
    if (id == 0)
        return;
    _ctx.cancel(id);
    _timers.erase(id);
    id = 0;
}

int64_t SeatedTable::robotDelay()
{
    // The distribution needs lo <= hi, so bad settings are bent into shape: a minimum of 800 with
    // a maximum of 500 gives 800 each time.
    int64_t lo = _timings.robotMinMs < 0 ? 0 : _timings.robotMinMs;
    int64_t hi = _timings.robotMaxMs < lo ? lo : _timings.robotMaxMs;
    std::uniform_int_distribution<int64_t> pick(lo, hi);
    return pick(_ctx.random());
}

// ---- seats -----------------------------------------------------------------

bool SeatedTable::isHuman(int seat) const
{
    const Seat* s = _seats.at(seat);
    return s && s->kind == Seat::Kind::Human;
}

bool SeatedTable::isOnline(int seat) const
{
    // Session 0 on a player's seat means held but not connected; isOnline and isAway divide the
    // player seats by it.
    const Seat* s = _seats.at(seat);
    return s && s->kind == Seat::Kind::Human && s->session != 0;
}

bool SeatedTable::isRobot(int seat) const
{
    const Seat* s = _seats.at(seat);
    return s && s->kind == Seat::Kind::Robot;
}

bool SeatedTable::isAway(int seat) const
{
    const Seat* s = _seats.at(seat);
    return s && s->kind == Seat::Kind::Human && s->session == 0;
}

std::string SeatedTable::seatName(int seat) const
{
    const Seat* s = _seats.at(seat);
    return s ? clean(s->name) : std::string();
}

int SeatedTable::userId(int seat) const
{
    const Seat* s = _seats.at(seat);
    return s ? s->userId : 0;
}

const std::string& SeatedTable::address(int seat) const
{
    // The result is a reference, so a seat out of range needs a string that outlives the call.
    static const std::string none;
    return seat >= 0 && seat < seatCount() ? _address[static_cast<std::size_t>(seat)] : none;
}

void SeatedTable::setAddress(int seat, const std::string& text)
{
    if (seat >= 0 && seat < seatCount())
        _address[static_cast<std::size_t>(seat)] = text;
}

int SeatedTable::humans() const { return _seats.count(Seat::Kind::Human); }

int SeatedTable::onlineHumans() const
{
    int n = 0;
    for (int s = 0; s < seatCount(); ++s)
        if (isOnline(s))
            ++n;
    return n;
}

int SeatedTable::seatOfAccount(const std::string& account) const
{
    for (int s = 0; s < seatCount(); ++s)
        if (isHuman(s) && _seats.at(s)->name == account)
            return s;
    return -1;
}

int SeatedTable::seatOfSession(SessionId session) const { return _seats.seatOf(session); }

int64_t SeatedTable::limitCents() const { return std::llround(_ctx.room().limitpoint * 100.0); }

int64_t SeatedTable::balanceCents(int seat) const
{
    const Seat* s = _seats.at(seat);
    if (!s || s->kind == Seat::Kind::Empty)
        return 0;
    if (s->kind == Seat::Kind::Robot)
        return s->robotCents;
    AccountInfo info;
    // A player seat's name doubles as the key of its account; an account that cannot be read
    // counts as 0.
    if (!_ctx.accounts().get(s->name, &info))
        return 0;
    switch (_ctx.room().coin) {
    case CoinKind::Bank: return info.bankCents;
    case CoinKind::Arcade: return info.arcadeCents;
    case CoinKind::Card: break;
    }
    return info.cardCents;
}

int64_t SeatedTable::robotPurse() const
{
    // With a limit of 30.00 the product is 60000 cents and the floor of 100000 applies; with
    // 100.00 the purse is 200000.
    int64_t purse = limitCents() * 20;
    return purse < 100000 ? 100000 : purse;
}

int SeatedTable::seatPlayer(const PlayerInfo& player, bool ready)
{
    const int seat = _seats.seatPlayer(player);
    if (seat < 0)
        return -1;
    // The hook runs before the ready flag and the address are set, so an override cannot rely on
    // either.
    seatChanged(seat);
    _seats.at(seat)->ready = ready;
    setAddress(seat, "本地");
    return seat;
}

void SeatedTable::freeSeat(int seat)
{
    if (!_seats.free(seat))
        return;
    setAddress(seat, std::string());
    seatChanged(seat);
}

void SeatedTable::fillRobots()
{
    for (int s = 0; s < seatCount(); ++s) {
        if (_seats.at(s)->kind != Seat::Kind::Empty)
            continue;
        // Table 3 numbers its robots 300 to 399 and then starts over at 300, which keeps them
        // apart from the robots of other tables.
        const int serial = _number * 100 + (_robotSerial++ % 100);
        const int seat = _seats.seatRobot(robotName(_ctx.random(), serial), robotUserId(serial), robotPurse());
        if (seat < 0)
            return;
        seatChanged(seat);
        _seats.at(seat)->ready = true;
        std::uniform_int_distribution<int> city(0, static_cast<int>(sizeof(kCities) / sizeof(kCities[0])) - 1);
        setAddress(seat, kCities[city(_ctx.random())]);
    }
}

void SeatedTable::topUpRobots()
{
    for (int s = 0; s < seatCount(); ++s) {
        Seat* seat = _seats.at(s);
        // A purse of 100000 is refilled at 49999 but left alone at 50000.
        if (seat->kind == Seat::Kind::Robot && seat->robotCents < robotPurse() / 2)
            seat->robotCents = robotPurse();
    }
}

bool SeatedTable::reclaimSeat(int seat, SessionId session, SessionId* old)
{
    Seat* s = _seats.at(seat);
    if (!s || s->kind != Seat::Kind::Human)
        return false;
    *old = s->session;
    // The new session is stored before the old one is closed, so a leave reported during the close
    // already finds no seat.
    s->session = session;
    // The same account on a new connection: the old one is dropped (its
    // leave finds no seat any more).
    if (*old != 0 && *old != session)
        _ctx.close(*old);
    return true;
}

bool SeatedTable::onlineReady() const
{
    // Robots and disconnected players are not asked, so this is also true when nobody is
    // connected.
    for (int s = 0; s < seatCount(); ++s)
        if (isOnline(s) && !_seats.at(s)->ready)
            return false;
    return true;
}

void SeatedTable::kickShortOfCoins(SessionId session)
{
    _ctx.kick(session, "您的金币不足" + formatCents(limitCents()) + "，不能继续在本房间游戏");
}

// ---- sending ---------------------------------------------------------------

void SeatedTable::send(int seat, int command, const Fields& fields)
{
    if (isOnline(seat))
        _ctx.send(_seats.at(seat)->session, command, fields);
}

void SeatedTable::broadcast(int command, const Fields& fields, int exceptSeat)
{
    for (int s = 0; s < seatCount(); ++s)
        if (s != exceptSeat)
            send(s, command, fields);
}

// ---- between hands ---------------------------------------------------------

void SeatedTable::armReadyDeadline()
{
    cancelTimer(_readyTimer);
    _readyTimer = schedule(_timings.readyTimeoutMs, [this] {
        // Cleared first, because readyDeadline may arm the next deadline and would otherwise
        // cancel an id that has already fired.
        _readyTimer = 0;
        readyDeadline();
    });
}

void SeatedTable::readyDeadline()
{
    if (running() || _finished)
        return;
    bool someoneReady = false;
    for (int s = 0; s < seatCount(); ++s)
        if (isOnline(s) && _seats.at(s)->ready)
            someoneReady = true;
    // Nobody is being kept waiting, so nobody is sent away and the wait begins again.
    if (!someoneReady) {
        armReadyDeadline();
        return;
    }
    for (int s = 0; s < seatCount(); ++s)
        if (isOnline(s) && !_seats.at(s)->ready)
            _ctx.kick(_seats.at(s)->session, "您长时间未准备，已离开牌桌");
}

void SeatedTable::markFinishedIfEmpty()
{
    // Seats held for disconnected players do not keep the table open, but a running hand or
    // waiting players do.
    if (_finished || running() || onlineHumans() > 0 || hasWaitingPlayers())
        return;
    _finished = true;
    for (TimerId id : _timers)
        _ctx.cancel(id);
    _timers.clear();
    _readyTimer = _startTimer = 0;
    timersCancelled();
}

void SeatedTable::maybeStart()
{
    // An armed start timer ends the call here, so calling this after each change between hands
    // never prepares two hands.
    if (running() || _finished || _startTimer || handPending())
        return;
    fillRobots();
    // Must come before readyForHand, whose default is true with nobody connected; robots would
    // then play on alone.
    if (onlineHumans() == 0) {
        markFinishedIfEmpty();
        return;
    }
    if (!readyForHand())
        return;
    _startTimer = schedule(_timings.startDelayMs, [this] {
        // Cleared before the hand begins, so startPending is false and a later maybeStart can arm
        // the next start.
        _startTimer = 0;
        beginHand();
    });
}

bool SeatedTable::releaseSeat(int seat)
{
    freeSeat(seat);
    // The finish check comes before the refill, so a table that has just ended gets no new robots.
    markFinishedIfEmpty();
    if (_finished)
        return false;
    fillRobots();
    return true;
}

} // namespace qelserver
