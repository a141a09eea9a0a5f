#pragma once
// A room of a poker game (hold'em or showhand): seats each player who enters
// at a table of five, with robots in the seats no player takes, and plays
// the hands there (see PokerTable). A newcomer joins a table where players
// already sit when one has a seat to give (the seat of a robot, which during
// a hand must be out of it), and otherwise opens a table of its own. A
// player whose seat is still held (a hand under way) goes back to it on
// entering again.
#include <functional>

#include "server/PokerTable.h"
#include "server/SeatedModule.h"

namespace qelserver {

class PokerModule : public SeatedModule {
public:
    using TableMaker = std::function<std::unique_ptr<PokerTable>(GameContext&, const PokerConfig&, int number)>;
    using EnterAnswer = std::function<Fields(GameContext&, const PokerConfig&, const PlayerInfo&)>;

    // leaveCommand: the game's own leave request after command 8 (0: none).
    PokerModule(
        const PokerConfig& config, TableMaker makeTable, EnterAnswer enterAnswer, int leaveCommand, const char* game);

    void onMessage(const PlayerInfo& player, const Frame& frame) override;
    void onLeaveTable(const PlayerInfo& player) override;

    // For tests.
    PokerTable* tableOf(SessionId session) const { return static_cast<PokerTable*>(seatedTableOf(session)); }

protected:
    std::unique_ptr<SeatedTable> makeTable(int number) override;
    Fields enterAnswer(const PlayerInfo& player) override;

private:
    PokerConfig _config;
    TableMaker _makeTable;
    EnterAnswer _enterAnswer;
    int _leaveCommand;
};

// The player's card coins as the enter answers show them.
std::string cardGoldText(GameContext& context, const std::string& account);

} // namespace qelserver
