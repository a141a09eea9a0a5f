/*
 * Supplies the hold'em part of a hand to the PokerTable base: the cards, the blinds, the bet
 * limits and the messages about them. dealHand fixes all hole and board cards at once and posts
 * the blinds; betting then goes through startRound, and afterRound uncovers the board in steps
 * until showdown. limits holds the rules for what a seat may add, so classify judges requests by
 * the same numbers that sendTurn shows. _shown separates the dealt board cards from those the
 * players may know.
 */
#include "server/HoldemTable.h"

#include "protocol/DZProtocol.h"
#include "server/Log.h"

namespace qelserver {

using poker::CardList;
using namespace DZField;
using namespace PokerField;

HoldemTable::HoldemTable(GameContext& context, const PokerConfig& config, int number)
    : PokerTable(context, config, number, "texas")
{
}

std::string HoldemTable::boardText() const
{
    // Entries past _shown stay 0, so the list has five entries at every stage: with _shown at 3 it
    // is the flop followed by two zeros.
    CardList seen(5, 0);
    for (int i = 0; i < _shown && i < 5 && i < static_cast<int>(_board.size()); ++i)
        seen[static_cast<std::size_t>(i)] = _board[static_cast<std::size_t>(i)];
    return poker::cardListText(seen);
}

std::string HoldemTable::seatRecords() const
{
    // One record list for every player the snapshot goes to, built with
    // one field list and few allocations.
    std::string records;
    records.reserve(64 * kSeats);
    Fields r(TableSeat::FIELD_COUNT);
    for (int s = 0; s < kSeats; ++s) {
        const HandSeat& h = _hand[s];
        // Outside a hand a seat is 1 when a user sits there, with its balance as gold and no bet.
        // The block below changes this only for seats dealt into the running hand.
        int state = userId(s) != 0 ? 1 : 0;
        int64_t gold = occupantBalance(s);
        int64_t bet = 0;
        if (running() && h.dealt) {
            // A newcomer in the seat of a hand that is out watches: hidden until the next hand.
            state = isParticipant(s) ? (h.folded ? 2 : 1) : 0;
            if (isParticipant(s))
                gold = h.stack;
            // The bet belongs to the seat's hand, not to its occupant, so a newcomer's own balance
            // stands beside the chips that hand has put in.
            bet = h.totalBet;
        }
        if (s > 0)
            records += ";";
        r[TableSeat::USER_ID] = num(userId(s));
        r[TableSeat::NICK_NAME] = seatName(s);
        r[TableSeat::SEAT_AMOUNT] = money(gold);
        r[TableSeat::STATE] = num(state);
        r[TableSeat::UNUSED_4] = "0";
        r[TableSeat::ROUND_BET] = money(bet);
        r[TableSeat::GOLD_EXTRA] = "0";
        r[TableSeat::ADDRESS] = clean(address(s));
        appendFields(&records, r, '#');
    }
    return records;
}

Fields HoldemTable::snapshot(int to, const std::string& records) const
{
    const bool hand = running();
    Fields f(TableInfo::FIELD_COUNT);
    f[TableInfo::TABLE_NUMBER] = num(number());
    f[TableInfo::HAND_NUMBER] = num(_handNumber);
    f[TableInfo::OWN_SEAT] = num(to);
    f[TableInfo::GOLD] = money(occupantBalance(to));
    f[TableInfo::HAND_RUNNING] = flag(hand);
    f[TableInfo::BASE_BET] = money(baseCents());
    f[TableInfo::UNUSED_6] = "0";
    f[TableInfo::DEALER] = num(hand ? _dealer : -1);
    f[TableInfo::SMALL_BLIND] = num(hand ? _smallBlind : -1);
    f[TableInfo::BIG_BLIND] = num(hand ? _bigBlind : -1);
    f[TableInfo::BOARD] = hand ? boardText() : "0,0,0,0,0";
    f[TableInfo::ACTOR] = num(hand && _phase == Phase::Betting ? _actor : -1);
    f[TableInfo::SEATS] = records;
    return f;
}

void HoldemTable::sendOwnCards(int seat) { send(seat, DZ_CMD_OWN_CARDS, {poker::cardListText(_hand[seat].cards)}); }

void HoldemTable::dealHand()
{
    CardList deck = _config.presetDeck;
    // Positions 0 to 9 are hole cards and 10 to 14 the board, so a preset deck needs at least 15
    // cards. A repeated card could turn up in two places, so such a deck is dropped for a shuffled
    // one.
    if (!deck.empty() && (deck.size() < 15 || !poker::distinctCards(deck))) {
        serverLog("texas table %d: the preset deck is not 15 distinct cards; shuffling instead", number());
        deck.clear();
    }
    if (deck.empty())
        deck = poker::shuffledDeck(ctx().random());
    // Each seat takes two neighbouring cards: seat 3 gets positions 6 and 7. The board's offset of
    // 10 relies on kSeats being 5.
    for (int s = 0; s < kSeats; ++s)
        _hand[s].cards = {deck[static_cast<std::size_t>(2 * s)], deck[static_cast<std::size_t>(2 * s + 1)]};
    _board.assign(deck.begin() + 10, deck.begin() + 15);
    _shown = 0;

    _smallBlind = nextSeat(_dealer);
    _bigBlind = nextSeat(_smallBlind);
    const int64_t base = baseCents();
    const int blinds[2] = {_smallBlind, _bigBlind};
    // The first pass posts one base bet and the second two: 100 and 200 cents for a base of 100. A
    // seat that cannot post is folded before the states are built below, so clients see it out
    // from the start.
    for (int i = 0; i < 2; ++i) {
        if (!postStake(blinds[i], base * (i + 1), true)) {
            serverLog("texas table %d: seat %d cannot post its blind; out of the hand", number(), blinds[i]);
            _hand[blinds[i]].folded = true;
        }
    }
    // The bet to match is read from what the seats really posted, not assumed to be twice the
    // base. This needs every roundBet to be cleared before dealHand runs.
    _currentBet = 0;
    for (const HandSeat& h : _hand)
        if (h.roundBet > _currentBet)
            _currentBet = h.roundBet;

    std::string status;
    std::string stakes;
    for (int s = 0; s < kSeats; ++s) {
        const HandSeat& h = _hand[s];
        if (s > 0) {
            status += ",";
            stakes += ";";
        }
        status += num(DZ_SEAT_STATUS_DEAL);
        Fields r(HandStartSeat::FIELD_COUNT);
        r[HandStartSeat::STATE] = num(h.folded ? DZ_STATE_FOLDED : DZ_STATE_PLAYING);
        r[HandStartSeat::STACK] = money(h.stack);
        r[HandStartSeat::ROUND_BET] = money(h.roundBet);
        stakes += joinFields(r, '#');
    }
    for (int to = 0; to < kSeats; ++to) {
        if (!watching(to))
            continue;
        std::string holes;
        for (int s = 0; s < kSeats; ++s) {
            if (s > 0)
                holes += ";";
            // A receiver sees its own cards only when it plays this hand; a user watching from a
            // dealt seat gets "0,0" there too.
            holes += s == to && isParticipant(to) ? poker::cardListText(_hand[s].cards) : "0,0";
        }
        Fields seats(SeatStatus::FIELD_COUNT);
        seats[SeatStatus::COUNT] = num(kSeats);
        seats[SeatStatus::STATUSES] = status;
        Fields start(HandStart::FIELD_COUNT);
        start[HandStart::DEALER] = num(_dealer);
        start[HandStart::SMALL_BLIND] = num(_smallBlind);
        start[HandStart::BIG_BLIND] = num(_bigBlind);
        start[HandStart::SEATS] = stakes;
        sendHand(to, POKER_CMD_SEAT_STATUS, seats);
        sendHand(to, DZ_CMD_HOLE_CARDS, {holes});
        sendHand(to, POKER_CMD_HAND_START, start);
    }
    flowAfter(_config.dealDelayMs, [this] {
        // Failed blinds can leave one seat or none, and the hand then ends without a betting
        // round.
        if (liveCount() <= 1) {
            showdown();
            return;
        }
        // The first round opens with the seat after the big blind; the later ones, in afterRound,
        // with the seat after the dealer.
        startRound(nextSeat(_bigBlind), true);
    });
}

bool HoldemTable::othersCanRespond(int seat) const
{
    for (int s = 0; s < kSeats; ++s)
        if (s != seat && canPutMore(s))
            return true;
    return false;
}

PokerTable::Limits HoldemTable::limits(int seat) const
{
    // All limits are chips to add now, not bet totals. With a current bet of 400, 200 already in,
    // a stack of 1000, a base of 100 and an opponent who can respond, toCall is 200, minRaise 300,
    // maxRaise and allIn 1000. A stack of 250 lowers minRaise to 250; a stack of 150 caps toCall
    // at 150 and allows no raise.
    Limits l;
    const HandSeat& h = _hand[seat];
    const int64_t owed = _currentBet > h.roundBet ? _currentBet - h.roundBet : 0;
    l.toCall = owed < h.stack ? owed : h.stack;
    const bool others = othersCanRespond(seat);
    l.allIn = others ? h.stack : l.toCall;
    if (others && h.stack > owed) {
        const int64_t least = owed + baseCents();
        l.minRaise = least < h.stack ? least : h.stack;
        l.maxRaise = h.stack;
    }
    return l;
}

// Returns the action code: 0 fold, 1 check, 2 call, 3 bet, 4 raise, 5 all in, and -1 for an amount
// that is not allowed. chips gets what the seat has to add and stays 0 for a fold, a check and a
// refusal.
int HoldemTable::classify(int seat, int64_t amountCents, int64_t* chips) const
{
    const HandSeat& h = _hand[seat];
    const Limits l = limits(seat);
    *chips = 0;
    if (amountCents == -100)
        return 0; // fold
    if (amountCents == 0)
        return _currentBet <= h.roundBet ? 1 : -1; // check
    if (amountCents < 0)
        return -1;
    // The call is matched before the raise range, so a short stack that calls with everything it
    // has is accepted here, as all in.
    if (amountCents == l.toCall) {
        *chips = amountCents;
        return amountCents == h.stack ? 5 : 2; // call, or all in to call
    }
    if (l.maxRaise > 0 && amountCents >= l.minRaise && amountCents <= l.maxRaise) {
        *chips = amountCents;
        if (amountCents == h.stack)
            return 5;
        return _currentBet == 0 ? 3 : 4; // bet or raise
    }
    return -1;
}

void HoldemTable::sendTurn(int to, int64_t msLeft)
{
    // limits indexes _hand by the actor, so there must be one.
    if (_actor < 0)
        return;
    const Limits l = limits(_actor);
    Fields f(Turn::FIELD_COUNT);
    f[Turn::SECONDS] = seconds(msLeft);
    f[Turn::SEAT] = num(_actor);
    f[Turn::CALL_AMOUNT] = money(l.toCall);
    f[Turn::MIN_RAISE] = money(l.maxRaise > 0 ? l.minRaise : l.toCall);
    f[Turn::MAX_BET] = money(l.allIn);
    f[Turn::CAN_RAISE] = flag(l.maxRaise > 0);
    if (to < 0)
        broadcastHand(POKER_CMD_BET, f);
    else
        sendHand(to, POKER_CMD_BET, f);
}

void HoldemTable::announceAction(int seat, int code, int64_t chips)
{
    const HandSeat& h = _hand[seat];
    // The seat's bet text shows what it has in the pot this hand.
    broadcastHand(POKER_CMD_ACTION, actionFields(code, seat, money(chips), money(h.stack), money(_currentBet)));
}

void HoldemTable::afterRound()
{
    // _shown moves through 0, 3, 4 and 5, one step per call, so the fourth call opens the hands.
    // The size check keeps the _board indexes below valid.
    if (_shown >= 5 || _board.size() < 5) {
        showdown();
        return;
    }
    if (_shown == 0) {
        _shown = 3;
        broadcastHand(DZ_CMD_FLOP, {poker::cardListText({_board[0], _board[1], _board[2]})});
    } else if (_shown == 3) {
        _shown = 4;
        broadcastHand(DZ_CMD_TURN_CARD, {num(_board[3])});
    } else {
        _shown = 5;
        broadcastHand(DZ_CMD_RIVER_CARD, {num(_board[4])});
    }
    flowAfter(_config.cardDelayMs, [this] { startRound(nextSeat(_dealer), false); });
}

void HoldemTable::announceReturn(int seat, int64_t cents)
{
    broadcastHand(POKER_CMD_GOLD, goldFields(seat, num(_hand[seat].userId), cents));
}

void HoldemTable::announceShowdown(const std::vector<int64_t>& payout)
{
    // Only a strictly higher score replaces the best, so on a tie the lowest seat is named;
    // payout, not this seat, tells who is paid.
    int best = -1;
    int64_t bestScore = -1;
    for (int s = 0; s < kSeats; ++s) {
        if (!live(s))
            continue;
        const int64_t score = poker::evaluateHand(handCards(s)).score;
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    if (best < 0)
        return;
    const CardList bestCards = handCards(best);
    const unsigned bestMask = poker::bestFiveMask(bestCards);
    std::string boardFlags;
    // handCards puts the two hole cards first, so mask bits 0 and 1 are those and bits 2 to 6 the
    // board; i = 4 reads bit 6.
    for (int i = 0; i < 5; ++i)
        boardFlags += std::string(i > 0 ? "," : "") + flag((bestMask >> (2 + i)) & 1u);
    int shown = 0;
    for (int s = 0; s < kSeats; ++s)
        if (live(s))
            ++shown;

    for (int to = 0; to < kSeats; ++to) {
        if (!watching(to))
            continue;
        std::string records;
        for (int s = 0; s < kSeats; ++s) {
            if (!live(s))
                continue;
            const CardList cards = handCards(s);
            const int64_t paid = payout[static_cast<std::size_t>(s)];
            // The frames mark the hole cards a winner's hand is made of.
            const unsigned mask = paid > 0 ? poker::bestFiveMask(cards) : 0u;
            if (!records.empty())
                records += ";";
            Fields r(ShowdownSeat::FIELD_COUNT);
            r[ShowdownSeat::SEAT] = num(s);
            r[ShowdownSeat::CARDS] = poker::cardListText(_hand[s].cards);
            r[ShowdownSeat::CARD_FLAGS] = flag(mask & 1u) + "," + flag((mask >> 1) & 1u);
            r[ShowdownSeat::TYPE] = num(poker::evaluateHand(cards).category);
            r[ShowdownSeat::OWN] = flag(s == to && isParticipant(to));
            r[ShowdownSeat::WIN] = money(paid);
            records += joinFields(r, '#');
        }
        Fields f(Showdown::FIELD_COUNT);
        f[Showdown::HAND_NUMBER] = num(_handNumber);
        f[Showdown::BEST_SEAT] = num(best);
        f[Showdown::TYPE] = num(poker::evaluateHand(bestCards).category);
        f[Showdown::SHOWN_COUNT] = num(shown);
        f[Showdown::BOARD_FLAGS] = boardFlags;
        f[Showdown::SEATS] = records;
        sendHand(to, POKER_CMD_SHOWDOWN, f);
    }
}

void HoldemTable::announceWin(int seat, int64_t payout)
{
    const HandSeat& h = _hand[seat];
    for (int to = 0; to < kSeats; ++to) {
        if (!watching(to))
            continue;
        // Nobody saw the winner's cards; only the winner gets them back.
        const std::string cards = to == seat ? poker::cardListText(h.cards) : "0,0";
        Fields f(Win::FIELD_COUNT);
        f[Win::SEAT] = num(seat);
        f[Win::USER_ID] = num(h.userId);
        f[Win::WIN] = money(payout);
        f[Win::NET] = money(h.net);
        f[Win::POT] = money(potCents());
        f[Win::CARDS] = cards;
        sendHand(to, POKER_CMD_WIN, f);
    }
}

int HoldemTable::resultCommand() const { return DZ_CMD_RESULT; }

CardList HoldemTable::handCards(int seat) const
{
    // The order is fixed, hole cards and then the board, as the masks in announceShowdown count on
    // it. All five board cards go in whatever _shown says, so the result must not reach a player
    // before the showdown.
    CardList cards = _hand[seat].cards;
    cards.insert(cards.end(), _board.begin(), _board.end());
    return cards;
}

poker::RobotTurn HoldemTable::robotView(int seat) const
{
    poker::RobotTurn t;
    t.holdem = true;
    t.own = _hand[seat].cards;
    // Only uncovered cards go in, since _board already holds the later ones too.
    for (int i = 0; i < _shown && i < static_cast<int>(_board.size()); ++i)
        t.board.push_back(_board[static_cast<std::size_t>(i)]);
    // Each live opponent adds an empty list: the robot learns how many there are, not what they
    // hold.
    for (int s = 0; s < kSeats; ++s)
        if (s != seat && live(s))
            t.opponents.push_back(CardList());
    t.lastRound = _shown >= 5;
    return t;
}

void HoldemTable::gameMessage(int seat, SessionId session, const Frame& frame)
{
    if (frame.command == DZ_CMD_CONTINUE) {
        ready(session);
        return;
    }
    serverLogRepeat(
        "texas table %d: command %d from seat %d is not a hold'em request; ignored", number(), frame.command, seat);
}

} // namespace qelserver
