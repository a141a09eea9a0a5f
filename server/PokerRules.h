#pragma once
// Poker rules shared by the hold'em and showhand tables: the card numbers,
// hand ranking (the best five of up to seven cards; fewer than five cards
// rank by their pairs only, as the showing cards of a stud hand do), the
// order in which showing cards bet, and the pots: side pots when players are
// all-in, split pots on ties. Plain functions; no clock, no sockets.
//
// A card is 1 + 13 x suit + (face - 1): suits clubs, diamonds, hearts,
// spades; faces 1 (ace) to 13. 0 is a card face down.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace qelserver {
namespace poker {

using CardList = std::vector<int>;

inline bool validCard(int card) { return card >= 1 && card <= 52; }
inline int cardSuit(int card) { return (card - 1) / 13; }
inline int cardFace(int card) { return (card - 1) % 13 + 1; }
// 2 to 14, the ace high.
inline int cardRank(int card)
{
    const int face = cardFace(card);
    return face == 1 ? 14 : face;
}
// Face 1 to 13 (ace 1), suit 0 to 3.
inline int makeCard(int face, int suit) { return 1 + 13 * suit + (face - 1); }

// The hand types, numbered as the clients show them.
enum HandCategory {
    kHighCard = 0,
    kOnePair = 1,
    kTwoPairs = 2,
    kThreeOfAKind = 3,
    kStraight = 4,
    kFlush = 5,
    kFullHouse = 6,
    kFourOfAKind = 7,
    kStraightFlush = 8,
    kRoyalFlush = 9,
};

struct HandValue {
    int category = kHighCard;
    // Orders hands completely: a greater score is a better hand, equal
    // scores tie. The category is its highest part.
    int64_t score = 0;
};

// The best hand within 1 to 7 cards. Straights and flushes need five cards;
// fewer rank as high card, pairs, two pairs, three or four of a kind.
// Invalid cards are skipped.
HandValue evaluateHand(const CardList& cards);

// Which five of the cards (bit i for cards[i]) make the best hand; for fewer
// than six cards, every valid card.
unsigned bestFiveMask(const CardList& cards);

// The showing cards of a stud hand, for the order of betting: the hand they
// make, then the suit of their most telling card (spades, hearts, clubs,
// diamonds from high to low), so that two players never rank equal.
int64_t showingKey(const CardList& showing);

// Text of a card list, "12,40,7".
std::string cardListText(const CardList& cards);

// 52 cards in random order.
CardList shuffledDeck(std::mt19937& random);
// True when the cards are distinct valid cards.
bool distinctCards(const CardList& cards);

// One pot and the seats that can win it.
struct Pot {
    int64_t amount = 0;
    std::vector<int> eligible;
};

// Splits what every seat put in into the main pot and the side pots: each
// level of an all-in player's total closes a pot. live[i] is false for a
// folded seat, whose chips stay in the pots it reached but who wins none.
// Chips above every live seat's total go to the pot below them.
std::vector<Pot> buildPots(const std::vector<int64_t>& contributed, const std::vector<bool>& live);

// The chips of the highest contributor that nobody else matched (its bet
// nobody could call): their seat and amount, or -1 and 0.
int uncalledBet(const std::vector<int64_t>& contributed, const std::vector<bool>& live, int64_t* amount);

// What each seat takes from the pots. Every pot goes to its eligible seats
// with the greatest score, shared equally; the odd cents go one each to the
// sharers in seat order from oddChipSeat on.
std::vector<int64_t> awardPots(const std::vector<Pot>& pots, const std::vector<int64_t>& scores, int oddChipSeat);

} // namespace poker
} // namespace qelserver
