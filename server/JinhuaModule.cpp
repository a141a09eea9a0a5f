/*
 * Opens zha jin hua rooms: the factory keeps a copy of the config, each module hands it to the
 * tables it makes, and enterAnswer tells an arriving player the room's terms.
 */
#include "server/JinhuaModule.h"

#include <cmath>

namespace qelserver {

JinhuaModule::JinhuaModule(const JinhuaConfig& config) : FiveSeatModule("jinhua"), _config(config) {}

std::unique_ptr<SeatedTable> JinhuaModule::makeTable(int number)
{
    return std::make_unique<JinhuaTable>(ctx(), _config, number);
}

Fields JinhuaModule::enterAnswer(const PlayerInfo& player)
{
    // Rounding matters here: 0.29 times 100 falls just below 29 in floating point and would be cut
    // to 28. Zero or less becomes 100.
    int64_t base = std::llround(ctx().room().antes * 100.0);
    if (base <= 0)
        base = 100;
    // The same minimums as in the JinhuaTable constructor, so the announced limits match the ones
    // played.
    const int upper
        = _config.upperLimitBets < 2 * FiveSeatTable::kSeats ? 2 * FiveSeatTable::kSeats : _config.upperLimitBets;
    const int top = _config.topStakeBets < 1 ? 1 : _config.topStakeBets;
    using namespace JHField;
    Fields f(EnterAnswer::FIELD_COUNT);
    f[EnterAnswer::USER_ID] = std::to_string(player.userId);
    f[EnterAnswer::ACCOUNT] = player.account;
    f[EnterAnswer::GOLD] = balanceText(player);
    f[EnterAnswer::ROOM_NAME] = ctx().room().name;
    f[EnterAnswer::RAKE_RATE] = rateText(_config.rakeRate);
    f[EnterAnswer::BASE_BET] = formatCents(base);
    f[EnterAnswer::UPPER_LIMIT] = formatCents(base * upper);
    f[EnterAnswer::TOP_STAKE] = formatCents(base * top);
    return f;
}

ModuleFactory jinhuaModuleFactory(const JinhuaConfig& config)
{
    return [config](const RoomInfo&) -> std::unique_ptr<GameModule> { return std::make_unique<JinhuaModule>(config); };
}

} // namespace qelserver
