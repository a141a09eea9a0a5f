#pragma once
// The car that runs the track: "BenzCar.csb" with its picture "Sprite_car"
// under "Node_car", one of the five car pictures drawn at random. The table
// adds it once and alone sets its position and rotation.
#include "cocos2d.h"

namespace Benz {

class BenzCar : public cocos2d::Node {
public:
    static BenzCar* create();
    bool init() override;

    // The picture shown (one of BenzCarImages), for tests and screenshots.
    int getPictureIndex() const { return _picture; }
    cocos2d::Sprite* getCarSprite() const { return _carSprite; }

protected:
    BenzCar() = default;

private:
    cocos2d::Node* _root = nullptr;
    cocos2d::Sprite* _carSprite = nullptr;
    int _picture = 0;
};

} // namespace Benz
