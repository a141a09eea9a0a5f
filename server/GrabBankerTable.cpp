/*
 * Plays the rounds of one five-seat table: the seats say in turn whether they grab the bank, the
 * others bet against the chosen banker, the hands are opened and the money is settled. _stepTimer
 * leads from one step to the next, _phaseTimer ends betting and opening, and a timer per seat
 * answers for robots and absent players. Client answers and timers end in the same methods, so the
 * seat callbacks check the phase again before they act. A bet takes its whole reserve from the
 * balance at once; the settlement gives back what is left of it.
 */
#include "server/GrabBankerTable.h"

#include <algorithm>
#include <set>

#include "server/Log.h"

namespace qelserver {

using namespace fiveseat;
using namespace GrabField;

namespace {

std::string flag(bool on) { return on ? "1" : "0"; }

std::string num(int64_t v) { return std::to_string(v); }

Fields seatStatusFields()
{
    Fields f(SeatStatus::FIELD_COUNT);
    f[SeatStatus::COUNT] = num(GRAB_TABLE_SEATS);
    f[SeatStatus::STATUSES] = "1,1,1,1,1";
    return f;
}

Fields secondsFields(int64_t ms)
{
    Fields f(OpenPhase::FIELD_COUNT);
    f[OpenPhase::SECONDS] = secondsText(ms);
    return f;
}

// A seat and what follows it in a record: "seat#rest".
std::string seatRecordText(int seat, const std::string& rest) { return num(seat) + "#" + rest; }

// A frame whose one field at `index` is a list.
Fields listFields(int count, int index, const std::string& list)
{
    Fields f(static_cast<std::size_t>(count));
    f[static_cast<std::size_t>(index)] = list;
    return f;
}

Fields grabTurnFields(int64_t ms, int seat)
{
    Fields f(GrabTurn::FIELD_COUNT);
    f[GrabTurn::SECONDS] = secondsText(ms);
    f[GrabTurn::SEAT] = num(seat);
    return f;
}

Fields grabResultFields(int seat, bool grabbed)
{
    Fields f(GrabResult::FIELD_COUNT);
    f[GrabResult::SEAT] = num(seat);
    f[GrabResult::GRABBED] = flag(grabbed);
    return f;
}

Fields betFields(int seat, int64_t cents)
{
    Fields f(Bet::FIELD_COUNT);
    f[Bet::SEAT] = num(seat);
    f[Bet::AMOUNT] = centsText(cents);
    return f;
}

// The separator goes in only between records, so a list may start empty: "a", then "b", gives
// "a;b".
void appendRecord(std::string* list, const std::string& record)
{
    if (!list->empty())
        *list += ";";
    *list += record;
}

} // namespace

GrabBankerTable::GrabBankerTable(
    GameContext& context, const GrabBankerRules& rules, const GrabBankerConfig& config, int number)
    : FiveSeatTable(context, config.seats, rules.game, number)
    , _rules(rules)
    , _config(config)
{
    // One pack must cover all seats: 10 cards each need 50 and fit, 11 would need 55 and fall back
    // to 5.
    if (_rules.cards < 1 || _rules.cards * kSeats > 52)
        _rules.cards = 5;
    presetDeals(_config.presetDeals, static_cast<std::size_t>(_rules.cards * kSeats));
    for (int64_t m : _rules.multiples)
        _maxMultiple = std::max(_maxMultiple, m);
    // Whole coins: the client reads a seat's bet in the table message as an integer.
    int64_t coin = (baseCents() + 99) / 100 * 100;
    std::vector<int> steps = _config.betSteps;
    steps.resize(GRAB_TABLE_BET_VALUES, 0);
    // A step that is missing, zero or negative repeats the one before it, which is already
    // repaired; the first becomes 1. Steps 1, 0, 5 turn into 1, 1, 5. A base of 150 cents makes a
    // coin of 200, so those bets are 200, 200 and 1000 cents.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        int step = steps[i] > 0 ? steps[i] : (i == 0 ? 1 : steps[i - 1]);
        steps[i] = step;
        _values.push_back(coin * step);
    }
    // A negative delay means one worked out from the cards, 140 ms for each: five cards at five
    // seats take 25 * 140 + 300 = 3800 ms. It uses the card count as corrected above.
    if (_config.dealDelayMs < 0)
        _config.dealDelayMs = 140 * _rules.cards * kSeats + 300;
}

GrabBankerTable::~GrabBankerTable() = default;

