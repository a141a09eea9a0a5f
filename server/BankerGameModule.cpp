/*
 * Runs a game against a banker on a clock of three phases: free, betting (with an optional second
 * stretch) and result. tick() drives advance(), which changes phases, while requests arrive
 * through onMessage between ticks and work on the same members. A bet passes through placeBet,
 * which reserves the money at once; finishBetting then plays the round through the virtual hooks,
 * settles, records and sends it. Amounts are kept in whole cents and converted from coins at the
 * edges. Players and robots share _bettors under the prefixes "p:" and "r:", so equal names cannot
 * collide.
 */
#include "server/BankerGameModule.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "server/Log.h"
#include "server/SeatTable.h"

namespace qelserver {

using namespace BankerField;

namespace {

// Shorter settings are raised to this: with phases of no length the loop in advance() could not
// catch up with the clock.
constexpr int64_t kMinPhaseMs = 100;
constexpr int kMaxHistory = 40;     // keeps the full state within one frame
constexpr int kMaxListEntries = 30; // a list field splits into at most 30 pieces
constexpr std::size_t kMaxListBytes = 900;
constexpr std::size_t kMaxIdBytes = 32;
// The queue goes out whole in one frame: at most this many "id,gold" pairs.
constexpr int kMaxQueue = 15;

const int64_t kStandardChips[BANKER_CHIP_KINDS] = {1, 5, 10, 50, 100, 500};

std::string num(int64_t v) { return std::to_string(v); }

// A rate or a stake with a fixed number of decimals, as the clients read them.
std::string fixedText(double v, int decimals)
{
    char text[64];
    // The bound keeps the number well inside the 64 bytes; a value that is too large or not finite
    // is written as 0.
    snprintf(text, sizeof(text), "%.*f", decimals, std::isfinite(v) && std::fabs(v) < 1e15 ? v : 0.0);
    return text;
}

int64_t coinsToCents(double coins)
{
    // NaN, infinity and negative amounts become 0. The cap below leaves at most 1e15 cents, far
    // inside int64_t and still exact in a double.
    if (!std::isfinite(coins) || coins <= 0)
        return 0;
    if (coins > 1e13)
        coins = 1e13;
    return std::llround(coins * 100.0);
}

// A whole number of areas, "0" to areas - 1, nothing else.
bool parseArea(const std::string& text, int areas, int* out)
{
    // Two digits keep v below 100, so it cannot overflow. "05" reads as 5; a sign or a blank is
    // refused.
    if (text.empty() || text.size() > 2)
        return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    if (v >= areas)
        return false;
    *out = v;
    return true;
}

// The client writes the chip's value exactly with two decimals ("100.00",
// "1000000.00"); an exponent form ("1e+06") still reads. A stake is a whole,
// positive number of coins.
bool parseCoins(const std::string& text, int64_t* out)
{
    if (text.empty() || text.size() > 24)
        return false;
    // strtod reports an overflow through errno, which it does not reset itself. The test of *end
    // refuses trailing text, such as "10x".
    errno = 0;
    char* end = nullptr;
    double v = strtod(text.c_str(), &end);
    if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(v) || v < 0.5 || v > 1e12)
        return false;
    int64_t whole = std::llround(v);
    // Takes rounding noise but no fractions: 100.0004 reads as 100, while 99.5 rounds to 100, is
    // 0.5 away and is refused.
    if (std::fabs(v - static_cast<double>(whole)) > 1e-3)
        return false;
    *out = whole;
    return true;
}

} // namespace

std::string cleanListText(const std::string& text)
{
    std::string out;
    // '#', ';' and ',' separate fields and entries in the texts built below, so a name like "a,5"
    // would be read as a name and an amount.
    for (char c : text)
        if (c != '&' && c != '#' && c != ';' && c != ',' && c != '@' && c != '\0')
            out += c;
    if (out.size() > kMaxIdBytes)
        out.resize(kMaxIdBytes);
    return out;
}

int64_t BankerGameModule::Bettor::total() const
{
    int64_t t = 0;
    for (int64_t b : bets)
        t += b;
    return t;
}

BankerGameModule::BankerGameModule(const BankerGameConfig& config, int areas, const char* gameName)
    : _config(config)
    , _areas(areas)
    , _name(gameName)
{
    // Only the area tables are sized here; the settings and the robots need the room from ctx()
    // and wait for ensureStarted().
    _areaTotals.assign(static_cast<std::size_t>(_areas), 0);
    _chipCounts.assign(static_cast<std::size_t>(_areas), {});
    _pendingChips.assign(static_cast<std::size_t>(_areas), {});
}

BankerGameModule::~BankerGameModule() = default;

// ---- settings ----------------------------------------------------------------

