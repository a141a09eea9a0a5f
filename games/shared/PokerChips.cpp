/*
 * Throws a chip sprite from a seat view to a target and removes it on arrival.
 */
#include "games/shared/PokerChips.h"

#include "cocos2d.h"

#include "2d/Sprite.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "common/NodeUtils.h"

USING_NS_CC;

Node* flyPokerChip(Node* seatView, const Vec2& from, const Vec2& targetInParent)
{
    if (!seatView) {
        log("flyPokerChip: no seat view");
        return nullptr;
    }
    // The sprite-frame cache is tried first, then the loose file; null if both fail.
    Sprite* chip = Sprite::createWithSpriteFrameName(POKER_FLY_CHIP_FRAME);
    if (!chip) {
        chip = Sprite::create(POKER_FLY_CHIP_FRAME);
    }
    if (!chip) {
        return nullptr;
    }
    chip->setScale(0.4f);
    chip->setPosition(from);
    seatView->addChild(chip, 50);
    // Makes the target seat-local: (500, 300) with the seat at (200, 100) gives (300, 200).
    chip->runAction(Sequence::create(MoveTo::create(0.2f, targetInParent - seatView->getPosition()),
        CallFuncN::create([](Node* n) { removeNode(n); }), nullptr));
    return chip;
}
