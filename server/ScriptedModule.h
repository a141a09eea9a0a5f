#pragma once
// A room that plays a script (Script.h) to every player that enters it and
// records every frame its players send into a ScriptRecorder.
#include <map>
#include <memory>
#include <vector>

#include "server/GameModule.h"
#include "server/Script.h"

namespace qelserver {

class ScriptedModule : public GameModule {
public:
    ScriptedModule(std::vector<ScriptStep> steps, std::shared_ptr<ScriptRecorder> recorder);

    bool onEnter(const PlayerInfo& player, std::string* refusal) override;
    void onMessage(const PlayerInfo& player, const Frame& frame) override;
    void onLeave(const PlayerInfo& player) override;
    void onNoticeRequest(const PlayerInfo& player) override;
    void onFrame(const PlayerInfo& player, const Frame& frame) override;

private:
    struct Run {
        std::size_t step = 0;
        bool delayDone = false;
        TimerId timer = 0;
        std::vector<Frame> received;
        std::size_t cursor = 0;
    };

    void advance(SessionId session);

    std::vector<ScriptStep> _steps;
    std::shared_ptr<ScriptRecorder> _recorder;
    std::map<SessionId, Run> _runs;
    Frame _pendingEnter;
    SessionId _pendingEnterSession = 0;
};

// A factory for GameServer::setModuleFactory that gives every room the script.
ModuleFactory scriptedModuleFactory(std::vector<ScriptStep> steps, std::shared_ptr<ScriptRecorder> recorder);

} // namespace qelserver
