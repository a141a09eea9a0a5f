/*
 * Holds the tables of the two games and the arithmetic on them. parseBetList turns a bet text into
 * cents per area, drawResult picks a result type by weight, and payoutCents combines the two
 * through the multiples table. Areas and types count from 1, so index 0 is padding.
 */
#include "server/WheelGameRules.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "server/Log.h"

namespace qelserver {
namespace wheel {

namespace {

// A stake or a total beyond this is refused: it keeps every sum of the round
// far inside int64 (a thousand billion coins).
constexpr double kMaxAmountCoins = 1e12;

WheelRules makeAnimal()
{
    WheelRules r;
    r.name = "animal";
    r.areas = 11;
    // Weights proportional to 1 / multiple: 4, 3, 3, 2 for the birds, the same
    // for the beasts and 1 for the shark, out of 25.
    r.weights = {0, 4, 3, 3, 2, 4, 3, 3, 2, 1};
    const int single[] = {0, 6, 8, 8, 12, 6, 8, 8, 12, 24};
    r.multiples.assign(12, std::vector<int>(r.weights.size(), 0));
    for (int t = 1; t <= 9; ++t) {
        r.multiples[static_cast<size_t>(t)][static_cast<size_t>(t)] = single[t];
    }
    // Types 1 to 4 also pay on area 10 and types 5 to 8 on area 11; type 9 pays on area 9 alone.
    // Area 10 wins 12 times in 25 and returns 2 * 12 / 25 = 0.96 of the stake, as area 1 does with
    // 6 * 4 / 25.
    for (int t = 1; t <= 4; ++t) {
        r.multiples[10][static_cast<size_t>(t)] = 2;
        r.multiples[11][static_cast<size_t>(t + 4)] = 2;
    }
    return r;
}

WheelRules makeBenz()
{
    WheelRules r;
    r.name = "benz";
    r.areas = 8;
    // 24 for each small logo, 3, 4, 6 and 12 for the big ones, out of 121.
    r.weights = {0, 24, 24, 24, 24, 3, 4, 6, 12};
    // Weight times multiple is 120 for each type, so a change to one needs a matching change to
    // the other.
    const int single[] = {0, 5, 5, 5, 5, 40, 30, 20, 10};
    r.multiples.assign(9, std::vector<int>(r.weights.size(), 0));
    for (int t = 1; t <= 8; ++t) {
        r.multiples[static_cast<size_t>(t)][static_cast<size_t>(t)] = single[t];
    }
    return r;
}

} // namespace

const WheelRules& animalRules()
{
    static const WheelRules rules = makeAnimal();
    return rules;
}

const WheelRules& benzRules()
{
    static const WheelRules rules = makeBenz();
    return rules;
}

int drawResult(const WheelRules& rules, std::mt19937& random)
{
    std::discrete_distribution<int> pick(rules.weights.begin(), rules.weights.end());
    return pick(random);
}

int64_t payoutCents(const WheelRules& rules, const std::vector<int64_t>& stakes, int result)
{
    if (result <= 0 || static_cast<size_t>(result) >= rules.weights.size()) {
        return 0;
    }
    int64_t total = 0;
    for (int a = 1; a <= rules.areas && static_cast<size_t>(a) < stakes.size(); ++a) {
        // In birds and beasts, 100 cents on area 1 and 500 on area 10 return 600 + 1000 = 1600 for
        // result 1.
        total += stakes[static_cast<size_t>(a)] * rules.multiples[static_cast<size_t>(a)][static_cast<size_t>(result)];
    }
    return total;
}

bool parseBetList(const std::string& text, int areas, std::vector<int64_t>* stakes, std::string* error)
{
    std::vector<int64_t> out(static_cast<size_t>(areas) + 1, 0);
    size_t start = 0;
    int area = 1;
    for (;; ++area) {
        const size_t end = text.find(',', start);
        const std::string item = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (area > areas) {
            *error = "more than " + std::to_string(areas) + " values";
            return false;
        }
        // Must come before strtod: for an empty item rest would point at the terminator and the
        // value would pass as 0.
        if (item.empty()) {
            *error = "value " + std::to_string(area) + " is empty";
            return false;
        }
        // strtod sets errno on a range error but does not clear it, so an old error would refuse a
        // good value.
        errno = 0;
        char* rest = nullptr;
        const double coins = std::strtod(item.c_str(), &rest);
        if (errno != 0 || *rest != '\0' || !std::isfinite(coins) || coins < 0.0 || coins > kMaxAmountCoins) {
            *error = "value " + std::to_string(area) + " " + logQuote(item, 24) + " is no amount";
            return false;
        }
        out[static_cast<size_t>(area)] = std::llround(coins * 100.0);
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    // Only a short list can fail here. A long one was refused in the loop: "1,2," for two areas
    // stops at its third value.
    if (area != areas) {
        *error = std::to_string(area) + " values, not " + std::to_string(areas);
        return false;
    }
    *stakes = out;
    return true;
}

} // namespace wheel
} // namespace qelserver
