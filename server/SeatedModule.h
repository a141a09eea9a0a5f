#pragma once
// The room of a seated card game (landlord, the poker tables, the five-seat
// tables): it seats each player who enters at one of its tables (see
// SeatedTable), with robots in the seats no player takes. A newcomer joins
// the table with the most players that has a seat to give, and otherwise
// opens a table of its own. A player whose seat is still held goes back to
// it on entering again. Tables without players are dropped.
#include <memory>
#include <vector>

#include "server/GameModule.h"
#include "server/SeatedTable.h"

namespace qelserver {

class SeatedModule : public GameModule {
public:
    explicit SeatedModule(const char* game);
    ~SeatedModule() override;

    bool onEnter(const PlayerInfo& player, std::string* refusal) override;
    void onMessage(const PlayerInfo& player, const Frame& frame) override;
    void onLeave(const PlayerInfo& player) override;
    // A held seat goes back to its player on the new connection.
    bool takesPlayerBack() const override { return true; }
    void onReady(const PlayerInfo& player) override;
    void tick(int64_t nowMs) override;

    std::size_t tableCount() const { return _tables.size(); }

protected:
    virtual std::unique_ptr<SeatedTable> makeTable(int number) = 0;
    // Command 1's answer.
    virtual Fields enterAnswer(const PlayerInfo& player) = 0;

    const char* game() const { return _game; }
    SeatedTable* seatedTable(std::size_t index) const
    {
        return index < _tables.size() ? _tables[index].get() : nullptr;
    }
    SeatedTable* seatedTableOf(SessionId session) const;
    void dropFinishedTables();

private:
    const char* _game;
    std::vector<std::unique_ptr<SeatedTable>> _tables;
    int _nextTable = 1;
};

} // namespace qelserver
