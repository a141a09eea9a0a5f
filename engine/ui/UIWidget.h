#pragma once
// The base of every widget: touch handling with BEGAN, MOVED, ENDED and
// CANCELED, enabled / bright / highlighted states, a hit test on the
// transformed box, size adaptation to the widget's picture, and clone().
//
// Touches: a touch-enabled widget has a one-by-one touch listener served in
// draw order (the widget drawn on top first) that swallows by default. A
// touch begins on a widget only when it is inside the widget's box, inside
// every clipping ancestor, and the widget is enabled and visible with all its
// ancestors (hidden or disabled widgets get nothing). ENDED is sent only for a
// release inside the widget; a release outside (or a drag that left it and a
// scroll view that took the drag over) sends CANCELED. A click listener runs
// after ENDED.
//
// Size: when the widget ignores its custom size (ignoreContentAdaptWithSize
// true) its content size is the size of its picture (image or text);
// otherwise setContentSize gives the size and the picture is stretched (or the
// text wrapped) to it. A layout file that gives a widget a size calls
// ignoreContentAdaptWithSize(false) and then setContentSize.
//
// Widgets start with anchor (0.5, 0.5) (layouts and scroll views with (0, 0))
// and with opacity and colour cascading to their children.
#include <functional>
#include <string>

#include "2d/ProtectedNode.h"

namespace cocos2d {

class Event;
class EventListenerTouchOneByOne;
class Touch;

namespace ui {

// The older, selector form of touch callbacks.
enum TouchEventType {
    TOUCH_EVENT_BEGAN,
    TOUCH_EVENT_MOVED,
    TOUCH_EVENT_ENDED,
    TOUCH_EVENT_CANCELED,
};
typedef void (Ref::*SEL_TouchEvent)(Ref*, TouchEventType);
#define toucheventselector(_SELECTOR) (cocos2d::ui::SEL_TouchEvent)(&_SELECTOR)

class Widget : public ProtectedNode {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    // Where an image comes from: a file (through the search paths) or a frame
    // of the sprite-frame cache.
    enum class TextureResType { LOCAL = 0, PLIST = 1 };
    enum class BrightStyle { NONE = -1, NORMAL, HIGHLIGHT };
    enum class SizeType { ABSOLUTE, PERCENT };
    enum class PositionType { ABSOLUTE, PERCENT };

    typedef std::function<void(Ref*, Widget::TouchEventType)> ccWidgetTouchCallback;
    typedef std::function<void(Ref*)> ccWidgetClickCallback;
    typedef std::function<void(Ref*, int)> ccWidgetEventCallback;

    static Widget* create();
    bool init() override;

    // --- states ---
    // A disabled widget takes no touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return _brightStyle; }
    // The pressed look.
    void setHighlighted(bool highlight);
    bool isHighlighted() const { return _highlight; }

    // --- touches ---
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    // Touches on this widget are shown to its widget ancestors too (a scroll
    // view scrolls when a drag starts on one of its buttons). On by default.
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }

    void addTouchEventListener(const ccWidgetTouchCallback& callback);
    void addTouchEventListener(Ref* target, SEL_TouchEvent selector);
    void addClickEventListener(const ccWidgetClickCallback& callback);
    // The layout editor's event callback (the touch type as an int).
    void addCCSEventListener(const ccWidgetEventCallback& callback);

    // True when the point (design coordinates) is inside the widget's box,
    // rotation and scale of the widget and its ancestors included.
    virtual bool hitTest(const Vec2& pt) const;
    // True unless a clipping ancestor hides the point.
    bool isClippingParentContainsPoint(const Vec2& pt) const;

