#include "server/PokerModule.h"

#include <cmath>

#include "server/Log.h"

namespace qelserver {

PokerModule::PokerModule(
    const PokerConfig& config, TableMaker makeTable, EnterAnswer enterAnswer, int leaveCommand, const char* game)
    : _config(config)
    , _makeTable(std::move(makeTable))
    , _enterAnswer(std::move(enterAnswer))
    , _leaveCommand(leaveCommand)
    , _game(game)
{
}

PokerModule::~PokerModule()
{
    // The room's clock goes with the room; a hand cut short pays back its stakes.
    for (auto& table : _tables)
        table->abandon();
}

PokerTable* PokerModule::tableOf(SessionId session)
{
    for (auto& table : _tables)
        if (table->seatOfSession(session) >= 0)
            return table.get();
    return nullptr;
}

void PokerModule::dropFinishedTables()
{
    for (auto it = _tables.begin(); it != _tables.end();) {
        if ((*it)->finished())
            it = _tables.erase(it);
        else
            ++it;
    }
}

bool PokerModule::onEnter(const PlayerInfo& player, std::string* refusal)
{
    for (auto& table : _tables) {
        const int seat = table->seatOfAccount(player.account);
        if (seat >= 0 && !table->finished()) {
            send(player.session, CMD_ENTER_ROOM, _enterAnswer(ctx(), _config, player));
            table->rejoin(seat, player);
            return true;
        }
    }
    int64_t cents = 0;
    if (!balanceCents(player.account, &cents)) {
        *refusal = "账号不存在，请重新登录";
        return false;
    }
    const int64_t limit = std::llround(ctx().room().limitpoint * 100.0);
    if (cents < limit) {
        *refusal = "您的金币不足" + formatCents(limit) + "，不能进入本房间";
        return false;
    }
    // The table with the most players that has a seat to give takes the newcomer.
    PokerTable* chosen = nullptr;
    for (auto& table : _tables) {
        const int humans = table->onlineHumans();
        if (table->hasRoom() && humans > 0 && (!chosen || humans > chosen->onlineHumans()))
            chosen = table.get();
    }
    if (!chosen) {
        _tables.push_back(_makeTable(ctx(), _config, _nextTable++));
        chosen = _tables.back().get();
    }
    send(player.session, CMD_ENTER_ROOM, _enterAnswer(ctx(), _config, player));
    if (!chosen->seatPlayer(player)) {
        serverLog("%s room %d: no seat for %s", _game, ctx().room().id, player.account.c_str());
        *refusal = "牌桌已满，请稍后再试";
        dropFinishedTables();
        return false;
    }
    return true;
}

void PokerModule::onMessage(const PlayerInfo& player, const Frame& frame)
{
    PokerTable* table = tableOf(player.session);
    if (_leaveCommand != 0 && frame.command == _leaveCommand) {
        if (table)
            table->standUp(player.session);
        ctx().close(player.session);
        dropFinishedTables();
        return;
    }
    if (!table) {
        serverLogRepeat("%s room %d: command %d from %s, who has no seat; ignored", _game, ctx().room().id,
            frame.command, player.account.c_str());
        return;
    }
    table->onMessage(player.session, frame);
    dropFinishedTables();
}

void PokerModule::onLeave(const PlayerInfo& player)
{
    if (PokerTable* table = tableOf(player.session))
        table->standUp(player.session);
    dropFinishedTables();
}

void PokerModule::onLeaveTable(const PlayerInfo& player) { onLeave(player); }

void PokerModule::onReady(const PlayerInfo& player)
{
    if (PokerTable* table = tableOf(player.session))
        table->onReady(player.session);
    dropFinishedTables();
}

void PokerModule::tick(int64_t nowMs)
{
    (void)nowMs;
    dropFinishedTables();
}

} // namespace qelserver
