#include "server/JinhuaModule.h"

#include <cmath>
#include <cstdio>

namespace qelserver {

JinhuaModule::JinhuaModule(const JinhuaConfig& config) : FiveSeatModule("jinhua"), _config(config) {}

std::unique_ptr<SeatedTable> JinhuaModule::makeTable(int number)
{
    return std::make_unique<JinhuaTable>(ctx(), _config, number);
}

Fields JinhuaModule::enterAnswer(const PlayerInfo& player)
{
    int64_t base = std::llround(ctx().room().antes * 100.0);
    if (base <= 0)
        base = 100;
    char rake[32];
    snprintf(rake, sizeof(rake), "%g", _config.rakeRate);
    const int upper
        = _config.upperLimitBets < 2 * FiveSeatTable::kSeats ? 2 * FiveSeatTable::kSeats : _config.upperLimitBets;
    const int top = _config.topStakeBets < 1 ? 1 : _config.topStakeBets;
    return {std::to_string(player.userId), player.account, "", balanceText(player), ctx().room().name, rake,
        formatCents(base), formatCents(base * upper), formatCents(base * top)};
}

ModuleFactory jinhuaModuleFactory(const JinhuaConfig& config)
{
    return [config](const RoomInfo&) -> std::unique_ptr<GameModule> { return std::make_unique<JinhuaModule>(config); };
}

} // namespace qelserver
