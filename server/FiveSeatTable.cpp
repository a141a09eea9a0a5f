#include "server/FiveSeatTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "server/Log.h"

namespace qelserver {

using namespace fiveseat;

namespace {

const char* const kCities[]
    = {"北京", "上海", "广州", "深圳", "成都", "杭州", "武汉", "西安", "南京", "重庆", "长沙", "厦门"};

// Names travel inside records: the characters that split frames and lists go.
std::string clean(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != '&' && c != '#' && c != ';' && c != ',' && c != '@' && c != '\0')
            out += c;
    return out;
}

Fields presenceFields(int seat)
{
    Fields f(FiveSeatField::Presence::FIELD_COUNT);
    f[FiveSeatField::Presence::SEAT] = std::to_string(seat);
    return f;
}

} // namespace

std::string secondsText(int64_t ms) { return std::to_string(ms <= 0 ? 0 : (ms + 999) / 1000); }

std::string centsText(int64_t cents) { return formatCents(cents); }

bool parseCents(const std::string& text, int64_t* cents)
{
    if (text.empty() || text.size() > 24)
        return false;
    char* end = nullptr;
    const double v = strtod(text.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v) || std::fabs(v) > 1e12)
        return false;
    *cents = std::llround(v * 100.0);
    return true;
}

int64_t rateOf(int64_t cents, double rate)
{
    if (cents <= 0 || !(rate > 0))
        return 0;
    const int64_t perTenThousand = std::llround(rate * 10000.0);
    if (perTenThousand <= 0)
        return 0;
    return cents / 10000 * perTenThousand + cents % 10000 * perTenThousand / 10000;
}

FiveSeatTable::FiveSeatTable(GameContext& context, const FiveSeatTimings& timings, const char* game, int number)
    : _ctx(context)
    , _timings(timings)
    , _game(game)
    , _number(number)
{
}

FiveSeatTable::~FiveSeatTable()
{
    for (TimerId id : _timers)
        _ctx.cancel(id);
}

void FiveSeatTable::abandonTimers()
{
    _timers.clear();
    _startTimer = _readyTimer = 0;
}

// ---- timers ----------------------------------------------------------------

TimerId FiveSeatTable::schedule(int64_t delayMs, std::function<void()> fn)
{
    auto self = std::make_shared<TimerId>(0);
    TimerId id = _ctx.schedule(delayMs, [this, self, fn = std::move(fn)] {
        _timers.erase(*self);
        fn();
    });
    *self = id;
    _timers.insert(id);
    return id;
}

void FiveSeatTable::cancelTimer(TimerId& id)
{
    if (id == 0)
        return;
    _ctx.cancel(id);
    _timers.erase(id);
    id = 0;
}

// ---- seats -----------------------------------------------------------------

bool FiveSeatTable::isHuman(int seat) const
{
    const Seat* s = _seats.at(seat);
    return s && s->kind == Seat::Kind::Human;
}

bool FiveSeatTable::isOnline(int seat) const
{
    const Seat* s = _seats.at(seat);
    return s && s->kind == Seat::Kind::Human && s->session != 0;
}

bool FiveSeatTable::isRobot(int seat) const
{
    const Seat* s = _seats.at(seat);
    return s && s->kind == Seat::Kind::Robot;
}

std::string FiveSeatTable::seatName(int seat) const
{
    const Seat* s = _seats.at(seat);
    return s ? clean(s->name) : std::string();
}

int FiveSeatTable::userId(int seat) const
{
    const Seat* s = _seats.at(seat);
    return s ? s->userId : 0;
}

const std::string& FiveSeatTable::address(int seat) const
{
    static const std::string none;
    return seat >= 0 && seat < kSeats ? _address[seat] : none;
}

int FiveSeatTable::humans() const { return _seats.count(Seat::Kind::Human); }

int FiveSeatTable::onlineHumans() const
{
    int n = 0;
    for (int s = 0; s < kSeats; ++s)
        if (isOnline(s))
            ++n;
    return n;
}

int FiveSeatTable::seatOfAccount(const std::string& account) const
{
    for (int s = 0; s < kSeats; ++s)
        if (isHuman(s) && _seats.at(s)->name == account)
            return s;
    return -1;
}

