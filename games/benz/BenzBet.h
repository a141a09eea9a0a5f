#pragma once
// A chip flying onto a betting area for each accepted bet: "BenzBet.csb"
// with its picture "Sprite_bet" and its amount "AtlasLabel_num".
#include "cocos2d.h"
#include "ui/CocosGUI.h"

namespace Benz {

class BenzBet : public cocos2d::Node {
public:
    // chipNumber 1 to 7 picks BenzChipImages; another number keeps the
    // layout's picture (logged).
    static BenzBet* create(int chipNumber);
    void setAmount(float amount);

    cocos2d::ui::TextAtlas* getAmountLabel() const { return _label; }
    cocos2d::Sprite* getChipSprite() const { return _sprite; }

protected:
    BenzBet() = default;
    bool initWithChip(int chipNumber);

private:
    cocos2d::Sprite* _sprite = nullptr;
    cocos2d::ui::TextAtlas* _label = nullptr;
};

} // namespace Benz
