/*
 * Runs one three-seat table from seating through dealing, calling, doubling and playing to payment
 * and the next hand. _phase and _actor say whose decision is awaited; armAction starts that seat's
 * timer and the prompts tell the clients. A client's request in message and an expired timer in
 * act both end in doCall, doDouble or doPlay, which cancel the timer, broadcast the outcome and
 * move the game on. finishGame pays through the account store and delays the settlement by a
 * timer, after which afterGame tidies the seats and may start another hand.
 */
#include "server/LandlordTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "protocol/DDZProtocol.h"
#include "server/LandlordSettlement.h"
#include "server/Log.h"

namespace qelserver {

using namespace DDZField;

namespace {

std::string flag(bool on) { return on ? "1" : "0"; }

std::string num(int64_t v) { return std::to_string(v); }

// Whole seconds for the client's clock, rounded up.
std::string seconds(int64_t ms) { return num(ms <= 0 ? 0 : (ms + 999) / 1000); }

} // namespace

LandlordTable::LandlordTable(GameContext& context, const LandlordConfig& config, int number)
    : SeatedTable(
        context, 3, number, "dizhu", {config.robotMinMs, config.robotMaxMs, config.readyTimeoutMs, config.startDelayMs})
    , _config(config)
{
}

// Stops the decision timers of the three seats only; the deal and settlement timers have their own
// handles and are left running.
void LandlordTable::cancelSeatTimers()
{
    for (SeatGame& g : _game)
        cancelTimer(g.timer);
}

// ---- seats -----------------------------------------------------------------

bool LandlordTable::takesNewcomer() const
{
    // A seat held by a robot counts as room, since seatNewcomer can free it. A pending settlement
    // timer keeps newcomers out, so the seats still match the prepared rows when they are sent.
    return !running() && !finished() && _settleTimer == 0
        && (seats().count(Seat::Kind::Empty) > 0 || seats().count(Seat::Kind::Robot) > 0);
}

bool LandlordTable::hostButton(int seat) const { return running() && isHuman(seat); }

std::string LandlordTable::hostButtonList() const
{
    return flag(hostButton(0)) + "," + flag(hostButton(1)) + "," + flag(hostButton(2));
}

std::string LandlordTable::goldText(int seat) const { return formatCents(balanceCents(seat)); }

// Run between games: seats of players who are away are freed, the robots are made ready and the
// gaps are filled again.
void LandlordTable::releaseAbsent()
{
    for (int s = 0; s < 3; ++s) {
        if (isAway(s))
            freeSeat(s);
    }
    for (int s = 0; s < 3; ++s) {
        Seat* seat = seats().at(s);
        if (seat->kind == Seat::Kind::Robot) {
            seat->ready = true;
            // The house tops its robots up so that a table never runs dry.
            if (seat->robotCents < limitCents())
                seat->robotCents = robotPurse();
        }
    }
    // Checked before fillRobots, so that the test sees the seats as the players left them. A table
    // that is finished gets no new robots.
    markFinishedIfEmpty();
    if (!finished())
        fillRobots();
}

// Only forgets the handles and cancels nothing itself. A handle left over in _settleTimer would
// make takesNewcomer refuse everyone.
void LandlordTable::timersCancelled()
{
    _dealTimer = _settleTimer = 0;
    for (SeatGame& g : _game)
        g.timer = 0;
}

// Whoever holds the seat next starts with a blank state, without the hand, hosting or time-out
// count of the one before.
void LandlordTable::seatChanged(int seat) { _game[seat] = SeatGame(); }

// ---- sending ---------------------------------------------------------------

std::string LandlordTable::money(double coins) const { return rateText(coins); }

// Calls travel as coins, not points: with antes of 0.5, a call of 3 points is written as 1.5. The
// call branch of message divides by the antes to get the points back.
std::string LandlordTable::callAmount(int points) const { return money(ctx().room().antes * points); }

// The multiple while the game runs. Spring and anti-spring are left out because they are known
// only at the end, so one bomb shows 2 here and a spring then raises the final multiple to 4.
int64_t LandlordTable::multiple() const
{
    LandlordStakes stakes;
    stakes.bombs = _bombs;
    stakes.rockets = _rockets;
    return landlordMultiple(stakes);
}

int LandlordTable::stateCode() const
{
    switch (_phase) {
    case Phase::Calling: return DDZ_STATE_CALLING;
    case Phase::Doubling: return DDZ_STATE_DOUBLING;
    case Phase::Playing: return DDZ_STATE_PLAYING;
    case Phase::Idle: break;
    }
    return DDZ_STATE_WAITING;
}

std::string LandlordTable::seatRecord(int seat, bool fresh) const
{
    const Seat* s = seats().at(seat);
    const SeatGame& g = _game[seat];
    std::string name = s ? clean(s->name) : std::string();
    Fields r(SnapshotSeat::FIELD_COUNT);
    r[SnapshotSeat::NICK_NAME] = name;
    r[SnapshotSeat::ID_TEXT] = name;
    r[SnapshotSeat::HOSTING] = flag(!fresh && g.hosting);
    r[SnapshotSeat::HOST_BUTTON] = flag(!fresh && hostButton(seat));
    r[SnapshotSeat::TABLE_CARDS] = fresh ? std::string() : cardListText(g.onTable);
    r[SnapshotSeat::GOLD] = goldText(seat);
    r[SnapshotSeat::DOUBLED] = flag(!fresh && g.doubled);
    r[SnapshotSeat::DEAL_VALUE] = "0";
    // Other seats' records carry the number of cards but no faces; a player's own cards travel
    // separately through ownHandFields.
    r[SnapshotSeat::HAND_COUNT] = num(fresh ? 0 : static_cast<int64_t>(g.hand.size()));
    r[SnapshotSeat::USER_ID] = num(s ? s->userId : 0);
    r[SnapshotSeat::ADDRESS] = clean(address(seat));
    return joinFields(r, '#');
}

// The whole table as one seat sees it. With fresh set, it shows a table waiting for a game and
// hides what is left of the last one; without a running game this is forced.
Fields LandlordTable::snapshot(int seat, bool fresh) const
{
    if (!running())
        fresh = true;
    // During calling there is no landlord yet, so the seat is sent as -1 and the bottom cards stay
    // empty instead of being given away early.
    const bool landlordKnown = !fresh && _landlord >= 0;
    Fields f(Snapshot::FIELD_COUNT);
    f[Snapshot::TITLE] = clean(ctx().room().name);
    f[Snapshot::TABLE_NAME] = "第" + num(number()) + "桌";
    f[Snapshot::OWN_SEAT] = num(seat);
    f[Snapshot::GOLD] = goldText(seat);
    f[Snapshot::STATE] = num(fresh ? DDZ_STATE_WAITING : stateCode());
    f[Snapshot::LANDLORD_SEAT] = num(landlordKnown ? _landlord : -1);
    f[Snapshot::CALL_SCORE] = fresh ? "0" : callAmount(_highest);
    f[Snapshot::MULTIPLE] = num(fresh ? 1 : multiple());
    f[Snapshot::BASE_SCORE] = money(ctx().room().antes);
    f[Snapshot::BOTTOM_CARDS] = landlordKnown ? cardListText(_bottom) : std::string();
    f[Snapshot::GAME_NUMBER] = num(_gameNumber);
    f[Snapshot::TABLE_NUMBER] = num(number());
    f[Snapshot::SEATS] = seatRecord(0, fresh) + ";" + seatRecord(1, fresh) + ";" + seatRecord(2, fresh);
    return f;
}

// Carries the highest call so far both as coins and as points, so the prompted player can see what
// has to be exceeded.
Fields LandlordTable::callPromptFields(int64_t ms) const
{
    Fields f(CallPrompt::FIELD_COUNT);
    f[CallPrompt::SECONDS] = seconds(ms);
    f[CallPrompt::SEAT] = num(_actor);
    f[CallPrompt::CALL_SCORE] = callAmount(_highest);
    f[CallPrompt::CALL_POINTS] = num(_highest);
    return f;
}

// Leading is recognised by _lastSeat being the actor. The message then ends just before the CARDS
// field, so its length alone tells the client that there is nothing to beat.
Fields LandlordTable::turnFields(int64_t ms) const
{
    // A player who leads gets the turn without a play to beat.
    Fields f(_lastSeat != _actor ? Turn::FIELD_COUNT : Turn::CARDS);
    f[Turn::SECONDS] = seconds(ms);
    f[Turn::SEAT] = num(_actor);
    f[Turn::LAST_SEAT] = num(_lastSeat);
    if (_lastSeat != _actor) {
        int type = playType(_last);
        f[Turn::CARDS] = cardListText(_last);
        f[Turn::TYPE] = num(type);
        f[Turn::COUNT] = num(static_cast<int64_t>(_last.size()));
        f[Turn::VALUE] = num(playValue(_last, type));
        f[Turn::EXTRA] = "0";
    }
    return f;
}

// Contains card faces, so it must be sent to this seat alone, as beginHand and rejoin do.
Fields LandlordTable::ownHandFields(int seat) const
{
    const Cards& hand = _game[seat].hand;
    Fields f(OwnHand::FIELD_COUNT);
    f[OwnHand::DEAL_VALUE] = "0";
    f[OwnHand::HAND_COUNT] = num(static_cast<int64_t>(hand.size()));
    f[OwnHand::CARDS] = cardListText(hand);
    return f;
}

// Reads the hand size and the multiple as they are now, so doPlay must already have removed the
// cards and counted a bomb or rocket. An empty play is written as a pass, "-1".
Fields LandlordTable::playedFields(int seat, const Cards& play) const
{
    Fields f(Played::FIELD_COUNT);
    f[Played::RESULT] = "1";
    f[Played::SEAT] = num(seat);
    if (play.empty()) {
        f[Played::CARDS] = "-1";
        f[Played::TYPE] = "0";
        f[Played::COUNT] = "0";
        f[Played::VALUE] = "0";
    } else {
        const int type = playType(play);
        f[Played::CARDS] = cardListText(play);
        f[Played::TYPE] = num(type);
        f[Played::COUNT] = num(static_cast<int64_t>(play.size()));
        f[Played::VALUE] = num(playValue(play, type));
    }
    f[Played::EXTRA] = "0";
    f[Played::HAND_COUNT] = num(static_cast<int64_t>(_game[seat].hand.size()));
    f[Played::HOST_BUTTON] = flag(hostButton(seat));
    f[Played::MULTIPLE] = num(multiple());
    return f;
}

// Whether the table is waiting for this seat. Calling and playing wait for one actor, while
// doubling can wait for all three seats at once. Between the deal and the first call _actor is -1,
// so nobody is pending.
bool LandlordTable::pending(int seat) const
{
    switch (_phase) {
    case Phase::Calling:
    case Phase::Playing: return _actor == seat;
    case Phase::Doubling: return !_game[seat].doubleDecided;
    case Phase::Idle: break;
    }
    return false;
}

// Sends the current phase's prompt to one client. Only the doubling prompt uses the seat argument;
// the other two name _actor, so _actor must be set before the call.
void LandlordTable::sendPrompt(int to, int seat, int64_t ms)
{
    switch (_phase) {
    case Phase::Calling: send(to, DDZ_CMD_CALL, callPromptFields(ms)); break;
    case Phase::Doubling: {
        Fields f(DoublePrompt::FIELD_COUNT);
        f[DoublePrompt::SECONDS] = seconds(ms);
        f[DoublePrompt::SEAT] = num(seat);
        send(to, DDZ_CMD_DOUBLE, f);
        break;
    }
    case Phase::Playing: send(to, DDZ_CMD_PLAY, turnFields(ms)); break;
    case Phase::Idle: break;
    }
}

void LandlordTable::promptAll(int seat)
{
    for (int to = 0; to < 3; ++to)
        sendPrompt(to, seat, promptMs());
}

// ---- players coming and going ------------------------------------------------

bool LandlordTable::seatNewcomer(const PlayerInfo& player)
{
    if (!takesNewcomer())
        return false;
    if (seats().count(Seat::Kind::Empty) == 0) {
        // A newcomer takes the place of a robot between games.
        for (int s = 2; s >= 0; --s) {
            // The search runs from seat 2 downwards: with robots on seats 1 and 2, the newcomer
            // gets the robot of seat 2 out of the way. One freed seat is enough, hence the break.
            if (isRobot(s)) {
                freeSeat(s);
                break;
            }
        }
    }
    // A negative seat means that the player could not be seated, and nothing is sent.
    const int seat = seatPlayer(player, true);
    if (seat < 0)
        return false;
    fillRobots();
    send(seat, DDZ_CMD_SNAPSHOT, snapshot(seat, true));
    // The others who wait for the next game see the newcomer at once; a
    // player still looking at the last settlement gets the table when ready.
    for (int s = 0; s < 3; ++s)
        if (s != seat && isOnline(s) && seats().at(s)->ready)
            send(s, DDZ_CMD_SNAPSHOT, snapshot(s, true));
    maybeStart();
    return true;
}

// Brings a player back to a seat that was kept for them. Between games this acts like a ready;
// during a game the client is rebuilt from the snapshot, its own hand and the open prompts, in
// that order.
void LandlordTable::rejoin(int seat, const PlayerInfo& player)
{
    SessionId old = 0;
    if (!reclaimSeat(seat, player.session, &old))
        return;
    if (!running()) {
        seats().at(seat)->ready = true;
        send(seat, DDZ_CMD_SNAPSHOT, snapshot(seat, true));
        maybeStart();
        return;
    }
    send(seat, DDZ_CMD_SNAPSHOT, snapshot(seat, false));
    const SeatGame& g = _game[seat];
    send(seat, DDZ_CMD_OWN_HAND, ownHandFields(seat));
    // leave sets the session to 0 and announces the seat as offline. An old session other than 0
    // means that the others were never told so, and there is nothing to take back.
    if (old == 0)
        broadcast(DDZ_CMD_ONLINE, {num(seat)}, seat);
    // A hosted seat keeps its robot timer, because coming back does not end the hosting. For the
    // others armAction replaces the short timer of an absent player, and the other clients get the
    // new clock as well.
    if (pending(seat) && !g.hosting) {
        // The player's own decision starts afresh with the whole time.
        armAction(seat);
        for (int to = 0; to < 3; ++to)
            if (to != seat)
                sendPrompt(to, seat, promptMs());
    }
    // What the table waits for now, with the time that is left.
    for (int who = 0; who < 3; ++who) {
        if (!pending(who))
            continue;
        // The deadline is the time shown to players, while the timer itself runs on for graceMs.
        // Someone joining in that gap would get a negative rest, so it is sent as 0.
        int64_t left = _game[who].deadlineMs - ctx().nowMs();
        sendPrompt(seat, who, left > 0 ? left : 0);
        // Calling and playing have a single actor; only doubling may have further seats to report.
        if (_phase != Phase::Doubling)
            break;
    }
}

// Between games the seat is released at once. During a game it must stay, since the turn order,
// the hands and the settlement all rely on three seats.
void LandlordTable::leave(SessionId session)
{
    const int seat = seatOfSession(session);
    if (seat < 0)
        return;
    if (running()) {
        // The seat stays for the rest of the game; time-outs play for it and,
        // after a few, the server hosts it. The player may come back.
        seats().at(seat)->session = 0;
        broadcast(DDZ_CMD_OFFLINE, {num(seat)});
        // Restarts the open decision with absentMs instead of the full clock, as armAction now
        // finds the seat offline. A hosted seat already runs on the robot's delay.
        if (pending(seat) && !_game[seat].hosting)
            armAction(seat);
        return;
    }
    if (!releaseSeat(seat))
        return;
    for (int s = 0; s < 3; ++s)
        if (isOnline(s) && seats().at(s)->ready)
            send(s, DDZ_CMD_SNAPSHOT, snapshot(s, true));
    maybeStart();
}

// A player declares to be done with the last settlement and ready for the next hand. The seat's
// client is cleared first and then gets a fresh snapshot.
void LandlordTable::ready(SessionId session)
{
    const int seat = seatOfSession(session);
    if (seat < 0)
        return;
    if (running()) {
        serverLogRepeat("dizhu table %d: ready from seat %d during a game; ignored", number(), seat);
        return;
    }
    // A repeated ready (a player who came back while the settlement was on
    // its way sees it and presses continue) clears the table again; nothing more.
    Seat* s = seats().at(seat);
    // Checked at each ready, because the last game may have taken the balance below the room's
    // limit. Such a player is turned away and never marked ready.
    if (balanceCents(seat) < limitCents()) {
        kickShortOfCoins(session);
        return;
    }
    s->ready = true;
    send(seat, DDZ_CMD_RESET, {});
    send(seat, DDZ_CMD_SNAPSHOT, snapshot(seat, true));
    maybeStart();
}

// ---- requests --------------------------------------------------------------

void LandlordTable::message(SessionId session, const Frame& frame)
{
    const int seat = seatOfSession(session);
    if (seat < 0)
        return;
    // A frame without fields is read as an empty text, which the call branch rejects and the
    // doubling and hosting branches take as "no".
    const std::string field0 = frame.fields.empty() ? std::string() : frame.fields[Request::VALUE];
    switch (frame.command) {
    case DDZ_CMD_CALL: {
        if (_phase != Phase::Calling || _actor != seat) {
            serverLogRepeat("dizhu table %d: call from seat %d out of turn; ignored", number(), seat);
            return;
        }
        char* end = nullptr;
        double amount = strtod(field0.c_str(), &end);
        const double antes = ctx().room().antes > 0 ? ctx().room().antes : 1.0;
        // Turns coins back into points. With antes of 2, "4" gives 2 points; "5" rounds to 3
        // points, but 3 x 2 is 1 away from 5, far more than the tolerance of 0.02, so it is
        // refused.
        long points = std::lround(amount / antes);
        bool exact = !field0.empty() && end && *end == '\0' && std::fabs(points * antes - amount) < antes * 0.01;
        // A call of 0 is allowed at any height, but any other call has to exceed the highest one
        // so far.
        if (!exact || points < 0 || points > 3 || (points > 0 && points <= _highest)) {
            serverLogRepeat("dizhu table %d: call %s from seat %d is no valid call; ignored", number(),
                logQuote(field0, 32).c_str(), seat);
            return;
        }
        // An action by the player ends the row of time-outs, so hosting sets in only after
        // time-outs that follow each other without one.
        _game[seat].timeouts = 0;
        doCall(seat, static_cast<int>(points));
        return;
    }
    case DDZ_CMD_DOUBLE:
        if (_phase != Phase::Doubling || _game[seat].doubleDecided) {
            serverLogRepeat("dizhu table %d: double from seat %d out of turn; ignored", number(), seat);
            return;
        }
        _game[seat].timeouts = 0;
        // Text that atoi reads as 0 counts as not doubling.
        doDouble(seat, atoi(field0.c_str()) != 0);
        return;
    case DDZ_CMD_HOSTING:
        if (!running()) {
            serverLogRepeat("dizhu table %d: hosting request from seat %d between games; ignored", number(), seat);
            return;
        }
        setHosting(seat, atoi(field0.c_str()) != 0);
        return;
    case DDZ_CMD_PLAY: {
        if (_phase != Phase::Playing || _actor != seat) {
            refusePlay(seat, DDZ_REFUSE_NOT_YOUR_TURN);
            return;
        }
        Cards cards;
        bool pass = false;
        if (!parsePlayText(field0, &cards, &pass)) {
            serverLogRepeat(
                "dizhu table %d: play %s from seat %d does not parse", number(), logQuote(field0, 64).c_str(), seat);
            refusePlay(seat, DDZ_REFUSE_BAD_CARDS);
            return;
        }
        // The last real play was this seat's own, so both others passed or the game is just
        // opening. Passing is then impossible and any pattern may be played.
        const bool leading = _lastSeat == seat;
        if (pass && leading) {
            refusePlay(seat, DDZ_REFUSE_MUST_LEAD);
            return;
        }
        if (!pass) {
            // The order of the three checks decides which refusal the client gets: first cards not
            // held, then no pattern, then too weak. parsePlayText has already ruled out a card
            // named twice.
            if (!handHolds(_game[seat].hand, cards)) {
                refusePlay(seat, DDZ_REFUSE_BAD_CARDS);
                return;
            }
            if (playType(cards) == DDZ_TYPE_INVALID) {
                refusePlay(seat, DDZ_REFUSE_NO_PATTERN);
                return;
            }
            if (!playBeats(cards, _last, leading)) {
                refusePlay(seat, DDZ_REFUSE_TOO_SMALL);
                return;
            }
        }
        _game[seat].timeouts = 0;
        // From here on a pass is simply an empty card list, the same form that robotFollow and
        // timeoutPlay use.
        doPlay(seat, pass ? Cards() : cards);
        return;
    }
    default:
        serverLogRepeat("dizhu table %d: command %d from seat %d is not a landlord request; ignored", number(),
            frame.command, seat);
        return;
    }
}

// Changes neither _actor nor a timer, so the player may try again within the time that is left.
void LandlordTable::refusePlay(int seat, int code)
{
    // Only the player hears of it; the turn and its clock go on.
    Fields f(Played::REFUSAL + 1);
    f[Played::RESULT] = "0";
    f[Played::REFUSAL] = num(code);
    send(seat, DDZ_CMD_PLAYED, f);
}

// ---- the game ----------------------------------------------------------------

int64_t LandlordTable::promptMs() const
{
    switch (_phase) {
    case Phase::Calling: return _config.callMs;
    case Phase::Doubling: return _config.doubleMs;
    case Phase::Playing: return _config.playMs;
    case Phase::Idle: break;
    }
    return 0;
}

bool LandlordTable::readyForHand() const
{
    for (int s = 0; s < 3; ++s)
        if (!seats().at(s)->ready)
            return false;
    return true;
}

// Deals a new hand once every seat is taken and ready. The conditions are tested again here, so a
// call at the wrong moment leaves the table as it was.
void LandlordTable::beginHand()
{
    if (running() || finished() || onlineHumans() == 0)
        return;
    for (int s = 0; s < 3; ++s)
        if (seats().at(s)->kind == Seat::Kind::Empty || !seats().at(s)->ready)
            return;
    stopReadyDeadline();

    // A configured pack fixes the deal, but only if it holds each of the 54 cards once; the slices
    // below depend on that size.
    Cards pack = _config.presetPack;
    if (!pack.empty() && !isWholePack(pack)) {
        serverLog("dizhu table %d: the preset pack is not one whole pack; shuffling instead", number());
        pack.clear();
    }
    if (pack.empty())
        pack = shuffledPack(ctx().random());

    ++_gameNumber;
    _landlord = -1;
    _highest = 0;
    _highestSeat = -1;
    _calls = 0;
    _actor = -1;
    _lastSeat = -1;
    _last.clear();
    _bombs = 0;
    _rockets = 0;
    for (int s = 0; s < 3; ++s) {
        // A fresh state for each seat also ends hosting and clears the time-outs and plays of the
        // last game.
        _game[s] = SeatGame();
        // Seat 0 gets cards 0 to 16 of the pack, seat 1 cards 17 to 33 and seat 2 cards 34 to 50.
        // The remaining three form the bottom.
        _game[s].hand.assign(pack.begin() + 17 * s, pack.begin() + 17 * (s + 1));
        sortHand(_game[s].hand);
    }
    _bottom.assign(pack.begin() + 51, pack.end());
    // Picks one of the 51 dealt cards, never a bottom card, to decide who calls first. Position
    // 40, for example, lies in seat 2's part, as 40 / 17 = 2.
    std::uniform_int_distribution<int> pick(0, 50);
    const int first = pick(ctx().random());
    _firstCard = pack[static_cast<std::size_t>(first)];
    _firstSeat = first / 17;
    // Ready holds for one hand only; each seat has to be made ready again before the next deal.
    seats().clearReady();
    _phase = Phase::Calling;

    Fields start(GameStart::FIELD_COUNT);
    start[GameStart::GAME_NUMBER] = num(_gameNumber);
    start[GameStart::USER_IDS]
        = num(seats().at(0)->userId) + "," + num(seats().at(1)->userId) + "," + num(seats().at(2)->userId);
    Fields deal(Deal::FIELD_COUNT);
    deal[Deal::FIRST_CARD] = cardListText({_firstCard});
    deal[Deal::FIRST_SEAT] = num(_firstSeat);
    deal[Deal::SEATS] = "0#17;1#17;2#17";
    for (int s = 0; s < 3; ++s) {
        if (!isOnline(s))
            continue;
        send(s, DDZ_CMD_GAME_START, start);
        send(s, DDZ_CMD_HOST_BUTTONS, {hostButtonList()});
        // The own hand before the deal, so that the deal shows its faces.
        send(s, DDZ_CMD_OWN_HAND, ownHandFields(s));
        send(s, DDZ_CMD_DEAL, deal);
    }
    // The first call waits until the clients have had time to show the deal. The callback checks
    // that calling has not begun or ended in the meantime.
    _dealTimer = schedule(_config.dealDelayMs, [this] {
        _dealTimer = 0;
        if (_phase == Phase::Calling && _actor < 0)
            callTurn(_firstSeat);
    });
}

// Starts or restarts the decision clock of a seat. Any earlier timer is cancelled first, so a seat
// never has two running. The caller must have set the phase, and the turn where there is one.
void LandlordTable::armAction(int seat)
{
    SeatGame& g = _game[seat];
    cancelTimer(g.timer);
    const int64_t shown = promptMs();
    g.deadlineMs = ctx().nowMs() + shown;
    // A connected player gets graceMs on top of the time shown, so an answer sent in the last
    // moment still counts. Robots and hosted seats act after robotDelay, absent players after
    // absentMs.
    int64_t delay = shown + _config.graceMs;
    if (!isHuman(seat) || g.hosting)
        delay = robotDelay();
    else if (!isOnline(seat))
        delay = _config.absentMs;
    g.timer = schedule(delay, [this, seat] {
        _game[seat].timer = 0;
        act(seat);
    });
}

// Decides for a seat whose timer has run out. Robots and hosted seats use the robot rules; for any
// other player this is a time-out, which calls nothing, does not double, and passes or leads the
// lowest single.
void LandlordTable::act(int seat)
{
    SeatGame& g = _game[seat];
    const bool automatic = !isHuman(seat) || g.hosting;
    if (!automatic)
        ++g.timeouts;
    // Remembered because the action below can end this game and even lead into another; the
    // time-outs must not switch on hosting there.
    const int game = _gameNumber;
    switch (_phase) {
    case Phase::Calling:
        if (_actor != seat)
            return;
        doCall(seat, automatic ? robotCallPoints(g.hand, _highest) : 0);
        break;
    case Phase::Doubling:
        if (g.doubleDecided)
            return;
        doDouble(seat, automatic && robotDoubles(g.hand, seat == _landlord));
        break;
    case Phase::Playing: {
        if (_actor != seat)
            return;
        const bool leading = _lastSeat == seat;
        Cards play;
        if (!automatic) {
            play = timeoutPlay(g.hand, leading);
        } else if (leading) {
            play = robotLead(g.hand);
        } else {
            FollowSituation situation;
            // In this branch the last play came from another seat. If neither that seat nor this
            // one is the landlord, the two are the farmers playing together.
            situation.lastByPartner = seat != _landlord && _lastSeat != _landlord;
            situation.lastPlayerCards = static_cast<int>(_game[_lastSeat].hand.size());
            play = robotFollow(g.hand, _last, situation);
        }
        // Whatever plays for a seat is held to the rules like a player.
        if (leading ? play.empty() || !playBeats(play, _last, true)
                    : !play.empty() && (!handHolds(g.hand, play) || !playBeats(play, _last, false))) {
            serverLog("dizhu table %d: the robot's play for seat %d breaks the rules; playing the time-out's", number(),
                seat);
            play = timeoutPlay(g.hand, leading);
        }
        doPlay(seat, play);
        break;
    }
    case Phase::Idle: return;
    }
    // Done after the action, so the player's time-out is still handled as one and hosting begins
    // with the next decision. A setting of 0 or less for hostAfterTimeouts turns this off.
    if (!automatic && _gameNumber == game && running() && isHuman(seat) && !_game[seat].hosting
        && _config.hostAfterTimeouts > 0 && _game[seat].timeouts >= _config.hostAfterTimeouts)
        setHosting(seat, true);
}

// _actor is set first, because both the prompts and pending read it.
void LandlordTable::callTurn(int seat)
{
    _actor = seat;
    armAction(seat);
    promptAll(seat);
}

// Records a call that has already been checked, 0 meaning no call, and passes the turn on or
// closes the calling.
void LandlordTable::doCall(int seat, int points)
{
    cancelTimer(_game[seat].timer);
    _game[seat].callPoints = points;
    ++_calls;
    Fields called(Called::FIELD_COUNT);
    called[Called::SEAT] = num(seat);
    called[Called::AMOUNT] = callAmount(points);
    broadcast(DDZ_CMD_CALLED, called);
    // Only a higher call takes the lead, so _highestSeat stays -1 as long as everybody calls 0.
    if (points > _highest) {
        _highest = points;
        _highestSeat = seat;
    }
    // Nobody can go above 3 points, so that call ends the round at once; otherwise each seat calls
    // once. With seat 1 first and calls of 1, 0 and 2, seat 0 calls last and becomes landlord.
    if (_highest == 3 || _calls >= 3)
        endCalling();
    else
        callTurn((seat + 1) % 3);
}

void LandlordTable::endCalling()
{
    _actor = -1;
    if (_highest == 0) {
        endWithoutLandlord();
        return;
    }
    _landlord = _highestSeat;
    SeatGame& lord = _game[_landlord];
    // The landlord now holds 20 cards against 17 for each farmer. The hand is sorted again because
    // the rules' lead search expects that order.
    lord.hand.insert(lord.hand.end(), _bottom.begin(), _bottom.end());
    sortHand(lord.hand);
    Fields record(LandlordRecord::FIELD_COUNT);
    record[LandlordRecord::SEAT] = num(_landlord);
    record[LandlordRecord::BOTTOM_CARDS] = cardListText(_bottom);
    broadcast(DDZ_CMD_LANDLORD, {joinFields(record, '#')});
    // Set before the timers and prompts below, which take their length and kind from the phase.
    _phase = Phase::Doubling;
    for (int s = 0; s < 3; ++s)
        armAction(s);
    // Every seat decides at once; each player hears of its own seat last so
    // that its buttons are what it sees on top.
    for (int to = 0; to < 3; ++to)
        for (int k = 1; k <= 3; ++k)
            sendPrompt(to, (to + k) % 3, _config.doubleMs);
}

// Stores one seat's decision. The seats answer in any order, and whichever comes last starts the
// play.
void LandlordTable::doDouble(int seat, bool doubled)
{
    cancelTimer(_game[seat].timer);
    _game[seat].doubleDecided = true;
    _game[seat].doubled = doubled;
    Fields f(Doubled::FIELD_COUNT);
    f[Doubled::SEAT] = num(seat);
    f[Doubled::DOUBLED] = flag(doubled);
    broadcast(DDZ_CMD_DOUBLED, f);
    for (const SeatGame& g : _game)
        if (!g.doubleDecided)
            return;
    startPlaying();
}

void LandlordTable::startPlaying()
{
    _phase = Phase::Playing;
    // Naming the landlord as the last player, with no cards on the table, makes the opening an
    // ordinary lead, with no special case in playTurn, turnFields or the checks.
    _lastSeat = _landlord;
    _last.clear();
    _actor = _landlord;
    playTurn();
}

void LandlordTable::playTurn()
{
    // The turn has come back to whoever played last, so the others passed: all cards leave the
    // table and a new round begins.
    if (_actor == _lastSeat)
        for (SeatGame& g : _game)
            g.onTable.clear();
    // The actor's older cards go as the new decision starts; the others' cards stay visible.
    _game[_actor].onTable.clear();
    armAction(_actor);
    promptAll(_actor);
}

// Carries out a play that has already been checked. A pass leaves _last and _lastSeat alone, which
// is how playTurn notices that the turn has gone round.
void LandlordTable::doPlay(int seat, const Cards& cards)
{
    SeatGame& g = _game[seat];
    cancelTimer(g.timer);
    if (cards.empty()) {
        g.onTable.clear();
        broadcast(DDZ_CMD_PLAYED, playedFields(seat, Cards()));
    } else {
        Cards play = cards;
        // The cards may come in the client's order, so they are put in hand order before they are
        // stored and shown.
        sortHand(play);
        const int type = playType(play);
        removeFromHand(g.hand, play);
        // Counted before the broadcast, so the first bomb is already announced with a multiple of
        // 2.
        if (type == DDZ_TYPE_BOMB)
            ++_bombs;
        else if (type == DDZ_TYPE_ROCKET)
            ++_rockets;
        _last = play;
        _lastSeat = seat;
        // Passes are not counted; springFlags needs the number of real plays.
        ++g.plays;
        g.onTable = play;
        broadcast(DDZ_CMD_PLAYED, playedFields(seat, play));
        // The first empty hand ends the game at once, without a chance to answer the last play.
        if (g.hand.empty()) {
            finishGame(seat);
            return;
        }
    }
    _actor = (seat + 1) % 3;
    playTurn();
}

// Turns server play on or off for a human seat. Requests that change nothing are ignored, so a
// repeated one cannot restart a running clock.
void LandlordTable::setHosting(int seat, bool on)
{
    SeatGame& g = _game[seat];
    if (!running() || !isHuman(seat) || g.hosting == on)
        return;
    g.hosting = on;
    // Without this, the old count would bring hosting back at the player's very next time-out.
    if (!on)
        g.timeouts = 0;
    Fields state(HostingState::FIELD_COUNT);
    state[HostingState::SEAT] = num(seat);
    state[HostingState::HOSTING] = flag(on);
    state[HostingState::HOST_BUTTON] = flag(hostButton(seat));
    broadcast(DDZ_CMD_HOSTING_STATE, state);
    // Rearming swaps the player's clock for the robot's delay, or the other way round, in the
    // middle of a decision.
    if (pending(seat)) {
        armAction(seat);
        // Handed back in the middle of a decision: the player gets the whole time.
        if (!on)
            promptAll(seat);
    }
}

// Settles the game won by the seat that emptied its hand: it works out the stakes, moves the
// coins, then tells the clients. Payment comes first, so that the balances and rows sent out show
// what really happened.
void LandlordTable::finishGame(int winner)
{
    cancelSeatTimers();
    _actor = -1;
    const int lord = _landlord;
    const bool landlordWon = winner == lord;
    const int f1 = (lord + 1) % 3;
    const int f2 = (lord + 2) % 3;
    const int plays[3] = {_game[0].plays, _game[1].plays, _game[2].plays};

    LandlordStakes stakes;
    // Money is counted in whole cents; antes of 0.5 become 50.
    stakes.baseCents = std::llround(ctx().room().antes * 100.0);
    stakes.callPoints = _highest;
    stakes.bombs = _bombs;
    stakes.rockets = _rockets;
    springFlags(lord, landlordWon, plays, &stakes.spring, &stakes.antiSpring);
    stakes.landlord = lord;
    stakes.landlordWon = landlordWon;
    for (int s = 0; s < 3; ++s) {
        stakes.doubled[s] = _game[s].doubled;
        stakes.balanceCents[s] = balanceCents(s);
    }
    LandlordSettlement result = settleLandlordGame(stakes);

    // The losers pay first; a payment the store refuses (the balance changed
    // meanwhile) is not passed on to the winners.
    // One round in the account store: killed between the two, the losers get
    // their payments back at the next start.
    const RoundId round
        = ctx().accounts().openRound("dizhu/" + std::to_string(ctx().room().id) + "/table" + std::to_string(number()));
    bool shortfall = false;
    _unpaid.clear();
    for (int s = 0; s < 3; ++s) {
        int64_t change = result.changeCents[s];
        if (change >= 0)
            continue;
        Seat* seat = seats().at(s);
        // Robots have no account in the store, so their purse at the seat is changed directly.
        if (seat->kind == Seat::Kind::Robot) {
            seat->robotCents += change;
        } else if (!ctx().accounts().stake(round, seat->name, ctx().room().coin, -change)) {
            serverLog("dizhu table %d: cannot take %s from %s; the winners get less", number(),
                formatCents(-change).c_str(), seat->name.c_str());
            result.changeCents[s] = 0;
            shortfall = true;
        }
    }
    if (shortfall) {
        // The landlord receives only what was really collected: if farmers owe 400 and 200 and the
        // 400 is refused, he gets 200.
        if (landlordWon) {
            result.changeCents[lord] = -(result.changeCents[f1] + result.changeCents[f2]);
        } else if (result.changeCents[lord] == 0) {
            result.changeCents[f1] = 0;
            result.changeCents[f2] = 0;
        }
    }
    bool losersRefunded = false;
    for (int s = 0; s < 3; ++s) {
        int64_t change = result.changeCents[s];
        if (change <= 0)
            continue;
        Seat* seat = seats().at(s);
        if (seat->kind == Seat::Kind::Robot) {
            seat->robotCents += change;
        } else if (!ctx().accounts().credit(round, seat->name, ctx().room().coin, change)) {
            // A winner has nothing staked: the win stays owed with the round
            // and is paid at the next start. It is not shown as paid now, and
            // the winner is told so with the settlement.
            if (ctx().accounts().owe(round, seat->name, ctx().room().coin, change)) {
                serverLog("dizhu table %d: cannot pay %s to %s; not shown as paid, it stays owed and is paid at the "
                          "next start",
                    number(), formatCents(change).c_str(), logQuote(seat->name).c_str());
            } else {
                serverLog("dizhu table %d: cannot pay %s to %s nor keep it owed; the losers' payments come back at "
                          "the next start",
                    number(), formatCents(change).c_str(), logQuote(seat->name).c_str());
                losersRefunded = true;
            }
            // Zeroed so that the settlement rows do not show coins the winner has not received;
            // the name is kept for the notice in sendSettlement.
            result.changeCents[s] = 0;
            _unpaid.push_back(seat->name);
        }
    }
    if (losersRefunded) {
        // So the house keeps nothing of a game whose winner is not paid.
        for (int s = 0; s < 3; ++s) {
            Seat* seat = seats().at(s);
            // Losing robots are skipped, as their loss never went through the account store.
            if (result.changeCents[s] < 0 && seat->kind == Seat::Kind::Human) {
                result.changeCents[s] = 0;
                _unpaid.push_back(seat->name);
            }
        }
    }
    // Closes the round after all payments have been tried and hands over the names whose money is
    // still open.
    ctx().accounts().settleRound(round, _unpaid);

    _phase = Phase::Idle;
    Fields over(GameOverRecord::FIELD_COUNT);
    over[GameOverRecord::WINNER] = num(winner);
    over[GameOverRecord::SPRING] = flag(stakes.spring);
    over[GameOverRecord::ANTI_SPRING] = flag(stakes.antiSpring);
    // The final multiple including spring or anti-spring, so it can be higher than the last one
    // shown during play.
    over[GameOverRecord::MULTIPLE] = num(result.multiple);
    broadcast(DDZ_CMD_GAME_OVER, {joinFields(over, '#')});
    broadcast(DDZ_CMD_HOST_BUTTONS, {hostButtonList()});
    std::string reveal;
    for (int s = 0; s < 3; ++s) {
        if (s > 0)
            reveal += ";";
        Fields r(RevealSeat::FIELD_COUNT);
        r[RevealSeat::SEAT] = num(s);
        // Read after the payments, so this is the new balance.
        r[RevealSeat::GOLD] = goldText(s);
        r[RevealSeat::HAND_COUNT] = num(static_cast<int64_t>(_game[s].hand.size()));
        // The hands are still those of the finished game; the winner's is empty and gives an empty
        // text.
        r[RevealSeat::CARDS] = cardListText(_game[s].hand);
        reveal += joinFields(r, '#');
    }
    broadcast(DDZ_CMD_REVEAL, {reveal});

    Fields totals(SettleTotals::FIELD_COUNT);
    totals[SettleTotals::BASE] = money(ctx().room().antes);
    totals[SettleTotals::CALL_POINTS] = num(_highest);
    totals[SettleTotals::BOMBS] = num(_bombs);
    totals[SettleTotals::ROCKETS] = num(_rockets);
    totals[SettleTotals::SPRING] = flag(stakes.spring);
    totals[SettleTotals::ANTI_SPRING] = flag(stakes.antiSpring);
    totals[SettleTotals::TOTAL_MULTIPLE] = num(result.totalMultiple);
    std::string rows;
    for (int s = 0; s < 3; ++s) {
        if (s > 0)
            rows += ";";
        Fields row(SettleRow::FIELD_COUNT);
        row[SettleRow::SEAT] = num(s);
        row[SettleRow::USER_ID] = num(seats().at(s)->userId);
        row[SettleRow::LANDLORD] = flag(s == lord);
        row[SettleRow::DOUBLED] = flag(_game[s].doubled);
        row[SettleRow::COIN] = formatCents(result.changeCents[s]);
        rows += joinFields(row, '#');
    }
    // Built now and kept until the timer fires, so the message reports this game as it was paid.
    _settleFields.assign(Settle::FIELD_COUNT, std::string());
    _settleFields[Settle::RESULT] = "1";
    _settleFields[Settle::TOTALS] = joinFields(totals, '#');
    _settleFields[Settle::ROWS] = rows;
    _settleTimer = schedule(_config.settleDelayMs, [this] {
        // Cleared before sending, since afterGame may run next and takesNewcomer refuses players
        // while the handle is set.
        _settleTimer = 0;
        sendSettlement();
    });
}

// Sends the kept settlement, adds a notice for each player whose payment is still open, and only
// then moves on to the next hand.
void LandlordTable::sendSettlement()
{
    broadcast(DDZ_CMD_SETTLE, _settleFields);
    for (int s = 0; s < 3; ++s) {
        const Seat* seat = seats().at(s);
        if (seat && seat->kind == Seat::Kind::Human
            && std::find(_unpaid.begin(), _unpaid.end(), seat->name) != _unpaid.end())
            send(s, CMD_MESSAGE, {kTextNotStored});
    }
    // Emptied before afterGame, so that no name is carried over into the next game.
    _unpaid.clear();
    afterGame();
}

void LandlordTable::endWithoutLandlord()
{
    // Nobody called: the settlement without a result asks every client for a
    // ready, and the next deal follows.
    cancelSeatTimers();
    // No round is opened and no coins move; without a landlord there are no stakes.
    _phase = Phase::Idle;
    broadcast(DDZ_CMD_SETTLE, {"0"});
    afterGame();
}

// Common end of a played game and of a deal without a landlord. Seats are tidied first, because
// that can finish the table, and then neither a deadline nor a new hand may start.
void LandlordTable::afterGame()
{
    releaseAbsent();
    if (finished())
        return;
    armReadyDeadline();
    // Starting may be possible right away if the remaining seats are all ready; otherwise the
    // deadline above limits the wait.
    maybeStart();
}

} // namespace qelserver
