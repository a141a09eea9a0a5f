// A payout a round owes, kept with the round until it is paid.
#include <sqlite3.h>

#include "server/AccountStatements.h"
#include "server/AccountStore.h"
#include "server/Log.h"

namespace qelserver {

// Raises the account's open stake in a round by the owed cents, leaving balances and the house
// alone. The new total is worked out once, then either queued for the copier and counted in memory
// at once, or written to the database first and counted only if that succeeds.
bool AccountStore::owe(RoundId round, const std::string& account, CoinKind kind, int64_t cents)
{
    // As far below overflow as any balance the store keeps.
    constexpr int64_t kMostCents = INT64_C(1000000000000000);
    std::unique_lock<std::mutex> lock(_mutex);
    // May release the lock while it waits for the queue to drain, so the round and stake are
    // looked up only afterwards.
    const bool queued = queueNowLocked(lock);
    auto label = _roundLabels.find(round);
    if (round <= 0 || label == _roundLabels.end() || !_accounts.count(account) || cents <= 0 || cents > kMostCents)
        return false;
    auto open = _openStakes.find({round, account});
    // Adds to what is still open: 300 open and 500 owed give 800.
    const int64_t after = (open == _openStakes.end() ? 0 : open->second) + cents;
    if (after > kMostCents)
        return false;
    if (queued) {
        QueuedMovement m;
        m.type = QueuedMovement::Type::Owe;
        m.ticket = _nextTicket++;
        m.account = account;
        m.kind = kind;
        m.round = round;
        m.what = "owed";
        m.label = label->second;
        // Only the addition, not the new total, because undoLocked subtracts this amount if
        // storing fails.
        m.stakeChange = cents;
        _tickets[account] = m.ticket;
        _anyQueued = true;
        _queue.push_back(std::move(m));
        _openStakes[{round, account}] = after;
        return true;
    }
    if (!ensureDatabaseLocked())
        return false;
    // One statement is one transaction: the row is there in full or not at all.
    sqlite3_stmt* s = _stmts->putStake;
    sqlite3_bind_int64(s, 1, round);
    sqlite3_bind_text(s, 2, account.c_str(), static_cast<int>(account.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 3, static_cast<int>(kind));
    // The whole new total is bound, 800 in the example above.
    sqlite3_bind_int64(s, 4, after);
    sqlite3_bind_text(s, 5, label->second.c_str(), static_cast<int>(label->second.size()), SQLITE_STATIC);
    const bool ok = sqlite3_step(s) == SQLITE_DONE;
    sqlite3_reset(s);
    if (!ok) {
        serverLog("accounts: %s owed to %s in round %lld of %s not stored: %s", formatCents(cents).c_str(),
            logQuote(account).c_str(), static_cast<long long>(round), logQuote(label->second).c_str(),
            sqlite3_errmsg(_db));
        return false;
    }
    // Reached only once the row is stored, so a failure leaves memory unchanged.
    _openStakes[{round, account}] = after;
    return true;
}

} // namespace qelserver
