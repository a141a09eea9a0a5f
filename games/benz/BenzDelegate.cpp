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
    storeReply(_data, reply);
    if (_scene) {
        _scene->onEnterRoom();
    }
}

void BenzDelegate::storeRoomSettings(const RoomSettings& settings)
{
    storeSettings(_data, settings);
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
