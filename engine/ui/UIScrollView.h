#pragma once
// A view onto an inner container that is larger than the view. Children added
// to the scroll view live in the inner container: addChild, getChildren,
// getChildByName / getChildByTag and removeAllChildren all work on the
// container's children. The container's bottom-left corner sits at its
// position in the view; it starts with its top edge at the top of the view.
//
// Dragging with the mouse (or a touch) moves the container along the allowed
// direction, also when the drag starts on a button inside (the button then
// gets CANCELED); the mouse wheel scrolls the view under the cursor. With
// bounce on, the container may be pulled past its edges and springs back on
// release; with inertia on, it keeps moving for a moment after a quick drag.
// Everything is clipped to the view. A thin scroll bar shows while scrolling.
//
// With paging on, a drag or the wheel leaves the container only at rest on
// a whole page, a page being the view's size along each scrolling direction
// counted from where the container starts (its left edge, its top); the
// last page of a container that is no whole number of pages ends at the
// edge. A release goes to the nearest page, or, after a flick, one page on
// from the page the drag started on; a wheel notch turns one page. Scrolls
// asked for in code go where they are asked.
//
// Percentages: vertical 0 is the top and 100 the bottom; horizontal 0 is the
// left and 100 the right. A time of 0 jumps at once.
#include <functional>
#include <string>
#include <vector>

#include "ui/UILayout.h"

namespace cocos2d {

class EventListenerMouse;

namespace ui {

enum ScrollviewEventType {
    SCROLLVIEW_EVENT_SCROLL_TO_TOP,
    SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM,
    SCROLLVIEW_EVENT_SCROLL_TO_LEFT,
    SCROLLVIEW_EVENT_SCROLL_TO_RIGHT,
    SCROLLVIEW_EVENT_SCROLLING,
    SCROLLVIEW_EVENT_BOUNCE_TOP,
    SCROLLVIEW_EVENT_BOUNCE_BOTTOM,
    SCROLLVIEW_EVENT_BOUNCE_LEFT,
    SCROLLVIEW_EVENT_BOUNCE_RIGHT,
};
typedef void (Ref::*SEL_ScrollViewEvent)(Ref*, ScrollviewEventType);
#define scrollvieweventselector(_SELECTOR) (cocos2d::ui::SEL_ScrollViewEvent)(&_SELECTOR)

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        CONTAINER_MOVED,
        AUTOSCROLL_ENDED,
    };
    typedef std::function<void(Ref*, EventType)> ccScrollViewCallback;

    static ScrollView* create();
    bool init() override;

    virtual void setDirection(Direction dir);
    Direction getDirection() const { return _direction; }

    Layout* getInnerContainer() const { return _innerContainer; }
    // Never smaller than the view; the container keeps its top edge where it
    // was and stays inside the allowed range.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& pos);
    const Vec2& getInnerContainerPosition() const;

    // --- scrolling (time in seconds; attenuated eases out) ---
    void scrollToBottom(float timeInSec, bool attenuated);
    void scrollToTop(float timeInSec, bool attenuated);
    void scrollToLeft(float timeInSec, bool attenuated);
    void scrollToRight(float timeInSec, bool attenuated);
    void scrollToTopLeft(float timeInSec, bool attenuated);
    void scrollToTopRight(float timeInSec, bool attenuated);
    void scrollToBottomLeft(float timeInSec, bool attenuated);
    void scrollToBottomRight(float timeInSec, bool attenuated);
    void scrollToPercentVertical(float percent, float timeInSec, bool attenuated);
    void scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float timeInSec, bool attenuated);
    void jumpToBottom();
    void jumpToTop();
    void jumpToLeft();
    void jumpToRight();
    void jumpToTopLeft();
    void jumpToTopRight();
    void jumpToBottomLeft();
    void jumpToBottomRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;
    Vec2 getScrolledPercentBothDirection() const;
    void stopAutoScroll();
    bool isAutoScrolling() const { return _autoScrolling; }
    bool isScrolling() const { return _scrolling; }

    void addEventListener(const ccScrollViewCallback& callback);
    void addEventListenerScrollView(Ref* target, SEL_ScrollViewEvent selector);

    void setPagingEnabled(bool enabled) { _pagingEnabled = enabled; }
    bool isPagingEnabled() const { return _pagingEnabled; }
    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaScrollEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaScrollEnabled; }

    // --- scroll bar ---
    void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }
    void setScrollBarOpacity(GLubyte opacity) { _scrollBarOpacity = opacity; }
    GLubyte getScrollBarOpacity() const { return _scrollBarOpacity; }
    void setScrollBarColor(const Color3B& color) { _scrollBarColor = color; }
    const Color3B& getScrollBarColor() const { return _scrollBarColor; }
    void setScrollBarWidth(float width) { _scrollBarWidth = width; }
    float getScrollBarWidth() const { return _scrollBarWidth; }
    void setScrollBarAutoHideEnabled(bool enabled) { _scrollBarAutoHideEnabled = enabled; }
    bool isScrollBarAutoHideEnabled() const { return _scrollBarAutoHideEnabled; }
    void setScrollBarAutoHideTime(float seconds) { _scrollBarAutoHideTime = seconds; }
    float getScrollBarAutoHideTime() const { return _scrollBarAutoHideTime; }

    // --- children live in the inner container ---
    using Node::getChildByName;
    using Node::getChildByTag;
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void removeChild(Node* child, bool cleanup = true) override;
    Vector<Node*>& getChildren() override;
    const Vector<Node*>& getChildren() const override;
    ssize_t getChildrenCount() const override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;

    // The scroll view's own layout type is that of its container.
    void setLayoutType(Type type) override;
    Type getLayoutType() const override;

    bool onTouchBegan(Touch* touch, Event* unusedEvent) override;
    void onTouchMoved(Touch* touch, Event* unusedEvent) override;
    void onTouchEnded(Touch* touch, Event* unusedEvent) override;
    void onTouchCancelled(Touch* touch, Event* unusedEvent) override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

    std::string getDescription() const override { return "ScrollView"; }