    virtual bool onTouchBegan(Touch* touch, Event* unusedEvent);
    virtual void onTouchMoved(Touch* touch, Event* unusedEvent);
    virtual void onTouchEnded(Touch* touch, Event* unusedEvent);
    virtual void onTouchCancelled(Touch* touch, Event* unusedEvent);
    // A descendant was touched (see setPropagateTouchEvents); the default
    // passes it on to the widget parent.
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    void propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch);

    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }
    // Older names.
    const Vec2& getTouchStartPos() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePos() const { return _touchMovePosition; }
    const Vec2& getTouchEndPos() const { return _touchEndPosition; }

    // --- size ---
    void setContentSize(const Size& contentSize) override;
    virtual void setSize(const Size& size) { setContentSize(size); }
    const Size& getSize() const { return _contentSize; }
    const Size& getCustomSize() const { return _customSize; }
    virtual const Size& getLayoutSize() { return _contentSize; }
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    // Kept for layout files; sizes are absolute here.
    void setSizeType(SizeType type) { _sizeType = type; }
    SizeType getSizeType() const { return _sizeType; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }

    // The node that shows the widget's picture and its natural size.
    virtual Node* getVirtualRenderer() { return this; }
    virtual Size getVirtualRendererSize() const { return _contentSize; }

    Vec2 getWorldPosition() const;
    float getLeftBoundary() const;
    float getBottomBoundary() const;
    float getRightBoundary() const;
    float getTopBoundary() const;

    // --- flips (of the picture, not of the children) ---
    virtual void setFlippedX(bool flippedX);
    virtual bool isFlippedX() const { return _flippedX; }
    virtual void setFlippedY(bool flippedY);
    virtual bool isFlippedY() const { return _flippedY; }

    // --- hierarchy ---
    // The parent when it is a widget (the inner container of a scroll view
    // counts as the scroll view's child here).
    Widget* getWidgetParent() const;

    // A copy of the widget with its images, texts, sizes, states, name, tag
    // and widget children (and plain Node, Sprite and Label children);
    // callbacks are not copied.
    Widget* clone();
    virtual std::string getDescription() const { return "Widget"; }

    // --- layout editor data ---
    void setActionTag(int tag) { _actionTag = tag; }
    int getActionTag() const { return _actionTag; }
    void setCallbackName(const std::string& name) { _callbackName = name; }
    const std::string& getCallbackName() const { return _callbackName; }
    void setCallbackType(const std::string& type) { _callbackType = type; }
    const std::string& getCallbackType() const { return _callbackType; }

    // Focus is not used on the desktop; kept so that calls compile.
    void setFocused(bool focus) { _focused = focus; }
    bool isFocused() const { return _focused; }
    void setFocusEnabled(bool enable) { _focusEnabled = enable; }
    bool isFocusEnabled() const { return _focusEnabled; }

    void onEnter() override;
    void onExit() override;

protected:
    Widget();
    ~Widget() override;

    // Makes the parts the widget is drawn with.
    virtual void initRenderer() {}
    virtual void onSizeChanged();
    // Fits the picture to the content size after a size or texture change.
    virtual void adaptRenderers() {}
    // Called by textures and texts: the content size follows the picture
    // when the widget ignores its custom size, else keeps the custom size.
    void updateContentSizeWithTextureSize(const Size& size);

    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}

    void pushDownEvent();
    void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();

    // clone() support: a fresh widget of the same kind, then the properties.
    virtual Widget* createCloneInstance();
    virtual void copySpecialProperties(Widget* model);
    virtual void copyClonedWidgetChildren(Widget* model);
    void copyProperties(Widget* model);
    // A copy of a plain child (Node, Sprite, Label); null for other kinds.
    static Node* clonePlainNode(Node* node);

    // Calls the touch callbacks with the widget kept alive meanwhile.
    void fireTouchEvent(TouchEventType type);
    bool isAncestorsEnabled() const;
    bool isAncestorsVisible() const;

    bool _enabled;
    bool _bright;
    bool _touchEnabled;
    bool _highlight;
    bool _hitted;
    bool _propagateTouchEvents;
    bool _swallowTouches;
    bool _ignoreSize;
    bool _flippedX;
    bool _flippedY;
    bool _focused;
    bool _focusEnabled;
    BrightStyle _brightStyle;
    SizeType _sizeType;
    PositionType _positionType;
    Size _customSize;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;
    EventListenerTouchOneByOne* _touchListener;

    ccWidgetTouchCallback _touchEventCallback;
    ccWidgetClickCallback _clickEventListener;
    ccWidgetEventCallback _ccEventCallback;
    Ref* _touchEventListener;
    SEL_TouchEvent _touchEventSelector;

    int _actionTag;
    std::string _callbackName;
    std::string _callbackType;
};

} // namespace ui
} // namespace cocos2d
