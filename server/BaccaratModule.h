#pragma once
// The baccarat room: seven betting areas against the banker, a shoe of
// eight packs, the player's and the banker's hands by the drawing rules,
// and the road of the room's last rounds (see BankerGameModule for the
// round, the banker and the money).
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "server/BaccaratRules.h"
#include "server/BankerGameModule.h"

namespace qelserver {

class BaccaratModule : public BankerGameModule {
public:
    explicit BaccaratModule(
        const BankerGameConfig& config = BankerGameConfig(), const baccarat::Odds& odds = baccarat::defaultOdds());

    // The next cards dealt, before the shoe's (tests, demonstrations);
    // codes outside 1..52 are logged and skipped.
    void stackCards(const std::vector<int>& cards);
    // The road, oldest entry first, and the points of each round ("pb").
    const std::string& road() const { return _road; }
    const std::string& points() const { return _points; }
    const baccarat::Hands& lastHands() const { return _hands; }

protected:
    int64_t holdFactor() const override { return 1; }
    bool goldIncludesStakes() const override { return false; }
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
    int draw();
    void newShoe();

    baccarat::Odds _odds;
    std::vector<int> _shoe;
    std::size_t _shoePos = 0;
    std::deque<int> _stacked;
    baccarat::Hands _hands;
    baccarat::Outcome _outcome;
    std::string _road;   // two characters a round, oldest first
    std::string _points; // player then banker points, two digits a round, oldest first
};

ModuleFactory baccaratModuleFactory(
    const BankerGameConfig& config = BankerGameConfig(), const baccarat::Odds& odds = baccarat::defaultOdds());

} // namespace qelserver
