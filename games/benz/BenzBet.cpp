/*
 * Builds one bet chip from its layout and fills in its picture and amount. create returns an
 * autoreleased node, or null when initWithChip fails, and the caller sets the amount afterwards. A
 * missing picture or label is skipped.
 */
#include "games/benz/BenzBet.h"
#include "common/Money.h"

#include <cstdio>
#include <new>

#include "cocostudio/CocoStudio.h"
#include "games/benz/BenzTypes.h"

using namespace cocos2d;

namespace Benz {

BenzBet* BenzBet::create(int chipNumber)
{
    auto* bet = new (std::nothrow) BenzBet();
    if (bet && bet->initWithChip(chipNumber)) {
        bet->autorelease();
        return bet;
    }
    delete bet;
    return nullptr;
}

bool BenzBet::initWithChip(int chipNumber)
{
    if (!Node::init()) {
        return false;
    }
    Node* root = CSLoader::createNode("BenzBet.csb");
    addChild(root);
    _sprite = LayoutLookup::child<Sprite>(root, "Sprite_bet");
    _label = LayoutLookup::child<ui::TextAtlas>(root, "AtlasLabel_num");
    constexpr int images = static_cast<int>(sizeof(BenzChipImages) / sizeof(BenzChipImages[0]));
    // Number 0 is refused like those past the table's end: eight entries admit 1 to 7.
    if (chipNumber < 1 || chipNumber >= images) {
        log("benz: no chip picture %d", chipNumber);
    } else if (_sprite) {
        _sprite->setSpriteFrame(BenzChipImages[chipNumber]);
    }
    return true;
}

void BenzBet::setAmount(float amount)
{
    if (_label) {
        _label->setString(formatMoney(amount));
    }
}

} // namespace Benz
