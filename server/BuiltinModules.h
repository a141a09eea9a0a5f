#pragma once
// The game servers written so far, by game type. A game that has none here
// is served by DefaultModule.
#include <map>

#include "server/GameModule.h"

namespace qelserver {

std::map<int, ModuleFactory> builtinModules();

} // namespace qelserver
