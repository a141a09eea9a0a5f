/*
 * Plugs san gong's hand rules into the shared banker-grab module. The rules are a set of callbacks
 * and multiples, and the factory builds one module from them for each room it is asked for.
 */
#include "server/SangongModule.h"

namespace qelserver {

namespace {

sangong::Hand toHand(const std::vector<int>& cards)
{
    sangong::Hand hand{};
    // Extra cards are dropped and missing ones stay 0, so a list of any length is safe to index.
    for (std::size_t i = 0; i < hand.size() && i < cards.size(); ++i)
        hand[i] = cards[i];
    return hand;
}

} // namespace

GrabBankerRules sangongGameRules(const sangong::Multiples& multiples)
{
    GrabBankerRules rules;
    rules.game = "sangong";
    rules.cards = sangong::kCards;
    rules.handType = [](const std::vector<int>& cards) { return sangong::handType(toHand(cards)); };
    rules.beats
        = [](const std::vector<int>& a, const std::vector<int>& b) { return sangong::beats(toHand(a), toHand(b)); };
    rules.multiples.assign(multiples.begin(), multiples.end());
    return rules;
}

ModuleFactory sangongModuleFactory(const GrabBankerConfig& config, const sangong::Multiples& multiples)
{
    const GrabBankerRules rules = sangongGameRules(multiples);
    // Captured by value, because the factory may outlive the arguments it was made from.
    return [rules, config](const RoomInfo&) -> std::unique_ptr<GameModule> {
        return std::make_unique<GrabBankerModule>(rules, config);
    };
}

} // namespace qelserver
