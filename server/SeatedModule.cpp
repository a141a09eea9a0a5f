/*
 * Routes a room's player events to its tables and decides where a player sits. Entering tries a
 * held seat first, then the balance check, then the open table with the most connected players,
 * and last a new table; messages, leaves and readies find their table by session. Finished tables
 * are erased after the call into the table has returned, because a table can finish inside its own
 * method and must not be destroyed while that runs.
 */
#include "server/SeatedModule.h"

#include <cmath>

#include "server/Log.h"

namespace qelserver {

SeatedModule::SeatedModule(const char* game) : _game(game) {}

SeatedModule::~SeatedModule()
{
    // The room's clock goes with the room; nothing is left to cancel.
    for (auto& table : _tables)
        table->abandon();
}

SeatedTable* SeatedModule::seatedTableOf(SessionId session) const
{
    for (auto& table : _tables)
        if (table->hasSession(session))
            return table.get();
    return nullptr;
}

void SeatedModule::dropFinishedTables()
{
    // Erasing destroys the table, so a SeatedTable pointer taken before this call may dangle after
    // it.
    for (auto it = _tables.begin(); it != _tables.end();) {
        if ((*it)->finished())
            it = _tables.erase(it);
        else
            ++it;
    }
}

bool SeatedModule::onEnter(const PlayerInfo& player, std::string* refusal)
{
    // A held seat comes before the balance check: its player gets back in whatever the balance is
    // now.
    for (auto& table : _tables) {
        const int seat = table->seatOfAccount(player.account);
        // A table that finished in one of its timers stays listed until the next sweep and must
        // not take a player back.
        if (seat >= 0 && !table->finished()) {
            send(player.session, CMD_ENTER_ROOM, enterAnswer(player));
            table->rejoin(seat, player);
            return true;
        }
    }
    int64_t cents = 0;
    if (!balanceCents(player.account, &cents)) {
        *refusal = "账号不存在，请重新登录";
        return false;
    }
    // Rounded, not cut off: 0.29 * 100.0 is just under 29 and would truncate to 28 cents.
    const int64_t limit = std::llround(ctx().room().limitpoint * 100.0);
    if (cents < limit) {
        *refusal = "您的金币不足" + formatCents(limit) + "，不能进入本房间";
        return false;
    }
    // Players play together: the table with the most players that has a seat to give takes the newcomer.
    SeatedTable* chosen = nullptr;
    for (auto& table : _tables) {
        const int humans = table->onlineHumans();
        // The strict comparison leaves a tie with the earlier table: with 2, 3 and 3 connected
        // players the second one is chosen.
        if (table->takesNewcomer() && humans > 0 && (!chosen || humans > chosen->onlineHumans()))
            chosen = table.get();
    }
    if (!chosen) {
        _tables.push_back(makeTable(_nextTable++));
        chosen = _tables.back().get();
    }
    send(player.session, CMD_ENTER_ROOM, enterAnswer(player));
    if (!chosen->seatNewcomer(player)) {
        serverLogRepeat("%s room %d: no seat for %s", _game, ctx().room().id, player.account.c_str());
        *refusal = "牌桌已满，请稍后再试";
        dropFinishedTables();
        return false;
    }
    return true;
}

void SeatedModule::onMessage(const PlayerInfo& player, const Frame& frame)
{
    SeatedTable* table = seatedTableOf(player.session);
    if (!table) {
        serverLogRepeat("%s room %d: command %d from %s, who has no seat; ignored", _game, ctx().room().id,
            frame.command, player.account.c_str());
        return;
    }
    table->message(player.session, frame);
    dropFinishedTables();
}

void SeatedModule::onLeave(const PlayerInfo& player)
{
    if (SeatedTable* table = seatedTableOf(player.session))
        table->leave(player.session);
    dropFinishedTables();
}

void SeatedModule::onReady(const PlayerInfo& player)
{
    if (SeatedTable* table = seatedTableOf(player.session))
        table->ready(player.session);
    dropFinishedTables();
}

void SeatedModule::tick(int64_t nowMs)
{
    (void)nowMs;
    dropFinishedTables();
}

} // namespace qelserver
