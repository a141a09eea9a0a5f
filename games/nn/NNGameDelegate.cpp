#include "games/nn/NNGameDelegate.h"

#include "net/GameConnection.h"

namespace {

const GrabTableRules kRules = {"niuniu", NN_CARD_TYPE_COUNT - 1, &sendHeartbeat, &sendReady};

} // namespace

NNGameDelegate::NNGameDelegate(INNUISceneCallback* callback)
    : GrabTableDelegate(kRules, callback)
{
}

NNGameDelegate::~NNGameDelegate() = default;

void NNGameDelegate::sendBet(float amount)
{
    sendGrabTableBet("niuniu", amount);
}
