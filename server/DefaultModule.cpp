/*
 * Answers entry with a reply built from the stored account and the room, and leaves later messages
 * and the departure without effect.
 */
#include "server/DefaultModule.h"

#include <cstdio>

namespace qelserver {

Fields genericEnterAnswer(GameContext& context, const PlayerInfo& player)
{
    AccountInfo info;
    int64_t cents = 0;
    // When the account lookup fails, cents stays 0, so the player still enters and gets a complete
    // answer with a zero balance.
    if (context.accounts().get(player.account, &info))
        cents = context.room().coin == CoinKind::Arcade ? info.arcadeCents : info.cardCents;
    char antes[32];
    snprintf(antes, sizeof(antes), "%.2f", context.room().antes);
    return {
        std::to_string(player.userId), player.account, "", formatCents(cents), context.room().name, "0", antes, "0"};
}

bool DefaultModule::onEnter(const PlayerInfo& player, std::string* refusal)
{
    (void)refusal;
    send(player.session, CMD_ENTER_ROOM, genericEnterAnswer(ctx(), player));
    return true;
}

void DefaultModule::onMessage(const PlayerInfo& player, const Frame& frame)
{
    (void)player;
    (void)frame;
}

void DefaultModule::onLeave(const PlayerInfo& player) { (void)player; }

} // namespace qelserver
