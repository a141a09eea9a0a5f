/*
 * Runs a table's poker hands from the deal to the payout. beginHand copies the seated players into
 * _hand and calls dealHand; startRound picks the first seat to act, and turn arms its timer.
 * Player bets, timeouts and robot decisions are judged by classify and carried out by apply, after
 * which advance finds the next turn or closes the round, and afterRound decides what follows.
 * showdown and endWithoutShowdown pay through settle, then sendResult and afterHand clear the
 * table. _phase and _actor say whose action counts, so late timers and requests out of turn have
 * no effect.
 */
#include "server/PokerTable.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "protocol/PokerProtocol.h"
#include "server/Log.h"

namespace qelserver {

namespace {

// Whatever negative amount a robot's decision gives, robotAct turns it into this one value before
// classify judges it.
constexpr int64_t kFoldCents = -100; // the clients' fold amount, -1.00

} // namespace

// The accounts are kept by pointer, so they must outlive the table.
PokerTable::PokerTable(GameContext& context, const PokerConfig& config, int number, const char* game)
    : SeatedTable(context, kSeats, number, game,
        {config.robotMinMs, config.robotMaxMs, config.readyTimeoutMs, config.startDelayMs})
    , _accounts(&context.accounts())
    , _coin(context.room().coin)
    , _config(config)
{
}

// Breaks off a running hand without a winner: people still in it get back all they put in, while
// chips of folded seats and of robots are not returned.
void PokerTable::abandon()
{
    if (running()) {
        for (int s = 0; s < kSeats; ++s) {
            HandSeat& h = _hand[s];
            if (live(s) && !h.robot && h.totalBet > 0) {
                serverLog("%s table %d: hand %d abandoned; %s gets back %s", game(), number(), _handNumber,
                    h.account.c_str(), money(h.totalBet).c_str());
                giveChips(s, h.totalBet);
                h.totalBet = 0;
            }
        }
    }
    // Must follow the refunds: giveChips credits against _round, which settleHand closes and sets
    // to 0.
    settleHand();
    _phase = Phase::Idle;
    SeatedTable::abandon();
}

// Forgets the ids without cancelling, so that a later cancelTimer does not act on a timer that is
// already gone.
void PokerTable::timersCancelled() { _flowTimer = _turnTimer = 0; }

// ---- timers ----------------------------------------------------------------

void PokerTable::flowAfter(int64_t delayMs, std::function<void()> fn)
{
    // One flow step is pending at a time; scheduling another drops the one before it.
    cancelTimer(_flowTimer);
    _flowTimer = schedule(delayMs, [this, fn = std::move(fn)] {
        // Cleared before fn runs, because fn may call flowAfter itself, as the payout step in
        // endWithoutShowdown does; clearing afterwards would lose the id of the new timer.
        _flowTimer = 0;
        fn();
    });
}

void PokerTable::cancelFlow()
{
    cancelTimer(_flowTimer);
    cancelTimer(_turnTimer);
    stopGameTimers();
}

// ---- texts -----------------------------------------------------------------

std::string PokerTable::money(int64_t cents) { return formatCents(cents); }

// Rounds up, so time that is left does not show as 0: 1 ms gives 1, 1000 gives 1, 1001 gives 2.
// Zero and negative times give 0.
std::string PokerTable::seconds(int64_t ms) { return num(ms <= 0 ? 0 : (ms + 999) / 1000); }

// ---- seats -----------------------------------------------------------------

bool PokerTable::isParticipant(int seat) const
{
    // A chair can change hands while a hand is played. seatChanged gives the new occupant another
    // number, so comparing it with the one noted at the deal keeps a newcomer from passing for the
    // player who was dealt in.
    return seat >= 0 && seat < kSeats && _hand[seat].dealt && _hand[seat].occupancy == _occupancy[seat];
}

int PokerTable::liveCount() const
{
    int n = 0;
    for (int s = 0; s < kSeats; ++s)
        if (live(s))
            ++n;
    return n;
}

int PokerTable::someLiveSeat() const
{
    // The lowest live seat, or -1. endWithoutShowdown takes it for the winner, which holds because
    // that path is entered with at most one live seat.
    for (int s = 0; s < kSeats; ++s)
        if (live(s))
            return s;
    return -1;
}

bool PokerTable::takesNewcomer() const
{
    if (finished())
        return false;
    for (int s = 0; s < kSeats; ++s) {
        const Seat* seat = seats().at(s);
        if (seat->kind == Seat::Kind::Empty)
            return true;
        // A robot can be replaced between hands or once it has folded, but not while it still
        // competes for the pot.
        if (seat->kind == Seat::Kind::Robot && !(isParticipant(s) && live(s)))
            return true;
    }
    return false;
}

int64_t PokerTable::accountCents(const std::string& account) const
{
    AccountInfo info;
    // An account that cannot be read counts as empty, so it fails a positive entry minimum instead
    // of playing on an unknown balance.
    if (!_accounts->get(account, &info))
        return 0;
    switch (_coin) {
    case CoinKind::Bank: return info.bankCents;
    case CoinKind::Arcade: return info.arcadeCents;
    case CoinKind::Card: break;
    }
    return info.cardCents;
}

int64_t PokerTable::occupantBalance(int seat) const
{
    // A robot's money lives in its seat, a person's in the accounts, read afresh on each call.
    // During a hand, bets are checked against HandSeat::stack instead.
    const Seat* s = seats().at(seat);
    if (!s || s->kind == Seat::Kind::Empty)
        return 0;
    if (s->kind == Seat::Kind::Robot)
        return s->robotCents;
    return accountCents(s->name);
}

int64_t PokerTable::baseCents() const
{
    // Rounding matters because the antes are a double: 0.29 * 100 comes out just below 29 and
    // would be cut to 28. The result is at least one cent, so the base is never zero.
    int64_t base = std::llround(ctx().room().antes * 100.0);
    return base > 0 ? base : 1;
}

int64_t PokerTable::potCents() const
{
    // Folded seats count too, as their chips stay in the pot. A bet returned at the showdown has
    // already left totalBet.
    int64_t pot = 0;
    for (const HandSeat& h : _hand)
        if (h.dealt)
            pot += h.totalBet;
    return pot;
}

int64_t PokerTable::robotPurse() const
{
    if (_config.robotPurseCents > 0)
        return _config.robotPurseCents;
    return SeatedTable::robotPurse();
}

// The new number ends the previous occupant's part in the hand (see isParticipant), and the fresh
// Extra drops a wait for the next hand that was theirs.
void PokerTable::seatChanged(int seat)
{
    _occupancy[seat] = _nextOccupancy++;
    _extra[seat] = Extra();
}

// ---- sending ---------------------------------------------------------------

bool PokerTable::watching(int seat) const { return isOnline(seat) && !_extra[seat].waitNext; }

void PokerTable::sendHand(int seat, int command, const Fields& fields)
{
    if (watching(seat))
        ctx().send(seats().at(seat)->session, command, fields);
}

void PokerTable::broadcastHand(int command, const Fields& fields)
{
    for (int s = 0; s < kSeats; ++s)
        sendHand(s, command, fields);
}

void PokerTable::sendSnapshot(int seat) { send(seat, POKER_CMD_TABLE_INFO, snapshot(seat, seatRecords())); }

void PokerTable::sendSnapshotsToReady(bool reset)
{
    std::string records;
    bool built = false;
    for (int s = 0; s < kSeats; ++s) {
        if (!isOnline(s) || !seats().at(s)->ready)
            continue;
        // The records are the same for all receivers, so they are built once, and not at all when
        // nobody is ready.
        if (!built) {
            records = seatRecords();
            built = true;
        }
        if (reset)
            send(s, POKER_CMD_RESET, {});
        send(s, POKER_CMD_TABLE_INFO, snapshot(s, records));
    }
}

void PokerTable::notifyWaiting()
{
    // Players who wait for the next hand see who sits where now; a player
    // still looking at the last result gets the table on continuing.
    sendSnapshotsToReady(false);
}

// ---- players coming and going ------------------------------------------------

bool PokerTable::seatNewcomer(const PlayerInfo& player)
{
    if (!takesNewcomer())
        return false;
    int target = -1;
    for (int s = 0; s < kSeats && target < 0; ++s)
        if (seats().at(s)->kind == Seat::Kind::Empty)
            target = s;
    // Empty chairs are taken from the lowest seat up, robots from the highest seat down, and a
    // robot goes only when no chair is empty.
    for (int s = kSeats - 1; s >= 0 && target < 0; --s)
        if (seats().at(s)->kind == Seat::Kind::Robot && !(isParticipant(s) && live(s)))
            target = s;
    if (target < 0)
        return false;
    if (isRobot(target))
        freeSeat(target);
    // The seat that counts is the one seatPlayer returns, not target; freeing the robot above only
    // made sure that there is a place.
    const int seat = seatPlayer(player, !running());
    if (seat < 0)
        return false;
    fillRobots();
    const std::string records = seatRecords();
    send(seat, POKER_CMD_TABLE_INFO, snapshot(seat, records));
    if (running()) {
        // A newcomer watches the hand from a seat that is out of it.
        if (_phase == Phase::Betting && _actor >= 0)
            sendTurn(seat, _turnDeadline - ctx().nowMs());
        return true;
    }
    for (int s = 0; s < kSeats; ++s)
        if (s != seat && isOnline(s) && seats().at(s)->ready)
            send(s, POKER_CMD_TABLE_INFO, snapshot(s, records));
    maybeStart();
    return true;
}

void PokerTable::rejoin(int seat, const PlayerInfo& player)
{
    SessionId old = 0;
    if (!reclaimSeat(seat, player.session, &old))
        return;
    Seat* s = seats().at(seat);
    // Without this, watching would keep the rest of the hand from a player who had earlier asked
    // for the next one.
    _extra[seat].waitNext = false;
    // Between hands, coming back counts as being ready, and the player may be the last one the
    // start was waiting for.
    if (!running()) {
        s->ready = true;
        send(seat, POKER_CMD_RESET, {});
        sendSnapshot(seat);
        maybeStart();
        return;
    }
    s->ready = false;
    sendSnapshot(seat);
    if (isParticipant(seat))
        sendOwnCards(seat);
    // leave sets the session to 0 and tells the others OFFLINE, so an old session of 0 means that
    // this has to be taken back. When a new connection replaces one still open, the others were
    // never told of an absence.
    if (old == 0)
        for (int to = 0; to < kSeats; ++to)
            if (to != seat)
                sendHand(to, POKER_CMD_ONLINE, {num(seat)});
    if (_phase == Phase::Betting && _actor >= 0) {
        // The deadline can already have passed while the turn goes on, because turn lets the timer
        // run graceMs longer; the player then sees 0 and not a negative time.
        int64_t left = _turnDeadline - ctx().nowMs();
        sendTurn(seat, left > 0 ? left : 0);
    }
    rejoinedMidHand(seat);
}

void PokerTable::leave(SessionId session)
{
    const int seat = seatOfSession(session);
    if (seat < 0)
        return;
    Seat* s = seats().at(seat);
    if (running() && isParticipant(seat)) {
        // The hand is the player's until it ends: it folds while it still has
        // a decision to make; an all-in hand goes on to the showdown.
        s->session = 0;
        s->ready = false;
        _extra[seat].waitNext = false;
        // Worked out before markFolded changes the answer. Phase::Showdown is left out because the
        // last live seat may be waiting there for its pot: folding it would leave
        // endWithoutShowdown without a winner.
        const bool folds = live(seat) && canPutMore(seat) && _phase != Phase::Showdown;
        if (folds) {
            serverLogRepeat("%s table %d: seat %d left during hand %d; folded", game(), number(), seat, _handNumber);
            markFolded(seat);
        }
        // After the fold, whose tip would hide the mark, and before the next turn.
        broadcastHand(POKER_CMD_OFFLINE, {num(seat)});
        if (folds)
            afterFold(seat);
        return;
    }
    if (!releaseSeat(seat))
        return;
    // While a hand runs, the departure of someone who is not in it changes nothing for the
    // players; afterHand refills the seats and sends the new table.
    if (!running()) {
        notifyWaiting();
        maybeStart();
    }
}

void PokerTable::ready(SessionId session)
{
    const int seat = seatOfSession(session);
    if (seat < 0)
        return;
    Seat* s = seats().at(seat);
    if (running()) {
        // A seat still in the hand has to see it through. Folded players and newcomers may ask
        // early, and afterHand then keeps them ready.
        if (isParticipant(seat) && live(seat)) {
            serverLogRepeat(
                "%s table %d: seat %d asks for the next hand while playing this one; ignored", game(), number(), seat);
            return;
        }
        // Out of this hand: the player waits for the next one and hears no more of this.
        _extra[seat].waitNext = true;
        s->ready = true;
        return;
    }
    // Checked here and again in beginHand, since the balance can change between this request and
    // the start.
    if (occupantBalance(seat) < limitCents()) {
        kickShortOfCoins(session);
        return;
    }
    s->ready = true;
    send(seat, POKER_CMD_RESET, {});
    sendSnapshot(seat);
    maybeStart();
}

// ---- requests --------------------------------------------------------------

void PokerTable::message(SessionId session, const Frame& frame)
{
    const int seat = seatOfSession(session);
    if (seat < 0) {
        serverLogRepeat(
            "%s table %d: command %d from a player without a seat; ignored", game(), number(), frame.command);
        return;
    }
    if (frame.command == POKER_CMD_BET)
        handleBet(seat, frame);
    else
        gameMessage(seat, session, frame);
}

void PokerTable::handleBet(int seat, const Frame& frame)
{
    if (!running() || _phase != Phase::Betting || _actor != seat || !isParticipant(seat) || _hand[seat].robot) {
        serverLogRepeat("%s table %d: bet from seat %d out of turn; ignored", game(), number(), seat);
        return;
    }
    const std::string text = frame.fields.empty() ? std::string() : frame.fields[PokerField::Bet::AMOUNT];
    char* end = nullptr;
    // An overlong text is not parsed at all: end stays null and the test below refuses it. That
    // test also wants the whole text used up, so "12x" fails, as do "nan" and "inf". The bound of
    // 1e10 keeps the value in cents well within int64_t.
    const double value = text.size() > 32 ? 0.0 : strtod(text.c_str(), &end);
    if (text.empty() || text.size() > 32 || !end || *end != '\0' || !std::isfinite(value) || std::fabs(value) > 1e10) {
        serverLogRepeat("%s table %d: bet %s from seat %d is not an amount; ignored", game(), number(),
            logQuote(text, 40).c_str(), seat);
        return;
    }
    const double hundredths = value * 100.0;
    const int64_t cents = std::llround(hundredths);
    // The tolerance absorbs binary rounding: "1.15" becomes a hair under 115 and is taken as 115
    // cents, while "1.005" is about half a cent off and is refused.
    if (std::fabs(hundredths - static_cast<double>(cents)) > 0.001) {
        serverLogRepeat(
            "%s table %d: bet %s from seat %d is not in whole cents; ignored", game(), number(), text.c_str(), seat);
        return;
    }
    int64_t chips = 0;
    // classify answers with the action code and sets the chips to add to the seat's bet. A
    // negative code refuses the amount; 0 is a fold.
    const int code = classify(seat, cents, &chips);
    if (code < 0) {
        serverLogRepeat(
            "%s table %d: bet %s from seat %d is not allowed now; ignored", game(), number(), text.c_str(), seat);
        return;
    }
    apply(seat, code, chips);
}

// ---- chips -----------------------------------------------------------------

bool PokerTable::takeChips(int seat, int64_t cents)
{
    // Taking nothing succeeds, so a zero amount needs no special care from the caller.
    if (cents <= 0)
        return true;
    HandSeat& h = _hand[seat];
    if (cents > h.stack)
        return false;
    if (h.robot) {
        if (!isParticipant(seat))
            return false;
        // The seat's purse and the hand's stack are lowered together. A robot whose chair has
        // passed to someone else is refused above, or the newcomer's seat would be charged.
        seats().at(seat)->robotCents -= cents;
    } else if (!_accounts->stake(round(), h.account, _coin, cents)) {
        serverLog("%s table %d: cannot take %s from %s", game(), number(), money(cents).c_str(), h.account.c_str());
        return false;
    }
    // Reached only after the money itself has moved, so a refused stake leaves the stack as it
    // was.
    h.stack -= cents;
    return true;
}

void PokerTable::giveChips(int seat, int64_t cents)
{
    if (cents <= 0)
        return;
    HandSeat& h = _hand[seat];
    if (h.robot) {
        h.stack += cents;
        // A robot that has given up its seat has folded: it wins nothing.
        if (isParticipant(seat))
            seats().at(seat)->robotCents += cents;
        return;
    }
    // Uses _round directly where takeChips calls round(): a payment belongs to the round its
    // stakes opened and must not open another.
    if (!_accounts->credit(_round, h.account, _coin, cents)) {
        serverLog("%s table %d: cannot pay %s to %s; the stake stays open", game(), number(), money(cents).c_str(),
            h.account.c_str());
        // Remembered until the hand ends: settle reports a net of 0, sendResult sends a notice in
        // place of the result, and settleHand passes the account on to settleRound.
        h.unpaid = true;
        return;
    }
    h.stack += cents;
}

bool PokerTable::postStake(int seat, int64_t cents, bool intoRound)
{
    HandSeat& h = _hand[seat];
    // A short stack posts what it has and is all-in: asked for 500 with 300 left, it posts 300.
    // The result is false when nothing was posted. _currentBet is not touched, so a caller whose
    // post is to be matched sets it itself.
    const int64_t amount = cents < h.stack ? cents : h.stack;
    if (amount <= 0 || !takeChips(seat, amount))
        return false;
    h.totalBet += amount;
    if (intoRound)
        h.roundBet += amount;
    return true;
}

// ---- the hand ----------------------------------------------------------------

void PokerTable::beginHand()
{
    if (running() || finished() || !onlineReady())
        return;
    // A player whose balance fell below the entry minimum meanwhile goes.
    for (int s = 0; s < kSeats; ++s) {
        if (isOnline(s) && occupantBalance(s) < limitCents()) {
            kickShortOfCoins(seats().at(s)->session);
            // Freed before fillRobots below, so that the chair can be filled for this hand.
            freeSeat(s);
        }
    }
    if (onlineHumans() == 0) {
        markFinishedIfEmpty();
        return;
    }
    fillRobots();
    topUpRobots();
    stopReadyDeadline();

    ++_handNumber;
    // The first hand takes the configured dealer if that is a valid seat, otherwise a random one;
    // later hands pass the deal on to the next seat.
    if (_dealer < 0) {
        std::uniform_int_distribution<int> pick(0, kSeats - 1);
        _dealer = _config.firstDealer >= 0 && _config.firstDealer < kSeats ? _config.firstDealer : pick(ctx().random());
    } else {
        _dealer = nextSeat(_dealer);
    }
    for (int s = 0; s < kSeats; ++s) {
        const Seat* seat = seats().at(s);
        // Starting from a fresh HandSeat clears the bets, the fold and the unpaid mark of the last
        // hand.
        HandSeat h;
        h.dealt = true;
        h.occupancy = _occupancy[s];
        h.robot = seat->kind == Seat::Kind::Robot;
        h.account = h.robot ? std::string() : seat->name;
        h.userId = seat->userId;
        // A copy of the balance that limits all bets of this hand. takeChips and giveChips move it
        // along with the real money, so chips must not be moved past them.
        h.stack = occupantBalance(s);
        _hand[s] = h;
        _extra[s].waitNext = false;
    }
    _currentBet = 0;
    _actor = -1;
    _phase = Phase::Dealing;
    dealHand();
}

// An all-in seat is live but has no stack: it can win pots, yet is never asked to act again.
bool PokerTable::canPutMore(int seat) const { return live(seat) && _hand[seat].stack > 0; }

bool PokerTable::needsToAct(int seat) const
{
    // A seat is asked if it has not acted since the last raise or has not matched the bet: with
    // _currentBet at 300, a seat with 100 in is asked, one that acted and has 300 in is not.
    const HandSeat& h = _hand[seat];
    return live(seat) && canPutMore(seat) && (!h.acted || h.roundBet < _currentBet);
}

bool PokerTable::bettingPossible() const
{
    int able = 0;
    int last = -1;
    for (int s = 0; s < kSeats; ++s) {
        if (canPutMore(s)) {
            ++able;
            last = s;
        }
    }
    if (able >= 2)
        return true;
    // One player with chips left still answers a bet it has not matched.
    return able == 1 && _hand[last].roundBet < _currentBet;
}

void PokerTable::startRound(int firstSeat, bool keepBets)
{
    // With keepBets, stakes posted before the round count towards matching _currentBet. Otherwise
    // the round starts from zero; totalBet, from which the pots are made, is kept either way.
    if (!keepBets) {
        for (HandSeat& h : _hand)
            h.roundBet = 0;
        _currentBet = 0;
    }
    // Cleared even when the bets are kept, so a seat whose posted stake already equals the current
    // bet still gets its turn to check or raise.
    for (HandSeat& h : _hand)
        h.acted = false;
    _phase = Phase::Betting;
    _actor = -1;
    // With nobody left to bet against, the round closes at once, still through roundOver, so that
    // the usual delay and afterRound follow.
    if (!bettingPossible()) {
        roundOver();
        return;
    }
    const int first = firstSeat >= 0 && firstSeat < kSeats ? firstSeat : 0;
    for (int k = 0; k < kSeats; ++k) {
        const int s = (first + k) % kSeats;
        if (needsToAct(s)) {
            turn(s);
            return;
        }
    }
    roundOver();
}

void PokerTable::turn(int seat)
{
    _actor = seat;
    // The deadline shown to the players leaves out graceMs, which is added to the timer alone: a
    // bet sent in the last moment still arrives in time.
    _turnDeadline = ctx().nowMs() + _config.turnMs;
    int64_t delay = _config.turnMs + _config.graceMs;
    if (_hand[seat].robot)
        delay = robotDelay();
    else if (!isOnline(seat) || !isParticipant(seat))
        delay = _config.absentMs;
    cancelTimer(_turnTimer);
    _turnTimer = schedule(delay, [this, seat] {
        _turnTimer = 0;
        turnTimeout(seat);
    });
    sendTurn(-1, _config.turnMs);
}

void PokerTable::turnTimeout(int seat)
{
    // The turn may have moved on since the timer was set; a timeout counts only for the seat that
    // is still to act.
    if (_phase != Phase::Betting || _actor != seat)
        return;
    if (_hand[seat].robot) {
        robotAct(seat);
        return;
    }
    // The player's time is up: a check when it costs nothing, else a fold.
    int64_t chips = 0;
    int code = classify(seat, 0, &chips);
    if (code < 0) {
        code = 0;
        chips = 0;
    }
    serverLog("%s table %d: seat %d timed out in hand %d", game(), number(), seat, _handNumber);
    apply(seat, code, chips);
}

void PokerTable::robotAct(int seat)
{
    const Limits limit = limits(seat);
    // The game fills in its part of the view; the seat, pot and limits are set here, over whatever
    // robotView put there.
    poker::RobotTurn view = robotView(seat);
    view.seat = seat;
    view.pot = potCents();
    view.toCall = limit.toCall;
    view.minRaise = limit.minRaise;
    view.maxRaise = limit.maxRaise;
    view.allIn = limit.allIn;
    view.fixedRaise = limit.fixedRaise;
    view.baseCents = baseCents();
    int64_t amount = _config.robotPolicy ? _config.robotPolicy(view)
                                         : poker::robotDecision(view, ctx().random(), _config.robotSamples);
    if (amount < 0)
        amount = kFoldCents;
    int64_t chips = 0;
    int code = classify(seat, amount, &chips);
    if (code < 0) {
        // Whatever plays for a seat is held to the rules like a player.
        serverLog("%s table %d: the robot's %s for seat %d is not allowed; it checks or folds", game(), number(),
            money(amount).c_str(), seat);
        code = classify(seat, 0, &chips);
        if (code < 0) {
            code = 0;
            chips = 0;
        }
    }
    apply(seat, code, chips);
}

void PokerTable::apply(int seat, int code, int64_t chips)
{
    // Every decision passes here, so the timer goes first; left running, it could time out the
    // same seat if its turn came round again.
    cancelTimer(_turnTimer);
    if (code == 0) {
        fold(seat);
        return;
    }
    HandSeat& h = _hand[seat];
    // The chips are taken before the bet is recorded. If that fails the seat folds, and the pot
    // holds no chips that were not paid.
    if (chips > 0 && !takeChips(seat, chips)) {
        serverLog("%s table %d: seat %d cannot pay %s; it folds", game(), number(), seat, money(chips).c_str());
        fold(seat);
        return;
    }
    h.roundBet += chips;
    h.totalBet += chips;
    // A raise asks everybody else again: after a bet of 100 and a raise to 300, the first bettor
    // must answer. An all-in that brings a seat to 200 against 300 raises nothing and leaves the
    // others' acted marks alone.
    if (h.roundBet > _currentBet) {
        _currentBet = h.roundBet;
        for (int s = 0; s < kSeats; ++s)
            if (s != seat)
                _hand[s].acted = false;
    }
    h.acted = true;
    // Announced before advance, which may send the next turn, so the players see the action first.
    announceAction(seat, code, chips);
    advance();
}

void PokerTable::fold(int seat)
{
    if (!live(seat))
        return;
    markFolded(seat);
    afterFold(seat);
}

void PokerTable::markFolded(int seat)
{
    // Kept apart from afterFold so that leave can send its OFFLINE message between the fold and
    // whatever the fold sets off.
    HandSeat& h = _hand[seat];
    h.folded = true;
    h.acted = true;
    announceAction(seat, 0, 0);
    folded(seat);
}

void PokerTable::afterFold(int seat)
{
    if (liveCount() <= 1) {
        endWithoutShowdown();
        return;
    }
    // A player can fold out of turn by leaving. Then the seat to act keeps its turn and its timer;
    // only a fold by the actor moves play on.
    if (_phase == Phase::Betting && seat == _actor) {
        cancelTimer(_turnTimer);
        advance();
    }
}

void PokerTable::advance()
{
    if (liveCount() <= 1) {
        endWithoutShowdown();
        return;
    }
    int able = 0;
    int last = -1;
    for (int s = 0; s < kSeats; ++s) {
        if (canPutMore(s)) {
            ++able;
            last = s;
        }
    }
    // The reverse of bettingPossible: the round is over when no seat has chips left, or when the
    // single one that has them has matched the bet.
    if (able == 0 || (able == 1 && _hand[last].roundBet >= _currentBet)) {
        roundOver();
        return;
    }
    // The search starts behind the actor and ends with the actor itself. Finding nobody means that
    // all who can bet have acted and matched.
    const int from = _actor >= 0 ? _actor : 0;
    for (int k = 1; k <= kSeats; ++k) {
        const int s = (from + k) % kSeats;
        if (needsToAct(s)) {
            turn(s);
            return;
        }
    }
    roundOver();
}

void PokerTable::roundOver()
{
    _actor = -1;
    cancelTimer(_turnTimer);
    // Leaving Phase::Betting makes handleBet refuse bets while the delay before afterRound runs.
    _phase = Phase::Street;
    flowAfter(_config.streetDelayMs, [this] { afterRound(); });
}

void PokerTable::showdown()
{
    cancelFlow();
    _phase = Phase::Showdown;
    _actor = -1;
    std::vector<int64_t> totals(kSeats, 0);
    std::vector<bool> alive(kSeats, false);
    for (int s = 0; s < kSeats; ++s) {
        totals[static_cast<std::size_t>(s)] = _hand[s].totalBet;
        alive[static_cast<std::size_t>(s)] = live(s);
    }
    // A bet nobody could match goes back before the pots are made.
    int64_t back = 0;
    // With 1000 from one seat against an all-in of 400, 600 goes back and both totals are 400.
    // Lowering totalBet as well keeps the returned chips out of the pots, the winnings and the
    // rake.
    const int owner = poker::uncalledBet(totals, alive, &back);
    if (owner >= 0) {
        HandSeat& h = _hand[owner];
        h.totalBet -= back;
        // What goes back can exceed the bet of the current round, so the round bet stops at 0.
        h.roundBet = h.roundBet > back ? h.roundBet - back : 0;
        totals[static_cast<std::size_t>(owner)] = h.totalBet;
        giveChips(owner, back);
        announceReturn(owner, back);
    }
    std::vector<int64_t> scores(kSeats, -1);
    for (int s = 0; s < kSeats; ++s)
        if (live(s))
            scores[static_cast<std::size_t>(s)] = poker::evaluateHand(handCards(s)).score;
    const std::vector<poker::Pot> pots = poker::buildPots(totals, alive);
    // The cents that do not divide evenly go out from the seat after the dealer on.
    const std::vector<int64_t> paid = settle(poker::awardPots(pots, scores, nextSeat(_dealer)));
    announceShowdown(paid);
    flowAfter(_config.resultDelayMs, [this] { sendResult(); });
}

void PokerTable::endWithoutShowdown()
{
    // A fold can end the hand between rounds too; the pending afterRound step must not then deal
    // on.
    cancelFlow();
    _phase = Phase::Showdown;
    _actor = -1;
    // The winner is looked up when the delay is over. leave does not fold a seat in
    // Phase::Showdown, so the last live seat is still found, even if its player has gone.
    flowAfter(_config.showdownDelayMs, [this] {
        const int winner = someLiveSeat();
        std::vector<int64_t> payout(kSeats, 0);
        if (winner >= 0)
            payout[static_cast<std::size_t>(winner)] = potCents();
        const std::vector<int64_t> paid = settle(payout);
        if (winner >= 0)
            announceWin(winner, paid[static_cast<std::size_t>(winner)]);
        flowAfter(_config.resultDelayMs, [this] { sendResult(); });
    });
}

std::vector<int64_t> PokerTable::settle(std::vector<int64_t> payout)
{
    payout.resize(kSeats, 0);
    for (int s = 0; s < kSeats; ++s) {
        HandSeat& h = _hand[s];
        if (!h.dealt)
            continue;
        int64_t& paid = payout[static_cast<std::size_t>(s)];
        // The rake is taken from the profit, not from the pot: a payout of 800 on a stake of 400
        // at a rate of 0.05 costs 20 and pays 780. Fractions of a cent are dropped in the winner's
        // favour. As paid refers into payout, the returned and announced amounts are those after
        // the rake.
        const int64_t net = paid - h.totalBet;
        if (net > 0 && _config.rakeRate > 0) {
            const int64_t rake = static_cast<int64_t>(static_cast<double>(net) * _config.rakeRate);
            paid -= rake;
        }
        // Must come before net is set, because a failed credit is what marks the seat unpaid.
        giveChips(s, paid);
        // A seat whose payout was not stored gets its stake back at the next start.
        h.net = h.unpaid ? 0 : paid - h.totalBet;
    }
    return payout;
}

Fields PokerTable::actionFields(
    int code, int seat, const std::string& amount, const std::string& stack, const std::string& currentBet) const
{
    // The total is read from the seat here, so totalBet must be up to date before an action is
    // announced, as it is in apply.
    Fields f(PokerField::Action::FIELD_COUNT);
    f[PokerField::Action::CODE] = num(code);
    f[PokerField::Action::SEAT] = num(seat);
    f[PokerField::Action::AMOUNT] = amount;
    f[PokerField::Action::STACK] = stack;
    f[PokerField::Action::CURRENT_BET] = currentBet;
    f[PokerField::Action::TOTAL_BET] = money(_hand[seat].totalBet);
    return f;
}

Fields PokerTable::goldFields(int seat, const std::string& userId, int64_t cents)
{
    Fields f(PokerField::Gold::FIELD_COUNT);
    f[PokerField::Gold::SEAT] = num(seat);
    f[PokerField::Gold::USER_ID] = userId;
    f[PokerField::Gold::AMOUNT] = money(cents);
    return f;
}

void PokerTable::sendResult()
{
    std::string rows;
    for (int s = 0; s < kSeats; ++s) {
        const HandSeat& h = _hand[s];
        if (!h.dealt)
            continue;
        if (!rows.empty())
            rows += ";";
        Fields row(PokerField::ResultRow::FIELD_COUNT);
        row[PokerField::ResultRow::SEAT] = num(s);
        row[PokerField::ResultRow::USER_ID] = num(h.userId);
        row[PokerField::ResultRow::NET] = money(h.net);
        rows += joinFields(row, '#');
    }
    // A player whose payout was not stored gets the notice instead of the rows; the others see
    // that seat with a net of 0.
    for (int s = 0; s < kSeats; ++s) {
        if (_hand[s].dealt && _hand[s].unpaid)
            sendHand(s, CMD_MESSAGE, {kTextNotStored});
        else
            sendHand(s, resultCommand(), {rows});
    }
    afterHand();
}

RoundId PokerTable::round()
{
    // Opened on first use, which in this code is the first stake taken from an account; robots'
    // bets alone open no round.
    if (_round == 0)
        _round = _accounts->openRound(
            std::string(game()) + "/" + std::to_string(ctx().room().id) + "/table" + std::to_string(number()));
    return _round;
}

void PokerTable::settleHand()
{
    // Reads the dealt and unpaid marks, so it has to run before afterHand clears dealt.
    std::vector<std::string> unpaid;
    for (int s = 0; s < kSeats; ++s)
        if (_hand[s].dealt && _hand[s].unpaid)
            unpaid.push_back(_hand[s].account);
    if (_round != 0)
        _accounts->settleRound(_round, unpaid);
    // The next stake opens a round of its own.
    _round = 0;
}

void PokerTable::afterHand()
{
    settleHand();
    cancelFlow();
    _phase = Phase::Idle;
    _actor = -1;
    // From here on isParticipant is false for all seats, so robots may be replaced and players may
    // leave without folding.
    for (int s = 0; s < kSeats; ++s)
        _hand[s].dealt = false;
    // The seats of players who left during the hand are free now.
    for (int s = 0; s < kSeats; ++s) {
        if (isAway(s))
            freeSeat(s);
    }
    for (int s = 0; s < kSeats; ++s) {
        // Robots are ready at once. A person stays ready if they asked for the next hand during
        // this one; the rest must ask now, or come back through rejoin.
        Seat* seat = seats().at(s);
        if (seat->kind == Seat::Kind::Robot)
            seat->ready = true;
        else if (seat->kind == Seat::Kind::Human && !_extra[s].waitNext)
            seat->ready = false;
        _extra[s].waitNext = false;
    }
    // Comes after the seats of absent players are freed, so that they no longer count, and before
    // robots are added to a table that may be finished.
    markFinishedIfEmpty();
    if (finished())
        return;
    fillRobots();
    // Those who asked for the next hand early get the table now.
    sendSnapshotsToReady(true);
    armReadyDeadline();
    maybeStart();
}

} // namespace qelserver
