/*
 * Plays the script separately for each session and records the frames that arrive. onFrame must
 * see the enter frame before onEnter opens the session's run; later frames are added to that run.
 * advance() then carries out steps until one has to wait for a frame or a timer, and the next
 * frame or the timer's callback calls it again.
 */
#include "server/ScriptedModule.h"

namespace qelserver {

ScriptedModule::ScriptedModule(std::vector<ScriptStep> steps, std::shared_ptr<ScriptRecorder> recorder)
    : _steps(std::move(steps))
    , _recorder(std::move(recorder))
{
}

void ScriptedModule::onFrame(const PlayerInfo& player, const Frame& frame)
{
    if (_recorder) {
        RecordedFrame r;
        r.session = player.session;
        r.roomId = player.roomId;
        r.atMs = ctx().nowMs();
        r.frame = frame;
        _recorder->add(r);
    }
    // Only the enter frame that comes before the run exists is held back; a repeated one is an
    // ordinary frame that an await can match.
    if (frame.command == CMD_ENTER_ROOM && _runs.find(player.session) == _runs.end()) {
        // Kept for onEnter, which follows unless the framework refuses the key.
        _pendingEnter = frame;
        _pendingEnterSession = player.session;
        return;
    }
    auto it = _runs.find(player.session);
    if (it == _runs.end())
        return;
    it->second.received.push_back(frame);
    advance(player.session);
}

bool ScriptedModule::onEnter(const PlayerInfo& player, std::string* refusal)
{
    (void)refusal;
    // The held frame goes in first, so a script may await the enter command itself. The session
    // check keeps out a frame held for another player.
    Run& run = _runs[player.session];
    if (_pendingEnterSession == player.session)
        run.received.push_back(_pendingEnter);
    _pendingEnterSession = 0;
    advance(player.session);
    return true;
}

void ScriptedModule::onMessage(const PlayerInfo& player, const Frame& frame)
{
    (void)player;
    (void)frame;
}

// The script decides what the notice request gets.
void ScriptedModule::onNoticeRequest(const PlayerInfo& player) { (void)player; }

void ScriptedModule::onLeave(const PlayerInfo& player)
{
    auto it = _runs.find(player.session);
    if (it != _runs.end()) {
        if (it->second.timer)
            ctx().cancel(it->second.timer);
        _runs.erase(it);
    }
    if (_recorder) {
        RecordedFrame r;
        r.kind = RecordedFrame::Kind::Left;
        r.session = player.session;
        r.roomId = player.roomId;
        r.atMs = ctx().nowMs();
        _recorder->add(r);
    }
}

void ScriptedModule::advance(SessionId session)
{
    while (true) {
        // Looked up afresh on each pass, so a run erased in the meantime ends the loop instead of
        // being used.
        auto it = _runs.find(session);
        if (it == _runs.end())
            return;
        Run& run = it->second;
        // While a timer is pending, new frames only collect in received; going on would schedule
        // the same step twice.
        if (run.step >= _steps.size() || run.timer)
            return;
        const ScriptStep& s = _steps[run.step];
        if (s.kind == ScriptStep::Kind::Await) {
            bool found = false;
            // With 1, 5, 7, 5 received, a first await of 5 moves the cursor to 2 and a second one
            // matches index 3. Frames passed over cannot be matched later, while a failed search
            // leaves the cursor alone.
            for (std::size_t i = run.cursor; i < run.received.size(); ++i) {
                if (run.received[i].command == s.command) {
                    run.cursor = i + 1;
                    found = true;
                    break;
                }
            }
            if (!found)
                return;
            ++run.step;
            continue;
        }
        // A delayed step is visited twice: first to start the timer, then with delayDone set to be
        // carried out.
        if (s.delayMs > 0 && !run.delayDone) {
            run.timer = ctx().schedule(s.delayMs, [this, session] {
                auto r = _runs.find(session);
                if (r == _runs.end())
                    return;
                r->second.timer = 0;
                r->second.delayDone = true;
                advance(session);
            });
            return;
        }
        // Both are updated before the send or close, so a nested call to advance() could not
        // repeat this step.
        run.delayDone = false;
        ++run.step;
        if (s.kind == ScriptStep::Kind::Send) {
            ctx().sendText(session, s.frame);
        } else if (s.kind == ScriptStep::Kind::Close) {
            ctx().close(session);
            return;
        }
    }
}

ModuleFactory scriptedModuleFactory(std::vector<ScriptStep> steps, std::shared_ptr<ScriptRecorder> recorder)
{
    // Each room gets its own copy of the steps, but all of them write to the same recorder.
    return [steps, recorder](const RoomInfo&) -> std::unique_ptr<GameModule> {
        return std::make_unique<ScriptedModule>(steps, recorder);
    };
}

} // namespace qelserver
