#pragma once
// The room of a game whose own server is not written yet: it accepts the
// player with a plain enter answer, answers the notice request and keeps the
// connection alive; every other request is ignored.
#include "server/GameModule.h"

namespace qelserver {

class DefaultModule : public GameModule {
public:
    bool onEnter(const PlayerInfo& player, std::string* refusal) override;
    void onMessage(const PlayerInfo& player, const Frame& frame) override;
    void onLeave(const PlayerInfo& player) override;
};

// The generic enter answer: user id, account, an empty field, the room's
// balance ("%.2f"), the room name, 0, the base stake ("%.2f") and 0.
Fields genericEnterAnswer(GameContext& context, const PlayerInfo& player);

} // namespace qelserver
