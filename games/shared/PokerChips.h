#pragma once
// A chip thrown from a poker seat to its bet: "Public/chip03.png" at scale
// 0.4 leaves the given point of the seat view and reaches the target (in the
// seat view's parent's space) in 0.2 s, then goes.
#include "math/Vec2.h"

namespace cocos2d {
class Node;
}

constexpr const char* POKER_FLY_CHIP_FRAME = "Public/chip03.png";

// The flying chip, or null (logged) without a seat view.
cocos2d::Node* flyPokerChip(cocos2d::Node* seatView, const cocos2d::Vec2& from, const cocos2d::Vec2& targetInParent);