void BankerGameModule::resolveConfig()
{
    const double antes = ctx().room().antes > 0 ? ctx().room().antes : 1.0;
    // The chips are taken all or none: one missing, zero or above 100000000 brings back the room's
    // own set. An empty list chooses that set too, without a log line.
    bool chipsOk = _config.chips.size() == static_cast<std::size_t>(BANKER_CHIP_KINDS);
    for (int64_t c : _config.chips)
        if (c <= 0 || c > 100000000)
            chipsOk = false;
    if (!_config.chips.empty() && !chipsOk)
        serverLog("%s room %d: the chip values must be six whole positive coins; the room's are used", _name.c_str(),
            ctx().room().id);
    // Antes of 100 give a scale of 10 and chips of 10, 50, 100, 500, 1000 and 5000 coins; antes
    // below 15 keep the standard values. The factor 100 below turns coins into cents.
    int64_t scale = std::llround(antes / 10.0);
    if (scale < 1)
        scale = 1;
    for (int k = 0; k < BANKER_CHIP_KINDS; ++k)
        _chips[static_cast<std::size_t>(k)]
            = 100 * (chipsOk ? _config.chips[static_cast<std::size_t>(k)] : kStandardChips[k] * scale);

    // A limit not set above 0 follows the antes. Antes of 10 give 10000 coins for the banker and
    // player limits, 50000 for an area and 1000000 for the house.
    _bankerLimit = coinsToCents(_config.bankerLimit > 0 ? _config.bankerLimit : antes * 1000.0);
    _playerLimit = coinsToCents(_config.playerLimit > 0 ? _config.playerLimit : antes * 1000.0);
    _areaLimit = coinsToCents(_config.areaLimit > 0 ? _config.areaLimit : antes * 5000.0);
    _systemGold = coinsToCents(_config.systemBankerGold > 0 ? _config.systemBankerGold : antes * 100000.0);
    double rate = std::isfinite(_config.feeRate) ? _config.feeRate : 0.0;
    if (rate < 0)
        rate = 0;
    if (rate > 0.5)
        rate = 0.5;
    // Kept as whole ten-thousandths so that fee() works in integers: a rate of 0.05 becomes 500.
    _feeBps = std::llround(rate * 10000.0);

    for (int64_t* ms : {&_config.freeMs, &_config.betMs, &_config.resultMs, &_config.updateMs})
        if (*ms < kMinPhaseMs)
            *ms = kMinPhaseMs;
    // The second stretch has to begin inside the betting time; a length that does not fit switches
    // it off.
    if (_config.betting2Ms < 0 || _config.betting2Ms >= _config.betMs)
        _config.betting2Ms = 0;
    if (_config.historyLength < 1)
        _config.historyLength = 1;
    if (_config.historyLength > kMaxHistory)
        _config.historyLength = kMaxHistory;
    if (_config.seedRounds < 0)
        _config.seedRounds = 0;
    // Rounds beyond the history's length would be made up only to be trimmed away again.
    if (_config.seedRounds > _config.historyLength)
        _config.seedRounds = _config.historyLength;
    if (_config.bankerRounds < 1)
        _config.bankerRounds = 1;
    if (_config.bankerQueueMax < 1)
        _config.bankerQueueMax = 1;
    if (_config.bankerQueueMax > kMaxQueue)
        _config.bankerQueueMax = kMaxQueue;
    if (_config.robotCount < 0)
        _config.robotCount = 0;
    if (_config.robotCount > 60)
        _config.robotCount = 60;
    if (!std::isfinite(_config.robotBetsPerSecond) || _config.robotBetsPerSecond < 0)
        _config.robotBetsPerSecond = 0;
    // Settled now for the room's life: every full state and free phase sends it.
    _configField = makeConfigField();
}

void BankerGameModule::makeRobots()
{
    _robots.clear();
    if (!_config.robots)
        return;
    // With a banker limit of 1000000 cents a robot starts with 200100 to 2000100 cents.
    std::uniform_int_distribution<int64_t> purse(_bankerLimit / 5 + 100, _bankerLimit * 2 + 100);
    std::set<std::string> taken;
    for (int i = 0; i < _config.robotCount; ++i) {
        Robot r;
        r.name = cleanListText(robotName(ctx().random(), ctx().room().id * 100 + i));
        // A robot's name is its key in _bettors and in the purse lookups, so two equal names would
        // share stakes and be paid twice. The number in the fallback differs for each robot of the
        // room.
        if (r.name.empty() || taken.count(r.name))
            r.name = "robot" + std::to_string(ctx().room().id * 100 + i);
        taken.insert(r.name);
        r.purse = purse(ctx().random());
        _robots.push_back(r);
    }
}

void BankerGameModule::ensureStarted()
{
    if (_started)
        return;
    _started = true;
    _now = ctx().nowMs();
    _lastTick = _now;
    // resolveConfig has to come first: makeRobots draws purses from _bankerLimit, and the seeded
    // rounds are trimmed to the corrected history length.
    resolveConfig();
    makeRobots();
    seedHistory(_config.seedRounds);
    // Nobody has been told anything yet: the first free phase starts quietly.
    startFree(_now, false);
}

int64_t BankerGameModule::chipValueCents(int index) const
{
    return index >= 0 && index < BANKER_CHIP_KINDS ? _chips[static_cast<std::size_t>(index)] : 0;
}

int64_t BankerGameModule::areaTotalCents(int area) const
{
    return area >= 0 && area < _areas ? _areaTotals[static_cast<std::size_t>(area)] : 0;
}

std::string BankerGameModule::trimmed(const std::string& history, std::size_t width) const
{
    // width is the number of characters a round takes: 40 rounds of width 2 keep the last 80, and
    // the oldest fall off the front.
    std::size_t keep = static_cast<std::size_t>(_config.historyLength) * width;
    return history.size() > keep ? history.substr(history.size() - keep) : history;
}

// ---- accounts and money --------------------------------------------------------

bool BankerGameModule::present(const std::string& account) const
{
    for (const PlayerInfo& p : ctx().players())
        if (p.account == account)
            return true;
    return false;
}

int64_t BankerGameModule::balance(const std::string& account) const
{
    int64_t cents = 0;
    // A balance that cannot be read counts as 0, so the checks for betting and banking refuse the
    // account.
    return balanceCents(account, &cents) ? cents : 0;
}

int64_t BankerGameModule::heldBy(const std::string& account) const
{
    auto it = _bettors.find("p:" + account);
    return it == _bettors.end() ? 0 : it->second.held;
}

int64_t BankerGameModule::shownGold(const std::string& account) const
{
    // A stake leaves the balance when it is laid; games that show gold with the stakes included
    // get the reserve added back here.
    return balance(account) + (goldIncludesStakes() ? heldBy(account) : 0);
}

bool BankerGameModule::hasStake(const std::string& account) const
{
    auto it = _bettors.find("p:" + account);
    return it != _bettors.end() && it->second.total() > 0;
}

int64_t BankerGameModule::score(const std::string& account) const
{
    auto it = _scores.find(account);
    return it == _scores.end() ? 0 : it->second;
}

// Only winnings pay a fee, rounded down to the cent: 1050 at 500 gives 52.
int64_t BankerGameModule::fee(int64_t net) const { return net > 0 ? net * _feeBps / 10000 : 0; }

