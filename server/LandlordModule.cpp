#include "server/LandlordModule.h"

#include <cmath>

#include "server/DefaultModule.h"
#include "server/Log.h"

namespace qelserver {

LandlordModule::LandlordModule(const LandlordConfig& config) : _config(config) {}

LandlordModule::~LandlordModule()
{
    // The room's clock goes with the room; nothing is left to cancel.
    for (auto& table : _tables)
        table->abandonTimers();
}

LandlordTable* LandlordModule::tableOf(SessionId session)
{
    for (auto& table : _tables)
        if (table->seatOfSession(session) >= 0)
            return table.get();
    return nullptr;
}

void LandlordModule::dropFinishedTables()
{
    for (auto it = _tables.begin(); it != _tables.end();) {
        if ((*it)->finished())
            it = _tables.erase(it);
        else
            ++it;
    }
}

bool LandlordModule::onEnter(const PlayerInfo& player, std::string* refusal)
{
    for (auto& table : _tables) {
        int seat = table->seatOfAccount(player.account);
        if (seat >= 0 && !table->finished()) {
            send(player.session, CMD_ENTER_ROOM, genericEnterAnswer(ctx(), player));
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
    // A table whose players wait between games takes the newcomer.
    LandlordTable* chosen = nullptr;
    for (auto& table : _tables) {
        if (table->hasRoom() && table->onlineHumans() > 0 && table->onlineHumans() < 3
            && (!chosen || table->onlineHumans() > chosen->onlineHumans()))
            chosen = table.get();
    }
    if (!chosen) {
        _tables.push_back(std::make_unique<LandlordTable>(ctx(), _config, _nextTable++));
        chosen = _tables.back().get();
    }
    send(player.session, CMD_ENTER_ROOM, genericEnterAnswer(ctx(), player));
    if (!chosen->seatPlayer(player)) {
        serverLog("dizhu room %d: no seat for %s", ctx().room().id, player.account.c_str());
        *refusal = "牌桌已满，请稍后再试";
        dropFinishedTables();
        return false;
    }
    return true;
}

void LandlordModule::onMessage(const PlayerInfo& player, const Frame& frame)
{
    LandlordTable* table = tableOf(player.session);
    if (!table) {
        serverLogRepeat("dizhu room %d: command %d from %s, who has no seat; ignored", ctx().room().id, frame.command,
            player.account.c_str());
        return;
    }
    table->onMessage(player.session, frame);
    dropFinishedTables();
}

void LandlordModule::onLeave(const PlayerInfo& player)
{
    LandlordTable* table = tableOf(player.session);
    if (table)
        table->leave(player.session);
    dropFinishedTables();
}

void LandlordModule::onReady(const PlayerInfo& player)
{
    LandlordTable* table = tableOf(player.session);
    if (table)
        table->onReady(player.session);
    dropFinishedTables();
}

void LandlordModule::tick(int64_t nowMs)
{
    (void)nowMs;
    dropFinishedTables();
}

ModuleFactory landlordModuleFactory(const LandlordConfig& config)
{
    return
        [config](const RoomInfo&) -> std::unique_ptr<GameModule> { return std::make_unique<LandlordModule>(config); };
}

} // namespace qelserver