int FiveSeatTable::seatOfSession(SessionId session) const { return _seats.seatOf(session); }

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
    int n = _seats.count(Seat::Kind::Empty) + _seats.count(Seat::Kind::Robot) - static_cast<int>(_waiting.size());
    return n > 0 ? n : 0;
}

// ---- money -----------------------------------------------------------------

int64_t FiveSeatTable::baseCents() const
{
    int64_t base = std::llround(_ctx.room().antes * 100.0);
    return base > 0 ? base : 100;
}

int64_t FiveSeatTable::limitCents() const { return std::llround(_ctx.room().limitpoint * 100.0); }

int64_t FiveSeatTable::balanceCents(int seat) const
{
    const Seat* s = _seats.at(seat);
    if (!s || s->kind == Seat::Kind::Empty)
        return 0;
    if (s->kind == Seat::Kind::Robot)
        return s->robotCents;
    AccountInfo info;
    if (!_ctx.accounts().get(s->name, &info))
        return 0;
    switch (_ctx.room().coin) {
    case CoinKind::Bank: return info.bankCents;
    case CoinKind::Arcade: return info.arcadeCents;
    case CoinKind::Card: break;
    }
    return info.cardCents;
}

bool FiveSeatTable::takeCents(int seat, int64_t cents)
{
    if (cents < 0)
        return false;
    if (cents == 0)
        return true;
    Seat* s = _seats.at(seat);
    if (!s || s->kind == Seat::Kind::Empty)
        return false;
    if (s->kind == Seat::Kind::Robot) {
        if (s->robotCents < cents)
            return false;
        s->robotCents -= cents;
        return true;
    }
    if (_round == 0)
        _round = _ctx.accounts().openRound(
            std::string(_game) + "/" + std::to_string(_ctx.room().id) + "/table" + std::to_string(_number));
    return _ctx.accounts().stake(_round, s->name, _ctx.room().coin, cents);
}

bool FiveSeatTable::giveCents(int seat, int64_t cents)
{
    if (cents <= 0)
        return true;
    Seat* s = _seats.at(seat);
    if (!s || s->kind == Seat::Kind::Empty) {
        serverLog("%s table %d: %s for seat %d, which is empty, stay with the house", _game, _number,
            formatCents(cents).c_str(), seat);
        return true;
    }
    if (s->kind == Seat::Kind::Robot) {
        s->robotCents += cents;
        return true;
    }
    if (_ctx.accounts().credit(_round, s->name, _ctx.room().coin, cents))
        return true;
    serverLog("%s table %d: cannot pay %s to %s; the stake stays open", _game, _number, formatCents(cents).c_str(),
        logQuote(s->name).c_str());
    if (std::find(_unpaid.begin(), _unpaid.end(), s->name) == _unpaid.end())
        _unpaid.push_back(s->name);
    return false;
}

bool FiveSeatTable::unpaid(int seat) const
{
    const Seat* s = _seats.at(seat);
    return s && s->kind == Seat::Kind::Human && std::find(_unpaid.begin(), _unpaid.end(), s->name) != _unpaid.end();
}

void FiveSeatTable::tellUnpaid()
{
    for (int s = 0; s < kSeats; ++s)
        if (unpaid(s))
            send(s, CMD_MESSAGE, {kTextNotStored});
}

int64_t FiveSeatTable::robotPurse() const
{
    int64_t purse = limitCents() * 20;
    return purse < 100000 ? 100000 : purse;
}

int64_t FiveSeatTable::robotDelay()
{
    int64_t lo = _timings.robotMinMs < 0 ? 0 : _timings.robotMinMs;
    int64_t hi = _timings.robotMaxMs < lo ? lo : _timings.robotMaxMs;
    std::uniform_int_distribution<int64_t> pick(lo, hi);
    return pick(_ctx.random());
}

int64_t FiveSeatTable::decisionDelay(int seat, int64_t shownMs)
{
    if (isRobot(seat))
        return robotDelay();
    if (!isOnline(seat))
        return _timings.absentMs;
    return shownMs + _timings.graceMs;
}

// ---- sending ---------------------------------------------------------------

void FiveSeatTable::send(int seat, int command, const Fields& fields)
{
    if (isOnline(seat))
        _ctx.send(_seats.at(seat)->session, command, fields);
}

