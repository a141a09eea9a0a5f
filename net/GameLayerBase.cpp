/*
 * Runs the heartbeat as a scheduled selector: starting, stopping and asking name the same
 * selector, so they act on the same timer.
 */
#include "net/GameLayerBase.h"

#include "net/GameConnection.h"

void GameLayerBase::heartbeat(float dt)
{
    (void)dt;
    sendHeartbeat();
}

void GameLayerBase::startHeartbeat(float period)
{
    schedule(CC_SCHEDULE_SELECTOR(GameLayerBase::heartbeat), period);
}

void GameLayerBase::stopHeartbeat()
{
    unschedule(CC_SCHEDULE_SELECTOR(GameLayerBase::heartbeat));
}

bool GameLayerBase::isHeartbeatRunning() const
{
    return isScheduled(CC_SCHEDULE_SELECTOR(GameLayerBase::heartbeat));
}
