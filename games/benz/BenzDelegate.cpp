#include "games/benz/BenzDelegate.h"

namespace Benz {

BenzDelegate::BenzDelegate(IBenzSceneCallback* scene)
    : WheelDelegateBase("benz", BENZ_SMALL_1, BENZ_BIG_4, scene)
    , _scene(scene)
{
}

BenzDelegate::~BenzDelegate() = default;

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

} // namespace Benz
