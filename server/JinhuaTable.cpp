/*
 * Runs one five-seat table of zha jin hua from the antes to the result. startHand deals and takes
 * the antes; after that a bet, a comparison or a give-up on turn passes through afterAction's
 * delay to proceed, which ends the hand, opens the cards or calls turnTo for the next seat. finish
 * pays the pot and reveals the hands, and sendResult returns the table to idle. _phase and _turn
 * decide which requests count; _turnTimer limits the seat on turn and _stepTimer paces the steps
 * between turns.
 */
#include "server/JinhuaTable.h"

#include <algorithm>
#include <set>

#include "server/Log.h"

namespace qelserver {

using namespace fiveseat;
using namespace jinhua;
using namespace JHField;

namespace {

std::string flag(bool on) { return on ? "1" : "0"; }

std::string num(int64_t v) { return std::to_string(v); }

} // namespace

JinhuaTable::JinhuaTable(GameContext& context, const JinhuaConfig& config, int number)
    : FiveSeatTable(context, config.seats, "jinhua", number)
    , _config(config)
{
    presetDeals(_config.presetDeals, 3 * kSeats);
    if (_config.firstBanker >= 0 && _config.firstBanker < kSeats)
        _nextBanker = _config.firstBanker;
    if (_config.topStakeBets < 1)
        _config.topStakeBets = 1;
    // At least ten bets: the five antes then fill no more than half the limit, so betting can
    // start before proceed would open the cards.
    if (_config.upperLimitBets < 2 * kSeats)
        _config.upperLimitBets = 2 * kSeats;
    if (_config.maxCircles < 1)
        _config.maxCircles = 1;
}

JinhuaTable::~JinhuaTable() = default;

int JinhuaTable::seatState(int seat) const { return validSeat(seat) ? _hand[seat].state : JH_STATE_EMPTY; }

Hand JinhuaTable::cards(int seat) const { return validSeat(seat) ? _hand[seat].cards : Hand{}; }

int JinhuaTable::liveCount() const
{
    int n = 0;
    for (const SeatHand& h : _hand)
        if (h.state == JH_STATE_PLAYING)
            ++n;
    return n;
}

int JinhuaTable::nextLive(int from) const
{
    // The turn goes the way the client deals: downwards through the seats.
    for (int k = 1; k <= kSeats; ++k) {
        // Adding kSeats keeps the index from going negative: from seat 1 the second step is -1 and
        // becomes seat 4. The last step is from itself, so a sole live seat gets itself back, and
        // -1 means that nobody is left.
        const int s = ((from - k) % kSeats + kSeats) % kSeats;
        if (_hand[s].state == JH_STATE_PLAYING)
            return s;
    }
    return -1;
}

bool JinhuaTable::compareAllowed(int seat) const
{
    // bets counts follows, raises and comparisons but not the ante, so with compareAfterBets at 1
    // a seat must act once before it may compare.
    return validSeat(seat) && _hand[seat].state == JH_STATE_PLAYING && _hand[seat].bets >= _config.compareAfterBets
        && liveCount() >= 2;
}

// ---- frames ----------------------------------------------------------------

std::string JinhuaTable::cardsText(int seat, bool shown) const
{
    // Hidden cards go out as zeros with type -1, which no real hand has.
    if (!shown)
        return "0,0,0,-1";
    const SeatHand& h = _hand[seat];
    std::string out = num(h.cards[0]);
    for (int c : {h.cards[1], h.cards[2], handType(h.cards, _config.specialHand)}) {
        out += ',';
        out += num(c);
    }
    return out;
}

std::string JinhuaTable::seatRecord(int seat, int viewer, bool waiting) const
{
    const SeatHand& h = _hand[seat];
    Fields r(TableSeat::FIELD_COUNT);
    r[TableSeat::USER_ID] = num(userId(seat));
    r[TableSeat::NICK_NAME] = seatName(seat);
    // The client adds this amount to the own gold of TableInfo::GOLD, which
    // is already the whole balance.
    r[TableSeat::SEAT_AMOUNT] = "0.00";
    // Between hands _hand still holds the last one, so a waiting record must not read it.
    if (waiting) {
        r[TableSeat::STATE] = num(userId(seat) != 0 || !seatName(seat).empty() ? JH_STATE_PLAYING : JH_STATE_EMPTY);
        r[TableSeat::CARDS] = cardsText(seat, false);
        r[TableSeat::ROUND_BET] = "0.00";
        r[TableSeat::TOTAL_BET] = "0.00";
        r[TableSeat::LOOKED] = "0";
    } else {
        // A viewer's own cards stay hidden until it has looked; in the ending phase all hands are
        // open to everybody.
        const bool shown = _phase == Phase::Ending || (seat == viewer && h.looked);
        r[TableSeat::STATE] = num(h.state);
        r[TableSeat::CARDS] = cardsText(seat, shown);
        r[TableSeat::ROUND_BET] = centsText(h.round);
        r[TableSeat::TOTAL_BET] = centsText(h.total);
        r[TableSeat::LOOKED] = flag(h.looked);
    }
    r[TableSeat::ADDRESS] = address(seat);
    return joinFields(r, '#');
}

Fields JinhuaTable::tableFields(int viewer, int state) const
{
    const bool waiting = state == JH_TABLE_WAITING;
    Fields f(TableInfo::FIELD_COUNT);
    f[TableInfo::HAND_NUMBER] = num(_handNumber);
    f[TableInfo::TABLE_NUMBER] = num(number());
    f[TableInfo::OWN_SEAT] = num(viewer);
    f[TableInfo::GOLD] = centsText(balanceCents(viewer));
    f[TableInfo::STATE] = num(state);
    f[TableInfo::BANKER_SEAT] = num(waiting ? -1 : _banker);
    f[TableInfo::STAKE] = centsText(waiting ? 0 : _stake);
    f[TableInfo::STAKE_LIMIT] = centsText(waiting ? baseCents() * _config.topStakeBets : _stakeLimit);
    f[TableInfo::POT] = centsText(waiting ? 0 : _pot);
    f[TableInfo::SEATS] = seatRecords(viewer, waiting);
    return f;
}

Fields JinhuaTable::seatStatusFields()
{
    Fields f(SeatStatus::FIELD_COUNT);
    f[SeatStatus::COUNT] = num(kSeats);
    f[SeatStatus::STATUSES] = "1,1,1,1,1";
    return f;
}

Fields JinhuaTable::turnFields(int seat, int64_t ms) const
{
    const SeatHand& h = _hand[seat];
    Fields f(Turn::FIELD_COUNT);
    f[Turn::SECONDS] = secondsText(ms);
    f[Turn::SEAT] = num(seat);
    f[Turn::STAKE] = centsText(_stake);
    f[Turn::STAKE_LIMIT] = centsText(_stakeLimit);
    f[Turn::SEAT_AMOUNT] = centsText(balanceCents(seat));
    f[Turn::COMPARE_ALLOWED] = flag(compareAllowed(seat));
    f[Turn::LOOKED] = flag(h.looked);
    f[Turn::LOOK_ALLOWED] = flag(!h.looked);
    return f;
}

Fields JinhuaTable::actionFields(int code, int seat) const
{
    const SeatHand& h = _hand[seat];
    Fields f(Action::FIELD_COUNT);
    f[Action::CODE] = num(code);
    f[Action::SEAT] = num(seat);
    f[Action::LAST_BET] = centsText(h.last);
    f[Action::ROUND_BET] = centsText(h.round);
    f[Action::SEAT_AMOUNT] = centsText(balanceCents(seat));
    f[Action::TOTAL_BET] = centsText(h.total);
    f[Action::STAKE] = centsText(_stake);
    f[Action::STAKE_LIMIT] = centsText(_stakeLimit);
    f[Action::POT] = centsText(_pot);
    return f;
}

void JinhuaTable::sendWaitingTable(int seat)
{
    send(seat, JH_CMD_RESET, {});
    send(seat, JH_CMD_TABLE_INFO, tableFields(seat, JH_TABLE_WAITING));
    send(seat, JH_CMD_SEAT_STATUS, seatStatusFields());
}

void JinhuaTable::sendRunningTable(int seat)
{
    send(seat, JH_CMD_RESET, {});
    send(seat, JH_CMD_TABLE_INFO, tableFields(seat, JH_TABLE_RUNNING));
    send(seat, JH_CMD_SEAT_STATUS, seatStatusFields());
    // The turn under way may have been announced before this seat joined, so it is sent again with
    // the time left, or 0 when the deadline has passed.
    if (_phase == Phase::Betting && _turn >= 0) {
        const int64_t left = _turnDeadline - ctx().nowMs();
        send(seat, JH_CMD_BET, turnFields(_turn, left > 0 ? left : 0));
    }
}

// ---- the hand --------------------------------------------------------------

void JinhuaTable::startHand()
{
    const std::vector<int> pack = nextPack();
    ++_handNumber;
    // finish names the first winner as next banker, so the draw is for a table that has none yet.
    if (_nextBanker < 0 || _nextBanker >= kSeats) {
        std::uniform_int_distribution<int> pick(0, kSeats - 1);
        _nextBanker = pick(random());
    }
    _banker = _nextBanker;
    const int64_t base = baseCents();
    _stake = base;
    _stakeLimit = base * _config.topStakeBets;
    _upperLimit = base * _config.upperLimitBets;
    _pot = 0;
    _circle = 1;
    _acted.fill(false);
    _turn = -1;
    for (int s = 0; s < kSeats; ++s) {
        SeatHand& h = _hand[s];
        h = SeatHand();
        // Seat s gets pack positions 3s to 3s + 2, so seat 2 has 6, 7 and 8.
        for (std::size_t k = 0; k < 3; ++k)
            h.cards[k] = pack[static_cast<std::size_t>(3 * s) + k];
        h.state = JH_STATE_PLAYING;
        if (!takeCents(s, base)) {
            // Only a balance spent elsewhere since the continue gets here.
            serverLog("jinhua table %d: seat %d cannot pay the ante; it sits this hand out", number(), s);
            h.state = JH_STATE_OUT;
            continue;
        }
        // total is what the seat has in the pot, paid what its present occupant put there. They
        // grow together and part only when a newcomer takes the seat and paid drops to 0.
        h.total = h.paid = h.round = h.last = base;
        _pot += base;
    }
    _phase = Phase::Dealing;
    std::string antes;
    for (int s = 0; s < kSeats; ++s) {
        if (s > 0)
            antes += ";";
        Fields r(AnteSeat::FIELD_COUNT);
        r[AnteSeat::SEAT] = num(s);
        r[AnteSeat::STATE] = num(_hand[s].state);
        r[AnteSeat::SEAT_AMOUNT] = centsText(balanceCents(s));
        r[AnteSeat::BET] = centsText(_hand[s].total);
        antes += joinFields(r, '#');
    }
    for (int s = 0; s < kSeats; ++s) {
        if (!isOnline(s))
            continue;
        // The table as it stands before the antes; the antes follow.
        Fields table = tableFields(s, JH_TABLE_STARTING);
        // The antes are already taken, so the seat's own is added back: 900 left after an ante of
        // 100 is shown as 1000. A seat that could not pay has a total of 0.
        table[TableInfo::GOLD] = centsText(balanceCents(s) + _hand[s].total);
        table[TableInfo::POT] = "0.00";
        send(s, JH_CMD_RESET, {});
        send(s, JH_CMD_TABLE_INFO, table);
        send(s, JH_CMD_SEAT_STATUS, seatStatusFields());
        Fields ante(Ante::FIELD_COUNT);
        ante[Ante::BANKER_SEAT] = num(_banker);
        ante[Ante::STAKE] = centsText(_stake);
        ante[Ante::STAKE_LIMIT] = centsText(_stakeLimit);
        ante[Ante::POT] = centsText(_pot);
        ante[Ante::SEATS] = antes;
        send(s, JH_CMD_ANTE, ante);
    }
    _stepTimer = schedule(_config.dealDelayMs, [this] {
        _stepTimer = 0;
        beginBetting();
    });
}

void JinhuaTable::beginBetting()
{
    // Failed antes can leave one seat or none, and proceed then settles the hand without a turn.
    if (liveCount() <= 1) {
        proceed(_banker);
        return;
    }
    // nextLive tries its starting seat last, so the banker is the last to act in the first circle.
    turnTo(nextLive(_banker));
}

void JinhuaTable::turnTo(int seat)
{
    if (!validSeat(seat))
        return;
    // A circle is complete when the turn comes back to a seat that has acted in it. If only seats
    // 3 and 1 are live and both have bet, the turn to 3 starts the next circle. Seats that gave up
    // need no mark, as nextLive skips them.
    if (_acted[static_cast<std::size_t>(seat)]) {
        ++_circle;
        _acted.fill(false);
    }
    // With maxCircles at 10, the turn that would begin circle 11 opens the cards instead.
    if (_circle > _config.maxCircles) {
        showdown();
        return;
    }
    _phase = Phase::Betting;
    _turn = seat;
    _turnDeadline = ctx().nowMs() + _config.turnMs;
    broadcast(JH_CMD_BET, turnFields(seat, _config.turnMs));
    armTurn(seat, decisionDelay(seat, _config.turnMs));
}

void JinhuaTable::armTurn(int seat, int64_t delayMs)
{
    // Arming again replaces the old timer, so at most one is pending. The callback checks phase
    // and turn once more, so it cannot act for a seat that is no longer on turn.
    cancelTimer(_turnTimer);
    _turnTimer = schedule(delayMs, [this, seat] {
        _turnTimer = 0;
        if (_phase == Phase::Betting && _turn == seat)
            act(seat);
    });
}

void JinhuaTable::act(int seat)
{
    if (isRobot(seat)) {
        robotTurn(seat);
        return;
    }
    // A player whose clock ran out, or who is away, gives up.
    serverLog("jinhua table %d: seat %d's time is up; it gives up", number(), seat);
    giveUp(seat);
}

void JinhuaTable::robotTurn(int seat)
{
    SeatHand& h = _hand[seat];
    const int64_t purse = balanceCents(seat);
    // Outside Sensible the cards do not matter: Follow stays in as long as the purse covers it,
    // and any other setting gives up at once.
    if (_config.robots != JinhuaConfig::Robots::Sensible) {
        if (_config.robots == JinhuaConfig::Robots::Follow && followCents(seat) <= purse)
            bet(seat, followCents(seat), JH_ACTION_FOLLOW, _stake);
        else
            giveUp(seat);
        return;
    }
    RobotView view;
    view.cards = h.cards;
    view.looked = h.looked;
    view.circle = _circle;
    view.liveSeats = liveCount();
    view.stake = _stake;
    view.stakeLimit = _stakeLimit;
    view.base = baseCents();
    view.purse = purse;
    // robotChoice does not check the price of a comparison itself, so canCompare has to cover both
    // permission and money.
    view.canCompare = compareAllowed(seat) && compareCents(seat) <= purse;
    view.specialRule = _config.specialHand;
    const RobotChoice choice = robotChoice(view, random());
    switch (choice.move) {
    case RobotMove::Look:
        // Looking does not end the turn, so a new delay is armed for the real move. It happens
        // once a hand, as robotChoice picks Look only for a seat that has not looked.
        if (!h.looked) {
            look(seat);
            // It thinks again with its cards in view.
            armTurn(seat, robotDelay());
            return;
        }
        break;
    case RobotMove::Add: {
        const int64_t stake = _stake + choice.addSteps * baseCents();
        if (choice.addSteps > 0 && stake <= _stakeLimit && bet(seat, stake * factor(seat), JH_ACTION_ADD, stake))
            return;
        break;
    }
    case RobotMove::Compare: {
        std::vector<int> targets;
        for (int s = 0; s < kSeats; ++s)
            if (s != seat && _hand[s].state == JH_STATE_PLAYING)
                targets.push_back(s);
        if (!targets.empty()) {
            std::uniform_int_distribution<std::size_t> pick(0, targets.size() - 1);
            if (compare(seat, targets[pick(random())]))
                return;
        }
        break;
    }
    case RobotMove::GiveUp: giveUp(seat); return;
    case RobotMove::Follow: break;
    }
    // A move that could not be carried out ends up here, so the robot follows or gives up and does
    // not leave the turn open.
    if (!bet(seat, followCents(seat), JH_ACTION_FOLLOW, _stake))
        giveUp(seat);
}

void JinhuaTable::resendTurn(int seat, const char* why)
{
    // A refusal leaves _turn, the turn timer and the deadline alone, so repeated bad requests gain
    // no time.
    serverLogRepeat("jinhua table %d: %s from seat %d; refused", number(), why, seat);
    // The client's panel locks itself after a request; the turn message
    // opens it again for the time that is left.
    const int64_t left = _turnDeadline - ctx().nowMs();
    send(seat, JH_CMD_BET, turnFields(seat, left > 0 ? left : 0));
}

void JinhuaTable::refuseForMoney(int seat)
{
    send(seat, CMD_MESSAGE, {"您的金币不足，请选择其他操作"});
    resendTurn(seat, "an amount the seat cannot pay");
}

bool JinhuaTable::bet(int seat, int64_t amount, int code, int64_t newStake)
{
    // The money is taken before anything changes, so on false the hand is as it was and the caller
    // can refuse or fall back. The caller must already have matched amount to newStake times the
    // seat's factor.
    if (!takeCents(seat, amount))
        return false;
    SeatHand& h = _hand[seat];
    h.last = h.round = amount;
    h.total += amount;
    h.paid += amount;
    ++h.bets;
    _pot += amount;
    _acted[static_cast<std::size_t>(seat)] = true;
    // _stake is kept as the price for a seat that has not looked, so it takes newStake and not the
    // amount paid. A follow leaves it alone.
    if (code == JH_ACTION_ADD)
        _stake = newStake;
    cancelTimer(_turnTimer);
    // With no seat on turn until the next turnTo, a second request sent during the delay is out of
    // turn.
    _turn = -1;
    broadcast(JH_CMD_ACTION, actionFields(code, seat));
    afterAction(seat, _config.actionDelayMs);
    return true;
}

void JinhuaTable::giveUp(int seat)
{
    SeatHand& h = _hand[seat];
    if (h.state != JH_STATE_PLAYING)
        return;
    h.state = JH_STATE_OUT;
    h.last = 0;
    const bool wasTurn = _turn == seat;
    broadcast(JH_CMD_ACTION, actionFields(JH_ACTION_GIVE_UP, seat));
    // During the deal or between turns neither branch applies: the pending step timer moves the
    // play on, and beginBetting or proceed counts the live seats when it fires.
    if (wasTurn) {
        cancelTimer(_turnTimer);
        _turn = -1;
        afterAction(seat, _config.actionDelayMs);
    } else if (_phase == Phase::Betting && _turn >= 0 && liveCount() <= 1) {
        // Out of turn (a robot leaving its seat to a newcomer): the seat on
        // turn is the last one left.
        cancelTimer(_turnTimer);
        const int from = _turn;
        _turn = -1;
        afterAction(from, _config.actionDelayMs);
    }
}

void JinhuaTable::look(int seat)
{
    SeatHand& h = _hand[seat];
    h.looked = true;
    Fields own(OwnCardsRecord::FIELD_COUNT);
    own[OwnCardsRecord::STATE] = num(h.state);
    own[OwnCardsRecord::CARDS] = num(h.cards[0]) + "," + num(h.cards[1]) + "," + num(h.cards[2]);
    // The cards go to this seat only; the broadcast below tells the table no more than that it has
    // looked. The turn and its clock keep running.
    send(seat, JH_CMD_OWN_CARDS, {joinFields(own, '#')});
    Fields looked(Looked::FIELD_COUNT);
    looked[Looked::SEAT] = num(seat);
    looked[Looked::STAKE] = centsText(_stake);
    looked[Looked::STAKE_LIMIT] = centsText(_stakeLimit);
    looked[Looked::LOOKED] = "1";
    looked[Looked::COMPARE_ALLOWED] = flag(compareAllowed(seat));
    broadcast(JH_CMD_LOOKED, looked);
}

bool JinhuaTable::compare(int challenger, int target)
{
    const int64_t cost = compareCents(challenger);
    if (!takeCents(challenger, cost))
        return false;
    SeatHand& h = _hand[challenger];
    h.last = h.round = cost;
    h.total += cost;
    h.paid += cost;
    ++h.bets;
    _pot += cost;
    _acted[static_cast<std::size_t>(challenger)] = true;
    // On equal hands the seat that asked loses.
    const bool targetLoses = compareHands(h.cards, _hand[target].cards, _config.specialHand) > 0;
    _hand[targetLoses ? target : challenger].state = JH_STATE_OUT;
    cancelTimer(_turnTimer);
    _turn = -1;
    // A player who joins while the comparison is shown is sent no turn, since sendRunningTable
    // asks for the betting phase.
    _phase = Phase::Comparing;
    Fields result(CompareResult::FIELD_COUNT);
    result[CompareResult::CHALLENGER] = num(challenger);
    result[CompareResult::TARGET] = num(target);
    result[CompareResult::TARGET_LOSES] = flag(targetLoses);
    result[CompareResult::LAST_BET] = centsText(h.last);
    result[CompareResult::ROUND_BET] = centsText(h.round);
    result[CompareResult::SEAT_AMOUNT] = centsText(balanceCents(challenger));
    result[CompareResult::TOTAL_BET] = centsText(h.total);
    result[CompareResult::STAKE] = centsText(_stake);
    result[CompareResult::STAKE_LIMIT] = centsText(_stakeLimit);
    result[CompareResult::POT] = centsText(_pot);
    broadcast(JH_CMD_COMPARE_RESULT, result);
    afterAction(challenger, _config.compareShowMs);
    return true;
}

void JinhuaTable::afterAction(int seat, int64_t delayMs)
{
    // When the action ends the hand, a short pause is stretched: 800 against a revealDelayMs of
    // 1500 becomes 1500, while 3000 would stay.
    if (liveCount() <= 1 && delayMs < _config.revealDelayMs)
        delayMs = _config.revealDelayMs;
    cancelTimer(_stepTimer);
    _stepTimer = schedule(delayMs, [this, seat] {
        _stepTimer = 0;
        proceed(seat);
    });
}

void JinhuaTable::proceed(int fromSeat)
{
    // A hand that is being paid out or is over must not be settled again.
    if (_phase == Phase::Idle || _phase == Phase::Ending)
        return;
    if (liveCount() <= 1) {
        std::vector<int> winners;
        for (int s = 0; s < kSeats; ++s)
            if (_hand[s].state == JH_STATE_PLAYING)
                winners.push_back(s);
        finish(winners);
        return;
    }
    // The limit is tested after the action, so the last bet counts in full: with a limit of 10000,
    // a bet that takes the pot from 9900 to 10300 is kept and the cards are opened.
    if (_pot >= _upperLimit) {
        showdown();
        return;
    }
    turnTo(nextLive(fromSeat));
}

void JinhuaTable::showdown()
{
    std::vector<int> seats;
    std::vector<Hand> hands;
    for (int s = 0; s < kSeats; ++s) {
        if (_hand[s].state == JH_STATE_PLAYING) {
            seats.push_back(s);
            hands.push_back(_hand[s].cards);
        }
    }
    std::vector<int> winners;
    // showdownWinners counts within hands, so its indexes go back through seats: with seats 1, 3
    // and 4 open, index 2 is seat 4.
    for (int i : showdownWinners(hands, _config.specialHand))
        winners.push_back(seats[static_cast<std::size_t>(i)]);
    finish(winners);
}

void JinhuaTable::finish(const std::vector<int>& winners)
{
    cancelTimer(_turnTimer);
    cancelTimer(_stepTimer);
    _turn = -1;
    _phase = Phase::Ending;
    for (SeatHand& h : _hand)
        h.received = 0;
    if (winners.empty()) {
        // Nobody is left in the hand (every ante failed): the pot goes back.
        for (int s = 0; s < kSeats; ++s) {
            // Refunds go by paid, so a newcomer is not handed the stakes of the robot it replaced.
            giveCents(s, _hand[s].paid);
            _hand[s].received = _hand[s].paid;
        }
    } else {
        const int64_t n = static_cast<int64_t>(winners.size());
        for (std::size_t i = 0; i < winners.size(); ++i) {
            const int s = winners[i];
            // The cents left by the division go to the first winner: 1000 among three is 334, 333
            // and 333. The rake is reckoned on the gain alone: a sole winner of 1000 with 200 of
            // its own in the pot gains 800, and a rake of 40 leaves 960.
            int64_t share = _pot / n + (i == 0 ? _pot % n : 0);
            const int64_t gain = share - _hand[s].total;
            share -= rateOf(gain, _config.rakeRate);
            // Not stored: the seat's stakes come back whole at the next
            // start, and that is what it is shown.
            _hand[s].received = giveCents(s, share) ? share : _hand[s].paid;
        }
        _nextBanker = winners[0];
    }
    std::string reveal;
    for (int s = 0; s < kSeats; ++s) {
        if (s > 0)
            reveal += ";";
        Fields r(RevealSeat::FIELD_COUNT);
        r[RevealSeat::SEAT] = num(s);
        r[RevealSeat::WIN] = centsText(_hand[s].received);
        r[RevealSeat::CARDS] = cardsText(s, true);
        reveal += joinFields(r, '#');
    }
    broadcast(JH_CMD_REVEAL, {reveal});
    _stepTimer = schedule(_config.resultDelayMs, [this] {
        _stepTimer = 0;
        sendResult();
    });
}

void JinhuaTable::sendResult()
{
    std::string rows;
    for (int s = 0; s < kSeats; ++s) {
        const SeatHand& h = _hand[s];
        // 960 received for 200 paid is a net of 760. A newcomer who joined during the hand has
        // paid and received 0, so its row shows 0 and not won.
        const int64_t net = h.received - h.paid;
        if (s > 0)
            rows += ";";
        Fields row(ResultRecord::FIELD_COUNT);
        row[ResultRecord::SEAT] = num(s);
        row[ResultRecord::USER_ID] = num(userId(s));
        row[ResultRecord::WON] = flag(h.received > 0 && net > 0);
        row[ResultRecord::NET] = centsText(net);
        rows += joinFields(row, '#');
    }
    broadcast(JH_CMD_RESULT, {rows});
    tellUnpaid();
    _phase = Phase::Idle;
    handOver();
}

// ---- requests ----------------------------------------------------------------

void JinhuaTable::onRequest(int seat, const Frame& frame)
{
    const std::string field0 = frame.fields.empty() ? std::string() : frame.fields[Request::VALUE];
    const bool onTurn = _phase == Phase::Betting && _turn == seat;
    switch (frame.command) {
    case JH_CMD_BET: {
        if (!onTurn) {
            serverLogRepeat("jinhua table %d: bet from seat %d out of turn; ignored", number(), seat);
            return;
        }
        int64_t amount = 0;
        if (!parseCents(field0, &amount)) {
            resendTurn(seat, "a bet that is no amount");
            return;
        }
        // The give-up value is tested before the amount rules, which accept only positive
        // multiples of the seat's factor.
        if (amount == kGiveUpCents) {
            giveUp(seat);
            return;
        }
        const int64_t f = factor(seat);
        if (amount <= 0 || amount % f != 0) {
            resendTurn(seat, "a bet of no valid amount");
            return;
        }
        // Bets are compared as unlooked stakes. With a factor of 2, stake 200 and base 100, an
        // amount of 400 follows, 600 means stake 300 and raises one step, and 500 means 250, which
        // lies between steps and is refused.
        const int64_t stake = amount / f;
        const int64_t base = baseCents();
        int code = JH_ACTION_FOLLOW;
        if (stake != _stake) {
            if (stake < _stake || stake > _stakeLimit || (stake - _stake) % base != 0) {
                resendTurn(seat, "a bet off the stake's steps");
                return;
            }
            code = JH_ACTION_ADD;
        }
        if (!bet(seat, amount, code, stake))
            refuseForMoney(seat);
        return;
    }
    case JH_CMD_LOOK:
        if (!onTurn || _hand[seat].looked) {
            serverLogRepeat("jinhua table %d: look from seat %d out of turn or again; ignored", number(), seat);
            return;
        }
        look(seat);
        return;
    case JH_CMD_COMPARE: {
        if (!onTurn) {
            serverLogRepeat("jinhua table %d: compare from seat %d out of turn; ignored", number(), seat);
            return;
        }
        char* end = nullptr;
        // The whole field must be a number, so trailing characters are refused. The range tests
        // come before _hand[target], which would otherwise be read outside the seats.
        const long target = strtol(field0.c_str(), &end, 10);
        if (field0.empty() || !end || *end != '\0' || target < 0 || target >= kSeats || target == seat
            || _hand[target].state != JH_STATE_PLAYING) {
            resendTurn(seat, "a compare with no seat in the hand");
            return;
        }
        if (!compareAllowed(seat)) {
            resendTurn(seat, "a compare before the seat may");
            return;
        }
        if (!compare(seat, static_cast<int>(target)))
            refuseForMoney(seat);
        return;
    }
    default:
        serverLogRepeat("jinhua table %d: command %d from seat %d is no zha jin hua request; ignored", number(),
            frame.command, seat);
        return;
    }
}

// ---- players come and go ---------------------------------------------------

void JinhuaTable::seatWentAway(int seat)
{
    // An absent player gets absentMs instead of the rest of its turn; when that runs out, act
    // gives its hand up.
    if (_phase == Phase::Betting && _turn == seat)
        armTurn(seat, timings().absentMs);
}

void JinhuaTable::seatCameBack(int seat)
{
    if (_phase == Phase::Betting && _turn == seat) {
        // Back in the middle of its turn: the whole time again.
        _turnDeadline = ctx().nowMs() + _config.turnMs;
        armTurn(seat, decisionDelay(seat, _config.turnMs));
        broadcast(JH_CMD_BET, turnFields(seat, _config.turnMs));
    }
}

bool JinhuaTable::readyDuringHand(int seat) const
{
    // A seat that is out asks for the next hand while this one runs.
    return validSeat(seat) && _hand[seat].state != JH_STATE_PLAYING;
}

int JinhuaTable::seatForNewcomerDuringHand()
{
    if (_phase == Phase::Ending || _phase == Phase::Idle)
        return -1;
    // A robot that is already out costs the hand nothing, so it is taken first.
    for (int s = 0; s < kSeats; ++s)
        if (isRobot(s) && _hand[s].state != JH_STATE_PLAYING)
            return s;
    int chosen = -1;
    // Otherwise a playing robot goes, if possible not the one on turn: with robots in seats 1 and
    // 3 and seat 1 on turn, 1 is chosen first and then replaced by 3. If the robot on turn is the
    // only one, its give-up moves the play on.
    for (int s = 0; s < kSeats; ++s)
        if (isRobot(s) && (chosen < 0 || chosen == _turn))
            chosen = s;
    if (chosen >= 0)
        giveUp(chosen); // the robot leaves its cards to make room
    return chosen;
}

void JinhuaTable::newcomerSeated(int seat)
{
    // What the robot put in stays in the pot; the newcomer owes nothing.
    _hand[seat].paid = 0;
    // The seat is out of the hand at this point, so the newcomer only watches, and readyDuringHand
    // lets it ask for the next one.
    sendRunningTable(seat);
}

} // namespace qelserver