std::vector<int> GrabBankerTable::cards(int seat) const
{
    return validSeat(seat) ? _round[seat].cards : std::vector<int>();
}

int64_t GrabBankerTable::betCents(int seat) const { return validSeat(seat) ? _round[seat].bet : 0; }

// A type outside the list, or one listed below 1, counts once, so a decided bet is never
// multiplied by zero.
int64_t GrabBankerTable::multiple(int type) const
{
    if (type < 0 || static_cast<std::size_t>(type) >= _rules.multiples.size())
        return 1;
    return std::max<int64_t>(1, _rules.multiples[static_cast<std::size_t>(type)]);
}

// ---- frames ----------------------------------------------------------------

std::string GrabBankerTable::cardsText(int seat, bool shown) const
{
    // The field has one entry per card whether shown or not; a hidden five-card hand reads
    // "0,0,0,0,0".
    std::string text;
    for (int k = 0; k < _rules.cards; ++k) {
        if (k > 0)
            text += ",";
        const std::vector<int>& c = _round[seat].cards;
        text += shown && static_cast<std::size_t>(k) < c.size() ? num(c[static_cast<std::size_t>(k)]) : "0";
    }
    return text;
}

std::string GrabBankerTable::handText(int seat) const
{
    // The CARDS, CARD_TYPE and MULTIPLE fields every hand record ends with.
    static_assert(OpenRecord::MULTIPLE - OpenRecord::CARDS == 2 && SettleRecord::MULTIPLE - SettleRecord::CARDS == 2
            && ShowHandsRecord::MULTIPLE - ShowHandsRecord::CARDS == 2
            && OwnCardsRecord::MULTIPLE - OwnCardsRecord::CARDS == 2,
        "a hand record ends with its cards, type and multiple");
    const SeatRound& r = _round[seat];
    return cardsText(seat, true) + "#" + num(r.type) + "#" + num(multiple(r.type));
}

std::string GrabBankerTable::valuesText() const
{
    std::string text;
    for (std::size_t i = 0; i < _values.size(); ++i) {
        if (i > 0)
            text += ",";
        text += centsText(_values[i]);
    }
    return text;
}

Fields GrabBankerTable::betPhaseFields(int64_t ms) const
{
    Fields f(BetPhase::FIELD_COUNT);
    f[BetPhase::SECONDS] = secondsText(ms);
    f[BetPhase::VALUES] = valuesText();
    return f;
}

// The own hand: the seat holds cards (state 1) from the deal on.
Fields GrabBankerTable::ownCardsFields(int seat, bool opened) const
{
    Fields f(OwnCards::FIELD_COUNT);
    f[OwnCards::RECORD] = "1#" + flag(opened) + "#" + handText(seat);
    return f;
}

int64_t GrabBankerTable::shownGold(int seat) const
{
    // The client takes a bet off the gold it shows and adds the settlement
    // back; the reserve held beyond the bet is not its business.
    const SeatRound& r = _round[seat];
    int64_t gold = balanceCents(seat);
    // With 10000 cents, a bet of 200 and a largest multiple of 5, 1000 are held and the balance is
    // 9000; the client is shown 9000 + 1000 - 200 = 9800. Once settled, the balance is shown as it
    // stands.
    if (running() && !_settled)
        gold += r.held - r.bet;
    return gold;
}

std::string GrabBankerTable::seatRecord(int seat, int viewer, bool waiting) const
{
    const SeatRound& r = _round[seat];
    Fields f(TableSeat::FIELD_COUNT);
    f[TableSeat::USER_ID] = num(userId(seat));
    f[TableSeat::NICK_NAME] = seatName(seat);
    if (waiting) {
        f[TableSeat::STATE] = "0";
        f[TableSeat::OPENED] = "0";
        f[TableSeat::CARDS] = cardsText(seat, false);
        f[TableSeat::CARD_TYPE] = "0";
        f[TableSeat::MULTIPLE] = "0";
        f[TableSeat::ROUND_BET] = "0";
    } else {
        // A seat holds cards from the deal on; the client shows the cards of
        // a seat in state 1.
        const bool holds = dealt() && !r.cards.empty();
        // The viewer sees its own hand once it is dealt, and another seat's when that seat has
        // opened or the round is settled. Type and multiple below follow the same test, since they
        // would give a hidden hand away.
        const bool shown = holds && (seat == viewer || r.opened || _settled);
        f[TableSeat::STATE] = flag(holds);
        f[TableSeat::OPENED] = flag(r.opened);
        f[TableSeat::CARDS] = cardsText(seat, shown);
        f[TableSeat::CARD_TYPE] = num(shown ? r.type : 0);
        f[TableSeat::MULTIPLE] = num(shown ? multiple(r.type) : 0);
        // Whole coins, with nothing lost in the division: the bets come from _values, which are
        // multiples of 100 cents.
        f[TableSeat::ROUND_BET] = num(r.bet / 100);
    }
    f[TableSeat::ADDRESS] = address(seat);
    return joinFields(f, '#');
}