// The house holds a fixed sum that its results never change; a player's gold is read from the
// account each time, so limits follow it.
int64_t BankerGameModule::bankerGoldCents() const { return _banker.empty() ? _systemGold : balance(_banker); }

// ---- the clock -------------------------------------------------------------------

void BankerGameModule::tick(int64_t nowMs)
{
    ensureStarted();
    advance(nowMs);
}

void BankerGameModule::advance(int64_t now)
{
    _now = now;
    // A clock that stands still or steps back counts as no time passed, so the robots get no bets
    // for it.
    const int64_t elapsed = _lastTick >= 0 && now > _lastTick ? now - _lastTick : 0;
    _lastTick = now;
    // A late tick may owe more than one step; each step moves the phase end on.
    for (int guard = 0; guard < 8 && now >= _phaseEnd; ++guard) {
        // Each step starts at the old _phaseEnd and not at now, so lateness does not add up: a
        // phase due at 10000 and seen at 10040 still counts from 10000. After eight steps the rest
        // waits for the next tick.
        switch (_state) {
        case BJL_STATE_FREE: startBetting(_phaseEnd); break;
        case BJL_STATE_BETTING:
        case BJL_STATE_BETTING_2: finishBetting(_phaseEnd); break;
        default: startFree(_phaseEnd, true); break;
        }
    }
    if (_state != BJL_STATE_BETTING && _state != BJL_STATE_BETTING_2)
        return;
    if (!_betting2Sent && _config.betting2Ms > 0 && now >= _betting2At)
        startBetting2();
    // Robots bet before the flush so that their new chips go out in the same update. However many
    // chips fall, a regular update leaves at most once in updateMs.
    robotsBet(elapsed);
    if (_pending && now >= _nextUpdate) {
        flushChips(0);
        _nextUpdate = now + _config.updateMs;
    }
}

void BankerGameModule::startFree(int64_t now, bool announce)
{
    _state = BJL_STATE_FREE;
    _phaseEnd = now + _config.freeMs;
    // Stakes and results outlive the result phase up to this point, because a player who enters
    // during it is sent them in the full state.
    _bettors.clear();
    _results.clear();
    _unpaid.clear();
    for (int a = 0; a < _areas; ++a) {
        _areaTotals[static_cast<std::size_t>(a)] = 0;
        _chipCounts[static_cast<std::size_t>(a)] = {};
        _pendingChips[static_cast<std::size_t>(a)] = {};
    }
    _pending = false;
    _bankerWin = _bankerFee = 0;
    for (Robot& r : _robots) {
        // The house tops its robots up so that they never run dry.
        if (r.purse < _bankerLimit / 10 + 100)
            r.purse = _bankerLimit + 100;
    }
    // The change of banker falls where no stake is open, and before the broadcast, so that the
    // banker and limit fields already describe the new one.
    turnOverBanker();
    ++_roundSerial;
    char id[32];
    // The room's number and a six-digit serial: room 12 in its round 7 gets "12000007". onBet
    // compares this text, so it has to stay fixed for the whole round.
    snprintf(id, sizeof(id), "%d%06lld", ctx().room().id, static_cast<long long>(_roundSerial % 1000000));
    _roundId = id;
    if (!announce)
        return;
    broadcast(BJL_CMD_FREE, {secondsLeft(), _roundId, configField(), bankerField(), limitsField()});
    broadcast(BJL_CMD_ROAD_HISTORY, {historyText()});
}

void BankerGameModule::startBetting(int64_t now)
{
    _state = BJL_STATE_BETTING;
    _phaseEnd = now + _config.betMs;
    // Counted back from the end: 15000 ms of betting with a second stretch of 5000 switches over
    // after 10000.
    _betting2At = _config.betting2Ms > 0 ? _phaseEnd - _config.betting2Ms : _phaseEnd;
    _betting2Sent = false;
    _nextUpdate = now + _config.updateMs;
    broadcast(BJL_CMD_BET_START, {secondsLeft()});
}

void BankerGameModule::startBetting2()
{
    _betting2Sent = true;
    _state = BJL_STATE_BETTING_2;
    std::vector<int64_t> totals(_areaTotals.begin(), _areaTotals.end());
    // This frame carries the waiting chips just as an ordinary update does, so they are cleared
    // below; otherwise the next update would send them twice.
    broadcast(BJL_CMD_BETTING_2, {limitsField(), centsList(totals), chipCountsText(_pendingChips)});
    for (auto& p : _pendingChips)
        p = {};
    _pending = false;
    _nextUpdate = _now + _config.updateMs;
}

void BankerGameModule::finishBetting(int64_t now)
{
    // Every chip laid reaches the clients before the cards.
    flushChips(0);
    // The order matters: settle() and recordRound() both read the outcome playRound() leaves
    // behind. The results go out last, once the state, the new phase end and the money are
    // settled.
    playRound();
    settle();
    recordRound();
    // Counted before the next free phase, where turnOverBanker() compares it with the number of
    // rounds a banker may hold.
    ++_bankerRounds;
    _state = BJL_STATE_RESULT;
    _phaseEnd = now + _config.resultMs;
    for (const PlayerInfo& p : ctx().players())
        sendResult(p);
}

// ---- the banker --------------------------------------------------------------------

