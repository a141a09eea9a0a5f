// The account store's side of the log copier: movements decided in memory
// and queued while the copier starts the log again, what became of them, and
// the listeners a game server wakes its loop with. Lock order: the store's
// mutex, then the copier's; the copier calls in here holding neither.
#include <sqlite3.h>

#include <algorithm>

#include "server/AccountStore.h"
#include "server/Log.h"

namespace qelserver {

namespace {
// Movements made on this thread may be queued (AccountStore::QueueScope).
thread_local int tQueueScopes = 0;
} // namespace

AccountStore::QueueScope::QueueScope() { ++tQueueScopes; }

AccountStore::QueueScope::~QueueScope() { --tQueueScopes; }

int AccountStore::onCommitted(void* store, sqlite3* db, const char* name, int frames)
{
    (void)db;
    (void)name;
    auto* self = static_cast<AccountStore*>(store);
    self->_copier.committed(frames);
    // Past the hard cap the log waits for the copier, not the other way
    // round: every commit here is made under the store's lock.
    if (self->_copier.overCap(frames))
        self->_queueing = true;
    return SQLITE_OK;
}

bool AccountStore::queueNowLocked(std::unique_lock<std::mutex>& lock)
{
    if (!_queueing)
        return false;
    if (tQueueScopes > 0)
        return true;
    _queueDrained.wait(lock, [this] { return !_queueing; });
    return false;
}

void AccountStore::startQueueing()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _queueing = true;
}

std::vector<QueuedMovement> AccountStore::takeQueued()
{
    std::vector<QueuedMovement> out;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        out.swap(_queue);
        if (out.empty())
            _queueing = false;
    }
    if (out.empty())
        _queueDrained.notify_all();
    return out;
}

bool AccountStore::stakeLost(RoundId round, const std::string& account)
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _lostStakes.count({round, account}) > 0;
}

bool AccountStore::stakeKept(RoundId round, const std::string& account)
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _keptStakes.count({round, account}) > 0;
}

void AccountStore::stored(const QueuedMovement& m, bool ok)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _doneThrough = m.ticket;
        if (!ok)
            undoLocked(m);
    }
    std::lock_guard<std::mutex> lock(_listenersMutex);
    for (const auto& l : _listeners)
        l.second();
}

void AccountStore::undoLocked(const QueuedMovement& m)
{
    if (m.type == QueuedMovement::Type::Settle) {
        serverLog("accounts: round %lld of %s settled but not stored; its stakes would be refunded at the next start",
            static_cast<long long>(m.round), logQuote(m.label).c_str());
        return;
    }
    ++_lost[m.account];
    auto account = _accounts.find(m.account);
    if (m.withHand && account != _accounts.end()) {
        auto it = _hands.find({m.hand.game, m.account});
        const std::string now = it == _hands.end() ? std::string() : it->second;
        if (now == m.hand.text) {
            if (m.handBefore.empty())
                _hands.erase({m.hand.game, m.account});
            else
                _hands[{m.hand.game, m.account}] = m.handBefore;
        }
    }
    if (m.type == QueuedMovement::Type::Owe) {
        // The payout it stood for is lost to the player, not given away.
        auto open = _openStakes.find({m.round, m.account});
        if (open != _openStakes.end() && (open->second -= m.stakeChange) <= 0)
            _openStakes.erase(open);
        serverLog("accounts: %s owed to %s in round %lld could not be stored after it was decided",
            formatCents(m.stakeChange).c_str(), logQuote(m.account).c_str(), static_cast<long long>(m.round));
        return;
    }
    if (m.type != QueuedMovement::Type::Move || account == _accounts.end())
        return;
    *balanceOf(account->second.info, m.kind) -= m.delta;
    _houseCents += m.delta;
    const std::pair<RoundId, std::string> key{m.round, m.account};
    if (m.stakeChange > 0) {
        // Never stored: nothing to refund, and nothing may be paid out of it.
        auto open = _openStakes.find(key);
        if (open != _openStakes.end() && (open->second -= m.stakeChange) <= 0)
            _openStakes.erase(open);
        _lostStakes.insert(key);
    } else if (m.stakeChange < 0 && !_lostStakes.count(key)) {
        // The stake the payout would have closed stays open and is refunded at the next start.
        _openStakes[key] += -m.stakeChange;
        _roundLabels.emplace(m.round, m.label);
        _keptStakes.insert(key);
    }
    serverLog("accounts: %s of %s for %s could not be stored after it was decided; undone", m.what.c_str(),
        formatCents(m.delta).c_str(), logQuote(m.account).c_str());
}

AccountStore::QueueState AccountStore::queueState(const std::string& account) const
{
    QueueState q;
    if (!_anyQueued.load())
        return q;
    std::lock_guard<std::mutex> lock(_mutex);
    auto t = _tickets.find(account);
    q.lastTicket = t == _tickets.end() ? 0 : t->second;
    q.done = q.lastTicket <= _doneThrough;
    auto l = _lost.find(account);
    q.lost = l == _lost.end() ? 0 : l->second;
    return q;
}

void AccountStore::addStoredListener(const void* owner, std::function<void()> fn)
{
    std::lock_guard<std::mutex> lock(_listenersMutex);
    _listeners.emplace_back(owner, std::move(fn));
}

void AccountStore::removeStoredListener(const void* owner)
{
    std::lock_guard<std::mutex> lock(_listenersMutex);
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(),
                         [owner](const std::pair<const void*, std::function<void()>>& l) { return l.first == owner; }),
        _listeners.end());
}

} // namespace qelserver
