#pragma once
// The hundred-player niuniu room: four betting areas (tian, di, xuan,
// huang) against the banker; each round deals five hands of five cards from
// one pack, hand 0 the banker's and hand 1 + k area k's, and each area wins
// or loses its stake times the winning hand's multiple (see BankerGameModule
// for the round, the banker and the money).
#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "server/BankerGameModule.h"
#include "server/Niuniu2Rules.h"

namespace qelserver {

class Niuniu2Module : public BankerGameModule {
public:
    using Hands = std::array<niuniu2::Hand, niuniu2::kHands>;

    explicit Niuniu2Module(const BankerGameConfig& config = BankerGameConfig(),
        const niuniu2::Multiples& multiples = niuniu2::defaultMultiples());

    // The hands of a coming round, before the shuffled pack's (tests,
    // demonstrations); a set that is not 25 different cards is logged and dropped.
    void stackHands(const Hands& hands);
    // One digit a round, oldest first.
    const std::string& history() const { return _history; }
    const Hands& lastHands() const { return _hands; }

protected:
    int64_t holdFactor() const override;
    bool goldIncludesStakes() const override { return true; }
    int64_t bankerRoomCents(int area, const std::vector<int64_t>& totals, int64_t bankerGold) const override;
    std::string limitsField() const override;
    void playRound() override;
    int64_t netResult(const std::vector<int64_t>& bets) const override;
    void recordRound() override;
    void seedHistory(int rounds) override;
    Fields historyFields() const override;
    std::string historyText() const override;
    Fields resultHead() const override;
    std::string resultCards() const override;
    std::vector<int> robotAreaWeights() const override;

private:
    std::array<bool, niuniu2::kAreas> areaWins() const;

    niuniu2::Multiples _multiples;
    std::deque<Hands> _stacked;
    Hands _hands{};
    std::string _history;
};

ModuleFactory niuniu2ModuleFactory(const BankerGameConfig& config = BankerGameConfig(),
    const niuniu2::Multiples& multiples = niuniu2::defaultMultiples());

} // namespace qelserver
