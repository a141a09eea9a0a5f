#pragma once
// Seated niuniu's hands: five cards, typed as the hundred-player game types
// them (niuniu2::niuType: no niu, niu one to nine, niuniu) with one more type
// above: the golden niu, five face cards (J, Q, K). Two hands of one type are
// ordered by their highest card, rank then suit, as in the hundred-player
// game. The type's multiple sets what a hand wins or loses against the banker.
#include <array>
#include <cstdint>
#include <vector>

#include "server/Niuniu2Rules.h"

namespace qelserver {
namespace niuniu {

constexpr int kCards = niuniu2::kCards;
constexpr int kNoNiu = 0;
constexpr int kNiuniu = niuniu2::kNiuniu;
constexpr int kGoldenNiu = 11;
constexpr int kTypes = 12;

using Hand = niuniu2::Hand;
// Stake multiple by type 0..11.
using Multiples = std::array<int64_t, kTypes>;
// No niu to niu six once, niu seven to niu nine twice, niuniu three times,
// the golden niu five times.
Multiples defaultMultiples();

int handType(const Hand& hand);
// True when a beats b: the higher type, or the higher top card on equal types.
bool beats(const Hand& a, const Hand& b);

} // namespace niuniu
} // namespace qelserver
