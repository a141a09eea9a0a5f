#pragma once
// The Texas hold'em rooms (game type 1, "texas"): PokerModule with
// HoldemTable. The enter answer (command 1) carries the player's balance,
// the account, the user id, the room name and the rake rate.
#include "server/PokerModule.h"

namespace qelserver {

Fields holdemEnterAnswer(GameContext& context, const PokerConfig& config, const PlayerInfo& player);
std::unique_ptr<GameModule> makeHoldemModule(const PokerConfig& config = PokerConfig());
ModuleFactory holdemModuleFactory(const PokerConfig& config = PokerConfig());

} // namespace qelserver
