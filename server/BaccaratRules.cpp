/*
 * Holds the rules of baccarat as plain functions, with no state between rounds except a constant
 * table of paying outcomes. A round goes from deal, which pulls cards from the caller's draw,
 * through evaluate to an Outcome, and areaResult turns that into a win, loss or push for an area.
 * The banker's limits walk the table, which is itself filled by areaResult, so a change there
 * moves payouts and limits together. Stakes and gold must share one unit.
 */
#include "server/BaccaratRules.h"

#include <limits>

namespace qelserver {
namespace baccarat {

Odds defaultOdds()
{
    // Player and banker even money, tie 8 to 1, a side's natural 2 to 1,
    // pairs 11 to 1.
    return {1, 1, 8, 2, 2, 11, 11};
}

bool validCard(int code) { return code >= 1 && code <= 52; }

// Each suit is a block of 13 codes: 14 gives 13 % 13 + 1 = 1, an ace, and 26 gives 25 % 13 + 1 =
// 13, a king.
int cardRank(int code) { return validCard(code) ? (code - 1) % 13 + 1 : 0; }

int cardPoint(int code)
{
    int rank = cardRank(code);
    // An invalid code has rank 0 and so adds nothing to a hand, like a ten or a face card.
    return rank >= 10 ? 0 : rank;
}

int handPoints(const std::vector<int>& cards)
{
    int sum = 0;
    for (int c : cards)
        sum += cardPoint(c);
    // Only the last digit counts: 7 + 8 = 15 is worth 5.
    return sum % 10;
}

bool bankerDraws(int bankerTotal, int playerThirdPoint)
{
    // The player stood, so the banker goes by its own total alone: it draws on 0 to 5 and stands
    // on 6 or 7.
    if (playerThirdPoint < 0)
        return bankerTotal <= 5;
    // The point of the player's third card decides here, not the player's new total. A banker on 4
    // draws against a 2 to 7 but stands against a king, which counts 0.
    switch (bankerTotal) {
    case 0:
    case 1:
    case 2: return true;
    case 3: return playerThirdPoint != 8;
    case 4: return playerThirdPoint >= 2 && playerThirdPoint <= 7;
    case 5: return playerThirdPoint >= 4 && playerThirdPoint <= 7;
    case 6: return playerThirdPoint == 6 || playerThirdPoint == 7;
    default: return false;
    }
}

Hands deal(const std::function<int()>& draw)
{
    Hands h;
    h.player.push_back(draw());
    h.banker.push_back(draw());
    h.player.push_back(draw());
    h.banker.push_back(draw());
    // Both totals are taken before any third card: bankerDraws goes by the banker's first two
    // cards.
    const int p = handPoints(h.player);
    const int b = handPoints(h.banker);
    if (p >= 8 || b >= 8)
        return h; // a natural: both stand
    // -1 cannot be mixed up with a card's point, which is 0 to 9; a face card drawn third gives 0
    // and still counts as drawn.
    int playerThird = -1;
    if (p <= 5) {
        h.player.push_back(draw());
        playerThird = cardPoint(h.player.back());
    }
    if (bankerDraws(b, playerThird))
        h.banker.push_back(draw());
    return h;
}

Outcome evaluate(const Hands& hands)
{
    Outcome o;
    o.playerPoints = handPoints(hands.player);
    o.bankerPoints = handPoints(hands.banker);
    // The winner goes by the full hands, third cards included, while pairs and naturals below look
    // at the first two cards only.
    o.winner = o.playerPoints > o.bankerPoints ? kWinnerPlayer
        : o.playerPoints < o.bankerPoints      ? kWinnerBanker
                                               : kWinnerTie;
    // A shorter hand keeps the false defaults; without the test the cards 0 and 1 would be read
    // past its end.
    if (hands.player.size() >= 2) {
        o.playerPair = cardRank(hands.player[0]) == cardRank(hands.player[1]);
        o.playerNatural = handPoints({hands.player[0], hands.player[1]}) >= 8;
    }
    if (hands.banker.size() >= 2) {
        o.bankerPair = cardRank(hands.banker[0]) == cardRank(hands.banker[1]);
        o.bankerNatural = handPoints({hands.banker[0], hands.banker[1]}) >= 8;
    }
    return o;
}

std::string roadEntry(const Outcome& o)
{
    // A banker win with a player pair and a banker natural gives 'a' + 4 + 1 = 'f' and '0' + 2, so
    // "f2".
    int group = o.winner == kWinnerPlayer ? 0 : o.winner == kWinnerBanker ? 1 : 2;
    int pairs = (o.playerPair ? 1 : 0) | (o.bankerPair ? 2 : 0);
    int naturals = (o.playerNatural ? 1 : 0) | (o.bankerNatural ? 2 : 0);
    std::string entry;
    entry += static_cast<char>('a' + 4 * group + pairs);
    entry += static_cast<char>('0' + naturals);
    return entry;
}

bool parseRoadEntry(const std::string& entry, Outcome* out)
{
    // Three groups of four pair values make the 12 letters a to l. The test comes before anything
    // is written, so a malformed entry leaves *out alone.
    if (entry.size() != 2 || entry[0] < 'a' || entry[0] > 'l' || entry[1] < '0' || entry[1] > '3')
        return false;
    int letter = entry[0] - 'a';
    int group = letter / 4;
    int pairs = letter % 4;
    int naturals = entry[1] - '0';
    // The entry holds no points, so both totals stay 0 in the parsed outcome.
    Outcome o;
    o.winner = group == 0 ? kWinnerPlayer : group == 1 ? kWinnerBanker : kWinnerTie;
    o.playerPair = (pairs & 1) != 0;
    o.bankerPair = (pairs & 2) != 0;
    o.playerNatural = (naturals & 1) != 0;
    o.bankerNatural = (naturals & 2) != 0;
    *out = o;
    return true;
}

AreaResult areaResult(int area, const Outcome& o)
{
    const bool tie = o.winner == kWinnerTie;
    switch (area) {
    case kAreaPlayer: return tie ? AreaResult::Push : o.winner == kWinnerPlayer ? AreaResult::Win : AreaResult::Lose;
    case kAreaBanker: return tie ? AreaResult::Push : o.winner == kWinnerBanker ? AreaResult::Win : AreaResult::Lose;
    case kAreaTie: return tie ? AreaResult::Win : AreaResult::Lose;
    case kAreaPlayerNatural:
        if (tie)
            return AreaResult::Push;
        return o.winner == kWinnerPlayer && o.playerNatural ? AreaResult::Win : AreaResult::Lose;
    case kAreaBankerNatural:
        if (tie)
            return AreaResult::Push;
        return o.winner == kWinnerBanker && o.bankerNatural ? AreaResult::Win : AreaResult::Lose;
    case kAreaPlayerPair: return o.playerPair ? AreaResult::Win : AreaResult::Lose;
    case kAreaBankerPair: return o.bankerPair ? AreaResult::Win : AreaResult::Lose;
    // An unknown area moves no money.
    default: return AreaResult::Push;
    }
}

// With the default odds, 500 on player and 100 on tie net 500 - 100 = 400 when the player wins,
// and 0 + 800 = 800 on a tie.
int64_t netResult(const std::array<int64_t, kAreas>& bets, const Outcome& outcome, const Odds& odds)
{
    int64_t net = 0;
    for (int a = 0; a < kAreas; ++a) {
        switch (areaResult(a, outcome)) {
        case AreaResult::Win: net += bets[a] * odds[a]; break;
        case AreaResult::Lose: net -= bets[a]; break;
        case AreaResult::Push: break;
        }
    }
    return net;
}

namespace {

// Every distinct way a round can pay: the winner, whether the winner's
// natural counts, and the two pairs, with what each area does in it. Built
// once: the limits of every bet and every chip update walk them.
struct PayingOutcome {
    Outcome outcome;
    std::array<AreaResult, kAreas> areas;
};

const std::vector<PayingOutcome>& allOutcomes()
{
    // Built on the first call and constant afterwards. It has 3 x 2 x 4 = 24 entries; a tie
    // ignores the natural flag, so its four rows occur twice, which changes no maximum or minimum.
    static const std::vector<PayingOutcome> outcomes = [] {
        std::vector<PayingOutcome> out;
        for (int winner : {kWinnerPlayer, kWinnerBanker, kWinnerTie}) {
            for (int natural = 0; natural < 2; ++natural) {
                for (int pairs = 0; pairs < 4; ++pairs) {
                    // The points stay 0 here, since areaResult never reads them.
                    PayingOutcome p;
                    Outcome& o = p.outcome;
                    o.winner = winner;
                    // A natural on the losing side pays nothing, so it needs no row of its own.
                    o.playerNatural = natural != 0 && winner == kWinnerPlayer;
                    o.bankerNatural = natural != 0 && winner == kWinnerBanker;
                    o.playerPair = (pairs & 1) != 0;
                    o.bankerPair = (pairs & 2) != 0;
                    for (int a = 0; a < kAreas; ++a)
                        p.areas[static_cast<std::size_t>(a)] = areaResult(a, o);
                    out.push_back(p);
                }
            }
        }
        return out;
    }();
    return outcomes;
}

// The same sum as netResult, read from the prepared area results; the two have to stay in step.
int64_t netOf(const std::array<int64_t, kAreas>& bets, const PayingOutcome& p, const Odds& odds)
{
    int64_t net = 0;
    for (std::size_t a = 0; a < bets.size(); ++a) {
        switch (p.areas[a]) {
        case AreaResult::Win: net += bets[a] * odds[a]; break;
        case AreaResult::Lose: net -= bets[a]; break;
        case AreaResult::Push: break;
        }
    }
    return net;
}

} // namespace

int64_t worstBankerLoss(const std::array<int64_t, kAreas>& totals, const Odds& odds)
{
    int64_t worst = std::numeric_limits<int64_t>::min();
    // With default odds, 1000 on player and 200 on tie cost the banker 800 when the player wins
    // but 1600 on a tie, so the answer is 1600.
    for (const PayingOutcome& p : allOutcomes()) {
        int64_t loss = netOf(totals, p, odds);
        if (loss > worst)
            worst = loss;
    }
    return worst;
}

int64_t bankerRoom(int area, const std::array<int64_t, kAreas>& totals, const Odds& odds, int64_t bankerGold)
{
    if (area < 0 || area >= kAreas)
        return 0;
    const std::size_t a = static_cast<std::size_t>(area);
    int64_t room = std::numeric_limits<int64_t>::max();
    if (odds[a] <= 0)
        return room; // a stake here never adds to a loss
    for (const PayingOutcome& p : allOutcomes()) {
        if (p.areas[a] != AreaResult::Win)
            continue; // a stake here lowers or keeps this outcome's loss
        // What the banker would have left if this outcome came up. With 10000 held and no stakes,
        // the tie allows 10000 / 8 = 1250; the division rounds down, so the room is never too
        // large.
        int64_t spare = bankerGold - netOf(totals, p, odds);
        if (spare <= 0)
            return 0;
        int64_t fits = spare / odds[a];
        if (fits < room)
            room = fits;
    }
    return room;
}

std::array<int64_t, kAreas> bankerRooms(const std::array<int64_t, kAreas>& totals, const Odds& odds, int64_t bankerGold)
{
    std::array<int64_t, kAreas> rooms;
    rooms.fill(std::numeric_limits<int64_t>::max());
    for (const PayingOutcome& p : allOutcomes()) {
        const int64_t spare = bankerGold - netOf(totals, p, odds);
        // Must give what bankerRoom gives for each area: 0 once the spare is used up, and the
        // int64_t maximum where odds of 0 set no bound.
        for (std::size_t a = 0; a < rooms.size(); ++a) {
            if (p.areas[a] != AreaResult::Win || odds[a] <= 0)
                continue;
            const int64_t fits = spare <= 0 ? 0 : spare / odds[a];
            if (fits < rooms[a])
                rooms[a] = fits;
        }
    }
    return rooms;
}

} // namespace baccarat
} // namespace qelserver
