#pragma once
// Hundred-player niuniu as the back end plays it: five hands of five cards
// from one pack, the banker's and one for each of the four areas (tian, di,
// xuan, huang); each area's hand is compared with the banker's, and the
// winning hand's niu type sets the multiple of the stake.
//
// Card codes are those the client draws: 1 + 13 x suit + (rank - 1), suits
// club, diamond, heart, spade, ranks 1 (ace) to 13 (king).
#include <array>
#include <cstdint>
#include <string>

namespace qelserver {
namespace niuniu2 {

constexpr int kAreas = 4;
constexpr int kHands = 5; // hand 0 the banker's, hand 1 + k area k's
constexpr int kCards = 5;
constexpr int kNiuniu = 10; // the best niu type; 0 is no niu, 1..9 niu one to nine

using Hand = std::array<int, kCards>;
// Stake multiple by niu type 0..10.
using Multiples = std::array<int64_t, kNiuniu + 1>;
// No niu to niu six pay once, niu seven to niuniu twice. A player's stake
// is capped at half the gold, so twice the stake is the most a round can take.
Multiples defaultMultiples();
int64_t maxMultiple(const Multiples& multiples);

bool validCard(int code);
int cardRank(int code);  // 1..13, 0 for an invalid code
int cardSuit(int code);  // 0 club, 1 diamond, 2 heart, 3 spade; -1 invalid
int cardPoint(int code); // ace 1, 2..9 face value, tens and faces 10

// 0 when no three cards add up to a multiple of ten; otherwise the other
// two cards' sum modulo ten, 10 (niuniu) for a multiple of ten.
int niuType(const Hand& hand);
// The order of the cards when two hands have the same type: the rank, then
// the suit (spade, heart, club, diamond), of the highest card.
int cardStrength(int code);
int highCardStrength(const Hand& hand);
// True when a beats b: the higher type, or the higher top card on equal types.
bool beats(const Hand& a, const Hand& b);

// One area against the banker: the stake's net change.
int64_t areaNet(int64_t stake, const Hand& area, const Hand& banker, const Multiples& multiples);

// The round's history digit: bit 8 >> k set when area k beat the banker.
char historyDigit(const std::array<bool, kAreas>& areaWins);
bool parseHistoryDigit(char digit, std::array<bool, kAreas>* areaWins);

} // namespace niuniu2
} // namespace qelserver
