/*
 * Fits the niuniu hand functions to the general banker-grab module. The rules object carries
 * callbacks that turn card vectors into fixed hands, and the factory builds a module from those
 * rules for each room.
 */
#include "server/NiuniuModule.h"

namespace qelserver {

namespace {

// Missing cards stay 0, an invalid code worth no points, and cards past the fifth are ignored.
niuniu::Hand toHand(const std::vector<int>& cards)
{
    niuniu::Hand hand{};
    for (std::size_t i = 0; i < hand.size() && i < cards.size(); ++i)
        hand[i] = cards[i];
    return hand;
}

} // namespace

GrabBankerRules niuniuGameRules(const niuniu::Multiples& multiples)
{
    GrabBankerRules rules;
    rules.game = "niuniu";
    rules.cards = niuniu::kCards;
    rules.handType = [](const std::vector<int>& cards) { return niuniu::handType(toHand(cards)); };
    rules.beats
        = [](const std::vector<int>& a, const std::vector<int>& b) { return niuniu::beats(toHand(a), toHand(b)); };
    rules.multiples.assign(multiples.begin(), multiples.end());
    return rules;
}

ModuleFactory niuniuModuleFactory(const GrabBankerConfig& config, const niuniu::Multiples& multiples)
{
    const GrabBankerRules rules = niuniuGameRules(multiples);
    // The closure holds its own copies, so it may outlive the factory call's arguments.
    return [rules, config](const RoomInfo&) -> std::unique_ptr<GameModule> {
        return std::make_unique<GrabBankerModule>(rules, config);
    };
}

} // namespace qelserver
