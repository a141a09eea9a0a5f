/*
 * Builds landlord tables and modules from one LandlordConfig for the seating code in SeatedModule.
 */
#include "server/LandlordModule.h"

#include "server/DefaultModule.h"

namespace qelserver {

LandlordModule::LandlordModule(const LandlordConfig& config) : SeatedModule("dizhu"), _config(config) {}

std::unique_ptr<SeatedTable> LandlordModule::makeTable(int number)
{
    return std::make_unique<LandlordTable>(ctx(), _config, number);
}

Fields LandlordModule::enterAnswer(const PlayerInfo& player) { return genericEnterAnswer(ctx(), player); }

ModuleFactory landlordModuleFactory(const LandlordConfig& config)
{
    // The lambda holds its own copy of the config, so it outlives the caller's.
    return
        [config](const RoomInfo&) -> std::unique_ptr<GameModule> { return std::make_unique<LandlordModule>(config); };
}

} // namespace qelserver