Fields GrabBankerTable::tableFields(int viewer, int state) const
{
    const bool waiting = state == GRAB_TABLE_WAITING;
    Fields f(TableInfo::FIELD_COUNT);
    f[TableInfo::ROUND_NUMBER] = num(_roundNumber);
    f[TableInfo::TABLE_NUMBER] = num(number());
    f[TableInfo::OWN_SEAT] = num(viewer);
    f[TableInfo::GOLD] = centsText(waiting ? balanceCents(viewer) : shownGold(viewer));
    f[TableInfo::STATE] = num(state);
    f[TableInfo::BANKER_SEAT] = num(waiting ? -1 : _banker);
    f[TableInfo::SEATS] = seatRecords(viewer, waiting);
    return f;
}

void GrabBankerTable::sendWaitingTable(int seat)
{
    send(seat, GRAB_CMD_RESET, {});
    send(seat, GRAB_CMD_TABLE_INFO, tableFields(seat, GRAB_TABLE_WAITING));
    send(seat, GRAB_CMD_SEAT_STATUS, seatStatusFields());
}

// Brings one client up to date in the middle of a round: the table as it stands, then the frame of
// the current phase with the time that remains.
void GrabBankerTable::sendRunningTable(int seat)
{
    send(seat, GRAB_CMD_RESET, {});
    send(seat, GRAB_CMD_TABLE_INFO, tableFields(seat, GRAB_TABLE_RUNNING));
    send(seat, GRAB_CMD_SEAT_STATUS, seatStatusFields());
    // A phase stays open for the grace time after its deadline, so the difference can be negative;
    // the client then gets zero.
    const int64_t left = std::max<int64_t>(0, _deadline - ctx().nowMs());
    const SeatRound& r = _round[seat];
    switch (_phase) {
    case Phase::Grabbing:
        // Between two turns, and while the banker is being shown, _turn is -1 and there is nobody
        // to announce; the next step tells the whole table.
        if (_turn >= 0)
            send(seat, GRAB_CMD_GRAB, grabTurnFields(left, _turn));
        break;
    case Phase::Betting: send(seat, GRAB_CMD_BET_PHASE, betPhaseFields(left)); break;
    case Phase::Dealing:
    case Phase::Opening:
    case Phase::Settling:
        send(seat, GRAB_CMD_OWN_CARDS, ownCardsFields(seat, r.opened));
        if (_phase == Phase::Opening && !r.opened)
            send(seat, GRAB_CMD_OPEN_PHASE, secondsFields(left));
        break;
    case Phase::Idle: break;
    }
}

// ---- timers ----------------------------------------------------------------

void GrabBankerTable::armSeat(int seat, int64_t delayMs, std::function<void()> fn)
{
    // A seat has one timer at most, so arming it drops an earlier one. The stored id is cleared
    // before fn runs, because fn may go on to cancel or arm this seat's timer itself.
    SeatRound& r = _round[seat];
    cancelTimer(r.timer);
    r.timer = schedule(delayMs, [this, seat, fn = std::move(fn)] {
        _round[seat].timer = 0;
        fn();
    });
}

void GrabBankerTable::cancelSeatTimers()
{
    for (SeatRound& r : _round)
        cancelTimer(r.timer);
}

// ---- the round -------------------------------------------------------------

