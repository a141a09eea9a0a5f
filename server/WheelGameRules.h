#pragma once
// The rules of the two wheel betting games as the server plays them: which
// results there are and how often each is drawn, what each betting area pays
// for a result, and the reading of the client's bet list. Pure functions,
// no sockets and no clock.
//
// Birds and beasts: results 1 to 9 (four birds, four beasts, the shark) on
// areas 1 to 9 paying 6, 8, 8, 12, 6, 8, 8, 12 and 24 times the stake, and
// areas 10 (any bird) and 11 (any beast) paying 2. The car wheel: results 1
// to 8 on areas 1 to 8 paying 5, 5, 5, 5, 40, 30, 20 and 10. The draw's
// weights give every area the same return to the player, a little under the
// stake (a house edge of about 4 % for birds and beasts, 1 % for the cars).
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace qelserver {
namespace wheel {

struct WheelRules {
    const char* name = "";
    int areas = 0;
    // Drawing weight of each result type; index 0 is no result and weighs 0.
    std::vector<int> weights;
    // multiples[area][type]: what a stake of 1 on the area returns for the
    // result (stake included), 0 for a loss. Rows 0..areas, columns as weights.
    std::vector<std::vector<int>> multiples;
};

const WheelRules& animalRules();
const WheelRules& benzRules();

// A result type drawn with the rules' weights.
int drawResult(const WheelRules& rules, std::mt19937& random);

// What the stakes (cents per area 1..areas, index 0 unused) return for the
// result, stakes included; 0 when nothing wins.
int64_t payoutCents(const WheelRules& rules, const std::vector<int64_t>& stakes, int result);

// Reads a bet list: exactly `areas` values joined by ",", each a finite,
// non-negative amount in coins in plain decimals ("1000000", "2.5"; an
// exponent form still reads). On success *stakes holds
// cents per area (index 0 unused, rounded to the cent). On failure *error
// says why and *stakes is left alone.
bool parseBetList(const std::string& text, int areas, std::vector<int64_t>* stakes, std::string* error);

} // namespace wheel
} // namespace qelserver
