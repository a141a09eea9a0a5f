#include "server/ShowhandModule.h"

#include <cmath>
#include <cstdio>

#include "server/ShowhandTable.h"

namespace qelserver {

namespace {

std::string rateText(double rate)
{
    char text[32];
    snprintf(text, sizeof(text), "%g", rate);
    return text;
}

} // namespace

Fields showhandEnterAnswer(GameContext& context, const PokerConfig& config, const PlayerInfo& player)
{
    AccountInfo info;
    int64_t cents = 0;
    if (context.accounts().get(player.account, &info))
        cents = info.cardCents;
    const RoomInfo& room = context.room();
    int64_t limit
        = config.tableLimit > 0 ? std::llround(config.tableLimit * 100.0) : std::llround(room.limitpoint * 100.0);
    if (limit <= 0)
        limit = 50 * std::llround(room.antes * 100.0);
    return {std::to_string(player.userId), player.account, "", formatCents(cents), room.name, rateText(config.rakeRate),
        formatCents(std::llround(room.antes * 100.0)), formatCents(limit)};
}

std::unique_ptr<GameModule> makeShowhandModule(const PokerConfig& config)
{
    return std::make_unique<PokerModule>(
        config,
        [](GameContext& context, const PokerConfig& c, int number) -> std::unique_ptr<PokerTable> {
            return std::make_unique<ShowhandTable>(context, c, number);
        },
        showhandEnterAnswer, 0, "showhand");
}

ModuleFactory showhandModuleFactory(const PokerConfig& config)
{
    return [config](const RoomInfo&) -> std::unique_ptr<GameModule> { return makeShowhandModule(config); };
}

} // namespace qelserver