void GrabBankerTable::startHand()
{
    // Deals in advance: hands and types are fixed here, though the clients get them only after the
    // bets. Each seat takes a slice of the pack; with five cards, seat 2 has those at 10 to 14.
    const std::vector<int> pack = nextPack();
    ++_roundNumber;
    _banker = -1;
    _turn = -1;
    _grabs = 0;
    _lastGrabSeat = -1;
    _lastGrabbed = false;
    _settled = false;
    for (int s = 0; s < kSeats; ++s) {
        SeatRound& r = _round[s];
        // Wipes the seat's timer id along with the rest, so no seat timer may be pending by now.
        // The end of the open phase sees to that.
        r = SeatRound();
        r.cards.assign(pack.begin() + s * _rules.cards, pack.begin() + (s + 1) * _rules.cards);
        r.type = _rules.handType ? _rules.handType(r.cards) : 0;
    }
    _phase = Phase::Grabbing;
    for (int s = 0; s < kSeats; ++s) {
        if (!isOnline(s))
            continue;
        send(s, GRAB_CMD_RESET, {});
        send(s, GRAB_CMD_TABLE_INFO, tableFields(s, GRAB_TABLE_STARTING));
        send(s, GRAB_CMD_SEAT_STATUS, seatStatusFields());
    }
    // The seat after the last banker is asked first, seat 4 being followed by seat 0. Without an
    // earlier banker it is seat 0.
    const int first = _lastBanker >= 0 ? (_lastBanker + 1) % kSeats : 0;
    _stepTimer = schedule(_config.grabGapMs, [this, first] {
        _stepTimer = 0;
        grabTurn(first);
    });
}

void GrabBankerTable::grabTurn(int seat)
{
    _turn = seat;
    _deadline = ctx().nowMs() + _config.grabMs;
    broadcast(GRAB_CMD_GRAB, grabTurnFields(_config.grabMs, seat));
    // Unlike in betting and opening, the seat gets a timer even when its player is online, as no
    // phase timer ends a grab turn. Without it a silent player would stop the round.
    armSeat(seat, decisionDelay(seat, _config.grabMs), [this, seat] {
        if (_phase != Phase::Grabbing || _turn != seat)
            return;
        bool grabbed = false;
        if (isRobot(seat)) {
            // The draw is one of 0 to 99, so a percentage of 30 grabs on 0 to 29. A player who
            // gave no answer in time does not grab.
            std::uniform_int_distribution<int> d(0, 99);
            grabbed = d(random()) < _config.robotGrabPercent;
        }
        grab(seat, grabbed);
    });
}

// Takes the answer of the seat whose turn it is, whether from the client or a timer. Callers check
// phase and turn first, since each call counts as one more seat asked.
void GrabBankerTable::grab(int seat, bool grabbed)
{
    cancelTimer(_round[seat].timer);
    _round[seat].grab = grabbed ? 1 : 0;
    // Closes the turn at once: a second answer that arrives during the gap no longer matches _turn
    // and is ignored.
    _turn = -1;
    ++_grabs;
    _lastGrabSeat = seat;
    _lastGrabbed = grabbed;
    broadcast(GRAB_CMD_GRAB_RESULT, grabResultFields(seat, grabbed));
    // Five answers complete the circle, wherever it began: a start at seat 3 asks 3, 4, 0, 1, 2.
    if (_grabs >= kSeats) {
        chooseBanker();
        return;
    }
    const int next = (seat + 1) % kSeats;
    cancelTimer(_stepTimer);
    _stepTimer = schedule(_config.grabGapMs, [this, next] {
        _stepTimer = 0;
        grabTurn(next);
    });
}

void GrabBankerTable::chooseBanker()
{
    std::vector<int> candidates;
    for (int s = 0; s < kSeats; ++s)
        if (_round[s].grab == 1)
            candidates.push_back(s);
    // Nobody wanted the bank, so it is drawn among all seats. This also keeps the list from being
    // empty, which the size() - 1 below depends on.
    if (candidates.empty())
        for (int s = 0; s < kSeats; ++s)
            candidates.push_back(s);
    std::uniform_int_distribution<std::size_t> pick(0, candidates.size() - 1);
    _banker = candidates[pick(random())];
    // The client takes the seat of the last grab answer for the banker: the
    // banker is named last unless that answer already was its grab.
    if (!(_lastGrabSeat == _banker && _lastGrabbed))
        broadcast(GRAB_CMD_GRAB_RESULT, grabResultFields(_banker, true));
    cancelTimer(_stepTimer);
    // The phase stays Grabbing while the banker is shown, with no turn open, so bets that arrive
    // before betPhase() are refused.
    _stepTimer = schedule(_config.bankerShowMs, [this] {
        _stepTimer = 0;
        betPhase();
    });
}

