#pragma once
// The room of a five-seat card game (see SeatedModule and FiveSeatTable): a
// newcomer may also wait at a table for its hand to end.
#include "server/FiveSeatTable.h"
#include "server/SeatedModule.h"

namespace qelserver {

class FiveSeatModule : public SeatedModule {
public:
    explicit FiveSeatModule(const char* game) : SeatedModule(game) {}

    FiveSeatTable* table(std::size_t index) const { return static_cast<FiveSeatTable*>(seatedTable(index)); }

protected:
    // The room's balance of an account as the enter answer shows it.
    std::string balanceText(const PlayerInfo& player) const;
};

} // namespace qelserver
