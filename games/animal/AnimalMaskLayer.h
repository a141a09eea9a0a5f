#pragma once
// An invisible layer over the table that claims every touch while the ring
// runs and the result shows. It installs no listener itself: the scene adds a
// swallowing one when a result arrives and removes it when the round ends,
// so the table is blocked exactly for that span. The corner menu sits above
// it and keeps working. A touch it claimed is handed, where it ends, to the
// press handler, so that the scene can tell the player why nothing happened.
#include <functional>

#include "cocos2d.h"

namespace Animal {

class AnimalMaskLayer : public cocos2d::Layer {
public:
    static AnimalMaskLayer* create();

    // Claims every touch it is offered.
    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;

    // Called with the point (world space) where a claimed touch ends.
    void setOnPress(const std::function<void(const cocos2d::Vec2&)>& onPress) { _onPress = onPress; }

    // Adds the swallowing listener (once) / removes it.
    void block();
    void unblock();
    bool isBlocking() const { return _listener != nullptr; }

protected:
    AnimalMaskLayer() = default;

private:
    cocos2d::EventListenerTouchOneByOne* _listener = nullptr;
    std::function<void(const cocos2d::Vec2&)> _onPress;
};

} // namespace Animal