void FiveSeatTable::broadcast(int command, const Fields& fields, int exceptSeat)
{
    for (int s = 0; s < kSeats; ++s)
        if (s != exceptSeat)
            send(s, command, fields);
}

void FiveSeatTable::sendWaitingTables(int exceptSeat)
{
    // Players who wait for the next hand see who sits at the table; one who
    // still looks at the last result gets the table on continue.
    for (int s = 0; s < kSeats; ++s)
        if (s != exceptSeat && isOnline(s) && _seats.at(s)->ready)
            sendWaitingTable(s);
}

// ---- players come and go ---------------------------------------------------

bool FiveSeatTable::seatHuman(const PlayerInfo& player, int preferred)
{
    if (_seats.count(Seat::Kind::Empty) == 0) {
        int robot = isRobot(preferred) ? preferred : -1;
        for (int s = kSeats - 1; robot < 0 && s >= 0; --s)
            if (isRobot(s))
                robot = s;
        if (robot < 0)
            return false;
        _seats.free(robot);
    }
    const int seat = _seats.seatPlayer(player);
    if (seat < 0)
        return false;
    _seats.at(seat)->ready = true;
    _address[seat] = "本地";
    return true;
}

void FiveSeatTable::fillRobots()
{
    for (int s = 0; s < kSeats; ++s) {
        if (_seats.at(s)->kind != Seat::Kind::Empty)
            continue;
        const int serial = _number * 100 + (_robotSerial++ % 100);
        const int seat = _seats.seatRobot(robotName(_ctx.random(), serial), robotUserId(serial), robotPurse());
        if (seat < 0)
            return;
        _seats.at(seat)->ready = true;
        std::uniform_int_distribution<int> city(0, static_cast<int>(sizeof(kCities) / sizeof(kCities[0])) - 1);
        _address[seat] = kCities[city(_ctx.random())];
    }
}

void FiveSeatTable::topUpRobots()
{
    // The house tops its robots up so that a table never runs dry.
    for (int s = 0; s < kSeats; ++s) {
        Seat* seat = _seats.at(s);
        if (seat->kind == Seat::Kind::Robot && seat->robotCents < robotPurse() / 2)
            seat->robotCents = robotPurse();
    }
}

bool FiveSeatTable::addNewcomer(const PlayerInfo& player)
{
    if (_finished || room() == 0)
        return false;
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
    if (robot >= 0 && isRobot(robot) && _seats.count(Seat::Kind::Empty) == 0) {
        if (!seatHuman(player, robot) || seatOfSession(player.session) != robot) {
            serverLog("%s table %d: the seat for %s went elsewhere", _game, _number, player.account.c_str());
            _seats.freeSession(player.session);
            fillRobots();
            return false;
        }
        // Seated during the hand, the newcomer presses continue like the others.
        _seats.at(robot)->ready = false;
        newcomerSeated(robot);
        return true;
    }
    Waiting w;
    w.player = player;
    _waiting.push_back(w);
    serverLog("%s table %d: %s waits for the hand to end", _game, _number, player.account.c_str());
    return true;
}

void FiveSeatTable::rejoin(int seat, const PlayerInfo& player)
{
    Seat* s = _seats.at(seat);
    if (!s || s->kind != Seat::Kind::Human)
        return;
    const SessionId old = s->session;
    s->session = player.session;
    if (old != 0 && old != player.session) {
        // The same account on a new connection: the old one is dropped (its
        // leave finds no seat any more).
        _ctx.close(old);
    }
    if (!running()) {
        s->ready = true;
        sendWaitingTable(seat);
        maybeStart();
        return;
    }
    sendRunningTable(seat);
    if (old == 0)
        broadcast(FIVESEAT_CMD_ONLINE, presenceFields(seat), seat);
    seatCameBack(seat);
}

void FiveSeatTable::leave(SessionId session)
{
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
        _seats.at(seat)->session = 0;
        broadcast(FIVESEAT_CMD_OFFLINE, presenceFields(seat));
        seatWentAway(seat);
        return;
    }
    _seats.free(seat);
    _address[seat].clear();
    markFinishedIfEmpty();
    if (_finished)
        return;
    fillRobots();
    sendWaitingTables(-1);
    maybeStart();
}

