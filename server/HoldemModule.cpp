/*
 * Plugs hold'em into the shared poker module by handing it two callbacks, one that makes a table
 * and one that fills the enter answer.
 */
#include "server/HoldemModule.h"

#include "protocol/DZProtocol.h"
#include "server/HoldemTable.h"

namespace qelserver {

Fields holdemEnterAnswer(GameContext& context, const PokerConfig& config, const PlayerInfo& player)
{
    using namespace DZField;
    // Sized in full first, because the fields below are set by index, not appended.
    Fields f(EnterAnswer::FIELD_COUNT);
    f[EnterAnswer::GOLD] = cardGoldText(context, player.account);
    f[EnterAnswer::ID_TEXT] = player.account;
    f[EnterAnswer::USER_ID] = std::to_string(player.userId);
    f[EnterAnswer::ROOM_NAME] = context.room().name;
    f[EnterAnswer::RAKE_RATE] = rateText(config.rakeRate);
    return f;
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
    // Captures the config by value: the reference may be to the default argument's temporary, gone
    // before the factory runs.
    return [config](const RoomInfo&) -> std::unique_ptr<GameModule> { return makeHoldemModule(config); };
}

} // namespace qelserver
