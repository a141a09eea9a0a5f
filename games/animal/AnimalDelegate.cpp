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
    storeReply(_data, reply);
    _data.setEnterRoomGold(reply.gold);
    if (_scene) {
        _scene->onEnterRoom();
    }
}

void AnimalDelegate::storeRoomSettings(const RoomSettings& settings)
{
    storeSettings(_data, settings);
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