void GrabBankerTable::betPhase()
{
    _phase = Phase::Betting;
    _deadline = ctx().nowMs() + _config.betMs;
    broadcast(GRAB_CMD_BET_PHASE, betPhaseFields(_config.betMs));
    for (int s = 0; s < kSeats; ++s) {
        // Only robots and absent players get a timer of their own here. An online player has until
        // the phase timer, which waits for the grace time beyond the announced seconds so that a
        // late bet still counts.
        if (s == _banker || isOnline(s))
            continue;
        armSeat(s, decisionDelay(s, _config.betMs), [this, s] {
            if (_phase == Phase::Betting && !_round[s].betDone) {
                autoBet(s, nullptr);
                if (allBet())
                    deal();
            }
        });
    }
    _phaseTimer = schedule(_config.betMs + timings().graceMs, [this] {
        _phaseTimer = 0;
        betDeadline();
    });
}

// Takes the bet and the reserve for the worst loss in one go: 200 cents with a largest multiple of
// 5 hold 1000. That way a loser can pay at the settlement whatever it does with its balance
// meanwhile.
bool GrabBankerTable::placeBet(int seat, int64_t cents, std::string* batch)
{
    SeatRound& r = _round[seat];
    const int64_t held = cents * _maxMultiple;
    // The seat's record is still untouched here, so after a refusal the caller can try a smaller
    // amount or let the player choose again.
    if (!takeCents(seat, held))
        return false;
    cancelTimer(r.timer);
    r.betDone = true;
    r.bet = cents;
    r.held = held;
    if (batch)
        appendRecord(batch, joinFields(betFields(seat, cents), '#'));
    else
        broadcast(GRAB_CMD_BET, betFields(seat, cents));
    return true;
}

// Bets for a seat that did not: a robot draws an amount, an absent or silent player gets the
// smallest. With a batch the record is collected for one common frame, otherwise it is broadcast
// at once.
void GrabBankerTable::autoBet(int seat, std::string* batch)
{
    std::size_t pick = 0;
    if (isRobot(seat)) {
        // Robots bet small more often than big.
        std::discrete_distribution<std::size_t> d({40, 25, 15, 12, 8});
        // The weights add up to 100, so the smallest amount is drawn 40 times in 100. The limit
        // keeps the index valid when there are fewer than five amounts.
        pick = std::min(d(random()), _values.size() - 1);
    }
    // Tries the drawn amount and then each smaller one: a pick of 3 tries 3, 2, 1, 0. The test
    // comes before the decrement because the index is unsigned.
    for (std::size_t i = pick + 1; i-- > 0;)
        if (placeBet(seat, _values[i], batch))
            return;
    // Not even the smallest bet is covered: the seat sits the round out.
    serverLog("%s table %d: seat %d cannot cover a bet; it sits the round out", game(), number(), seat);
    SeatRound& r = _round[seat];
    cancelTimer(r.timer);
    // Counts as done with a bet of 0, so the round does not wait for the seat, and settle() passes
    // over it.
    r.betDone = true;
    if (batch)
        appendRecord(batch, joinFields(betFields(seat, 0), '#'));
    else
        broadcast(GRAB_CMD_BET, betFields(seat, 0));
}

bool GrabBankerTable::allBet() const
{
    // The banker is left out, as it never bets and would hold the round up for good.
    for (int s = 0; s < kSeats; ++s)
        if (s != _banker && !_round[s].betDone)
            return false;
    return true;
}

void GrabBankerTable::betDeadline()
{
    if (_phase != Phase::Betting)
        return;
    std::string batch;
    for (int s = 0; s < kSeats; ++s)
        if (s != _banker && !_round[s].betDone)
            autoBet(s, &batch);
    if (!batch.empty())
        broadcast(GRAB_CMD_BETS, listFields(Bets::FIELD_COUNT, Bets::RECORDS, batch));
    deal();
}

void GrabBankerTable::deal()
{
    // Reached from the last bet as well as from the deadline; the check and the cancelled phase
    // timer let only the first of them deal.
    if (_phase != Phase::Betting)
        return;
    cancelTimer(_phaseTimer);
    cancelSeatTimers();
    _phase = Phase::Dealing;
    // Sent seat by seat and not broadcast, because each frame carries a hand that only its owner
    // may see yet.
    for (int s = 0; s < kSeats; ++s)
        send(s, GRAB_CMD_OWN_CARDS, ownCardsFields(s, false));
    broadcast(GRAB_CMD_DEAL, {});
    cancelTimer(_stepTimer);
    _stepTimer = schedule(_config.dealDelayMs, [this] {
        _stepTimer = 0;
        openPhase();
    });
}

