#include "server/HoldemModule.h"

#include <cstdio>

#include "protocol/DZProtocol.h"
#include "server/HoldemTable.h"

namespace qelserver {

namespace {

std::string rateText(double rate)
{
    char text[32];
    snprintf(text, sizeof(text), "%g", rate);
    return text;
}

} // namespace

Fields holdemEnterAnswer(GameContext& context, const PokerConfig& config, const PlayerInfo& player)
{
    AccountInfo info;
    int64_t cents = 0;
    if (context.accounts().get(player.account, &info))
        cents = info.cardCents;
    return {formatCents(cents), player.account, std::to_string(player.userId), context.room().name,
        rateText(config.rakeRate)};
}

std::unique_ptr<GameModule> makeHoldemModule(const PokerConfig& config)
{
    return std::make_unique<PokerModule>(
        config,
        [](GameContext& context, const PokerConfig& c, int number) -> std::unique_ptr<PokerTable> {
            return std::make_unique<HoldemTable>(context, c, number);
        },
        holdemEnterAnswer, DZ_CMD_LEAVE, "texas");
}

ModuleFactory holdemModuleFactory(const PokerConfig& config)
{
    return [config](const RoomInfo&) -> std::unique_ptr<GameModule> { return makeHoldemModule(config); };
}

} // namespace qelserver
