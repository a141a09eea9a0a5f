#pragma once
// A room of a poker game (hold'em or showhand): seats each player who enters
// at a table of five, with robots in the seats no player takes, and plays
// the hands there (see PokerTable). A newcomer joins a table where players
// already sit when one has a seat to give (the seat of a robot, which during
// a hand must be out of it), and otherwise opens a table of its own. A
// player whose seat is still held (a hand under way) goes back to it on
// entering again.
#include <functional>
#include <memory>
#include <vector>

#include "server/GameModule.h"
#include "server/PokerTable.h"

namespace qelserver {

class PokerModule : public GameModule {
public:
    using TableMaker = std::function<std::unique_ptr<PokerTable>(GameContext&, const PokerConfig&, int number)>;
    using EnterAnswer = std::function<Fields(GameContext&, const PokerConfig&, const PlayerInfo&)>;

    // leaveCommand: the game's own leave request after command 8 (0: none).
    PokerModule(
        const PokerConfig& config, TableMaker makeTable, EnterAnswer enterAnswer, int leaveCommand, const char* game);
    ~PokerModule() override;

    bool onEnter(const PlayerInfo& player, std::string* refusal) override;
    void onMessage(const PlayerInfo& player, const Frame& frame) override;
    void onLeave(const PlayerInfo& player) override;
    void onReady(const PlayerInfo& player) override;
    void onLeaveTable(const PlayerInfo& player) override;
    void tick(int64_t nowMs) override;

    // For tests.
    std::size_t tableCount() const { return _tables.size(); }
    PokerTable* tableOf(SessionId session);

private:
    void dropFinishedTables();

    PokerConfig _config;
    TableMaker _makeTable;
    EnterAnswer _enterAnswer;
    int _leaveCommand;
    const char* _game;
    std::vector<std::unique_ptr<PokerTable>> _tables;
    int _nextTable = 1;
};

} // namespace qelserver
