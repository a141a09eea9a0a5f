/*
 * Plays the server's part for one game module by calling it directly, and appends whatever the
 * module sends to a single list that take() reads by session. A player who goes is moved from
 * _players to _leaving at once, but onLeave runs only from flushLeaves(), after the module call in
 * progress has returned. Time stands still except in advance(), which steps _now from one due
 * timer or tick to the next. setModule() has to come before a player enters or a tick falls due.
 */
#include "tests/support/server/ModuleHarness.h"

#include <cstdlib>

#include "server/Log.h"

namespace qelserver {

ModuleHarness::ModuleHarness(const RoomInfo& room, AccountStore* accounts, unsigned seed)
    : _room(room)
    , _accounts(accounts)
    , _notices(defaultNotices())
    , _random(seed)
{
    if (!_accounts) {
        _ownAccounts = std::make_unique<AccountStore>();
        std::string error;
        _ownAccounts->open("", &error);
        _accounts = _ownAccounts.get();
    }
}

ModuleHarness::~ModuleHarness()
{
    // A copy, because leave() erases from _players.
    std::vector<PlayerInfo> players = _players;
    for (const PlayerInfo& p : players)
        leave(p.session);
    flushLeaves();
}

void ModuleHarness::setModule(std::unique_ptr<GameModule> module)
{
    _module = std::move(module);
    if (_module)
        _module->attach(this);
}

SessionId ModuleHarness::enter(const std::string& account, std::string* refusal)
{
    PlayerInfo p;
    // Numbers start at 1, which keeps 0 free to mean a refusal.
    p.session = _nextSession++;
    p.account = account;
    p.roomId = _room.id;
    AccountInfo info;
    if (_accounts->get(account, &info))
        p.userId = info.userId;
    _module->onFrame(p, Frame{CMD_ENTER_ROOM, {std::to_string(_room.id), account, "key"}});
    // The player joins the list before onEnter, so the module can already send to them from there;
    // send() drops frames for anyone not listed.
    _players.push_back(p);
    std::string why;
    if (!_module->onEnter(p, &why)) {
        _players.pop_back();
        if (refusal)
            *refusal = why;
        flushLeaves();
        return 0;
    }
    flushLeaves();
    return p.session;
}

void ModuleHarness::receive(SessionId who, int command, const Fields& fields)
{
    for (const PlayerInfo& p : _players) {
        if (p.session != who)
            continue;
        // Copied because onFrame may kick the sender, which erases the element p refers to. For
        // the same reason the loop returns after this player instead of going on.
        PlayerInfo player = p;
        Frame f{command, fields};
        _module->onFrame(player, f);
        // Heartbeats stop at onFrame. The room is checked again because onFrame may have removed
        // the sender.
        if (command != CMD_HEARTBEAT && inRoom(who) && dispatchToModule(*_module, player, f))
            leave(who);
        flushLeaves();
        return;
    }
    serverLog(
        "harness: frame %d from session %llu, which is not in the room", command, static_cast<unsigned long long>(who));
}

void ModuleHarness::disconnect(SessionId who)
{
    leave(who);
    flushLeaves();
}

void ModuleHarness::advance(int64_t ms)
{
    const int64_t end = _now + (ms > 0 ? ms : 0);
    while (true) {
        int64_t due = _timers.nextDueMs();
        int64_t next = _nextTick;
        // A negative due time means no timer is waiting. With ticks every 100 ms and a timer due
        // at 30, advance(120) from 0 stops at 30 and 100, then rests at 120.
        if (due >= 0 && due < next)
            next = due;
        if (next > end)
            break;
        _now = next;
        _timers.runDue(_now);
        flushLeaves();
        if (_now >= _nextTick) {
            // The interval is read here, so a new setTickMs() value counts only after the tick
            // already planned.
            _nextTick = _now + _tickMs;
            _module->tick(_now);
            flushLeaves();
        }
    }
    _now = end;
}

std::vector<ModuleHarness::Sent> ModuleHarness::take(SessionId who)
{
    std::vector<Sent> out;
    // Each session has its own mark into _sent, starting at 0, so taking one player's frames
    // leaves the others' unread.
    std::size_t& from = _taken[who];
    for (std::size_t i = from; i < _sent.size(); ++i)
        if (_sent[i].to == who)
            out.push_back(_sent[i]);
    from = _sent.size();
    return out;
}

bool ModuleHarness::inRoom(SessionId who) const
{
    for (const PlayerInfo& p : _players)
        if (p.session == who)
            return true;
    return false;
}

bool ModuleHarness::send(SessionId to, int command, const Fields& fields)
{
    if (!serverFrameFits(command, fields)) {
        serverLog("harness: frame %d cannot be encoded; not sent", command);
        return false;
    }
    if (!inRoom(to))
        return false;
    _sent.push_back({to, command, fields});
    return true;
}

bool ModuleHarness::sendText(SessionId to, const std::string& frameText)
{
    std::string bytes;
    if (!encodeServerFrameText(frameText, &bytes) || !inRoom(to))
        return false;
    Sent s;
    s.to = to;
    // "12@a&b" becomes command 12 with fields a and b; without an '@' the whole text is read as
    // the command.
    std::size_t at = frameText.find('@');
    s.command = atoi(frameText.substr(0, at).c_str());
    if (at != std::string::npos && at + 1 < frameText.size())
        s.fields = splitText(frameText.substr(at + 1), '&');
    _sent.push_back(s);
    return true;
}

void ModuleHarness::broadcast(int command, const Fields& fields, SessionId except)
{
    // Checked once for the whole room; sending calls no module, so the
    // players stay as they are while the frame goes out.
    int fits = -1; // not checked yet
    for (const PlayerInfo& p : _players) {
        if (p.session == except)
            continue;
        if (fits < 0)
            fits = serverFrameFits(command, fields) ? 1 : 0;
        if (!fits) {
            serverLog("harness: frame %d cannot be encoded; not sent", command);
            continue;
        }
        _sent.push_back({p.session, command, fields});
    }
}

void ModuleHarness::kick(SessionId who, const std::string& text)
{
    // Sent before leave(), since send() refuses a session that is no longer in the room.
    send(who, CMD_MESSAGE_LEAVE, {text});
    leave(who);
}

void ModuleHarness::close(SessionId who) { leave(who); }

std::vector<PlayerInfo> ModuleHarness::players() const { return _players; }

TimerId ModuleHarness::schedule(int64_t delayMs, std::function<void()> fn)
{
    return _timers.schedule(_now + (delayMs > 0 ? delayMs : 0), std::move(fn));
}

// A session not in the list is ignored, so closing a player twice still gives one onLeave.
void ModuleHarness::leave(SessionId who)
{
    for (auto it = _players.begin(); it != _players.end(); ++it) {
        if (it->session == who) {
            _leaving.push_back(*it);
            _players.erase(it);
            return;
        }
    }
}

void ModuleHarness::flushLeaves()
{
    // onLeave may close further players; they join the queue and are handled in this same loop.
    while (!_leaving.empty()) {
        PlayerInfo p = _leaving.front();
        _leaving.pop_front();
        _module->onLeave(p);
    }
}

} // namespace qelserver
