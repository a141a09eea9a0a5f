#include "games/animal/AnimalDelegate.h"

namespace Animal {

AnimalDelegate::AnimalDelegate(IAnimalSceneCallback* scene)
    : WheelDelegateBase("animal", 0, ANIMAL_TYPE_TABLE_SIZE - 1)
    , _scene(scene)
{
}

AnimalDelegate::~AnimalDelegate() = default;

void AnimalDelegate::storeEnterRoom(const EnterRoom& reply)
{
    _data.setEnterRoomField0(reply.field0);
    _data.setGold(reply.gold);
    _data.setEnterRoomGold(reply.gold);
    _data.setPlayerId(reply.playerId);
    _data.setRoomName(reply.roomName);
    _data.setCommissionRate(reply.commissionRate);
    if (_scene) {
        _scene->onEnterRoom();
    }
}

void AnimalDelegate::storeRoomSettings(const RoomSettings& settings)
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

void AnimalDelegate::storeRoundResult(const RoundResult& result)
{
    _data.setResultType(result.type);
    _data.setRoundBet(static_cast<double>(result.bet));
    _data.setRoundWin(result.win);
    _data.setTotalScore(_data.getTotalScore() + _data.getRoundWin());
    _data.setGold(result.gold);
    if (_scene) {
        _scene->onRoundResult();
    }
}

void AnimalDelegate::showText(const std::string& text, bool leave)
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

} // namespace Animal
