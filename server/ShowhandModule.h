#pragma once
// The showhand rooms (game type 2, "showhand"): PokerModule with
// ShowhandTable. The enter answer (command 1) carries the user id, the
// account, the balance, the room name, the rake rate, the base bet and the
// table limit. The next hand is asked for with command 101.
#include "server/PokerModule.h"

namespace qelserver {

Fields showhandEnterAnswer(GameContext& context, const PokerConfig& config, const PlayerInfo& player);
std::unique_ptr<GameModule> makeShowhandModule(const PokerConfig& config = PokerConfig());
ModuleFactory showhandModuleFactory(const PokerConfig& config = PokerConfig());

} // namespace qelserver
