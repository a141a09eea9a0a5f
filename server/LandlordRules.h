#pragma once
// The landlord server's side of the card rules: the pack, card lists as the
// protocol writes them, checking a play a client sends, and the decisions of
// the robots (which also play for hosted seats and absent players). Patterns
// and comparisons are the client's own rules (rules/DDZGameLogic), so the
// server and the client never disagree about what beats what.
//
// Cards are card bytes (DDZCardDefs.h); a hand is kept sorted by weight,
// highest first, the order the rules' lead search expects.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "rules/DDZCardDefs.h"

namespace qelserver {

using Cards = std::vector<unsigned char>;

// The 54 cards of one pack, in a fixed order.
Cards landlordPack();
// The pack shuffled with the given generator.
Cards shuffledPack(std::mt19937& random);
// True when the cards are the 54 cards of one pack, each once.
bool isWholePack(const Cards& cards);

// Highest weight first.
void sortHand(Cards& hand);

// "n1,n2,..." of the cards' server numbers; the empty text for no cards.
std::string cardListText(const Cards& cards);

// What a client sent as its play: "-1" is a pass; otherwise one to twenty
// server card numbers 1 to 54 joined by ",". False for anything else (empty
// items, other characters, numbers out of range, a card given twice).
bool parsePlayText(const std::string& text, Cards* cards, bool* pass);

// True when every card is in the hand (each card once).
bool handHolds(const Cards& hand, const Cards& cards);
// Takes the cards out of the hand (the hand keeps its order).
void removeFromHand(Cards& hand, const Cards& cards);

// The pattern code of a play (a single card is 1; 0 for no pattern).
int playType(const Cards& cards);
// The value the play is named by: the card of a single, pair, triple or bomb,
// the lowest card of a chain, the triple of a triple with cards, the quad of
// a quad with cards, 17 for the rocket. 0 for no cards.
int playValue(const Cards& cards, int type);
bool isBombOrRocket(int type);
// True when the cards may be played: any pattern when leading, else one that beats the last play.
bool playBeats(const Cards& cards, const Cards& last, bool leading);

// --- Robots ------------------------------------------------------------------

// A rough strength of a hand for calling and doubling: jokers, '2's and bombs.
int handStrength(const Cards& hand);
// Points a robot calls (0 = no call); always above the highest call so far or 0.
int robotCallPoints(const Cards& hand, int highestPoints);
bool robotDoubles(const Cards& hand, bool isLandlord);
// A robot's lead: its whole hand when that is one pattern, otherwise the
// lowest value it holds, grown into a straight, a pair straight or a triple
// with cards when the hand allows. Never empty for a non-empty hand.
Cards robotLead(const Cards& hand);
// A robot's answer to the last play (empty: pass). It passes on a partner's
// play, keeps bombs back while the game is young, and otherwise plays the
// lowest answer the hint search finds.
struct FollowSituation {
    bool lastByPartner = false; // the play to beat is the other farmer's
    int lastPlayerCards = 17;   // cards left to whoever made the play to beat
};
Cards robotFollow(const Cards& hand, const Cards& last, const FollowSituation& situation);
// What a time-out plays for a player who did not act: the lowest single card
// when the player must lead, a pass (empty) otherwise.
Cards timeoutPlay(const Cards& hand, bool leading);

} // namespace qelserver
