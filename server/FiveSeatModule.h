#pragma once
// The room of a five-seat card game: it seats each player who enters at a
// table of five (see FiveSeatTable), with robots in the seats no player
// takes. A newcomer joins a table where players already sit when one has a
// seat to give, and otherwise opens a table of its own. A player whose seat
// is still alive (a hand under way) goes back to it on entering again.
#include <memory>
#include <vector>

#include "server/FiveSeatTable.h"
#include "server/GameModule.h"

namespace qelserver {

class FiveSeatModule : public GameModule {
public:
    explicit FiveSeatModule(const char* game);
    ~FiveSeatModule() override;

    bool onEnter(const PlayerInfo& player, std::string* refusal) override;
    void onMessage(const PlayerInfo& player, const Frame& frame) override;
    void onLeave(const PlayerInfo& player) override;
    void onReady(const PlayerInfo& player) override;
    void tick(int64_t nowMs) override;

    std::size_t tableCount() const { return _tables.size(); }
    FiveSeatTable* table(std::size_t index) { return index < _tables.size() ? _tables[index].get() : nullptr; }
    FiveSeatTable* tableOf(SessionId session);

protected:
    virtual std::unique_ptr<FiveSeatTable> makeTable(int number) = 0;
    // Command 1's answer: the player's and the room's numbers.
    virtual Fields enterAnswer(const PlayerInfo& player) = 0;
    // The room's balance of an account as the enter answer shows it.
    std::string balanceText(const PlayerInfo& player) const;

private:
    void dropFinishedTables();

    const char* _game;
    std::vector<std::unique_ptr<FiveSeatTable>> _tables;
    int _nextTable = 1;
};

} // namespace qelserver
