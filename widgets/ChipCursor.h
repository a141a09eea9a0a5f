#pragma once
// The chip that follows the mouse over a betting table while the player has
// a chip chosen. It shows the chosen chip button's picture at 0.7 scale with
// the chip's value written on it, and stands in for the system cursor: the
// system cursor is hidden exactly while the chip is shown over the table.
//
// The value text is a TextAtlas (tag kTextTag) of 16 x 25 cells starting at
// '-', centred on the chip and raised by the table's own offset.
#include <string>

#include "cocos2d.h"
#include "ui/CocosGUI.h"

class ChipCursor : public cocos2d::Sprite {
public:
    static constexpr int kTextTag = 100;
    static constexpr float kScale = 0.7f;
    static constexpr int kCellWidth = 16;
    static constexpr int kCellHeight = 25;

    // A hidden cursor showing frame; its value text uses charMap and sits
    // textRaise points above the sprite's centre.
    static ChipCursor* create(const std::string& frame, const std::string& charMap, float textRaise);

    // The chosen chip: the button's picture and the value it shows.
    void setChip(const std::string& frame, const std::string& valueText);
    // No chip chosen: the chip hidden and the system cursor shown.
    void drop();
    // A mouse move: over the table the chip is shown at the point (world
    // coordinates) and the system cursor hidden; elsewhere the chip is hidden
    // and the system cursor shown.
    void follow(bool overTable, const cocos2d::Vec2& worldPoint);

    cocos2d::ui::TextAtlas* getValueText() const { return _valueText; }
    // Whether this cursor has hidden the system cursor.
    bool hidesSystemCursor() const { return _hidesSystemCursor; }

    // Shows the system cursor again when this chip had hidden it, however
    // the table is left.
    void onExit() override;

    // The window's own cursor on or off (no-op without a view).
    static void showSystemCursor(bool shown);

protected:
    ChipCursor();
    ~ChipCursor() override = default;

    using cocos2d::Sprite::init;
    bool init(const std::string& frame, const std::string& charMap, float textRaise);

    cocos2d::ui::TextAtlas* _valueText;
    bool _hidesSystemCursor;
};