void BankerGameModule::turnOverBanker()
{
    bool queueChanged = false;
    if (!_banker.empty()) {
        const std::string who = _banker;
        std::string why;
        // The first reason that applies wins. A banker who left is not sent a notice, having no
        // connection to receive it.
        if (!present(who))
            why = "left";
        else if (balance(who) < _bankerLimit)
            why = "poor";
        else if (_bankerRounds >= _config.bankerRounds)
            why = "done";
        if (why.empty())
            return;
        if (why == "poor")
            notice(who, "您的金币已不足" + formatCents(_bankerLimit) + "，自动下庄");
        else if (why == "done")
            notice(who, "您已坐庄" + std::to_string(_bankerRounds) + "局，轮换下庄");
        serverLog("%s room %d: %s steps down as banker after %d rounds (%s)", _name.c_str(), ctx().room().id,
            who.c_str(), _bankerRounds, why.c_str());
        _banker.clear();
        _bankerRounds = 0;
        _bankerScore = 0;
    }
    // The house banks until an applicant can take over.
    while (!_queue.empty()) {
        std::string next = _queue.front();
        _queue.pop_front();
        queueChanged = true;
        // Presence and gold are tested again because both may have changed since the application;
        // an applicant who fails loses the place and the next one is tried.
        if (!present(next))
            continue;
        if (balance(next) < _bankerLimit) {
            notice(next, "您的金币不足" + formatCents(_bankerLimit) + "，不能上庄");
            continue;
        }
        _banker = next;
        _bankerRounds = 0;
        _bankerScore = 0;
        notice(next, "您已成为庄家");
        serverLog("%s room %d: %s becomes the banker", _name.c_str(), ctx().room().id, next.c_str());
        break;
    }
    if (queueChanged)
        broadcastBankerList();
}

// ---- the round's money -----------------------------------------------------------------

void BankerGameModule::settle()
{
    // Works in stages: find each net result, cut the wins to what a player banker can pay, take
    // the banker's loss, then pay reserves and wins. Accounts for which a payment could not be
    // stored gather in _unpaid, and settleRound() gets that list at the end.
    struct Line {
        Bettor* bettor;
        int64_t net;
    };
    // The pointers in the lines go into _bettors, so nothing may be added to or removed from it
    // until the round is settled.
    std::vector<Line> lines;
    int64_t won = 0;  // what the winners take from the banker
    int64_t lost = 0; // what the losers leave with the banker
    for (auto& kv : _bettors) {
        Bettor& b = kv.second;
        if (b.total() <= 0)
            continue;
        int64_t net = netResult(b.bets);
        // A stake never loses more than was reserved for it.
        if (net < -b.total() * holdFactor())
            net = -b.total() * holdFactor();
        lines.push_back({&b, net});
        if (net > 0)
            won += net;
        else
            lost -= net;
    }
    if (!_banker.empty() && won - lost > 0) {
        const int64_t purse = balance(_banker);
        // With 1000 in the purse, 500 left by the losers and 3000 won, the share is 1500 / 3000 =
        // 0.5. Each win is halved and the banker pays out its last 1000.
        if (won - lost > purse) {
            // The banker pays what it holds and the winners share it.
            const long double share = static_cast<long double>(lost + purse) / static_cast<long double>(won);
            int64_t paid = 0;
            for (Line& l : lines) {
                if (l.net > 0) {
                    // Rounded down so that all cut wins together never exceed what is there to
                    // share; paid then replaces won, which keeps the banker's side equal to the
                    // sum of the lines.
                    l.net = static_cast<int64_t>(std::floor(static_cast<long double>(l.net) * share));
                    paid += l.net;
                }
            }
            serverLog("%s room %d: banker %s holds %s and owes %s; the winners share it", _name.c_str(),
                ctx().room().id, _banker.c_str(), formatCents(purse).c_str(), formatCents(won - lost).c_str());
            won = paid;
        }
    }
    const int64_t bankerNet = lost - won;
    _bankerWin = bankerNet;
    // The house pays no fee to itself.
    _bankerFee = _banker.empty() ? 0 : fee(bankerNet);
    // On a loss the fee is 0, so the change is then exactly what the banker owes.
    const int64_t bankerChange = bankerNet - _bankerFee;

    // A player banker's loss is a stake of the round, taken before any
    // winner is paid: the round either has it or pays no one, and a round
    // cut short gives it back with the other stakes at the next start.
    if (!_banker.empty() && bankerChange < 0) {
        int64_t loss = -bankerChange;
        const int64_t purse = balance(_banker);
        if (loss > purse) {
            // Cannot happen after the share above; never leave a balance negative.
            serverLog("%s room %d: banker %s cannot pay %s; %s taken", _name.c_str(), ctx().room().id, _banker.c_str(),
                formatCents(loss).c_str(), formatCents(purse).c_str());
            loss = purse;
        }
        if (loss > 0 && !stakeCoins(_banker, loss)) {
            serverLog("%s room %d: the loss of banker %s was not stored; nobody is paid, the stakes come back at "
                      "the next start",
                _name.c_str(), ctx().room().id, _banker.c_str());
            for (Line& l : lines) {
                Bettor& b = *l.bettor;
                // A robot has no stored account, so its reserve returns to the purse at once. A
                // player goes on the list instead, and sendResult() sends a message in place of a
                // result.
                if (b.robot) {
                    for (Robot& r : _robots)
                        if (r.name == b.id)
                            r.purse += b.held;
                } else {
                    _unpaid.push_back(b.id);
                }
                b.held = 0;
            }
            _unpaid.push_back(_banker);
            settleRound(_unpaid);
            return;
        }
    }

    for (Line& l : lines) {
        Bettor& b = *l.bettor;
        const int64_t f = fee(l.net);
        // A reserve of 1000 with a win of 1000 and a fee of 50 credits 1950; a lost stake of 1000
        // credits 0, and then payCoins is not called.
        int64_t credit = b.held + l.net - f;
        if (credit < 0)
            credit = 0;
        // The reserve is back with its owner; the stakes stay for the record.
        b.held = 0;
        if (b.robot) {
            for (Robot& r : _robots)
                if (r.name == b.id)
                    r.purse += credit;
            continue;
        }
        // If the payment fails, neither the score nor the result is written, so the player is not
        // shown a win that never arrived.
        if (credit > 0 && !payCoins(b.id, credit)) {
            serverLog("%s room %d: cannot pay %s to %s; the stake stays open", _name.c_str(), ctx().room().id,
                formatCents(credit).c_str(), b.id.c_str());
            _unpaid.push_back(b.id);
            continue;
        }
        _scores[b.id] += l.net - f;
        RoundResult& r = _results[b.id];
        r.win = l.net;
        r.fee = f;
    }

    if (_banker.empty()) {
        // Both sums grow by the same amount, but turnOverBanker() sets _bankerScore back to 0 with
        // each new banker and leaves _houseScore alone.
        _houseScore += bankerChange;
        _bankerScore += bankerChange;
    } else {
        // Only a gain is paid here; a loss was taken before the winners were paid.
        if (bankerChange > 0 && !payCoins(_banker, bankerChange)) {
            // What the banker won stays owed with the round and is paid at
            // the next start; the banker is told the round did not complete.
            _unpaid.push_back(_banker);
            if (oweCoins(_banker, bankerChange)) {
                serverLog("%s room %d: cannot pay banker %s %s; it stays owed and is paid at the next start",
                    _name.c_str(), ctx().room().id, _banker.c_str(), formatCents(bankerChange).c_str());
            } else {
                // Not even that is stored: the losers' stakes stay open and go
                // back to them at the next start, so the house keeps nothing.
                serverLog("%s room %d: cannot pay banker %s %s nor keep it owed; the losers' stakes come back at "
                          "the next start",
                    _name.c_str(), ctx().room().id, _banker.c_str(), formatCents(bankerChange).c_str());
                for (const Line& l : lines)
                    if (l.net < 0 && !l.bettor->robot)
                        _unpaid.push_back(l.bettor->id);
            }
        }
        // The banker's score and result are written only if the banker's money was stored, on a
        // gain as on a loss.
        if (std::find(_unpaid.begin(), _unpaid.end(), _banker) == _unpaid.end()) {
            _scores[_banker] += bankerChange;
            _bankerScore += bankerChange;
            RoundResult& r = _results[_banker];
            r.win = bankerNet;
            r.fee = _bankerFee;
        }
    }
    // Comes after every payment has been tried, since _unpaid is complete only now.
    settleRound(_unpaid);
}

