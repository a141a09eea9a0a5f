#pragma once
// The seated niuniu room (game type 5): banker-grab tables with five cards
// a seat and niuniu's hands.
#include "server/GrabBankerModule.h"
#include "server/NiuniuRules.h"

namespace qelserver {

GrabBankerRules niuniuGameRules(const niuniu::Multiples& multiples = niuniu::defaultMultiples());
ModuleFactory niuniuModuleFactory(const GrabBankerConfig& config = GrabBankerConfig(),
    const niuniu::Multiples& multiples = niuniu::defaultMultiples());

} // namespace qelserver
