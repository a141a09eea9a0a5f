#pragma once
// The zha jin hua room (game type 4): five-seat tables of JinhuaTable.
#include "server/FiveSeatModule.h"
#include "server/JinhuaTable.h"

namespace qelserver {

class JinhuaModule : public FiveSeatModule {
public:
    explicit JinhuaModule(const JinhuaConfig& config = JinhuaConfig());

    JinhuaTable* jinhuaTable(std::size_t index) { return static_cast<JinhuaTable*>(table(index)); }

protected:
    std::unique_ptr<SeatedTable> makeTable(int number) override;
    // User id, account, "", balance, room name, rake rate, base bet, upper
    // limit (the pot that opens every hand) and top stake.
    Fields enterAnswer(const PlayerInfo& player) override;

private:
    JinhuaConfig _config;
};

ModuleFactory jinhuaModuleFactory(const JinhuaConfig& config = JinhuaConfig());

} // namespace qelserver
