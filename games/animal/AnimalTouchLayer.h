#pragma once
// The eleven betting areas of the birds-and-beasts table: the area buttons
// that place bets, each area's bet label, the frame that blinks when the area
// wins, and the highlight that follows the mouse. The highlight shows where
// the area's picture is opaque under the pointer (cocos2d::hitTestPixel), so
// irregular areas light up only over their own shape; the buttons take
// touches with the ordinary widget test.
//
// The game layer creates it with the handler of an area press (the bet
// handler) and drives the labels and frames. Layout "AnimalTouchNode.csb":
// groups "Node_button", "Node_text", "Node_frame" and "Node_mask" holding, for
// area n = 01 to 11, "Button_item%02d", "AtlasLabel_text%02d",
// "Sprite_frame%02d" and "Sprite_animal%02d" (the highlight's place).
#include <functional>
#include <vector>

#include "cocos2d.h"
#include "games/animal/AnimalTypes.h"
#include "ui/CocosGUI.h"

namespace Animal {

class AnimalTouchLayer : public cocos2d::Layer {
public:
    // Called with the area (1 to 11) when a touch ends on its button.
    using AreaHandler = std::function<void(int area)>;

    static AnimalTouchLayer* create(const AreaHandler& onAreaPressed);

    void onEnter() override;
    void onExit() override;

    // Every frame hidden and every label 0; the buttons of areas 10 and 11 enabled.
    void resetAreas();
    // The area's label shows the value with formatMoney.
    void setAreaLabel(int area, float value);
    // Hides the frame and ends its blinking.
    void hideAreaFrame(int area);
    // Shows the frame and blinks it four times (0.4 s on, 0.4 s off); it ends hidden.
    void blinkAreaFrame(int area);
    void enableAreaButton(int area);
    // Each highlight is shown exactly when its picture is opaque under the
    // point (a design point, as mouse events carry it).
    void updateHighlights(const cocos2d::Vec2& cursor);

    // The area (1 to 11) whose button takes a touch at the world point, 0
    // for none.
    int areaAt(const cocos2d::Vec2& point) const;

    // For the table and tests; null for an area outside 1 to 11 or a missing node.
    cocos2d::ui::Button* getAreaButton(int area) const;
    cocos2d::ui::TextAtlas* getAreaLabel(int area) const;
    cocos2d::Sprite* getAreaFrame(int area) const;
    cocos2d::Sprite* getHighlight(int area) const;

protected:
    AnimalTouchLayer();
    ~AnimalTouchLayer() override;
    bool initWithHandler(const AreaHandler& onAreaPressed);
    void loadLayout();
    void onAreaTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    void onMouseMove(cocos2d::EventMouse* event);

private:
    AreaHandler _onAreaPressed;
    cocos2d::Node* _root;
    cocos2d::Node* _buttons;
    cocos2d::Node* _texts;
    cocos2d::Node* _frames;
    cocos2d::Node* _masks;
    // Index = area; entry 0 unused.
    std::vector<cocos2d::ui::Button*> _areaButtons;
    std::vector<cocos2d::ui::TextAtlas*> _areaLabels;
    std::vector<cocos2d::Sprite*> _areaFrames;
    std::vector<cocos2d::Sprite*> _highlights;
    cocos2d::EventListenerMouse* _mouseListener;
};

} // namespace Animal
