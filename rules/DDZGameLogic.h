#pragma once
// The landlord card logic: values and sort weights, sorting and removing
// cards, value groups, the pattern classifier, the comparison of two plays,
// the hint search and the two selection assists.
//
// Card arrays are unsigned char arrays with an int count, at most
// DDZ_MAX_CARD_COUNT cards; every out array is caller-owned and holds at
// least DDZ_MAX_CARD_COUNT bytes. Only the sort mode is state: everything
// else is static and touches nothing but its arguments, so the server can
// check plays with the same rules.

#include "rules/DDZCardDefs.h"

namespace DDZ {

// Where the rules write a log line. The rules are shared with the back end,
// which has no engine, so each program points them at its own log at
// start-up; until then a line goes to stderr.
using RulesLog = void (*)(const char* line);
void setRulesLog(RulesLog log);

class DDZGameLogic {
public:
    DDZGameLogic();
    virtual ~DDZGameLogic();

    // 0 orders a hand by sort weight, 1 by groups (quads, triples, pairs, singles).
    unsigned char getSortMode() const { return _sortMode; }
    void setSortMode(unsigned char mode) { _sortMode = mode; }

    // --- Cards and groups -------------------------------------------------

    // 3 to 14 for '3' to 'A', 15 for '2', 16 and 17 for the jokers (1 for the unknown card).
    static int getCardValue(unsigned char card);
    // 4 x value + suit for ordinary cards, 64 and 65 for the jokers.
    static int getSortWeight(unsigned char card);

    // Sorts the first 45 cards at most, highest weight first (grouped in sort
    // mode 1), or lowest first when ascending is set.
    void sortCards(unsigned char* cards, int count, bool ascending) const;
    // Quads, then triples, pairs and single cards, each class highest first.
    void sortByGroups(unsigned char* cards, int count) const;

    // Takes the played cards out of the hand and closes the gaps, leaving
    // zero bytes behind; returns the number removed (a played card the hand
    // does not hold is not counted). Refused (0, hand as it was) when more
    // cards are played than the hand holds, when the hand holds unknown
    // (0x00) cards, and for a hand longer than DDZ_MAX_CARD_COUNT.
    static int removeCards(const unsigned char* played, int playedCount, unsigned char* hand, int handCount);

    static bool isSameValue(const unsigned char* cards, int count);
    // Number of values held exactly k times.
    static int countGroups(const unsigned char* cards, int count, int k);
    // Highest value held exactly k times, 0 if none.
    static int getHighestGroupValue(const unsigned char* cards, int count, int k);
    // Lowest value below '2' held exactly k times, 0 if none.
    static int getLowestGroupValue(const unsigned char* cards, int count, int k);
    // Lowest value of any kind held exactly k times, 0 if none.
    static int getFirstGroupValue(const unsigned char* cards, int count, int k);
    // Copies the cards of every value held exactly k times, groups in
    // ascending value, each group's cards in array order; returns the number.
    static int getGroupCards(const unsigned char* cards, int count, unsigned char* out, int k);
    // Copies every card with the value of the given card; returns and stores the number.
    static int getCardsOfValue(
        const unsigned char* cards, int count, unsigned char* out, int& outCount, unsigned char card);
    static int getMinValue(const unsigned char* cards, int count);
    static int getMaxValue(const unsigned char* cards, int count);
    // Consecutive values, each held exactly k times, within '3' to 'A'.
    static bool isRun(const unsigned char* cards, int count, int k);

    // The pattern code; DDZ_TYPE_INVALID for cards of no pattern, for bytes
    // that are no card and for a card given twice.
    static DDZCardType getCardType(const unsigned char* cards, int count);

    // --- Comparison and search --------------------------------------------

    // True when my cards may be played on theirs (any valid pattern when leading).
    static bool compareCard(
        const unsigned char* mine, int myCount, const unsigned char* theirs, int theirCount, bool leading);

    // The hint: when leading, every card of the value of the hand's last card;
    // otherwise the lowest play that beats the last play. Always true; the out
    // count is 0 when nothing is found.
    static bool searchCards(const unsigned char* hand, int handCount, const unsigned char* last, int lastCount,
        unsigned char* out, int& outCount, bool leading);
    // A candidate answer to the last play (not yet compared); true when one was found.
    static bool searchFollow(const unsigned char* hand, int handCount, const unsigned char* last, int lastCount,
        unsigned char* out, int& outCount);
    // A chain of lastCount / k groups of k cards, starting above the last
    // play's lowest group (or from '3' when fromLowest is set). Quads are
    // never broken; the chain comes from the hand sorted ascending.
    static bool searchChain(const unsigned char* hand, int handCount, const unsigned char* last, int lastCount,
        unsigned char* out, int& outCount, int k, bool fromLowest);
    // A triple above the last one with one card (kind 1) or a pair (kind 3).
    static bool searchTripleWith(const unsigned char* hand, int handCount, const unsigned char* last, int lastCount,
        unsigned char* out, int& outCount, int kind);
    // A triple chain with single cards (kinds 1 and 2) or pairs (kind 3).
    static bool searchTripleChainWith(const unsigned char* hand, int handCount, const unsigned char* last,
        int lastCount, unsigned char* out, int& outCount, int kind);
    // A single or a pair split from a pair or a triple (never from a bomb).
    static bool searchSplit(const unsigned char* hand, int handCount, unsigned char* out, int& outCount,
        const unsigned char* last, int lastCount);
    // The lowest bomb of at least the given size (never below 4), else the rocket. Always true.
    static bool searchBomb(
        const unsigned char* hand, int handCount, unsigned char* out, int& outCount, int smallestSize);
    // 2 when the hand holds the rocket (out = small joker, big joker), else 0.
    static int searchRocket(const unsigned char* hand, int handCount, unsigned char* out, int& outCount);
    // The cards of all bombs of the smallest bomb size present; returns the number.
    static int getBombCards(const unsigned char* cards, int count, unsigned char* out, int& outCount);

    // --- Selection assists ------------------------------------------------

    // A dragged selection while leading becomes its longest straight or pair
    // straight; returns the out count (0 when nothing better was found).
    static int assistStraight(const unsigned char* selected, int count, unsigned char* out, int& outCount);
    // One touched card while following becomes the lowest answer to the last
    // play that holds it; returns the out count (0 when none).
    static int assistFollow(const unsigned char* hand, int handCount, unsigned char touched, const unsigned char* last,
        int lastCount, unsigned char* out, int& outCount);
    // The touched card with the other cards of its value, up to the last
    // play's count (all of them when it is 0); never breaks a bomb.
    static bool selectPairByCard(const unsigned char* hand, int handCount, unsigned char* out, int& outCount,
        const unsigned char* last, int lastCount, unsigned char touched);

private:
    unsigned char _sortMode;
};

} // namespace DDZ
