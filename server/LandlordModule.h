#pragma once
// The landlord room: seats each player who enters at a table of three, with
// robots in the seats no player takes, and plays the games there (see
// LandlordTable). A newcomer joins a table whose players wait between games
// when there is one, taking a robot's seat, and otherwise opens a table of
// its own. A player whose seat is still alive (a game under way, or the
// table waiting for the next one) goes back to it on entering again.
#include <memory>
#include <vector>

#include "server/GameModule.h"
#include "server/LandlordTable.h"

namespace qelserver {

class LandlordModule : public GameModule {
public:
    explicit LandlordModule(const LandlordConfig& config = LandlordConfig());
    ~LandlordModule() override;

    bool onEnter(const PlayerInfo& player, std::string* refusal) override;
    void onMessage(const PlayerInfo& player, const Frame& frame) override;
    void onLeave(const PlayerInfo& player) override;
    void onReady(const PlayerInfo& player) override;
    void tick(int64_t nowMs) override;

    std::size_t tableCount() const { return _tables.size(); }

private:
    LandlordTable* tableOf(SessionId session);
    void dropFinishedTables();

    LandlordConfig _config;
    std::vector<std::unique_ptr<LandlordTable>> _tables;
    int _nextTable = 1;
};

ModuleFactory landlordModuleFactory(const LandlordConfig& config = LandlordConfig());

} // namespace qelserver