void GrabBankerTable::openPhase()
{
    _phase = Phase::Opening;
    _deadline = ctx().nowMs() + _config.openMs;
    broadcast(GRAB_CMD_OPEN_PHASE, secondsFields(_config.openMs));
    for (int s = 0; s < kSeats; ++s) {
        if (isOnline(s))
            continue;
        armSeat(s, decisionDelay(s, _config.openMs), [this, s] {
            if (_phase == Phase::Opening && !_round[s].opened)
                open(s, nullptr);
        });
    }
    _phaseTimer = schedule(_config.openMs + timings().graceMs, [this] {
        _phaseTimer = 0;
        openDeadline();
    });
}

// Opens one hand. Without a batch it is broadcast at once, and the last one to open starts the
// settlement. With a batch the caller, openDeadline(), sends the hands together and moves the
// round on itself.
void GrabBankerTable::open(int seat, std::string* batch)
{
    SeatRound& r = _round[seat];
    cancelTimer(r.timer);
    r.opened = true;
    if (batch) {
        // Sent as not yet open, which is what makes the client show it.
        appendRecord(batch, seatRecordText(seat, "0#" + handText(seat)));
    } else {
        broadcast(GRAB_CMD_OPEN, listFields(Open::FIELD_COUNT, Open::RECORD, seatRecordText(seat, handText(seat))));
        if (allOpened()) {
            // All hands are open, so the deadline must not come as well: it would schedule a
            // second settlement. Leaving the Opening phase also turns away further open requests.
            cancelTimer(_phaseTimer);
            cancelTimer(_stepTimer);
            _phase = Phase::Settling;
            _stepTimer = schedule(_config.settleDelayMs, [this] {
                _stepTimer = 0;
                settle();
            });
        }
    }
}

bool GrabBankerTable::allOpened() const
{
    for (const SeatRound& r : _round)
        if (!r.opened)
            return false;
    return true;
}

void GrabBankerTable::openDeadline()
{
    if (_phase != Phase::Opening)
        return;
    std::string batch;
    for (int s = 0; s < kSeats; ++s)
        if (!_round[s].opened)
            open(s, &batch);
    if (!batch.empty())
        broadcast(GRAB_CMD_SHOW_HANDS, listFields(ShowHands::FIELD_COUNT, ShowHands::RECORDS, batch));
    cancelSeatTimers();
    _phase = Phase::Settling;
    cancelTimer(_stepTimer);
    _stepTimer = schedule(_config.settleDelayMs, [this] {
        _stepTimer = 0;
        settle();
    });
}

