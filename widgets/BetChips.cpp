/*
 * Builds the chip sprites of the betting tables, picks where they land and flashes a node. A value
 * that matches the standard list exactly gets a numbered frame as it is, while another value gets
 * a plain frame with a text label added as its child.
 */
#include "widgets/BetChips.h"

#include "cocos2d.h"
#include "common/Money.h"
#include "common/Utils.h"
#include "ui/CocosGUI.h"

USING_NS_CC;

namespace {

float randomIn(float low, float high)
{
    // Written as a negated test so that equal bounds, reversed bounds and NaN all give low and
    // never reach random().
    if (!(high > low)) {
        return low;
    }
    return random(low, high);
}

} // namespace

int standardChipIndex(float value)
{
    for (int i = 0; i < kBetChipKinds; ++i) {
        if (value == kStandardChipValues[i]) {
            return i;
        }
    }
    return -1;
}

Vec2 randomChipPosition(const Vec2& origin, const Size& region, const Size& chip)
{
    // With a region 200 wide and a chip 40 wide, x falls 40 to 150 past the origin: 0.85 * 200 -
    // 20 = 150.
    const float x = origin.x + randomIn(chip.width, 0.85f * region.width - 0.5f * chip.width);
    const float y = origin.y + randomIn(chip.height, 0.8f * region.height - 0.5f * chip.height);
    return Vec2(x, y);
}

Sprite* createTableChip(float value, int chipIndex, const char* const chipImages[kBetChipKinds],
    const char* const numberImages[kBetChipKinds])
{
    if (chipIndex < 0 || chipIndex >= kBetChipKinds) {
        log("table chip: chip index %d is out of range; nothing drawn", chipIndex);
        return nullptr;
    }
    // A standard value overrides chipIndex: 50 gives index 3 and so numberImages[3], whatever the
    // kind.
    const int standard = standardChipIndex(value);
    if (standard >= 0) {
        Sprite* chip = Sprite::createWithSpriteFrameName(numberImages[standard]);
        if (chip) {
            chip->setAnchorPoint(Vec2(0.5f, 0.5f));
        }
        return chip;
    }
    Sprite* chip = Sprite::createWithSpriteFrameName(chipImages[chipIndex]);
    if (!chip) {
        return nullptr;
    }
    chip->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (ui::Text* text = ui::Text::create(formatMoney(value), "Fnt/MicrosoftYaHeiGB.ttf", 16)) {
        text->setTextColor(Color4B::BLACK);
        const Size& size = chip->getContentSize();
        text->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
        chip->addChild(text);
    }
    return chip;
}

void flashNode(Node* node)
{
    if (!node) {
        return;
    }
    // The closing nullptr ends the variadic action list.
    node->runAction(Sequence::create(Show::create(), DelayTime::create(kFlashStep), Hide::create(),
        DelayTime::create(kFlashStep), Show::create(), DelayTime::create(kFlashStep), Hide::create(),
        DelayTime::create(kFlashStep), Show::create(), DelayTime::create(kFlashStep), Hide::create(), nullptr));
}