// ---- robots ------------------------------------------------------------------------------

void BankerGameModule::robotsBet(int64_t elapsedMs)
{
    if (_robots.empty() || elapsedMs <= 0 || _config.robotBetsPerSecond <= 0)
        return;
    // The chance of one bet for each robot in this tick: 0.2 bets a second over 500 ms gives 0.1.
    // Above 1 a robot still bets just once a tick.
    const double chance = _config.robotBetsPerSecond * static_cast<double>(elapsedMs) / 1000.0;
    std::uniform_real_distribution<double> roll(0.0, 1.0);
    if (!_robotPicksReady) {
        // The weights never change; the distributions keep no state between draws.
        std::vector<int> weights = robotAreaWeights();
        // A list shorter than the number of areas is filled up with weight 1 and a longer one is
        // cut, so _robotArea never yields an area that does not exist.
        weights.resize(static_cast<std::size_t>(_areas), 1);
        _robotArea = std::discrete_distribution<int>(weights.begin(), weights.end());
        // One weight for each chip: robots prefer the smallest and never lay the two largest.
        _robotChip = std::discrete_distribution<int>({50, 30, 15, 5, 0, 0});
        _robotPicksReady = true;
    }
    for (const Robot& r : _robots) {
        if (roll(ctx().random()) >= chance)
            continue;
        int area = _robotArea(ctx().random());
        int chip = _robotChip(ctx().random());
        const std::string key = "r:" + r.name;
        auto it = _bettors.find(key);
        // The purse already lacks this round's reserves, so the bound below shrinks as the robot
        // bets. With a hold factor of 1, a purse of 100000 allows a first chip of 10000; after it
        // the bound is 9000 and the robot stops.
        int64_t staked = it == _bettors.end() ? 0 : it->second.total();
        // A robot stakes no more than a tenth of its purse in a round.
        if ((staked + _chips[static_cast<std::size_t>(chip)]) * 10 > r.purse)
            continue;
        // The reply is ignored: a robot refused over a limit simply does not bet this time.
        placeBet(key, true, r.name, area, chip);
    }
}

// ---- requests ----------------------------------------------------------------------------

bool BankerGameModule::onEnter(const PlayerInfo& player, std::string* refusal)
{
    ensureStarted();
    _now = ctx().nowMs();
    AccountInfo info;
    if (!ctx().accounts().get(player.account, &info)) {
        *refusal = "账号不存在，请重新登录";
        return false;
    }
    const int64_t entry = coinsToCents(ctx().room().limitpoint);
    // Someone with a stake in the round, and the banker, may return below the entry limit, because
    // their money may be tied up in that round.
    if (shownGold(player.account) < entry && !hasStake(player.account) && player.account != _banker) {
        *refusal = "您的金币不足" + formatCents(entry) + "，不能进入本房间";
        return false;
    }
    send(player.session, CMD_ENTER_ROOM, enterAnswer(player));
    // Chips the others have not been told of yet go out first, so that the
    // newcomer's counts and the updates that follow add up.
    if (_pending)
        flushChips(player.session);
    sendFullState(player);
    send(player.session, BJL_CMD_BANKER_LIST, {"1", bankerListField()});
    return true;
}

void BankerGameModule::onLeave(const PlayerInfo& player)
{
    // Stakes stay in the round and are settled; a place in the banker queue
    // goes with the last connection of the account.
    if (present(player.account))
        return;
    // Only the queue changes here. A banker who leaves still holds the bank for the round, and
    // turnOverBanker() finds them absent at the next free phase.
    for (auto it = _queue.begin(); it != _queue.end(); ++it) {
        if (*it == player.account) {
            _queue.erase(it);
            broadcastBankerList();
            break;
        }
    }
}

void BankerGameModule::onMessage(const PlayerInfo& player, const Frame& frame)
{
    ensureStarted();
    _now = ctx().nowMs();
    switch (frame.command) {
    case BJL_CMD_BET: onBet(player, frame); break;
    case BJL_CMD_APPLY_BANKER: onApplyBanker(player); break;
    case BJL_CMD_PLAYER_LIST: onPlayerList(player); break;
    default:
        serverLogRepeat("%s room %d: command %d from %s is not one of this game's; ignored", _name.c_str(),
            ctx().room().id, frame.command, player.account.c_str());
        break;
    }
}

