/*
 * Gives the shared grab-table delegate niuniu's name, its highest hand type (12 - 1 = 11) and its
 * own records.
 */
#include "games/nn/NNGameDelegate.h"

namespace {

const char* const kGameName = "niuniu";

} // namespace

NNGameDelegate::NNGameDelegate(IGrabTableUISceneCallback* callback)
    : GrabTableDelegate(kGameName, NN_CARD_TYPE_COUNT - 1, callback)
{
}

const NNPlayerInfo& NNGameDelegate::getPlayerInfo(int seat) const
{
    // Static, so the reference handed out for a refused seat outlives the call.
    static const NNPlayerInfo empty;
    return isReadableSeat(seat) ? _players[seat] : empty;
}

NNGameDelegate::~NNGameDelegate() = default;

void NNGameDelegate::sendBet(float amount) { sendGrabTableBet(kGameName, amount); }