void FiveSeatTable::ready(SessionId session)
{
    const int seat = seatOfSession(session);
    if (seat < 0) {
        serverLogRepeat("%s table %d: continue from a player who waits for a seat; ignored", _game, _number);
        return;
    }
    Seat* s = _seats.at(seat);
    if (running()) {
        if (readyDuringHand(seat))
            s->ready = true;
        else
            serverLogRepeat("%s table %d: continue from seat %d during its hand; ignored", _game, _number, seat);
        return;
    }
    if (balanceCents(seat) < limitCents()) {
        _ctx.kick(session, "您的金币不足" + formatCents(limitCents()) + "，不能继续在本房间游戏");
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
        serverLogRepeat("%s table %d: command %d from a player without a seat; ignored", _game, _number, frame.command);
        return;
    }
    onRequest(seat, frame);
}

// ---- between hands ---------------------------------------------------------

void FiveSeatTable::handOver()
{
    if (_round != 0)
        _ctx.accounts().settleRound(_round, _unpaid);
    _round = 0;
    _unpaid.clear();
    for (int s = 0; s < kSeats; ++s) {
        if (isHuman(s) && !isOnline(s)) {
            _seats.free(s);
            _address[s].clear();
        }
    }
    while (!_waiting.empty()) {
        PlayerInfo player = _waiting.front().player;
        _waiting.pop_front();
        if (!seatHuman(player, -1)) {
            _ctx.kick(player.session, "牌桌已满，请稍后再试");
            continue;
        }
        sendWaitingTable(seatOfSession(player.session));
    }
    markFinishedIfEmpty();
    if (_finished)
        return;
    fillRobots();
    topUpRobots();
    cancelTimer(_readyTimer);
    _readyTimer = schedule(_timings.readyTimeoutMs, [this] {
        _readyTimer = 0;
        readyDeadline();
    });
    maybeStart();
}

void FiveSeatTable::maybeStart()
{
    if (running() || _finished || _startTimer)
        return;
    fillRobots();
    if (onlineHumans() == 0) {
        markFinishedIfEmpty();
        return;
    }
    for (int s = 0; s < kSeats; ++s)
        if (isOnline(s) && !_seats.at(s)->ready)
            return;
    _startTimer = schedule(_timings.startDelayMs, [this] {
        _startTimer = 0;
        start();
    });
}

void FiveSeatTable::start()
{
    if (running() || _finished)
        return;
    fillRobots();
    for (int s = 0; s < kSeats; ++s) {
        if (isOnline(s) && !_seats.at(s)->ready)
            return;
        // A player who has run short since the last continue leaves now.
        if (isOnline(s) && balanceCents(s) < limitCents()) {
            _ctx.kick(_seats.at(s)->session, "您的金币不足" + formatCents(limitCents()) + "，不能继续在本房间游戏");
            return;
        }
    }
    if (onlineHumans() == 0) {
        markFinishedIfEmpty();
        return;
    }
    cancelTimer(_readyTimer);
    for (int s = 0; s < kSeats; ++s)
        if (isHuman(s))
            _seats.at(s)->ready = false;
    startHand();
}

void FiveSeatTable::readyDeadline()
{
    if (running() || _finished)
        return;
    bool someoneReady = false;
    for (int s = 0; s < kSeats; ++s)
        if (isOnline(s) && _seats.at(s)->ready)
            someoneReady = true;
    if (!someoneReady) {
        _readyTimer = schedule(_timings.readyTimeoutMs, [this] {
            _readyTimer = 0;
            readyDeadline();
        });
        return;
    }
    for (int s = 0; s < kSeats; ++s)
        if (isOnline(s) && !_seats.at(s)->ready)
            _ctx.kick(_seats.at(s)->session, "您长时间未准备，已离开牌桌");
}

void FiveSeatTable::markFinishedIfEmpty()
{
    if (_finished || running() || onlineHumans() > 0 || !_waiting.empty())
        return;
    _finished = true;
    for (TimerId id : _timers)
        _ctx.cancel(id);
    _timers.clear();
    _startTimer = _readyTimer = 0;
}

} // namespace qelserver