void BankerGameModule::onBet(const PlayerInfo& player, const Frame& frame)
{
    auto refuse = [&](int code) { send(player.session, BJL_CMD_BET, {num(code)}); };
    int area = -1;
    int64_t coins = 0;
    // The count is tested first so that a short frame stops the chain before a missing field is
    // read; the log call tests each field again for the same reason.
    if (frame.fields.size() < static_cast<std::size_t>(BetRequest::FIELD_COUNT)
        || !parseArea(frame.fields[BetRequest::AREA], _areas, &area)
        || !parseCoins(frame.fields[BetRequest::AMOUNT], &coins)) {
        serverLogRepeat("%s room %d: malformed bet from %s (%zu fields: %s / %s); refused", _name.c_str(),
            ctx().room().id, player.account.c_str(), frame.fields.size(),
            frame.fields.size() > static_cast<std::size_t>(BetRequest::AREA)
                ? logQuote(frame.fields[BetRequest::AREA], 16).c_str()
                : "",
            frame.fields.size() > static_cast<std::size_t>(BetRequest::AMOUNT)
                ? logQuote(frame.fields[BetRequest::AMOUNT], 24).c_str()
                : "");
        refuse(BANKER_REPLY_OTHER_ERROR);
        return;
    }
    if (_state != BJL_STATE_BETTING && _state != BJL_STATE_BETTING_2) {
        refuse(BANKER_REPLY_NOT_BETTING);
        return;
    }
    // Keeps a bet sent late in one round from landing in the next, whose betting may already be
    // open.
    if (frame.fields[BetRequest::ROUND_ID] != _roundId) {
        refuse(BANKER_REPLY_WRONG_ROUND);
        return;
    }
    if (player.account == _banker) {
        refuse(BANKER_REPLY_BANKER_CANNOT_BET);
        return;
    }
    int chip = -1;
    // The amount must equal one chip exactly: 15 coins are not split into 10 and 5. parseCoins
    // stops at 1e12, so the product with 100 fits int64_t.
    for (int k = 0; k < BANKER_CHIP_KINDS; ++k)
        if (_chips[static_cast<std::size_t>(k)] == coins * 100) {
            chip = k;
            break;
        }
    if (chip < 0) {
        serverLogRepeat("%s room %d: bet of %lld coins from %s is no chip of the room; refused", _name.c_str(),
            ctx().room().id, static_cast<long long>(coins), player.account.c_str());
        refuse(BANKER_REPLY_OTHER_ERROR);
        return;
    }
    // placeBet returns 0 for success, which is kept apart from the BANKER_REPLY_OK sent to the
    // client.
    int code = placeBet("p:" + player.account, false, player.account, area, chip);
    if (code != 0) {
        refuse(code);
        return;
    }
    // Only the bettor's session gets this answer; the other clients see the chip in the next
    // update.
    Fields answer(BetAnswer::FIELD_COUNT);
    answer[BetAnswer::REPLY] = num(BANKER_REPLY_OK);
    answer[BetAnswer::AREA] = num(area);
    answer[BetAnswer::AMOUNT] = num(coins);
    send(player.session, BJL_CMD_BET, answer);
}

// Tests everything before any money moves and returns 0 or a reply code. Once the stake is taken
// nothing can refuse any more, so the area totals, chip counts and reserves stay in line with the
// money. area and chip are used as indexes unchecked and must already be valid.
int BankerGameModule::placeBet(const std::string& key, bool robot, const std::string& id, int area, int chip)
{
    const int64_t stake = _chips[static_cast<std::size_t>(chip)];
    // The reserve can be larger than the stake: with a factor of 10 a stake of 100 needs 1000 in
    // the purse, while the limits below count just the 100.
    const int64_t hold = stake * holdFactor();
    auto it = _bettors.find(key);
    const int64_t staked = it == _bettors.end() ? 0 : it->second.total();
    if (robot) {
        int64_t purse = 0;
        for (const Robot& r : _robots)
            if (r.name == id)
                purse = r.purse;
        if (purse < hold)
            return BANKER_REPLY_NO_MONEY;
    } else if (balance(id) < hold) {
        return BANKER_REPLY_NO_MONEY;
    }
    if (staked + stake > _playerLimit)
        return BANKER_REPLY_OVER_PLAYER_LIMIT;
    const std::size_t a = static_cast<std::size_t>(area);
    if (_areaTotals[a] + stake > _areaLimit)
        return BANKER_REPLY_OVER_AREA_LIMIT;
    // The room depends on all stakes already down and on the banker's present gold, so it is
    // worked out again for each bet.
    if (stake > bankerRoomCents(area, _areaTotals, bankerGoldCents()))
        return BANKER_REPLY_OVER_BANKER;
    if (robot) {
        for (Robot& r : _robots)
            if (r.name == id)
                r.purse -= hold;
    } else if (!stakeCoins(id, hold)) {
        // The purse was checked above: the stake could not be stored.
        return BANKER_REPLY_OTHER_ERROR;
    }
    // The entry is created only after the money is taken, so a refused first bet leaves none
    // behind. Empty bets mark an entry that is still new.
    Bettor& b = _bettors[key];
    if (b.bets.empty()) {
        b.robot = robot;
        b.id = id;
        b.bets.assign(static_cast<std::size_t>(_areas), 0);
    }
    b.bets[a] += stake;
    b.held += hold;
    _areaTotals[a] += stake;
    // _chipCounts covers the whole round and feeds the full state; _pendingChips holds just what
    // the clients have not been told of yet.
    _chipCounts[a][static_cast<std::size_t>(chip)] += 1;
    _pendingChips[a][static_cast<std::size_t>(chip)] += 1;
    _pending = true;
    return 0;
}

