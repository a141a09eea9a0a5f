#include "server/HoldemTable.h"

#include "server/HoldemProtocol.h"
#include "server/Log.h"

namespace qelserver {

using namespace holdem;
using poker::CardList;

HoldemTable::HoldemTable(GameContext& context, const PokerConfig& config, int number)
    : PokerTable(context, config, number, "texas")
{
}

std::string HoldemTable::boardText() const
{
    CardList seen(5, 0);
    for (int i = 0; i < _shown && i < 5 && i < static_cast<int>(_board.size()); ++i)
        seen[static_cast<std::size_t>(i)] = _board[static_cast<std::size_t>(i)];
    return poker::cardListText(seen);
}

Fields HoldemTable::snapshot(int to) const
{
    std::string records;
    for (int s = 0; s < kSeats; ++s) {
        const HandSeat& h = _hand[s];
        int state = occupantUserId(s) != 0 ? 1 : 0;
        int64_t gold = occupantBalance(s);
        int64_t bet = 0;
        if (running() && h.dealt) {
            // A newcomer in the seat of a hand that is out watches: hidden until the next hand.
            state = isParticipant(s) ? (h.folded ? 2 : 1) : 0;
            if (isParticipant(s))
                gold = h.stack;
            bet = h.totalBet;
        }
        if (s > 0)
            records += ";";
        records += num(occupantUserId(s)) + "#" + occupantName(s) + "#" + money(gold) + "#" + num(state) + "#0#"
            + money(bet) + "#0#" + clean(address(s));
    }
    const bool hand = running();
    return {num(_number),
            num(_handNumber),
            num(to),
            money(occupantBalance(to)),
            flag(hand),
            money(baseCents()),
            "0",
            num(hand ? _dealer : -1),
            num(hand ? _smallBlind : -1),
            num(hand ? _bigBlind : -1),
            hand ? boardText() : "0,0,0,0,0",
            num(hand && _phase == Phase::Betting ? _actor : -1),
            records};
}

void HoldemTable::sendOwnCards(int seat)
{
    sendTo(seat, kCmdOwnCards, {poker::cardListText(_hand[seat].cards)});
}

void HoldemTable::dealHand()
{
    CardList deck = _config.presetDeck;
    if (!deck.empty() && (deck.size() < 15 || !poker::distinctCards(deck))) {
        serverLog("texas table %d: the preset deck is not 15 distinct cards; shuffling instead", _number);
        deck.clear();
    }
    if (deck.empty())
        deck = poker::shuffledDeck(_ctx.random());
    for (int s = 0; s < kSeats; ++s)
        _hand[s].cards = {deck[static_cast<std::size_t>(2 * s)], deck[static_cast<std::size_t>(2 * s + 1)]};
    _board.assign(deck.begin() + 10, deck.begin() + 15);
    _shown = 0;

    _smallBlind = nextSeat(_dealer);
    _bigBlind = nextSeat(_smallBlind);
    const int64_t base = baseCents();
    const int blinds[2] = {_smallBlind, _bigBlind};
    for (int i = 0; i < 2; ++i) {
        if (!postStake(blinds[i], base * (i + 1), true)) {
            serverLog("texas table %d: seat %d cannot post its blind; out of the hand", _number, blinds[i]);
            _hand[blinds[i]].folded = true;
        }
    }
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
        status += num(kSeatDealt);
        stakes += num(h.folded ? 2 : 1) + "#" + money(h.stack) + "#" + money(h.roundBet);
    }
    for (int to = 0; to < kSeats; ++to) {
        if (!watching(to))
            continue;
        std::string holes;
        for (int s = 0; s < kSeats; ++s) {
            if (s > 0)
                holes += ";";
            holes += s == to && isParticipant(to) ? poker::cardListText(_hand[s].cards) : "0,0";
        }
        sendHand(to, kCmdSeats, {num(kSeats), status});
        sendHand(to, kCmdHoleCards, {holes});
        sendHand(to, kCmdHandStart, {num(_dealer), num(_smallBlind), num(_bigBlind), stakes});
    }
    flowAfter(_config.dealDelayMs, [this] {
        if (liveCount() <= 1) {
            showdown();
            return;
        }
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
    if (_actor < 0)
        return;
    const Limits l = limits(_actor);
    const Fields f = {seconds(msLeft),
                      num(_actor),
                      money(l.toCall),
                      money(l.maxRaise > 0 ? l.minRaise : l.toCall),
                      money(l.allIn),
                      flag(l.maxRaise > 0)};
    if (to < 0)
        broadcastHand(kCmdTurn, f);
    else
        sendHand(to, kCmdTurn, f);
}

void HoldemTable::announceAction(int seat, int code, int64_t chips)
{
    const HandSeat& h = _hand[seat];
    // The seat's bet text shows what it has in the pot this hand.
    broadcastHand(kCmdAction,
                  {num(code), num(seat), money(chips), money(h.stack), money(_currentBet), money(h.totalBet)});
}

void HoldemTable::afterRound()
{
    if (_shown >= 5 || _board.size() < 5) {
        showdown();
        return;
    }
    if (_shown == 0) {
        _shown = 3;
        broadcastHand(kCmdFlop, {poker::cardListText({_board[0], _board[1], _board[2]})});
    } else if (_shown == 3) {
        _shown = 4;
        broadcastHand(kCmdTurnCard, {num(_board[3])});
    } else {
        _shown = 5;
        broadcastHand(kCmdRiver, {num(_board[4])});
    }
    flowAfter(_config.cardDelayMs, [this] { startRound(nextSeat(_dealer), false); });
}

void HoldemTable::announceReturn(int seat, int64_t cents)
{
    broadcastHand(kCmdGold, {num(seat), num(_hand[seat].userId), money(cents)});
}

void HoldemTable::announceShowdown(const std::vector<int64_t>& payout)
{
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
            records += num(s) + "#" + poker::cardListText(_hand[s].cards) + "#" + flag(mask & 1u) + ","
                + flag((mask >> 1) & 1u) + "#" + num(poker::evaluateHand(cards).category) + "#"
                + flag(s == to && isParticipant(to)) + "#" + money(paid);
        }
        sendHand(to, kCmdShowdown,
                 {num(_handNumber), num(best), num(poker::evaluateHand(bestCards).category), num(shown), boardFlags,
                  records});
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
        sendHand(to, kCmdWin, {num(seat), num(h.userId), money(payout), money(h.net), money(potCents()), cards});
    }
}

int HoldemTable::resultCommand() const
{
    return kCmdResult;
}

CardList HoldemTable::handCards(int seat) const
{
    CardList cards = _hand[seat].cards;
    cards.insert(cards.end(), _board.begin(), _board.end());
    return cards;
}

poker::RobotTurn HoldemTable::robotView(int seat) const
{
    poker::RobotTurn t;
    t.holdem = true;
    t.own = _hand[seat].cards;
    for (int i = 0; i < _shown && i < static_cast<int>(_board.size()); ++i)
        t.board.push_back(_board[static_cast<std::size_t>(i)]);
    for (int s = 0; s < kSeats; ++s)
        if (s != seat && live(s))
            t.opponents.push_back(CardList());
    t.lastRound = _shown >= 5;
    return t;
}

void HoldemTable::gameMessage(int seat, SessionId session, const Frame& frame)
{
    if (frame.command == kCmdContinue) {
        onReady(session);
        return;
    }
    serverLogRepeat("texas table %d: command %d from seat %d is not a hold'em request; ignored", _number, frame.command,
              seat);
}

} // namespace qelserver
