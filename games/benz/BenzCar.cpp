/*
 * Builds the car from its layout and gives it a random picture in init. create returns an
 * autoreleased node, or null when init fails.
 */
#include "games/benz/BenzCar.h"

#include <new>

#include "cocostudio/CocoStudio.h"
#include "games/benz/BenzTypes.h"

using namespace cocos2d;

namespace Benz {

BenzCar* BenzCar::create()
{
    auto* car = new (std::nothrow) BenzCar();
    if (car && car->init()) {
        car->autorelease();
        return car;
    }
    delete car;
    return nullptr;
}

bool BenzCar::init()
{
    if (!Node::init()) {
        return false;
    }
    _root = CSLoader::createNode("BenzCar.csb");
    addChild(_root);
    Node* body = LayoutLookup::child(_root, "Node_car");
    _carSprite = LayoutLookup::child<Sprite>(body, "Sprite_car");
    constexpr int pictures = static_cast<int>(sizeof(BenzCarImages) / sizeof(BenzCarImages[0]));
    // random_int includes both ends, so five pictures give 0 to 4.
    _picture = RandomHelper::random_int(0, pictures - 1);
    if (_carSprite) {
        _carSprite->setSpriteFrame(BenzCarImages[_picture]);
    }
    return true;
}

} // namespace Benz