void BankerGameModule::onApplyBanker(const PlayerInfo& player)
{
    auto reply = [&](int code) { send(player.session, BJL_CMD_APPLY_BANKER, {num(code)}); };
    auto last = _lastApply.find(player.account);
    if (last != _lastApply.end() && _now - last->second < _config.applyIntervalMs) {
        reply(BANKER_REPLY_APPLY_TOO_SOON);
        return;
    }
    // Noted even when the application is refused below, so a failed try also starts the wait. A
    // try that came too soon does not lengthen it.
    _lastApply[player.account] = _now;
    if (player.account == _banker) {
        reply(BANKER_REPLY_APPLYING_OR_BANKER);
        return;
    }
    for (const std::string& q : _queue)
        if (q == player.account) {
            reply(BANKER_REPLY_APPLYING_OR_BANKER);
            return;
        }
    // The gold is only looked at, not reserved, which is why turnOverBanker() tests it again when
    // the turn comes.
    if (balance(player.account) < _bankerLimit) {
        reply(BANKER_REPLY_NO_MONEY_FOR_BANKER);
        return;
    }
    if (static_cast<int>(_queue.size()) >= _config.bankerQueueMax) {
        reply(BANKER_REPLY_BANKER_LIST_FULL);
        return;
    }
    _queue.push_back(player.account);
    reply(1);
    broadcastBankerList();
}

void BankerGameModule::onPlayerList(const PlayerInfo& player)
{
    auto last = _lastPlayerList.find(player.account);
    if (last != _lastPlayerList.end() && _now - last->second < _config.playerListIntervalMs) {
        send(player.session, BJL_CMD_PLAYER_LIST, {"0", num(BANKER_REPLY_PLAYER_LIST_TOO_SOON)});
        return;
    }
    _lastPlayerList[player.account] = _now;
    std::vector<std::string> entries;
    std::set<std::string> seen;
    for (const PlayerInfo& p : ctx().players()) {
        // An account with several connections is listed once.
        if (!seen.insert(p.account).second)
            continue;
        entries.push_back(cleanListText(p.account) + "," + formatCents(shownGold(p.account)));
    }
    for (const Robot& r : _robots)
        entries.push_back(r.name + "," + formatCents(r.purse));
    // A list field holds at most 30 entries: the rest follows in appends.
    int command = BJL_CMD_PLAYER_LIST;
    std::size_t i = 0;
    // The test stands at the end so that an empty list is still answered with one frame. With
    // short entries, 65 of them go out as 30, 30 and 5.
    do {
        std::string list;
        int n = 0;
        // The first entry of a frame is taken whatever its length; otherwise one longer than
        // kMaxListBytes would stop i from moving and the loop would never end.
        while (i < entries.size() && n < kMaxListEntries
            && (n == 0 || list.size() + 1 + entries[i].size() <= kMaxListBytes)) {
            if (n > 0)
                list += ";";
            list += entries[i++];
            ++n;
        }
        send(player.session, command, {"1", list});
        command = BJL_CMD_PLAYER_LIST_ADD;
    } while (i < entries.size());
}

// ---- sending ---------------------------------------------------------------------------------

void BankerGameModule::sendToAccount(const std::string& account, int command, const Fields& fields)
{
    // Each connection of the account gets the message; if there is none, nothing is sent.
    for (const PlayerInfo& p : ctx().players())
        if (p.account == account)
            send(p.session, command, fields);
}

void BankerGameModule::notice(const std::string& account, const std::string& text)
{
    sendToAccount(account, CMD_MESSAGE, {text});
}

void BankerGameModule::flushChips(SessionId except)
{
    if (!_pending)
        return;
    std::vector<int64_t> totals(_areaTotals.begin(), _areaTotals.end());
    broadcast(BJL_CMD_BET_UPDATE, {limitsField(), centsList(totals), chipCountsText(_pendingChips)}, except);
    // Cleared for the left-out session as well: the full state onEnter sends it next already
    // counts these chips.
    for (auto& p : _pendingChips)
        p = {};
    _pending = false;
}

std::string BankerGameModule::bankerListField() const
{
    std::string list;
    for (const std::string& q : _queue) {
        if (!list.empty())
            list += ";";
        // The entries stand in the order of their turns, with the gold as it is now and not as it
        // was on applying.
        list += cleanListText(q) + "," + formatCents(balance(q));
    }
    return list;
}

void BankerGameModule::broadcastBankerList() { broadcast(BJL_CMD_BANKER_LIST, {"1", bankerListField()}); }

Fields BankerGameModule::enterAnswer(const PlayerInfo& player) const
{
    const int64_t available = balance(player.account);
    const int64_t factor = holdFactor() > 0 ? holdFactor() : 1;
    Fields f(EnterAnswer::FIELD_COUNT);
    // NAME carries the numeric user id as text, and USER_ID the account.
    f[EnterAnswer::NAME] = std::to_string(player.userId);
    f[EnterAnswer::USER_ID] = cleanListText(player.account);
    f[EnterAnswer::GOLD] = formatCents(shownGold(player.account));
    f[EnterAnswer::SCORE] = formatCents(score(player.account));
    // The largest stake whose reserve the balance covers: 5000 cents with a factor of 10 allow
    // 500. The guard above keeps a factor of 0 from dividing.
    f[EnterAnswer::STAKE] = formatCents(available / factor);
    return f;
}

std::string BankerGameModule::secondsLeft() const
{
    int64_t ms = _phaseEnd - _now;
    // Rounded up, so the display reaches 0 only when the phase is over: 1 ms left shows 1 and 1001
    // ms show 2.
    return num(ms <= 0 ? 0 : (ms + 999) / 1000);
}

