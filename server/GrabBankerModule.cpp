/*
 * Sets up the tables of one room with the game's rules, and tells an entering player its balance
 * and the room's rake and base bet.
 */
#include "server/GrabBankerModule.h"

#include <cmath>

namespace qelserver {

GrabBankerModule::GrabBankerModule(const GrabBankerRules& rules, const GrabBankerConfig& config)
    : FiveSeatModule(rules.game)
    , _rules(rules)
    , _config(config)
{
}

std::unique_ptr<SeatedTable> GrabBankerModule::makeTable(int number)
{
    return std::make_unique<GrabBankerTable>(ctx(), _rules, _config, number);
}

Fields GrabBankerModule::enterAnswer(const PlayerInfo& player)
{
    // Cents, rounded: antes of 0.5 make 50. Antes that come to nothing or less are announced as
    // 100 cents, one coin.
    int64_t base = std::llround(ctx().room().antes * 100.0);
    if (base <= 0)
        base = 100;
    Fields f(GrabField::EnterAnswer::FIELD_COUNT);
    f[GrabField::EnterAnswer::USER_ID] = std::to_string(player.userId);
    f[GrabField::EnterAnswer::ACCOUNT] = player.account;
    f[GrabField::EnterAnswer::GOLD] = balanceText(player);
    f[GrabField::EnterAnswer::ROOM_NAME] = ctx().room().name;
    f[GrabField::EnterAnswer::RAKE_RATE] = rateText(_config.rakeRate);
    f[GrabField::EnterAnswer::BASE_BET] = formatCents(base);
    f[GrabField::EnterAnswer::ENTER_VALUE] = "0";
    return f;
}

} // namespace qelserver
