/*
 * Deals and scores rounds in which hand 0 is the banker's and hand k + 1 plays for area k.
 * playRound fills _hands, and the net result, the history digit and the result texts are all
 * worked out from it, so they describe the latest deal and must be read before the next one. Hands
 * stacked beforehand are used up before the pack is shuffled.
 */
#include "server/Niuniu2Module.h"

#include <algorithm>
#include <array>
#include <set>

#include "server/Log.h"

namespace qelserver {

using namespace niuniu2;

Niuniu2Module::Niuniu2Module(const BankerGameConfig& config, const Multiples& multiples)
    : BankerGameModule(config, kAreas, "niuniu2")
    , _multiples(multiples)
{
    // Raised before any method reads them; bankerRoomCents divides by a factor taken from these
    // multiples.
    for (int64_t& m : _multiples)
        if (m < 1)
            m = 1;
}

void Niuniu2Module::stackHands(const Hands& hands)
{
    // The set drops repeats and invalid cards are skipped, so a single bad card leaves fewer than
    // 25 and the whole deal is refused.
    std::set<int> seen;
    for (const Hand& h : hands)
        for (int c : h)
            if (validCard(c))
                seen.insert(c);
    if (seen.size() != static_cast<std::size_t>(kHands * kCards)) {
        serverLog("niuniu2: stacked hands are not 25 different cards; dropped");
        return;
    }
    _stacked.push_back(hands);
}

int64_t Niuniu2Module::holdFactor() const { return maxMultiple(_multiples); }

int64_t Niuniu2Module::bankerRoomCents(int area, const std::vector<int64_t>& totals, int64_t bankerGold) const
{
    (void)area;
    // The worst round for the banker: every area wins at the highest multiple.
    int64_t staked = 0;
    for (int64_t t : totals)
        staked += t;
    // Banker gold of 100000, a factor of 5 and 12000 staked leave 100000 / 5 - 12000 = 8000. The
    // room is shared by all areas, and a negative one is reported as 0.
    int64_t room = bankerGold / holdFactor() - staked;
    return room > 0 ? room : 0;
}

std::string Niuniu2Module::limitsField() const
{
    return formatCents(bankerRoomCents(0, areaTotals(), bankerGoldCents()));
}

void Niuniu2Module::playRound()
{
    // Each stacked deal serves one round, oldest first, and leaves the random generator untouched.
    if (!_stacked.empty()) {
        _hands = _stacked.front();
        _stacked.pop_front();
        return;
    }
    std::array<int, 52> pack;
    for (int c = 1; c <= 52; ++c)
        pack[static_cast<std::size_t>(c - 1)] = c;
    // Hands are cut from the shuffled pack in consecutive runs of five, so no card appears twice:
    // hand 1 takes positions 5 to 9.
    std::shuffle(pack.begin(), pack.end(), ctx().random());
    for (int h = 0; h < kHands; ++h)
        for (int k = 0; k < kCards; ++k)
            _hands[static_cast<std::size_t>(h)][static_cast<std::size_t>(k)]
                = pack[static_cast<std::size_t>(h * kCards + k)];
}

std::array<bool, kAreas> Niuniu2Module::areaWins() const
{
    std::array<bool, kAreas> wins{};
    for (int k = 0; k < kAreas; ++k)
        wins[static_cast<std::size_t>(k)] = beats(_hands[static_cast<std::size_t>(k + 1)], _hands[0]);
    return wins;
}

int64_t Niuniu2Module::netResult(const std::vector<int64_t>& bets) const
{
    int64_t net = 0;
    // Areas beyond the end of a shorter bets vector add nothing.
    for (int k = 0; k < kAreas && k < static_cast<int>(bets.size()); ++k)
        net += areaNet(
            bets[static_cast<std::size_t>(k)], _hands[static_cast<std::size_t>(k + 1)], _hands[0], _multiples);
    return net;
}

// The newest digit goes on the end; historyText reverses the string so that it reads newest first.
void Niuniu2Module::recordRound() { _history = trimmed(_history + historyDigit(areaWins()), 1); }

void Niuniu2Module::seedHistory(int rounds)
{
    // Made-up rounds come from the pack, never from hands stacked for a real one.
    std::deque<Hands> stacked;
    stacked.swap(_stacked);
    for (int i = 0; i < rounds; ++i) {
        playRound();
        recordRound();
    }
    _stacked.swap(stacked);
}

Fields Niuniu2Module::historyFields() const { return {historyText()}; }

std::string Niuniu2Module::historyText() const { return std::string(_history.rbegin(), _history.rend()); }

Fields Niuniu2Module::resultHead() const { return {std::string(1, historyDigit(areaWins()))}; }

std::string Niuniu2Module::resultCards() const
{
    // Each hand: its five cards, its niu type, the multiple it pays and
    // whether it won: an area that beat the banker, a banker that beat more
    // areas than it lost to.
    const std::array<bool, kAreas> wins = areaWins();
    int areasWon = 0;
    for (bool w : wins)
        if (w)
            ++areasWon;
    std::string out;
    for (int h = 0; h < kHands; ++h) {
        const Hand& hand = _hands[static_cast<std::size_t>(h)];
        if (h)
            out += ";";
        for (int c : hand)
            out += std::to_string(c) + ",";
        const int type = niuType(hand);
        // Doubling avoids a fraction: with four areas the banker wins if 1 area won (2 < 4), but
        // not at 2 (4 < 4), so an even split is no win.
        const bool won = h == 0 ? areasWon * 2 < kAreas : wins[static_cast<std::size_t>(h - 1)];
        out += std::to_string(type) + "," + std::to_string(_multiples[static_cast<std::size_t>(type)]) + ","
            + (won ? "1" : "0");
    }
    return out;
}

std::vector<int> Niuniu2Module::robotAreaWeights() const { return {1, 1, 1, 1}; }

ModuleFactory niuniu2ModuleFactory(const BankerGameConfig& config, const Multiples& multiples)
{
    // Captured by value, so the factory can outlive the arguments it was made from.
    return [config, multiples](const RoomInfo&) -> std::unique_ptr<GameModule> {
        return std::make_unique<Niuniu2Module>(config, multiples);
    };
}

} // namespace qelserver
