#pragma once
// The landlord room: seats each player who enters at a table of three, with
// robots in the seats no player takes, and plays the games there (see
// LandlordTable). A newcomer joins a table whose players wait between games
// when there is one, taking a robot's seat, and otherwise opens a table of
// its own. A player whose seat is still alive (a game under way, or the
// table waiting for the next one) goes back to it on entering again.
#include "server/LandlordTable.h"
#include "server/SeatedModule.h"

namespace qelserver {

class LandlordModule : public SeatedModule {
public:
    explicit LandlordModule(const LandlordConfig& config = LandlordConfig());

protected:
    std::unique_ptr<SeatedTable> makeTable(int number) override;
    Fields enterAnswer(const PlayerInfo& player) override;

private:
    LandlordConfig _config;
};

ModuleFactory landlordModuleFactory(const LandlordConfig& config = LandlordConfig());

} // namespace qelserver
