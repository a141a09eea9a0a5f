#include "server/GrabBankerModule.h"

#include <cmath>
#include <cstdio>

namespace qelserver {

GrabBankerModule::GrabBankerModule(const GrabBankerRules& rules, const GrabBankerConfig& config)
    : FiveSeatModule(rules.game)
    , _rules(rules)
    , _config(config)
{
}

std::unique_ptr<FiveSeatTable> GrabBankerModule::makeTable(int number)
{
    return std::make_unique<GrabBankerTable>(ctx(), _rules, _config, number);
}

Fields GrabBankerModule::enterAnswer(const PlayerInfo& player)
{
    int64_t base = std::llround(ctx().room().antes * 100.0);
    if (base <= 0)
        base = 100;
    char rake[32];
    snprintf(rake, sizeof(rake), "%g", _config.rakeRate);
    return {std::to_string(player.userId), player.account, "", balanceText(player), ctx().room().name, rake,
        formatCents(base), "0"};
}

} // namespace qelserver
