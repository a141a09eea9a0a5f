/*
 * Builds showhand rooms from the general poker room: PokerModule receives one function that
 * creates ShowhandTable objects and another that fills in the enter answer. The factory copies the
 * config into its closure, so rooms made later do not depend on the caller's object.
 */
#include "server/ShowhandModule.h"

#include <cmath>

#include "protocol/SHProtocol.h"
#include "server/ShowhandTable.h"

namespace qelserver {

Fields showhandEnterAnswer(GameContext& context, const PokerConfig& config, const PlayerInfo& player)
{
    using namespace SHField;
    const RoomInfo& room = context.room();
    int64_t limit
        = config.tableLimit > 0 ? std::llround(config.tableLimit * 100.0) : std::llround(room.limitpoint * 100.0);
    // With no limit in the config or the room, 50 base bets are shown: antes of 2.00 give 100.00.
    // ShowhandTable::tableLimitCents falls back in the same order, and the two must stay in step.
    if (limit <= 0)
        limit = 50 * std::llround(room.antes * 100.0);
    Fields f(EnterAnswer::FIELD_COUNT);
    f[EnterAnswer::USER_ID] = std::to_string(player.userId);
    f[EnterAnswer::ID_TEXT] = player.account;
    f[EnterAnswer::GOLD] = cardGoldText(context, player.account);
    f[EnterAnswer::ROOM_NAME] = room.name;
    f[EnterAnswer::RAKE_RATE] = rateText(config.rakeRate);
    f[EnterAnswer::BASE_BET] = formatCents(std::llround(room.antes * 100.0));
    f[EnterAnswer::TABLE_LIMIT] = formatCents(limit);
    return f;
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
