#pragma once
// A panel that pops up over a table (a room's player list, its limits, the
// road board): a layout whose "Sprite_bg" gives the panel's size, and a
// swallowing touch listener that claims the touches landing on the panel,
// registered only while the panel is shown, so a hidden panel never takes a
// touch and touches beside a shown one reach the table.
//
// The panel's rectangle is (its position, its content size) in its parent's
// space: lay the layout out from (0, 0) with "Sprite_bg" anchored there.
// A draggable panel follows a touch that began on it.
#include <string>

#include "cocos2d.h"

class PopupPanel : public cocos2d::Node {
public:
    // true: visible and the listener registered (scene-graph priority, this
    // node); false: hidden and the listener removed. Either is safe twice.
    void show(bool visible);

    cocos2d::Node* getRoot() const { return _root; }
    cocos2d::EventListenerTouchOneByOne* getTouchListener() const { return _touchListener; }
    bool isListening() const;

    // Whether the point (world coordinates) lies on the panel.
    bool containsWorldPoint(const cocos2d::Vec2& worldPoint) const;

    // The location of the drag under way; (0, 0) when none. Every touch that
    // begins sets it, on the panel or not; a touch that began at x = 0 or
    // y = 0 does not drag.
    const cocos2d::Vec2& getDragPoint() const { return _dragPoint; }
    void setDragPoint(const cocos2d::Vec2& point) { _dragPoint = point; }
    bool isDraggable() const { return _draggable; }

protected:
    PopupPanel();
    ~PopupPanel() override;

    // Node init; the layout added as the first child; the content size of
    // its "Sprite_bg"; the listener made (not registered).
    bool initPanel(const std::string& layoutFile, bool draggable);

    bool onPanelTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event);
    void onPanelTouchMoved(cocos2d::Touch* touch, cocos2d::Event* event);
    void onPanelTouchEnded(cocos2d::Touch* touch, cocos2d::Event* event);

    cocos2d::Node* _root;
    cocos2d::EventListenerTouchOneByOne* _touchListener;
    cocos2d::Vec2 _dragPoint;
    bool _draggable;
};
