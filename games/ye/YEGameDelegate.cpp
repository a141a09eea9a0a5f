/*
 * Fits the shared banker-grab delegate to san gong by giving it the game's name and highest hand
 * type, 12 (13 types counted from 0).
 */
#include "games/ye/YEGameDelegate.h"

namespace {

const char* const kGameName = "san gong";

} // namespace

YEGameDelegate::YEGameDelegate(IGrabTableUISceneCallback* callback)
    : GrabTableDelegate(kGameName, YE_CARD_TYPE_COUNT - 1, callback)
{
}

const YEPlayerInfo& YEGameDelegate::getPlayerInfo(int seat) const
{
    // An unreadable seat yields this one shared blank record. Being static, it keeps the returned
    // reference valid after the call.
    static const YEPlayerInfo empty;
    return isReadableSeat(seat) ? _players[seat] : empty;
}

YEGameDelegate::~YEGameDelegate() = default;

void YEGameDelegate::sendBet(float amount) { sendGrabTableBet(kGameName, amount); }
