#pragma once
// San gong's hands: three cards. Aces count 1, two to nine their value, tens
// and face cards 10; a hand's points are its total modulo ten, types 1 to 9,
// and a total that is a multiple of ten counts as ten points (type 10), the
// best point hand, as niuniu counts niuniu above niu nine. Above the points
// stand san gong, three face cards (J, Q, K; type 11), and the bomb, three
// of a kind (type 12). Two hands of one type are ordered by their number of
// face cards, then by their highest card, rank then suit (spade, heart,
// club, diamond), the order the niuniu games use. The type's multiple sets
// what a hand wins or loses against the banker.
#include <array>
#include <cstdint>

namespace qelserver {
namespace sangong {

constexpr int kCards = 3;
constexpr int kTenPoints = 10;
constexpr int kSanGong = 11;
constexpr int kBomb = 12;
constexpr int kTypes = 13; // 0 is never a hand's type

using Hand = std::array<int, kCards>;
using Multiples = std::array<int64_t, kTypes>;
// One to six points once, seven and eight twice, nine and ten three times,
// san gong four times, the bomb five times.
Multiples defaultMultiples();

int handType(const Hand& hand);
int faceCards(const Hand& hand);
// True when a beats b.
bool beats(const Hand& a, const Hand& b);

} // namespace sangong
} // namespace qelserver