// Works out wins and losses before rake, limits the wins to what the banker can pay, takes the
// banker's share, and only then pays the seats. The order matters: no winner is credited before
// the banker's money is in.
void GrabBankerTable::settle()
{
    const int b = _banker;
    const SeatRound& bank = _round[b];
    int64_t gross[kSeats] = {0, 0, 0, 0, 0};
    int64_t gains = 0;  // the bettors' wins, paid by the banker
    int64_t losses = 0; // the bettors' losses, the banker's
    for (int s = 0; s < kSeats; ++s) {
        const SeatRound& r = _round[s];
        if (s == b || r.bet <= 0)
            continue;
        // A winner is paid by its own hand's multiple, a loser pays by the banker's: a bet of 200
        // at multiple 3 moves 600 either way. Without a beats rule the banker wins against
        // everyone.
        if (_rules.beats && _rules.beats(r.cards, bank.cards)) {
            gross[s] = r.bet * multiple(r.type);
            gains += gross[s];
        } else {
            gross[s] = -r.bet * multiple(bank.type);
            losses -= gross[s];
        }
    }
    // The winners share at most `target` in proportion to their wins.
    auto capWins = [&](int64_t target) {
        if (gains <= target)
            return;
        int64_t paid = 0;
        for (int s = 0; s < kSeats; ++s) {
            if (s == b || gross[s] <= 0)
                continue;
            // The product of two amounts may not fit 64 bits, hence the wider type. Shares round
            // down so that they never exceed the target: wins of 600 and 300 with a target of 500
            // become 333 and 166, together 499.
            gross[s] = static_cast<int64_t>(static_cast<__int128>(gross[s]) * target / gains);
            paid += gross[s];
        }
        // Updated only after the loop, since each share is divided by the old total.
        gains = paid;
    };
    // The banker pays with what the losers lost and with its own balance: losses of 400 and a
    // balance of 100 cover wins of 500.
    capWins(losses + balanceCents(b));
    int64_t bankerNet = losses - gains;
    if (bankerNet < 0 && !takeCents(b, -bankerNet)) {
        // The banker's balance moved since it was read: the losers' money only.
        serverLog("%s table %d: the banker cannot pay %s; the winners share what the losers paid", game(), number(),
            formatCents(-bankerNet).c_str());
        capWins(losses);
        // Now zero or slightly above, from the cents lost in rounding, so nothing more has to be
        // taken from the banker.
        bankerNet = losses - gains;
    }
    bool losersRefunded = false;
    for (int s = 0; s < kSeats; ++s) {
        SeatRound& r = _round[s];
        if (s == b) {
            const int64_t rake = rateOf(bankerNet, _config.rakeRate);
            r.net = bankerNet - rake;
            // The banker has nothing staked to keep open: a win that was not
            // stored stays owed with the round and is paid at the next start,
            // and is not shown now.
            if (r.net > 0 && !giveCents(s, r.net)) {
                if (oweCents(s, r.net)) {
                    serverLog("%s table %d: the banker's %s stays owed and is paid at the next start", game(), number(),
                        formatCents(r.net).c_str());
                } else {
                    serverLog("%s table %d: the banker's %s cannot be kept owed either; the losers' stakes come "
                              "back at the next start",
                        game(), number(), formatCents(r.net).c_str());
                    losersRefunded = true;
                }
                r.net = 0;
            }
            r.winAmount = r.net;
            continue;
        }
        const int64_t rake = rateOf(gross[s], _config.rakeRate);
        r.net = gross[s] - rake;
        // Not stored: the reserve comes back whole at the next start, so the
        // seat is shown neither its win nor its loss.
        if (!giveCents(s, r.held + r.net))
            r.net = 0;
        // The client already took the bet off, so it is added back here. In the example of
        // shownGold(), a win of 600 before rake returns 1600 to the balance of 9000, and the
        // client adds 800 to 9800: both reach 10600. A loss of 600 returns 400 and sends -400:
        // both reach 9400.
        r.winAmount = r.bet + r.net;
        r.held = 0;
    }
    if (losersRefunded) {
        // So the house keeps nothing of a round whose winner is not paid.
        for (int s = 0; s < kSeats; ++s) {
            SeatRound& r = _round[s];
            const Seat* seat = seats().at(s);
            // Only human losers are concerned; the banker, the winners and the seats without a
            // loss keep their result.
            if (s == b || r.net >= 0 || !seat || seat->kind != Seat::Kind::Human)
                continue;
            keepStakesOpen(s);
            r.net = 0;
            // Just the bet goes back, so the gold the client shows returns to what it was before
            // the round.
            r.winAmount = r.bet;
        }
    }
    // From here a client that joins sees all hands and the plain balance. The reserves are cleared
    // by now, so shownGold() must stop correcting for them.
    _settled = true;
    std::string records;
    for (int s = 0; s < kSeats; ++s)
        appendRecord(&records, seatRecordText(s, centsText(_round[s].winAmount) + "#" + handText(s)));
    broadcast(GRAB_CMD_SETTLE, listFields(Settle::FIELD_COUNT, Settle::RECORDS, records));
    cancelTimer(_stepTimer);
    _stepTimer = schedule(_config.resultDelayMs, [this] {
        _stepTimer = 0;
        sendResult();
    });
}

void GrabBankerTable::sendResult()
{
    std::string rows;
    for (int s = 0; s < kSeats; ++s) {
        const SeatRound& r = _round[s];
        Fields row(ResultRecord::FIELD_COUNT);
        row[ResultRecord::SEAT] = num(s);
        row[ResultRecord::USER_ID] = seatName(s);
        row[ResultRecord::BANKER] = flag(s == _banker);
        row[ResultRecord::BET] = centsText(s == _banker ? 0 : r.bet);
        // The net result without the stake, unlike the settle frame: a win of 600 on a bet of 200
        // is 800 there and 600 here.
        row[ResultRecord::WIN] = centsText(r.net);
        row[ResultRecord::CARD_TYPE] = num(r.type);
        appendRecord(&rows, joinFields(row, '#'));
    }
    Fields f(Result::FIELD_COUNT);
    f[Result::SHOWN] = "1";
    f[Result::ROWS] = rows;
    broadcast(GRAB_CMD_RESULT, f);
    tellUnpaid();
    // Kept for the next startHand(), which clears _banker and starts the grab turns from the seat
    // after this one. It has to be stored before handOver() gives the table up.
    _lastBanker = _banker;
    _phase = Phase::Idle;
    handOver();
}

