/*
 * Runs a poker room on top of the seated-table module, leaving what differs between games to two
 * callbacks: one makes a table, the other answers an entering player. Messages pass through to the
 * base class except the game's own leave command, which is handled here.
 */
#include "server/PokerModule.h"

namespace qelserver {

PokerModule::PokerModule(
    const PokerConfig& config, TableMaker makeTable, EnterAnswer enterAnswer, int leaveCommand, const char* game)
    : SeatedModule(game)
    , _config(config)
    , _makeTable(std::move(makeTable))
    , _enterAnswer(std::move(enterAnswer))
    , _leaveCommand(leaveCommand)
{
}

std::unique_ptr<SeatedTable> PokerModule::makeTable(int number) { return _makeTable(ctx(), _config, number); }

Fields PokerModule::enterAnswer(const PlayerInfo& player) { return _enterAnswer(ctx(), _config, player); }

void PokerModule::onMessage(const PlayerInfo& player, const Frame& frame)
{
    if (_leaveCommand == 0 || frame.command != _leaveCommand) {
        SeatedModule::onMessage(player, frame);
        return;
    }
    // The table hears of the leave before the session is closed, and finished tables are dropped
    // last, once the seat has been dealt with.
    if (SeatedTable* table = seatedTableOf(player.session))
        table->leave(player.session);
    ctx().close(player.session);
    dropFinishedTables();
}

void PokerModule::onLeaveTable(const PlayerInfo& player) { onLeave(player); }

std::string cardGoldText(GameContext& context, const std::string& account)
{
    AccountInfo info;
    int64_t cents = 0;
    // An account that cannot be looked up shows as zero coins.
    if (context.accounts().get(account, &info))
        cents = info.cardCents;
    return formatCents(cents);
}

} // namespace qelserver
