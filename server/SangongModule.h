#pragma once
// The san gong room (game type 11, "yeyeye"): banker-grab tables with three
// cards a seat and san gong's hands.
#include "server/GrabBankerModule.h"
#include "server/SangongRules.h"

namespace qelserver {

GrabBankerRules sangongGameRules(const sangong::Multiples& multiples = sangong::defaultMultiples());
ModuleFactory sangongModuleFactory(const GrabBankerConfig& config = GrabBankerConfig(),
    const sangong::Multiples& multiples = sangong::defaultMultiples());

} // namespace qelserver
