#pragma once
// Card text for the landlord logic tests: "3 3 3 4 SJ BJ" gives card bytes,
// each rank taking suits 0, 1, 2, 3 in the order it appears; "7:2" names the
// suit. Ranks: 3 to 10, J, Q, K, A, 2, SJ, BJ; "?" is the unknown card.

#include <string>
#include <vector>

#include "rules/DDZGameLogic.h"

namespace ddztest {

using Cards = std::vector<unsigned char>;

Cards cards(const std::string& text);

// The hand as the delegate holds it: sorted by weight, highest first.
Cards hand(const std::string& text);

// Ranks in array order, suits dropped: "3 3 4".
std::string ranks(const unsigned char* cards, int count);
inline std::string ranks(const Cards& c) { return ranks(c.data(), static_cast<int>(c.size())); }
// The card count the game logic takes beside a hand's cards.
inline int cardCount(const Cards& c) { return static_cast<int>(c.size()); }

// The pattern code of a card text.
int typeOf(const std::string& text);

} // namespace ddztest
