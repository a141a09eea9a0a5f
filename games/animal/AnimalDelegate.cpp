/*
 * Hands the wheel base this game's name and type range, and records the gold from the enter-room
 * reply.
 */
#include "games/animal/AnimalDelegate.h"

namespace Animal {

AnimalDelegate::AnimalDelegate(IWheelSceneCallback* scene)
    : WheelDelegateBase("animal", 0, ANIMAL_TYPE_TABLE_SIZE - 1, scene)
{
}

AnimalDelegate::~AnimalDelegate() = default;

void AnimalDelegate::storeEnterRoomExtras(const EnterRoom& reply) { _data.setEnterRoomGold(reply.gold); }

} // namespace Animal
