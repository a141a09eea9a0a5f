/*
 * Runs the betting rounds of one room: ensureStarted fixes chips, limits and the first draw time
 * once, onBets turns a bet list into a stored stake, and draw settles the stakes. _stakes holds,
 * per session, cents that have already left the balance, so an entry goes away when its money is
 * settled, given back or noted as unpaid. tick starts a draw once _nextDraw is reached, and the
 * draw opens the window in which onBets refuses lists. Accounts whose payment failed collect in
 * _unpaid until a draw ends by handing them to settleRound.
 */
#include "server/WheelGameModule.h"

#include <cmath>
#include <cstdio>

#include "server/Log.h"

namespace qelserver {

using namespace WheelField;

namespace {

int64_t coinsToCents(double coins) { return std::llround(coins * 100.0); }

// Compares addresses, not contents: animalRules() returns the same static object on each call. A
// copy of those rules would count as the car wheel here.
bool isAnimal(const wheel::WheelRules& rules) { return &rules == &wheel::animalRules(); }

// The texts of the refusals, as the player reads them.
const char* const kTextDrawn = "本局已开奖，请等转盘停下后再下注。";
const char* const kTextBadList = "下注数据有误，请重新下注。";
const char* const kTextAreaLimit = "该区域的下注已达上限。";
const char* const kTextTotalLimit = "本局下注总额已达上限。";
const char* const kTextNoMoney = "您的金币不足，无法下注。";

} // namespace

WheelGameModule::WheelGameModule(const wheel::WheelRules& rules, const WheelGameConfig& config)
    : _rules(rules)
    , _config(config)
{
}

WheelGameModule::~WheelGameModule() = default;

// Called first by onEnter, onBets and tick, since the limits and the draw time need the room and
// the clock from ctx(); later calls return at once.
void WheelGameModule::ensureStarted()
{
    if (_started) {
        return;
    }
    _started = true;
    const bool animal = isAnimal(_rules);
    _cycleMs = _config.cycleMs > 0 ? _config.cycleMs : (animal ? 40000 : 30000);
    _historyLength = _config.historyLength > 0 ? _config.historyLength : (animal ? 28 : 26);
    double antes = ctx().room().antes;
    if (!(antes >= 1.0)) {
        antes = 1.0;
    }
    static const int64_t kChipSteps[6] = {1, 10, 50, 100, 500, 1000};
    for (int i = 0; i < WHEEL_CHIP_COUNT; ++i) {
        // A configured list shorter than six is filled up from the defaults. The base stake loses
        // its fraction here: 2.5 gives chips of 2, 20, 100, 200, 1000 and 2000 coins.
        int64_t coins = static_cast<size_t>(i) < _config.chips.size() ? _config.chips[static_cast<size_t>(i)]
                                                                      : static_cast<int64_t>(antes) * kChipSteps[i];
        _chips[i] = (coins > 0 ? coins : 1) * 100;
    }
    _areaLimit = coinsToCents(_config.areaLimit > 0 ? _config.areaLimit : antes * 10000.0);
    _totalLimit = coinsToCents(_config.totalLimit > 0 ? _config.totalLimit : antes * 50000.0);
    // A rate below 0, or of 1 and more, means no fee. 0.05 becomes 500 basis points, which keeps
    // fee() in integers.
    const double rate = _config.feeRate >= 0.0 && _config.feeRate < 1.0 ? _config.feeRate : 0.0;
    _feeBps = std::llround(rate * 10000.0);
    _nextDraw = ctx().nowMs() + _cycleMs;
    _closedUntil = 0;
}

void WheelGameModule::stackResults(const std::vector<int>& types)
{
    for (int t : types) {
        if (t >= 1 && static_cast<size_t>(t) < _rules.weights.size()) {
            _stacked.push_back(t);
        } else {
            serverLog("%s: stacked result %d is no result; skipped", _rules.name, t);
        }
    }
}

int64_t WheelGameModule::stakeCents(SessionId session) const
{
    auto it = _stakes.find(session);
    return it == _stakes.end() ? 0 : it->second.total;
}

int64_t WheelGameModule::chipCents(int index) const { return index >= 0 && index < 6 ? _chips[index] : 0; }

int64_t WheelGameModule::balance(const std::string& account) const
{
    int64_t cents = 0;
    return balanceCents(account, &cents) ? cents : 0;
}

// The division drops fractions of a cent in the player's favour: at 500 basis points a net win of
// 199 cents costs 9.
int64_t WheelGameModule::fee(int64_t net) const { return net > 0 ? net * _feeBps / 10000 : 0; }

Fields WheelGameModule::enterAnswer(const PlayerInfo& player) const
{
    const std::string rate = rateText(static_cast<double>(_feeBps) / 10000.0);
    Fields f(EnterAnswer::FIELD_COUNT);
    f[EnterAnswer::ACCOUNT] = player.account;
    f[EnterAnswer::GOLD] = formatCents(balance(player.account));
    f[EnterAnswer::PLAYER_ID] = std::to_string(player.userId);
    f[EnterAnswer::ROOM_NAME] = ctx().room().name;
    f[EnterAnswer::FEE_RATE] = rate;
    return f;
}

Fields WheelGameModule::settingsAnswer() const
{
    std::string chips;
    for (int i = 0; i < WHEEL_CHIP_COUNT; ++i) {
        chips += (i ? "," : "") + std::to_string(_chips[i] / 100);
    }
    Fields f(RoomSettings::FIELD_COUNT);
    f[RoomSettings::UNUSED_0] = "0";
    f[RoomSettings::ROOM_NAME] = ctx().room().name;
    f[RoomSettings::ANTES] = rateText(ctx().room().antes);
    f[RoomSettings::ENTRY_MINIMUM] = rateText(ctx().room().limitpoint);
    f[RoomSettings::CHIPS] = chips;
    f[RoomSettings::TOTAL_LIMIT] = formatCents(_totalLimit);
    f[RoomSettings::AREA_LIMIT] = formatCents(_areaLimit);
    f[RoomSettings::HISTORY_LENGTH] = std::to_string(_historyLength);
    f[RoomSettings::RESULT_DELAY] = rateText(_config.resultDelay);
    return f;
}

bool WheelGameModule::onEnter(const PlayerInfo& player, std::string* refusal)
{
    ensureStarted();
    AccountInfo info;
    if (!ctx().accounts().get(player.account, &info)) {
        *refusal = "账号不存在，请重新登录";
        return false;
    }
    const int64_t entry = coinsToCents(ctx().room().limitpoint);
    if (balance(player.account) < entry) {
        *refusal = "您的金币不足" + formatCents(entry) + "，不能进入本房间";
        return false;
    }
    send(player.session, CMD_ENTER_ROOM, enterAnswer(player));
    send(player.session, CMD_ROOM_SETTINGS, settingsAnswer());
    return true;
}

void WheelGameModule::onLeave(const PlayerInfo& player) { giveBack(player.session); }

// The entry goes away whether or not the payment succeeds, so the same stake cannot be paid back
// twice; a failure leaves the account in _unpaid for the next settleRound.
void WheelGameModule::giveBack(SessionId session)
{
    auto it = _stakes.find(session);
    if (it == _stakes.end()) {
        return;
    }
    if (it->second.total > 0 && !payCoins(it->second.account, it->second.total)) {
        serverLog("%s: could not give %s back the stake %s", _rules.name, it->second.account.c_str(),
            formatCents(it->second.total).c_str());
        _unpaid.push_back(it->second.account);
    }
    _stakes.erase(it);
}

void WheelGameModule::onMessage(const PlayerInfo& player, const Frame& frame)
{
    if (frame.command == CMD_WHEEL_BETS) {
        onBets(player, frame);
        return;
    }
    serverLogRepeat("%s: command %d of %s ignored", _rules.name, frame.command, player.account.c_str());
}

void WheelGameModule::refuse(const PlayerInfo& player, const std::string& text, const std::string& why)
{
    serverLogRepeat("%s: bet list of %s refused: %s", _rules.name, player.account.c_str(), why.c_str());
    send(player.session, CMD_MESSAGE, {text});
}

void WheelGameModule::onBets(const PlayerInfo& player, const Frame& frame)
{
    ensureStarted();
    if (ctx().nowMs() < _closedUntil) {
        refuse(player, kTextDrawn, "the round was drawn");
        return;
    }
    std::vector<int64_t> cents;
    std::string error;
    const bool oneField = frame.fields.size() == static_cast<std::size_t>(Bets::FIELD_COUNT);
    if (!oneField || !wheel::parseBetList(frame.fields[Bets::LIST], _rules.areas, &cents, &error)) {
        refuse(player, kTextBadList, !oneField ? "not one field" : error);
        return;
    }
    int64_t total = 0;
    for (int a = 1; a <= _rules.areas; ++a) {
        if (cents[static_cast<size_t>(a)] > _areaLimit) {
            refuse(player, kTextAreaLimit, "area " + std::to_string(a) + " over its limit");
            return;
        }
        total += cents[static_cast<size_t>(a)];
    }
    if (total > _totalLimit) {
        refuse(player, kTextTotalLimit, "over the round's limit");
        return;
    }
    // Only the difference moves: with 3000 cents held, a list of 5000 takes 2000 more and a list
    // of 1000 pays back 2000. A first list counts as replacing 0.
    const int64_t held = stakeCents(player.session);
    const bool more = total > held;
    if (more && balance(player.account) < total - held) {
        refuse(player, kTextNoMoney, "not enough coins");
        return;
    }
    // _stakes is touched only after the money has moved; the other order would let a draw pay on a
    // stake that was never taken.
    const bool stored = more ? stakeCoins(player.account, total - held) : payCoins(player.account, held - total);
    if (!stored) {
        // The list in force stays the one stored before.
        refuse(player, kTextNotStored, "the change of the stake was not stored");
        return;
    }
    // A list of all zeros withdraws the bet; any stake held was paid back just above.
    if (total == 0) {
        _stakes.erase(player.session);
        return;
    }
    Stake& s = _stakes[player.session];
    s.account = player.account;
    s.cents = cents;
    s.total = total;
}

void WheelGameModule::tick(int64_t nowMs)
{
    ensureStarted();
    if (nowMs >= _nextDraw) {
        draw();
    }
}

void WheelGameModule::draw()
{
    int result = 0;
    if (!_stacked.empty()) {
        result = _stacked.front();
        _stacked.pop_front();
    } else {
        result = wheel::drawResult(_rules, ctx().random());
    }
    _lastResult = result;
    const int64_t now = ctx().nowMs();
    // Counted from the clock at this draw, not from the planned time, so a late tick delays the
    // following draws instead of causing several in a row.
    _nextDraw = now + _cycleMs;
    _closedUntil = now + _config.closedMs;

    for (const PlayerInfo& p : ctx().players()) {
        int64_t stake = 0;
        int64_t win = 0;
        auto it = _stakes.find(p.session);
        if (it != _stakes.end()) {
            stake = it->second.total;
            // With 1000 cents on area 1 of birds and beasts, result 1 and a 5 % fee: payout 6000,
            // cut 250, win 4750, and 5750 goes to the balance, stake included. If nothing wins,
            // win is -1000 and no payment is made.
            const int64_t payout = wheel::payoutCents(_rules, it->second.cents, result);
            const int64_t cut = fee(payout - stake);
            win = payout - stake - cut;
            const bool paid = payout - cut <= 0 || payCoins(p.account, payout - cut);
            // Erased before the payment is checked, or the loop at the end would also give the
            // stake back.
            _stakes.erase(it);
            if (!paid) {
                // Not shown as a result: the stake comes back at the next start.
                serverLog("%s: could not pay %s %s; the stake stays open", _rules.name, p.account.c_str(),
                    formatCents(payout - cut).c_str());
                _unpaid.push_back(p.account);
                send(p.session, CMD_MESSAGE, {kTextNotStored});
                continue;
            }
            // Skipped when the payment failed. A win of 4750 lowers the house by that much, a loss
            // of 1000 raises it by 1000.
            _house -= win;
        }
        Fields f(Result::FIELD_COUNT);
        f[Result::DRAWN] = "1";
        f[Result::TYPE] = std::to_string(result);
        f[Result::STAKE] = formatCents(stake);
        f[Result::WIN] = formatCents(win);
        f[Result::GOLD] = formatCents(balance(p.account));
        send(p.session, CMD_WHEEL_RESULT, f);
    }
    // Stakes of sessions that are no longer in the room (none should be left:
    // leaving gives the stake back) are returned.
    while (!_stakes.empty()) {
        // The loop ends because giveBack erases the entry on success and failure alike.
        giveBack(_stakes.begin()->first);
    }
    // Comes after the last payment, so that _unpaid holds the failures of this draw and those of
    // players who left since the previous one.
    settleRound(_unpaid);
    _unpaid.clear();
}

// The configuration is captured by value, so the factory does not depend on the argument's
// lifetime; each call builds a separate module, and the rules it refers to are static.
ModuleFactory animalModuleFactory(const WheelGameConfig& config)
{
    return [config](const RoomInfo&) -> std::unique_ptr<GameModule> {
        return std::make_unique<WheelGameModule>(wheel::animalRules(), config);
    };
}

ModuleFactory benzModuleFactory(const WheelGameConfig& config)
{
    return [config](const RoomInfo&) -> std::unique_ptr<GameModule> {
        return std::make_unique<WheelGameModule>(wheel::benzRules(), config);
    };
}

} // namespace qelserver
