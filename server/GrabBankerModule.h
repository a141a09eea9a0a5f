#pragma once
// The room of a banker-grab game (seated niuniu, san gong): five-seat tables
// of GrabBankerTable with the game's rules.
#include "server/FiveSeatModule.h"
#include "server/GrabBankerTable.h"

namespace qelserver {

class GrabBankerModule : public FiveSeatModule {
public:
    GrabBankerModule(const GrabBankerRules& rules, const GrabBankerConfig& config);

    GrabBankerTable* grabBankerTable(std::size_t index) { return static_cast<GrabBankerTable*>(table(index)); }

protected:
    std::unique_ptr<SeatedTable> makeTable(int number) override;
    // User id, account, "", balance, room name, rake rate, base bet, "0".
    Fields enterAnswer(const PlayerInfo& player) override;

private:
    GrabBankerRules _rules;
    GrabBankerConfig _config;
};

} // namespace qelserver
