#include "games/benz/BenzDelegate.h"

namespace Benz {

BenzDelegate::BenzDelegate(IBenzSceneCallback* scene)
    : WheelDelegateBase("benz", BENZ_SMALL_1, BENZ_BIG_4)
    , _scene(scene)
{
}

BenzDelegate::~BenzDelegate() = default;

void BenzDelegate::storeEnterRoom(const EnterRoom& reply)
{
    _data.setEnterRoomField0(reply.field0);
    _data.setGold(reply.gold);
    _data.setPlayerId(reply.playerId);
    _data.setRoomName(reply.roomName);
    _data.setCommissionRate(reply.commissionRate);
    if (_scene) {
        _scene->onEnterRoom();
    }
}

void BenzDelegate::storeRoomSettings(const RoomSettings& settings)
{
    _data.setSettingsField0(settings.field0);
    _data.setRoomName(settings.roomName);
    _data.setSettingsField2(settings.field2);
    _data.setSettingsField3(settings.field3);
    for (int i = 0; i < WHEEL_CHIP_COUNT; ++i) {
        _data.chipValues[i] = settings.chips[i];
    }
    _data.setTotalBetLimit(settings.totalBetLimit);
    _data.setAreaBetLimit(settings.areaBetLimit);
    _data.setHistoryLength(settings.historyLength);
    _data.setResultDelay(settings.resultDelay);
    if (_scene) {
        _scene->onRoomSettings();
    }
}

void BenzDelegate::storeRoundResult(const RoundResult& result)
{
    _data.setResultType(result.type);
    _data.setRoundBet(result.bet);
    _data.setRoundWin(result.winAsFloat);
    _data.setTotalScore(_data.getTotalScore() + _data.getRoundWin());
    _data.setGold(result.gold);
    if (_scene) {
        _scene->onRoundResult();
    }
}

void BenzDelegate::showText(const std::string& text, bool leave)
{
    if (!_scene) {
        return;
    }
    if (leave) {
        _scene->showMessageAndLeave(text);
    } else {
        _scene->showMessage(text);
    }
}

} // namespace Benz
