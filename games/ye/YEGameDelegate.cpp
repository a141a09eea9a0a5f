#include "games/ye/YEGameDelegate.h"

#include "net/GameConnection.h"

namespace {

const GrabTableRules kRules = {"san gong", YE_CARD_TYPE_COUNT - 1, &sendHeartbeat, &sendReady};

} // namespace

YEGameDelegate::YEGameDelegate(IYEUISceneCallback* callback)
    : GrabTableDelegate(kRules, callback)
{
}

YEGameDelegate::~YEGameDelegate() = default;

void YEGameDelegate::sendBet(float amount)
{
    sendGrabTableBet("san gong", amount);
}
