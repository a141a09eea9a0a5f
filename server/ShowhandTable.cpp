/*
 * Plays a showhand hand on top of PokerTable. dealHand fixes five cards per seat in _dealt and
 * gives out two; after each betting round afterRound gives out one more, until five are out and
 * the showdown follows. If betting is still possible after the fifth card, a swap phase comes
 * before the last round, in which a seat may exchange its face-down card for its newest. The steps
 * are chained by flowAfter delays, and _phase tells late answers and timers whether they still
 * count. The first card of a seat's list is the face-down one, which shownCards hides from the
 * others.
 */
#include "server/ShowhandTable.h"

#include <algorithm>
#include <cmath>

#include "protocol/SHProtocol.h"
#include "server/Log.h"

namespace qelserver {

using poker::CardList;
using namespace PokerField;
using namespace SHField;

ShowhandTable::ShowhandTable(GameContext& context, const PokerConfig& config, int number)
    : PokerTable(context, config, number, "showhand")
{
}

std::string ShowhandTable::seatCards(int seat, const std::string& cards)
{
    Fields r(SeatCards::FIELD_COUNT);
    r[SeatCards::SEAT] = num(seat);
    r[SeatCards::CARDS] = cards;
    return joinFields(r, '#');
}

std::string ShowhandTable::showdownSeat(int seat, const std::string& cards, int type, bool won, int64_t paidCents)
{
    Fields r(ShowdownSeat::FIELD_COUNT);
    r[ShowdownSeat::SEAT] = num(seat);
    r[ShowdownSeat::CARDS] = cards;
    r[ShowdownSeat::TYPE] = num(type);
    r[ShowdownSeat::WON] = flag(won);
    r[ShowdownSeat::WIN] = money(paidCents);
    return joinFields(r, '#');
}

int64_t ShowhandTable::tableLimitCents() const
{
    // The config's limit wins over the room's, and 50 base bets stand in when neither is above
    // zero, so the cap built on this does not start from a zero limit.
    int64_t limit = _config.tableLimit > 0 ? std::llround(_config.tableLimit * 100.0) : limitCents();
    return limit > 0 ? limit : 50 * baseCents();
}

int64_t ShowhandTable::handCap() const
{
    // The most a seat may put in over the whole hand, so that each live seat can match it. With a
    // limit of 10000 and live seats able to reach 8000 and 3500 in all, the cap is 3500. Seats
    // that are no longer live do not count, so the cap can rise during a hand.
    int64_t cap = tableLimitCents();
    for (int s = 0; s < kSeats; ++s)
        if (live(s))
            cap = std::min(cap, _hand[s].totalBet + _hand[s].stack);
    return cap;
}

bool ShowhandTable::canPutMore(int seat) const
{
    return live(seat) && _hand[seat].stack > 0 && _hand[seat].totalBet < handCap();
}

int ShowhandTable::cardsOut() const
{
    // Live seats receive their cards together, so the longest live hand tells how far the deal has
    // come.
    int n = 0;
    for (int s = 0; s < kSeats; ++s)
        if (live(s))
            n = std::max(n, static_cast<int>(_hand[s].cards.size()));
    return n;
}

int ShowhandTable::openingSeat() const
{
    int best = -1;
    int64_t bestKey = -1;
    // The second pass runs only when no live seat can still bet. The strict comparison below gives
    // equal showing cards to the lower seat, and with no live seat at all the answer is 0.
    for (int pass = 0; pass < 2 && best < 0; ++pass) {
        for (int s = 0; s < kSeats; ++s) {
            // The best showing cards among those who can still bet, else among all in the hand.
            if (!live(s) || (pass == 0 && !canPutMore(s)))
                continue;
            const CardList& cards = _hand[s].cards;
            // Skips the face-down card, so the choice of opener reveals nothing about it. With
            // fewer than two cards the list is empty instead of starting past the end.
            const CardList showing(cards.size() > 1 ? cards.begin() + 1 : cards.end(), cards.end());
            const int64_t key = poker::showingKey(showing);
            if (key > bestKey) {
                bestKey = key;
                best = s;
            }
        }
    }
    return best < 0 ? 0 : best;
}

bool ShowhandTable::othersCanRespond(int seat) const
{
    for (int s = 0; s < kSeats; ++s)
        if (s != seat && canPutMore(s))
            return true;
    return false;
}

std::string ShowhandTable::shownCards(int seat) const
{
    // Works on a copy, so the real card stays in the hand: cards 17 and 30 are shown as 0 and 30.
    CardList cards = _hand[seat].cards;
    if (!cards.empty())
        cards[0] = 0;
    return poker::cardListText(cards);
}

std::string ShowhandTable::seatRecords() const
{
    // One record list for every player the snapshot goes to, built with
    // one field list and few allocations.
    std::string records;
    records.reserve(64 * kSeats);
    Fields r(TableSeat::FIELD_COUNT);
    for (int s = 0; s < kSeats; ++s) {
        const HandSeat& h = _hand[s];
        // Between hands 1 means occupied and 0 empty; in a hand 1 is playing, 2 folded and 0 a
        // newcomer who only watches.
        int state = userId(s) != 0 ? 1 : 0;
        std::string cards;
        int64_t roundBet = 0;
        int64_t totalBet = 0;
        if (running() && h.dealt) {
            // A newcomer in the seat of a hand that is out watches: hidden until the next hand.
            state = isParticipant(s) ? (h.folded ? 2 : 1) : 0;
            if (isParticipant(s))
                cards = shownCards(s);
            // The bets belong to the hand, not to the occupant, so they still show after the seat
            // has changed hands.
            roundBet = h.roundBet;
            totalBet = h.totalBet;
        }
        if (s > 0)
            records += ";";
        r[TableSeat::USER_ID] = num(userId(s));
        r[TableSeat::NICK_NAME] = seatName(s);
        r[TableSeat::SEAT_AMOUNT] = "0";
        r[TableSeat::STATE] = num(state);
        r[TableSeat::CARDS] = cards;
        r[TableSeat::ROUND_BET] = money(roundBet);
        r[TableSeat::TOTAL_BET] = money(totalBet);
        r[TableSeat::ADDRESS] = clean(address(s));
        appendFields(&records, r, '#');
    }
    return records;
}

// The records hold no face-down card and are the same for each receiver, so the caller can build
// them once; only the own seat and the balance differ.
Fields ShowhandTable::snapshot(int to, const std::string& records) const
{
    Fields f(TableInfo::FIELD_COUNT);
    f[TableInfo::TABLE_NUMBER] = num(number());
    f[TableInfo::HAND_NUMBER] = num(_handNumber);
    f[TableInfo::OWN_SEAT] = num(to);
    f[TableInfo::GOLD] = money(occupantBalance(to));
    f[TableInfo::STATE] = num(running() ? SH_STATE_RUNNING : SH_STATE_WAITING);
    f[TableInfo::SEATS] = records;
    f[TableInfo::ACTOR] = num(running() && _phase == Phase::Betting ? _actor : -1);
    f[TableInfo::TABLE_LIMIT] = money(tableLimitCents());
    return f;
}

void ShowhandTable::sendOwnCards(int seat) { send(seat, SH_CMD_OWN_CARDS, {poker::cardListText(_hand[seat].cards)}); }

void ShowhandTable::dealHand()
{
    CardList deck = _config.presetDeck;
    // Five seats with five cards each need 25. A longer preset deck is accepted, and its cards
    // after the 25th are not dealt.
    if (!deck.empty() && (deck.size() < 25 || !poker::distinctCards(deck))) {
        serverLog("showhand table %d: the preset deck is not 25 distinct cards; shuffling instead", number());
        deck.clear();
    }
    if (deck.empty())
        deck = poker::shuffledDeck(ctx().random());
    _swapHeld = false;
    for (int s = 0; s < kSeats; ++s) {
        // All five cards are fixed here, seat 2 taking deck positions 10 to 14. Later rounds only
        // uncover them, so a fold does not change what the other seats receive.
        _dealt[s].assign(deck.begin() + 5 * s, deck.begin() + 5 * s + 5);
        _hand[s].cards = {_dealt[s][0], _dealt[s][1]};
        if (!postStake(s, baseCents(), false)) {
            serverLog("showhand table %d: seat %d cannot pay the ante; out of the hand", number(), s);
            // The seat keeps its cards and its place in the records, but counts as folded from the
            // start.
            _hand[s].folded = true;
        }
    }
    // The ante is not a bet to match: with 0 here the opening seat owes nothing and may pass.
    _currentBet = 0;

    std::string status;
    std::string records;
    for (int s = 0; s < kSeats; ++s) {
        const HandSeat& h = _hand[s];
        if (s > 0) {
            status += ",";
            records += ";";
        }
        status += "1";
        Fields r(HandStartSeat::FIELD_COUNT);
        r[HandStartSeat::STATE] = num(h.folded ? SH_STATE_FOLDED : SH_STATE_PLAYING);
        r[HandStartSeat::CARDS] = shownCards(s);
        r[HandStartSeat::STACK] = money(h.stack);
        r[HandStartSeat::TOTAL_BET] = money(h.totalBet);
        records += joinFields(r, '#');
    }
    for (int to = 0; to < kSeats; ++to) {
        if (!watching(to))
            continue;
        Fields seats(SeatStatus::FIELD_COUNT);
        seats[SeatStatus::COUNT] = num(kSeats);
        seats[SeatStatus::STATUSES] = status;
        sendHand(to, POKER_CMD_SEAT_STATUS, seats);
        sendHand(to, POKER_CMD_HAND_START, {records});
        // The records above hide the first card of each seat, so a player learns its own only from
        // this frame; someone merely watching does not get it.
        if (isParticipant(to) && live(to))
            sendHand(to, SH_CMD_OWN_CARDS, {poker::cardListText(_hand[to].cards)});
    }
    flowAfter(_config.dealDelayMs, [this] {
        // Counted when the delay ends, so seats without the ante and later changes are both
        // covered; one live seat has nobody to bet against.
        if (liveCount() <= 1) {
            showdown();
            return;
        }
        startRound(openingSeat(), false);
    });
}

ShowhandTable::Terms ShowhandTable::terms(int seat) const
{
    const HandSeat& h = _hand[seat];
    Terms t;
    // Facing a bet of 500 with 200 already in this round, a seat owes 300, but with a stack of 250
    // it owes just 250.
    t.owed = std::max<int64_t>(0, _currentBet - h.roundBet);
    t.owed = std::min(t.owed, h.stack);
    t.cards = static_cast<int>(h.cards.size());
    t.others = othersCanRespond(seat);
    // What is left up to the hand's cap: 3500 less 1000 already put in is 2500. When nobody else
    // can put in more, raising is pointless and only the call remains.
    t.showHand = t.others ? std::max<int64_t>(t.owed, handCap() - h.totalBet) : t.owed;
    // Before the fifth card a raise is capped: with a base of 100, a cap of 5 bases and 300 owed,
    // the limit is 800 unless the show hand is less. On the last round the show hand itself is the
    // limit.
    t.betLimit = t.cards < 5 ? std::min(t.owed + _config.raiseCapBases * baseCents(), t.showHand) : t.showHand;
    return t;
}

PokerTable::Limits ShowhandTable::limits(int seat) const
{
    const int64_t base = baseCents();
    const Terms t = terms(seat);
    Limits l;
    l.toCall = t.owed;
    // The last round offers a bet when nothing is owed, and the show hand.
    if (t.others && (t.cards < 5 || t.owed == 0) && t.betLimit >= t.owed + base) {
        l.minRaise = t.owed + base;
        l.maxRaise = t.betLimit;
        if (t.cards >= 5)
            l.fixedRaise = std::min(_config.finalBetBases * base, t.betLimit);
    }
    l.allIn = t.cards >= 5 ? t.showHand : 0;
    return l;
}

int ShowhandTable::classify(int seat, int64_t amountCents, int64_t* chips) const
{
    // Returns the action code that announceAction sends: 0 fold, 1 pass, 2 call, 3 first bet, 4
    // raise, 5 show hand, 6 pass on the last round, or -1 for an amount not allowed. The amount
    // includes the call: before the fifth card, with 300 owed and a base of 100, 300 calls, 350 is
    // refused, and 400 raises if the limit allows it.
    const HandSeat& h = _hand[seat];
    const Limits l = limits(seat);
    const int cards = static_cast<int>(h.cards.size());
    *chips = 0;
    if (amountCents == -100)
        return 0; // fold
    // Putting in nothing is accepted only when nothing is owed; otherwise the player must call,
    // raise or fold.
    if (amountCents == 0)
        return l.toCall == 0 ? (cards >= 5 ? 6 : 1) : -1; // open or pass
    if (amountCents < 0)
        return -1;
    *chips = amountCents;
    // Tested before the show hand, so where the two amounts are equal, paying what is owed counts
    // as a call.
    if (amountCents == l.toCall)
        return 2;
    if (cards >= 5 && amountCents == l.allIn && amountCents > l.toCall)
        return 5;
    if (l.maxRaise > 0 && amountCents >= l.minRaise && amountCents <= l.maxRaise) {
        if (cards >= 5 && amountCents == handCap() - h.totalBet)
            return 5;
        return _currentBet == 0 ? 3 : 4;
    }
    *chips = 0;
    return -1;
}

void ShowhandTable::sendTurn(int to, int64_t msLeft)
{
    // Without an actor, limits and terms would index _hand out of range.
    if (_actor < 0)
        return;
    // The amounts are the actor's, whoever receives the frame; a negative seat sends it to all who
    // watch.
    const Limits l = limits(_actor);
    const Terms t = terms(_actor);
    // The client offers a raise only while the limit leaves one base bet
    // over the call, and the show hand only with five cards: a turn without
    // a raise gets the call as its limit before the fifth card.
    const int64_t betLimit = l.maxRaise > 0 ? l.maxRaise : (t.cards >= 5 ? t.showHand : l.toCall);
    Fields f(Turn::FIELD_COUNT);
    f[Turn::SECONDS] = seconds(msLeft);
    f[Turn::SEAT] = num(_actor);
    f[Turn::CALL_AMOUNT] = money(l.toCall);
    f[Turn::MIN_RAISE] = money(l.maxRaise > 0 ? l.minRaise : l.toCall);
    f[Turn::BET_LIMIT] = money(betLimit);
    f[Turn::SHOW_HAND] = money(t.showHand);
    f[Turn::CAN_RAISE] = flag(l.maxRaise > 0);
    if (to < 0)
        broadcastHand(POKER_CMD_BET, f);
    else
        sendHand(to, POKER_CMD_BET, f);
}

void ShowhandTable::announceAction(int seat, int code, int64_t chips)
{
    const HandSeat& h = _hand[seat];
    // A fold reports what the seat has put in over the whole hand, other actions the chips of this
    // step. Stack and current bet are read as they stand, so they must be booked before this call.
    if (code == 0) {
        broadcastHand(POKER_CMD_ACTION, actionFields(POKER_ACTION_FOLD, seat, money(h.totalBet), "0", "0"));
        return;
    }
    broadcastHand(POKER_CMD_ACTION, actionFields(code, seat, money(chips), money(h.stack), money(_currentBet)));
}

void ShowhandTable::afterRound()
{
    const int out = cardsOut();
    if (out >= 5) {
        showdown();
        return;
    }
    // With three cards out, each live seat gets _dealt[s][3], its fourth. The count was taken
    // before the loop, because cardsOut grows as soon as one seat has its card.
    for (int s = 0; s < kSeats; ++s)
        if (live(s) && static_cast<int>(_dealt[s].size()) > out)
            _hand[s].cards.push_back(_dealt[s][static_cast<std::size_t>(out)]);
    std::string records;
    for (int s = 0; s < kSeats; ++s) {
        if (!live(s))
            continue;
        if (!records.empty())
            records += ";";
        records += seatCards(s, shownCards(s));
    }
    // Here out is still the number before this deal, so 2 announces the third card.
    const int command = out == 2 ? SH_CMD_CARD3 : out == 3 ? SH_CMD_CARD4 : SH_CMD_CARD5;
    Fields next(NextCard::FIELD_COUNT);
    next[NextCard::OPENING_SEAT] = num(openingSeat());
    next[NextCard::SEATS] = records;
    broadcastHand(command, next);
    // The swap is offered only when bets can follow it; otherwise the hand goes on without the
    // phase.
    if (out + 1 >= 5 && bettingPossible())
        flowAfter(_config.cardDelayMs, [this] { startSwapPhase(); });
    else
        flowAfter(_config.cardDelayMs, [this] { startRound(openingSeat(), false); });
}

void ShowhandTable::startSwapPhase()
{
    _phase = Phase::Swapping;
    // Stays set after the phase ends, until the next deal, so that gameMessage can recognise late
    // answers.
    _swapHeld = true;
    _swapDeadline = ctx().nowMs() + _config.swapMs;
    // Seats out of the hand count as answered, so the phase waits for live seats alone.
    for (int s = 0; s < kSeats; ++s)
        _hand[s].swapAnswered = !live(s);
    broadcastHand(SH_CMD_SWAP_PHASE, {seconds(_config.swapMs)});
    cancelTimer(_swapTimer);
    // The server waits graceMs longer than it tells the clients: 10000 plus 1000 shows 10 seconds
    // and closes after 11, which leaves room for answers still on their way.
    _swapTimer = schedule(_config.swapMs + _config.graceMs, [this] {
        _swapTimer = 0;
        // Who has not decided keeps the card.
        for (int s = 0; s < kSeats; ++s)
            if (_phase == Phase::Swapping && live(s) && !_hand[s].swapAnswered)
                answerSwap(s, false);
    });
    for (int s = 0; s < kSeats; ++s) {
        if (!live(s))
            continue;
        if (_hand[s].robot) {
            _robotSwapTimers.push_back(schedule(robotDelay(), [this, s] {
                const CardList cards = _hand[s].cards;
                const bool swap
                    = _config.robotSwap ? _config.robotSwap(s, cards) : poker::robotSwaps(cards, ctx().random());
                answerSwap(s, swap);
            }));
        }
    }
    // Disconnected players keep their card at once. This comes after the robot timers are armed,
    // because the last answer ends the phase and stopGameTimers must find them all in the list.
    for (int s = 0; s < kSeats; ++s)
        if (_phase == Phase::Swapping && live(s) && !_hand[s].robot && !isOnline(s))
            answerSwap(s, false);
}

void ShowhandTable::answerSwap(int seat, bool swap)
{
    HandSeat& h = _hand[seat];
    // A seat's first answer stands; repeated answers and ones after the phase change nothing.
    if (_phase != Phase::Swapping || !live(seat) || h.swapAnswered)
        return;
    h.swapAnswered = true;
    if (swap && h.cards.size() >= 2) {
        // Cards 5, 11, 20, 33, 40 become 40, 11, 20, 33, 5: the newest card is now hidden and the
        // old face-down card is open to all.
        std::swap(h.cards.front(), h.cards.back());
        if (isParticipant(seat))
            sendHand(seat, SH_CMD_OWN_CARDS, {poker::cardListText(h.cards)});
    }
    Fields f(Swap::FIELD_COUNT);
    f[Swap::SEAT] = num(seat);
    f[Swap::SWAPPED] = flag(swap);
    f[Swap::CARDS] = shownCards(seat);
    broadcastHand(SH_CMD_SWAP, f);
    // The last live seat to answer ends the phase, without waiting for the timer.
    for (int s = 0; s < kSeats; ++s)
        if (live(s) && !_hand[s].swapAnswered)
            return;
    endSwapPhase();
}

void ShowhandTable::endSwapPhase()
{
    // The phase can end early, so the deadline and the waiting robots must be stopped before the
    // hand moves on.
    stopGameTimers();
    _phase = Phase::Street;
    std::string records;
    for (int s = 0; s < kSeats; ++s) {
        // The separator is written even for a seat without cards, so an entry's position in the
        // list is its seat number.
        if (s > 0)
            records += ";";
        if (_hand[s].dealt)
            records += shownCards(s);
    }
    broadcastHand(SH_CMD_OTHER_CARDS, {records});
    // The opener is worked out again when the round starts, because a swap changes the showing
    // cards.
    flowAfter(_config.cardDelayMs, [this] { startRound(openingSeat(), false); });
}

void ShowhandTable::stopGameTimers()
{
    cancelTimer(_swapTimer);
    for (TimerId& id : _robotSwapTimers)
        cancelTimer(id);
    _robotSwapTimers.clear();
}

void ShowhandTable::folded(int seat)
{
    (void)seat;
    // A fold can remove the only seat still being waited for, and no answer would then come to end
    // the phase. With one seat left there is nothing to bet on, so this does not go on to a round.
    if (_phase != Phase::Swapping || liveCount() <= 1)
        return;
    for (int s = 0; s < kSeats; ++s)
        if (live(s) && !_hand[s].swapAnswered)
            return;
    endSwapPhase();
}

void ShowhandTable::rejoinedMidHand(int seat)
{
    // Sends the time left, not the full length: back 4 seconds into a 10-second phase, the player
    // sees 6. A seat that has answered gets nothing, so it is not asked twice.
    if (_phase == Phase::Swapping && live(seat) && isParticipant(seat) && !_hand[seat].swapAnswered)
        send(seat, SH_CMD_SWAP_PHASE, {seconds(_swapDeadline - ctx().nowMs())});
}

void ShowhandTable::announceReturn(int seat, int64_t cents)
{
    broadcastHand(POKER_CMD_GOLD, goldFields(seat, "0", cents));
}

void ShowhandTable::announceShowdown(const std::vector<int64_t>& payout)
{
    int bestCategory = 0;
    int64_t bestScore = -1;
    std::string records;
    for (int s = 0; s < kSeats; ++s) {
        if (!_hand[s].dealt)
            continue;
        if (!records.empty())
            records += ";";
        // The clients read one record per player: a folded seat keeps its
        // face-down card hidden and wins nothing.
        if (!live(s)) {
            records += showdownSeat(s, shownCards(s), 0, false, 0);
            continue;
        }
        const poker::HandValue value = poker::evaluateHand(_hand[s].cards);
        // The frame's own type is that of the best hand among live seats; starting from -1 lets
        // even a score of 0 count.
        if (value.score > bestScore) {
            bestScore = value.score;
            bestCategory = value.category;
        }
        const int64_t paid = payout[static_cast<std::size_t>(s)];
        // The winner flag follows the payout, not the score, so more than one seat can carry it.
        records += showdownSeat(s, poker::cardListText(_hand[s].cards), value.category, paid > 0, paid);
    }
    Fields f(Showdown::FIELD_COUNT);
    f[Showdown::HAND_NUMBER] = num(_handNumber);
    f[Showdown::TYPE] = num(bestCategory);
    f[Showdown::SEATS] = records;
    broadcastHand(POKER_CMD_SHOWDOWN, f);
}

void ShowhandTable::announceWin(int seat, int64_t payout)
{
    const HandSeat& h = _hand[seat];
    // The frame is built anew for each receiver, because the winner's copy differs from the
    // others.
    for (int to = 0; to < kSeats; ++to) {
        if (!watching(to))
            continue;
        // One record per player, as the clients read them. Nobody saw a
        // face-down card; only the winner gets its own back.
        std::string records;
        for (int s = 0; s < kSeats; ++s) {
            if (!_hand[s].dealt)
                continue;
            if (!records.empty())
                records += ";";
            // A newcomer now sitting in the winner's seat is not a participant and does not see
            // the card either.
            const bool whole = s == seat && to == seat && isParticipant(seat);
            records += seatCards(s, whole ? poker::cardListText(h.cards) : shownCards(s));
        }
        Fields f(Win::FIELD_COUNT);
        f[Win::SEAT] = num(seat);
        f[Win::WIN] = money(payout);
        f[Win::NET] = money(h.net);
        f[Win::SEATS] = records;
        sendHand(to, POKER_CMD_WIN, f);
    }
}

int ShowhandTable::resultCommand() const { return SH_CMD_RESULT; }

CardList ShowhandTable::handCards(int seat) const { return _hand[seat].cards; }

poker::RobotTurn ShowhandTable::robotView(int seat) const
{
    poker::RobotTurn t;
    t.holdem = false;
    t.own = _hand[seat].cards;
    for (int s = 0; s < kSeats; ++s) {
        if (s == seat || !live(s))
            continue;
        const CardList& cards = _hand[s].cards;
        // The robot knows its own hand in full but only the open cards of the others, the same as
        // a player at the table.
        t.opponents.push_back(CardList(cards.size() > 1 ? cards.begin() + 1 : cards.end(), cards.end()));
    }
    t.lastRound = _hand[seat].cards.size() >= 5;
    return t;
}

void ShowhandTable::gameMessage(int seat, SessionId session, const Frame& frame)
{
    (void)session;
    if (frame.command != SH_CMD_SWAP) {
        serverLogRepeat("showhand table %d: command %d from seat %d is not a showhand request; ignored", number(),
            frame.command, seat);
        return;
    }
    // A frame without fields gives an empty choice, which the check below turns away.
    const std::string choice = frame.fields.empty() ? std::string() : frame.fields[SwapAnswer::SWAP];
    if (choice != "0" && choice != "1") {
        serverLogRepeat("showhand table %d: swap answer %s from seat %d is neither 0 nor 1; ignored", number(),
            logQuote(choice, 16).c_str(), seat);
        return;
    }
    // Being seated is not enough: a newcomer in the seat of a running hand must not decide for the
    // player who was dealt in.
    if (_phase != Phase::Swapping || !isParticipant(seat) || !live(seat) || _hand[seat].swapAnswered) {
        // The client keeps its card by itself just before the phase would
        // end, whether it has answered, folded or the phase ended early:
        // that answer is expected and dropped quietly.
        if (!(_swapHeld && choice == "0"))
            serverLogRepeat("showhand table %d: swap answer from seat %d out of the swap phase or repeated; ignored",
                number(), seat);
        return;
    }
    answerSwap(seat, choice == "1");
}

} // namespace qelserver
