#pragma once
// The chips of the banker betting tables: which chips have a picture of
// their own, where a chip lands on a betting area, the chip sprite itself
// and the flashing of a winning area.
namespace cocos2d {
class Node;
class Size;
class Sprite;
class Vec2;
} // namespace cocos2d

// Chip kinds of a room.
constexpr int kBetChipKinds = 6;
// The values that have a numbered chip picture of their own, by the index of
// the tables' number-image arrays.
constexpr float kStandardChipValues[kBetChipKinds] = {1.0f, 5.0f, 10.0f, 50.0f, 100.0f, 500.0f};

// 0 to 5 when value is exactly one of kStandardChipValues, else -1.
int standardChipIndex(float value);

// A uniformly random place for the centre of a chip of size chip on the area
// whose bottom-left corner is origin and whose size is region:
//   x in [origin.x + chip.w, origin.x + 0.85 region.w - 0.5 chip.w)
//   y in [origin.y + chip.h, origin.y + 0.8 region.h - 0.5 chip.h)
// drawn from the engine's shared RandomHelper. A range that is empty (an
// area too small for the chip) gives its lower end.
cocos2d::Vec2 randomChipPosition(const cocos2d::Vec2& origin, const cocos2d::Size& region, const cocos2d::Size& chip);

// The sprite of one chip of value and kind chipIndex (0-5): the frame
// numberImages[i] when the value is standard value i; otherwise the frame
// chipImages[chipIndex] with the value in black text (toString) at its
// centre. Anchor (0.5, 0.5). Null (logged) for a chip index out of range.
cocos2d::Sprite* createTableChip(float value, int chipIndex, const char* const chipImages[kBetChipKinds],
    const char* const numberImages[kBetChipKinds]);

// The flash of a winning area: shown three times for 0.5 s with 0.5 s gaps,
// 2.5 s in all, ending hidden.
void flashNode(cocos2d::Node* node);
constexpr float kFlashStep = 0.5f;