// ---- requests ----------------------------------------------------------------

void GrabBankerTable::onRequest(int seat, const Frame& frame)
{
    // A frame without fields reads as an empty value, which the grab and bet cases below refuse.
    const std::string field0 = frame.fields.size() > Request::VALUE ? frame.fields[Request::VALUE] : std::string();
    switch (frame.command) {
    case GRAB_CMD_GRAB: {
        if (_phase != Phase::Grabbing || _turn != seat) {
            serverLogRepeat("%s table %d: grab answer from seat %d out of turn; ignored", game(), number(), seat);
            return;
        }
        char* end = nullptr;
        const long v = strtol(field0.c_str(), &end, 10);
        // The whole field has to be a number: "1x" and an empty field are ignored and the turn
        // stays open. Zero declines, any other number grabs.
        if (field0.empty() || !end || *end != '\0') {
            serverLogRepeat("%s table %d: grab answer %s from seat %d is no flag; ignored", game(), number(),
                logQuote(field0, 16).c_str(), seat);
            return;
        }
        grab(seat, v != 0);
        return;
    }
    case GRAB_CMD_BET: {
        if (_phase != Phase::Betting || seat == _banker || _round[seat].betDone) {
            serverLogRepeat("%s table %d: bet from seat %d, which has none to make; ignored", game(), number(), seat);
            return;
        }
        int64_t cents = 0;
        // The amount must match one of the offered bets exactly; one that lies between two of them
        // is refused and not rounded.
        const bool known
            = parseCents(field0, &cents) && std::find(_values.begin(), _values.end(), cents) != _values.end();
        const int64_t left = std::max<int64_t>(0, _deadline - ctx().nowMs());
        if (!known) {
            serverLogRepeat("%s table %d: bet %s from seat %d is none of the amounts; refused", game(), number(),
                logQuote(field0, 16).c_str(), seat);
            // The client hid its bet panel; the bet phase shows it again.
            send(seat, GRAB_CMD_BET_PHASE, betPhaseFields(left));
            return;
        }
        if (!placeBet(seat, cents, nullptr)) {
            send(seat, CMD_MESSAGE,
                {"您的金币不足以下注" + formatCents(cents) + "（需" + formatCents(cents * _maxMultiple) + "）"});
            // The seat may choose again, but only in the time that was left; the deadline does not
            // move.
            send(seat, GRAB_CMD_BET_PHASE, betPhaseFields(left));
            return;
        }
        if (allBet())
            deal();
        return;
    }
    case GRAB_CMD_OPEN:
        if (_phase != Phase::Opening || _round[seat].opened) {
            serverLogRepeat(
                "%s table %d: open from seat %d out of the open phase or again; ignored", game(), number(), seat);
            return;
        }
        open(seat, nullptr);
        return;
    default:
        serverLogRepeat("%s table %d: command %d from seat %d is no request of this game; ignored", game(), number(),
            frame.command, seat);
        return;
    }
}

// ---- players come and go ---------------------------------------------------

void GrabBankerTable::seatWentAway(int seat)
{
    switch (_phase) {
    case Phase::Grabbing:
        if (_turn == seat)
            armSeat(seat, timings().absentMs, [this, seat] {
                if (_phase == Phase::Grabbing && _turn == seat)
                    grab(seat, false);
            });
        break;
    case Phase::Betting:
        if (seat != _banker && !_round[seat].betDone)
            armSeat(seat, timings().absentMs, [this, seat] {
                if (_phase == Phase::Betting && !_round[seat].betDone) {
                    autoBet(seat, nullptr);
                    if (allBet())
                        deal();
                }
            });
        break;
    case Phase::Opening:
        if (!_round[seat].opened)
            armSeat(seat, timings().absentMs, [this, seat] {
                if (_phase == Phase::Opening && !_round[seat].opened)
                    open(seat, nullptr);
            });
        break;
    default: break;
    }
}

void GrabBankerTable::seatCameBack(int seat)
{
    if (_phase == Phase::Grabbing && _turn == seat) {
        // Back in the middle of its grab turn: the whole time again.
        cancelTimer(_round[seat].timer);
        // Announces the turn to the whole table again and moves the deadline, so the other clients
        // restart their countdown too.
        grabTurn(seat);
        return;
    }
    // The phase's own deadline decides for it now.
    cancelTimer(_round[seat].timer);
}

} // namespace qelserver
