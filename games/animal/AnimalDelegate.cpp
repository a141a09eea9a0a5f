#include "games/animal/AnimalDelegate.h"

namespace Animal {

AnimalDelegate::AnimalDelegate(IAnimalSceneCallback* scene)
    : WheelDelegateBase("animal", 0, ANIMAL_TYPE_TABLE_SIZE - 1, scene)
    , _scene(scene)
{
}

AnimalDelegate::~AnimalDelegate() = default;

void AnimalDelegate::storeEnterRoomExtras(const EnterRoom& reply) { _data.setEnterRoomGold(reply.gold); }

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

} // namespace Animal
