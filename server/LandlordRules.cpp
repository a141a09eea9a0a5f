/*
 * Holds the landlord card helpers: the pack, the text form of a play, hand bookkeeping, ranking,
 * and the robots' choices. A play arrives as text, parsePlayText turns it into card bytes,
 * handHolds tests them against a hand, and playBeats tests them against the table. Pattern and
 * comparison questions go to DDZGameLogic. The robot functions count a hand by value and return
 * cards, where an empty list means a pass. The functions keep no state of their own; the shuffle
 * draws on the generator its caller passes in.
 */
#include "server/LandlordRules.h"

#include <algorithm>
#include <array>

#include "rules/DDZGameLogic.h"

namespace qelserver {
namespace {

using DDZ::DDZGameLogic;

int value(unsigned char card) { return DDZGameLogic::getCardValue(card); }

// How many cards of each value (index = value, 0 to 17) the cards hold.
std::array<int, 18> histogram(const Cards& cards)
{
    std::array<int, 18> h{};
    for (unsigned char c : cards) {
        int v = value(c);
        // A value outside 0 to 17 is dropped, which keeps the index inside the array.
        if (v >= 0 && v < 18)
            ++h[static_cast<std::size_t>(v)];
    }
    return h;
}

Cards cardsOfValue(const Cards& hand, int v, int limit)
{
    Cards out;
    for (unsigned char c : hand)
        if (value(c) == v && static_cast<int>(out.size()) < limit)
            out.push_back(c);
    return out;
}

int dataCount(const Cards& cards) { return static_cast<int>(cards.size()); }

// The longest chain of k-card groups (at least minGroups long) the rules'
// chain search finds from the lowest values up that starts at value v.
Cards chainFrom(const Cards& hand, int v, int k, int minGroups)
{
    unsigned char out[DDZ_MAX_CARD_COUNT];
    // Longest first, so the first match is the longest. With k = 1 and the hand 3 4 5 6 7 9,
    // twelve to seven groups exceed the hand, six form no chain, and five give 3 to 7.
    for (int groups = 12; groups >= minGroups; --groups) {
        int length = groups * k;
        // The hand also stands in for the last play with this length, so a longer one would read
        // past its end.
        if (length > dataCount(hand))
            continue;
        int outCount = 0;
        // Only the length of the "last play" matters when searching from the lowest values.
        if (DDZGameLogic::searchChain(hand.data(), dataCount(hand), hand.data(), length, out, outCount, k, true)
            && outCount == length && value(out[0]) == v)
            return Cards(out, out + outCount);
    }
    return {};
}

} // namespace

Cards landlordPack()
{
    // A suited card keeps its suit in the high four bits and its rank, 1 to 13, in the low four:
    // suit 2, rank 5 is 0x25.
    Cards pack;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            pack.push_back(static_cast<unsigned char>((suit << 4) | rank));
    pack.push_back(DDZ_CARD_SMALL_JOKER);
    pack.push_back(DDZ_CARD_BIG_JOKER);
    return pack;
}

Cards shuffledPack(std::mt19937& random)
{
    Cards pack = landlordPack();
    std::shuffle(pack.begin(), pack.end(), random);
    return pack;
}

bool isWholePack(const Cards& cards)
{
    // With the size fixed at 54, a duplicate means some other card is missing, and the sorted
    // comparison then fails.
    if (cards.size() != 54)
        return false;
    Cards sorted = cards;
    Cards pack = landlordPack();
    std::sort(sorted.begin(), sorted.end());
    std::sort(pack.begin(), pack.end());
    return sorted == pack;
}

void sortHand(Cards& hand)
{
    // Highest weight first; cards of equal weight keep the order they had.
    std::stable_sort(hand.begin(), hand.end(), [](unsigned char a, unsigned char b) {
        return DDZGameLogic::getSortWeight(a) > DDZGameLogic::getSortWeight(b);
    });
}

std::string cardListText(const Cards& cards)
{
    std::string text;
    for (unsigned char c : cards) {
        if (!text.empty())
            text += ',';
        text += std::to_string(DDZCardToServerNumber(c));
    }
    return text;
}

bool parsePlayText(const std::string& text, Cards* cards, bool* pass)
{
    // On a false return the list may still hold the cards read before the bad item, so only a true
    // result makes it usable.
    cards->clear();
    *pass = false;
    if (text == "-1") {
        *pass = true;
        return true;
    }
    bool seen[0x50] = {};
    std::size_t pos = 0;
    while (true) {
        std::size_t end = text.find(',', pos);
        std::string item = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        // An empty text, a doubled comma and a trailing comma all give an empty item and are
        // refused. Two digits at most keep the number below 100.
        if (item.empty() || item.size() > 2)
            return false;
        int number = 0;
        for (char ch : item) {
            if (ch < '0' || ch > '9')
                return false;
            number = number * 10 + (ch - '0');
        }
        DDZCardByte card = 0;
        // The conversion must succeed before its result indexes the seen table; a repeated card
        // such as "5,5" is refused here.
        if (number < 1 || !DDZServerNumberToCard(number, &card) || seen[card])
            return false;
        seen[card] = true;
        cards->push_back(card);
        if (static_cast<int>(cards->size()) > DDZ_MAX_PLAY_CARDS)
            return false;
        if (end == std::string::npos)
            return true;
        pos = end + 1;
    }
}

bool handHolds(const Cards& hand, const Cards& cards)
{
    // Each match is taken out of a copy, so a card listed twice must be held twice.
    Cards rest = hand;
    for (unsigned char c : cards) {
        auto it = std::find(rest.begin(), rest.end(), c);
        if (it == rest.end())
            return false;
        rest.erase(it);
    }
    return true;
}

void removeFromHand(Cards& hand, const Cards& cards)
{
    // A card the hand lacks is skipped silently, so handHolds has to be asked beforehand.
    for (unsigned char c : cards) {
        auto it = std::find(hand.begin(), hand.end(), c);
        if (it != hand.end())
            hand.erase(it);
    }
}

int playType(const Cards& cards)
{
    if (cards.empty())
        return DDZ_TYPE_INVALID;
    if (cards.size() == 1)
        return DDZIsCard(cards[0]) ? DDZ_TYPE_SINGLE : DDZ_TYPE_INVALID;
    return DDZGameLogic::getCardType(cards.data(), dataCount(cards));
}

int playValue(const Cards& cards, int type)
{
    if (cards.empty())
        return 0;
    const unsigned char* c = cards.data();
    const int n = dataCount(cards);
    // Plays with attached cards rank by their main group: 7 7 7 3 counts as 7, where the lowest
    // value would give 3. The default suits plays without attachments, so a straight from 3 to 7
    // counts as 3.
    switch (type) {
    case DDZ_TYPE_TRIPLE_ONE:
    case DDZ_TYPE_TRIPLE_PAIR:
    case DDZ_TYPE_CHAIN_ONES:
    case DDZ_TYPE_CHAIN_TWOS:
    case DDZ_TYPE_CHAIN_PAIRS: return DDZGameLogic::getHighestGroupValue(c, n, 3);
    case DDZ_TYPE_FOUR_ONE:
    case DDZ_TYPE_FOUR_TWO:
    case DDZ_TYPE_FOUR_PAIR:
    case DDZ_TYPE_FOUR_TWO_PAIRS: return DDZGameLogic::getHighestGroupValue(c, n, 4);
    case DDZ_TYPE_QUAD_CHAIN_TWOS:
    case DDZ_TYPE_QUAD_CHAIN_PAIRS: return DDZGameLogic::getLowestGroupValue(c, n, 4);
    case DDZ_TYPE_ROCKET: return 17;
    default: return DDZGameLogic::getMinValue(c, n);
    }
}

bool isBombOrRocket(int type) { return type == DDZ_TYPE_BOMB || type == DDZ_TYPE_ROCKET; }

bool playBeats(const Cards& cards, const Cards& last, bool leading)
{
    if (playType(cards) == DDZ_TYPE_INVALID)
        return false;
    // A leader needs only a valid pattern; the last play is not read and may be empty.
    if (leading)
        return true;
    return DDZGameLogic::compareCard(cards.data(), dataCount(cards), last.data(), dataCount(last), false);
}

int handStrength(const Cards& hand)
{
    std::array<int, 18> h = histogram(hand);
    int strength = 0;
    // Both jokers together count 8, one more than the 4 and 3 they count apart.
    if (h[16] && h[17])
        strength += 8;
    else
        strength += h[17] * 4 + h[16] * 3;
    strength += h[15] * 2;
    // The bomb bonus comes on top of the points for '2's, so four '2's make 8 + 6 = 14.
    for (int v = 3; v <= 15; ++v)
        if (h[static_cast<std::size_t>(v)] == 4)
            strength += 6;
    return strength;
}

int robotCallPoints(const Cards& hand, int highestPoints)
{
    int s = handStrength(hand);
    // A call must top the highest so far: strength 8 is worth 2 points, which becomes 0, no call,
    // once someone has called 2.
    int points = s >= 10 ? 3 : s >= 7 ? 2 : s >= 5 ? 1 : 0;
    return points > highestPoints ? points : 0;
}

// The rocket alone, strength 8, is enough for a farmer but not for the landlord.
bool robotDoubles(const Cards& hand, bool isLandlord) { return handStrength(hand) >= (isLandlord ? 10 : 8); }

Cards robotLead(const Cards& hand)
{
    if (hand.empty())
        return {};
    if (playType(hand) != DDZ_TYPE_INVALID)
        return hand;
    std::array<int, 18> h = histogram(hand);
    // The lowest value that is not part of a bomb or the rocket; a hand of
    // nothing else leads its lowest bomb (or the rocket).
    int low = 0;
    for (int v = 3; v <= 17 && !low; ++v) {
        int n = h[static_cast<std::size_t>(v)];
        bool rocketPart = (v == 16 || v == 17) && h[16] && h[17];
        if (n > 0 && n < 4 && !rocketPart)
            low = v;
    }
    if (!low) {
        unsigned char out[DDZ_MAX_CARD_COUNT];
        int outCount = 0;
        DDZGameLogic::searchBomb(hand.data(), dataCount(hand), out, outCount, 4);
        if (outCount > 0)
            return Cards(out, out + outCount);
        return timeoutPlay(hand, true);
    }
    // Between 1 and 3 here, since the search above skips groups of four. Singles try a straight of
    // five or more, pairs a run of three or more.
    const int n = h[static_cast<std::size_t>(low)];
    Cards play;
    if (n == 1)
        play = chainFrom(hand, low, 1, 5);
    else if (n == 2)
        play = chainFrom(hand, low, 2, 3);
    if (play.empty())
        play = cardsOfValue(hand, low, n);
    if (n == 3) {
        // A triple takes the lowest spare single, else the lowest spare pair,
        // below the '2's (those are worth more on their own).
        int with = 0;
        // Singles are tried through all values before pairs: 3 3 3 5 5 9 leads the triple with the
        // 9, although the 5s are lower.
        for (int want = 1; want <= 2 && !with; ++want)
            for (int v = 3; v < 15 && !with; ++v)
                if (v != low && h[static_cast<std::size_t>(v)] == want)
                    with = v;
        if (with) {
            Cards extra = cardsOfValue(hand, with, h[static_cast<std::size_t>(with)]);
            play.insert(play.end(), extra.begin(), extra.end());
        }
    }
    // Falls back to the lowest single card, so a lead is never an invalid pattern.
    if (playType(play) == DDZ_TYPE_INVALID)
        return timeoutPlay(hand, true);
    return play;
}

Cards robotFollow(const Cards& hand, const Cards& last, const FollowSituation& situation)
{
    if (hand.empty() || last.empty())
        return {};
    // Going out wins the game, whoever made the play to beat.
    if (playBeats(hand, last, false))
        return hand;
    // This comes after the going-out test, so a robot passes on its partner's play unless it can
    // empty its hand.
    if (situation.lastByPartner)
        return {};
    unsigned char out[DDZ_MAX_CARD_COUNT];
    int outCount = 0;
    DDZGameLogic::searchCards(hand.data(), dataCount(hand), last.data(), dataCount(last), out, outCount, false);
    if (outCount <= 0)
        return {};
    Cards answer(out, out + outCount);
    const int answerType = playType(answer);
    const int lastType = playType(last);
    // A bomb or rocket is held back from an ordinary play while its player has over 6 cards and
    // the robot would keep over 4. Holding 17 cards, it passes against 7 left but bombs against 6.
    if (isBombOrRocket(answerType) && !isBombOrRocket(lastType) && situation.lastPlayerCards > 6
        && dataCount(hand) - outCount > 4)
        return {};
    return answer;
}

Cards timeoutPlay(const Cards& hand, bool leading)
{
    // An empty list is a pass, which only a follower may choose; a leader with cards gives up the
    // one of lowest sort weight.
    if (!leading || hand.empty())
        return {};
    unsigned char lowest = hand[0];
    for (unsigned char c : hand)
        if (DDZGameLogic::getSortWeight(c) < DDZGameLogic::getSortWeight(lowest))
            lowest = c;
    return {lowest};
}

} // namespace qelserver