std::string BankerGameModule::makeConfigField() const
{
    std::string chips;
    // Back to coins, and without a remainder, since each chip was made as 100 times a whole
    // number.
    for (std::size_t k = 0; k < _chips.size(); ++k)
        chips += (k ? "," : "") + num(_chips[k] / 100);
    Fields f(RoomConfig::FIELD_COUNT);
    f[RoomConfig::ROOM_NAME] = cleanListText(ctx().room().name);
    f[RoomConfig::ANTES] = fixedText(ctx().room().antes, 2);
    f[RoomConfig::FEE_RATE] = fixedText(static_cast<double>(_feeBps) / 10000.0, 4);
    f[RoomConfig::SYSTEM_GOLD] = formatCents(_systemGold);
    // Whole seconds, rounded down: a phase of 2500 ms is announced as 2.
    f[RoomConfig::FREE_SECONDS] = num(_config.freeMs / 1000);
    f[RoomConfig::BET_SECONDS] = num(_config.betMs / 1000);
    f[RoomConfig::RESULT_SECONDS] = num(_config.resultMs / 1000);
    f[RoomConfig::CHIPS] = chips;
    f[RoomConfig::BANKER_LIMIT] = formatCents(_bankerLimit);
    f[RoomConfig::PLAYER_LIMIT] = formatCents(_playerLimit);
    f[RoomConfig::AREA_LIMIT] = formatCents(_areaLimit);
    f[RoomConfig::BANKER_ROUNDS] = num(_config.bankerRounds);
    f[RoomConfig::APPLY_INTERVAL_MS] = num(_config.applyIntervalMs);
    f[RoomConfig::PLAYER_LIST_INTERVAL_MS] = num(_config.playerListIntervalMs);
    return joinFields(f, '#');
}

std::string BankerGameModule::bankerField() const
{
    Fields f(Banker::FIELD_COUNT);
    // An empty _banker means the house, which goes out under its own fixed id.
    f[Banker::ID] = _banker.empty() ? std::string(BANKER_SYSTEM_ID) : cleanListText(_banker);
    f[Banker::GOLD] = formatCents(bankerGoldCents());
    f[Banker::ROUNDS] = num(_bankerRounds);
    f[Banker::SCORE] = formatCents(_bankerScore);
    return joinFields(f, '#');
}

std::string BankerGameModule::centsList(const std::vector<int64_t>& values) const
{
    std::string out;
    out.reserve(values.size() * 8);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i)
            out += ",";
        out += formatCents(values[i]);
    }
    return out;
}

std::string BankerGameModule::chipCountsText(const std::vector<std::array<int, BANKER_CHIP_KINDS>>& counts) const
{
    // Sent with every chip update: room for a digit or two a count at once.
    std::string out;
    out.reserve(counts.size() * BANKER_CHIP_KINDS * 3);
    // Areas are parted by ';' and chip kinds by ',': "1,0,0,0,0,0;0,2,0,0,0,0" is one smallest
    // chip on area 0 and two of the next kind on area 1.
    for (std::size_t a = 0; a < counts.size(); ++a) {
        if (a)
            out += ";";
        for (int k = 0; k < BANKER_CHIP_KINDS; ++k) {
            if (k)
                out += ",";
            out += num(counts[a][static_cast<std::size_t>(k)]);
        }
    }
    return out;
}

std::string BankerGameModule::resultRecord(const std::string& account) const
{
    // An account without a result of its own, such as an onlooker, keeps the zeros and still gets
    // the cards and the banker's figures.
    RoundResult mine;
    auto it = _results.find(account);
    if (it != _results.end())
        mine = it->second;
    return resultCards() + ";" + formatCents(_bankerWin) + ";" + formatCents(_bankerFee) + ";" + formatCents(mine.win)
        + ";" + formatCents(mine.fee) + ";" + formatCents(shownGold(account)) + ";" + formatCents(score(account));
}

void BankerGameModule::sendFullState(const PlayerInfo& player)
{
    std::vector<int64_t> mine(static_cast<std::size_t>(_areas), 0);
    auto it = _bettors.find("p:" + player.account);
    if (it != _bettors.end())
        mine = it->second.bets;
    // Tells the client it is back in a running round: the account has a stake in it or holds the
    // bank, and the free phase is over.
    const bool back = (hasStake(player.account) || player.account == _banker) && _state != BJL_STATE_FREE;
    Fields f(GameState::FIELD_COUNT_HEAD);
    f[GameState::RECONNECT] = back ? "1" : "0";
    f[GameState::STATE] = num(_state);
    f[GameState::SECONDS] = secondsLeft();
    f[GameState::ROUND_ID] = _roundId;
    f[GameState::CONFIG] = configField();
    f[GameState::BANKER] = bankerField();
    f[GameState::LIMITS] = limitsField();
    f[GameState::MY_BETS] = centsList(mine);
    // From GameState::HISTORY on: the game's history, then GameStateTail.
    for (const std::string& h : historyFields())
        f.push_back(h);
    // The number of fields after the history depends on the state: none in the free phase, two
    // during betting and three with the result. A reader has to look at STATE first.
    if (_state == BJL_STATE_BETTING || _state == BJL_STATE_BETTING_2 || _state == BJL_STATE_RESULT) {
        std::vector<int64_t> totals(_areaTotals.begin(), _areaTotals.end());
        f.push_back(centsList(totals));
        // The counts of the whole round, unlike the updates, which carry only the chips added
        // since the last one.
        f.push_back(chipCountsText(_chipCounts));
        if (_state == BJL_STATE_RESULT)
            f.push_back(resultRecord(player.account));
    }
    send(player.session, BJL_CMD_GAME_STATE, f);
}

void BankerGameModule::sendResult(const PlayerInfo& player)
{
    // Covers the banker as well as the bettors: whoever's money was not stored gets the message
    // and no figures.
    if (std::find(_unpaid.begin(), _unpaid.end(), player.account) != _unpaid.end()) {
        send(player.session, CMD_MESSAGE, {kTextNotStored});
        return;
    }
    Fields f = {secondsLeft()};
    for (const std::string& h : resultHead())
        f.push_back(h);
    // Added last, after the seconds and the game's own fields, so the game may send as many of
    // those as it needs.
    f.push_back(resultRecord(player.account));
    send(player.session, BJL_CMD_RESULT, f);
}

} // namespace qelserver
