#pragma once
// The layer every game scene derives from: it carries the heartbeat selector
// that keeps the game connection alive.
#include "2d/Layer.h"

class GameLayerBase : public cocos2d::Layer {
public:
    // Sends CMD_HEARTBEAT; dt is not used. Schedule it with
    // schedule(CC_SCHEDULE_SELECTOR(GameLayerBase::heartbeat), period).
    void heartbeat(float dt);

    // Schedules heartbeat every period seconds (or changes its period).
    void startHeartbeat(float period);
    void stopHeartbeat();
    bool isHeartbeatRunning() const;

protected:
    GameLayerBase() = default;
    ~GameLayerBase() override = default;
};
