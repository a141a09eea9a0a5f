/*
 * Carries a game module's coin, hand and round requests to the shared account store, filling in
 * the room's coin kind and the name its records are kept under. A stake or a debt opens a round
 * when none is open, payouts are credited to that round, and settling it clears the number so the
 * next stake starts another. It also routes an entered player's frames to the module's hooks and
 * formats rates as text.
 */
#include "server/GameModule.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qelserver {

const char kTextNotStored[] = "系统繁忙，本局未能完成，请稍后再试";

void GameModule::onNoticeRequest(const PlayerInfo& player)
{
    send(player.session, CMD_NOTICE, {gameNoticeField(_ctx->notices().game, 3)});
}

bool GameModule::balanceCents(const std::string& account, int64_t* out) const
{
    AccountInfo info;
    // An unknown account leaves *out as it was, so callers must look at the result first.
    if (!_ctx->accounts().get(account, &info))
        return false;
    switch (_ctx->room().coin) {
    case CoinKind::Bank: *out = info.bankCents; break;
    case CoinKind::Card: *out = info.cardCents; break;
    case CoinKind::Arcade: *out = info.arcadeCents; break;
    }
    return true;
}

std::string GameModule::storeName() const { return _ctx->room().gameCode + "/" + std::to_string(_ctx->room().id); }

bool GameModule::adjustCoins(
    const std::string& account, int64_t deltaCents, int64_t* balanceAfter, const std::string* hand)
{
    if (!hand)
        return _ctx->accounts().adjust(account, _ctx->room().coin, deltaCents, balanceAfter);
    const HandChange change{storeName(), *hand};
    return _ctx->accounts().adjust(account, _ctx->room().coin, deltaCents, balanceAfter, &change);
}

std::string GameModule::storedHand(const std::string& account) const
{
    return _ctx->accounts().hand(storeName(), account);
}

bool GameModule::storeHand(const std::string& account, const std::string& text)
{
    return _ctx->accounts().putHand(account, {storeName(), text});
}

bool GameModule::stakeCoins(const std::string& account, int64_t cents, int64_t* balanceAfter)
{
    // 0 stands for no open round; later stakes join the one opened here.
    if (_round == 0)
        _round = _ctx->accounts().openRound(storeName());
    return _ctx->accounts().stake(_round, account, _ctx->room().coin, cents, balanceAfter);
}

bool GameModule::payCoins(const std::string& account, int64_t cents, int64_t* balanceAfter, const std::string* hand)
{
    if (!hand)
        return _ctx->accounts().credit(_round, account, _ctx->room().coin, cents, balanceAfter);
    const HandChange change{storeName(), *hand};
    return _ctx->accounts().credit(_round, account, _ctx->room().coin, cents, balanceAfter, &change);
}

bool GameModule::oweCoins(const std::string& account, int64_t cents)
{
    if (_round == 0)
        _round = _ctx->accounts().openRound(storeName());
    return _ctx->accounts().owe(_round, account, _ctx->room().coin, cents);
}

void GameModule::settleRound(const std::vector<std::string>& unpaid)
{
    if (_round != 0)
        _ctx->accounts().settleRound(_round, unpaid);
    // Cleared even with accounts unpaid: their stakes stay with the old round in the store, and a
    // new stake must not join it.
    _round = 0;
}

bool dispatchToModule(GameModule& module, const PlayerInfo& player, const Frame& frame)
{
    switch (frame.command) {
    // The module is not called here; its onLeave comes from the caller once the player is out of
    // the room.
    case CMD_LEAVE_ROOM: return true;
    case CMD_LEAVE_TABLE: module.onLeaveTable(player); break;
    case CMD_NOTICE: module.onNoticeRequest(player); break;
    case CMD_READY: module.onReady(player); break;
    default: module.onMessage(player, frame); break;
    }
    return false;
}

std::string rateText(double rate)
{
    if (!std::isfinite(rate))
        return "0";
    // The fewest decimals that read back as the same value; a double below
    // 1e309 has at most 309 digits before the point.
    char text[340];
    // 0.05 is tried as "0", then "0.1", then "0.05", which reads back equal and ends the loop.
    for (int decimals = 0; decimals <= 17; ++decimals) {
        snprintf(text, sizeof(text), "%.*f", decimals, rate);
        if (strtod(text, nullptr) == rate)
            break;
    }
    // Negative zero compares equal at "-0" and loses its sign here.
    return strcmp(text, "-0") == 0 ? "0" : text;
}

} // namespace qelserver