protected:
    ScrollView();
    ~ScrollView() override;

    void initRenderer() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;

    // The range of container positions: x in [minX, 0], y in [minY, 0].
    float minContainerX() const;
    float minContainerY() const;
    Vec2 clampToRange(const Vec2& pos) const;
    // Moves the container by delta along the allowed direction; past the
    // edges only with bounce on (and then with resistance).
    void scrollChildren(const Vec2& delta);
    void moveInnerContainer(const Vec2& pos);
    void startAutoScrollTo(const Vec2& destination, float timeInSec, bool attenuated);
    void processAutoScrolling(float dt);
    bool isOutOfBoundary() const;
    void handlePressLogic(Touch* touch);
    void handleMoveLogic(Touch* touch);
    void handleReleaseLogic(Touch* touch);
    // The speed of the drag's last steps at the release along the allowed
    // direction (points a second); zero when it had stopped.
    Vec2 releaseVelocity() const;
    // The page nearest to from, turned by turnX and turnY pages, on the axes
    // that scroll; the other axis keeps the container's place.
    Vec2 pagePosition(const Vec2& from, int turnX, int turnY) const;
    void dispatchEvent(EventType type);
    void showScrollBar();
    void drawScrollBars(Renderer* renderer);
    void onMouseScroll(float scrollX, float scrollY, const Vec2& cursor);
    // Called after the container moved; list views use it.
    virtual void onContainerMoved() {}
    // Brings the container's size up to date before a scroll is worked out
    // (a list view lays out items added since the last frame).
    virtual void updateLayoutIfNeeded() {}

    Layout* _innerContainer;
    Direction _direction;
    bool _bounceEnabled;
    bool _inertiaScrollEnabled;
    bool _pagingEnabled;
    // The page a drag started on (the container's place, or the target of
    // the page turn it stopped).
    Vec2 _pressPosition;

    bool _autoScrolling;
    bool _autoScrollAttenuate;
    Vec2 _autoScrollStart;
    Vec2 _autoScrollTarget;
    float _autoScrollTotalTime;
    float _autoScrollElapsed;

    bool _scrolling;
    bool _touchDown;
    Vec2 _touchLastPoint;
    float _childFocusCancelOffset;
    // Recent drag steps and their times, for the inertia.
    std::vector<Vec2> _touchMoveDeltas;
    std::vector<float> _touchMoveTimes;
    float _clock;
    float _lastMoveTime;

    bool _scrollBarEnabled;
    GLubyte _scrollBarOpacity;
    Color3B _scrollBarColor;
    float _scrollBarWidth;
    bool _scrollBarAutoHideEnabled;
    float _scrollBarAutoHideTime;
    float _scrollBarShownFor;

    ccScrollViewCallback _eventCallback;
    Ref* _scrollViewEventListener;
    SEL_ScrollViewEvent _scrollViewEventSelector;
    EventListenerMouse* _mouseListener;
};

} // namespace ui
} // namespace cocos2d
