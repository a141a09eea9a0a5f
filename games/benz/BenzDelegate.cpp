/*
 * Hands the shared delegate the car wheel's name and types, and widens winAsFloat as the round's
 * win.
 */
#include "games/benz/BenzDelegate.h"

namespace Benz {

BenzDelegate::BenzDelegate(IWheelSceneCallback* scene) : WheelDelegateBase("benz", BENZ_SMALL_1, BENZ_BIG_4, scene) {}

BenzDelegate::~BenzDelegate() = default;

double BenzDelegate::roundWin(const RoundResult& result) const { return static_cast<double>(result.winAsFloat); }

} // namespace Benz
