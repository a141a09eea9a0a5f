/*
 * Scrolls content by moving an inner container, which holds the children, behind the clipped box
 * of the view. Drags, wheel steps, automatic scrolls and resizes all end in moveInnerContainer(),
 * which sets the position and sends the events. A press stops a running scroll, moves shift the
 * container and are sampled, and the release picks a page turn, a bounce back or inertia; update()
 * then carries that scroll on frame by frame. The container's y runs from minContainerY(), where
 * the top shows, up to 0, where the bottom shows; its x runs from 0 at the left down to
 * minContainerX() at the right.
 */
#include "ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "event/EventDispatcher.h"
#include "event/EventListenerMouse.h"
#include "event/EventMouse.h"
#include "event/Touch.h"
#include "renderer/Renderer.h"

namespace cocos2d {
namespace ui {

namespace {

const int kInnerContainerZ = 1;
// A drag on a child longer than this (points) becomes a scroll and cancels
// the child's press.
const float kChildFocusCancelOffset = 5.0f;
// Pulled past an edge (bounce on), the container follows the drag at this rate.
const float kOutOfBoundaryResistance = 0.5f;
// Seconds taken to glide back to the edge after a release beyond it.
const float kBounceBackTime = 0.3f;
// Only drag steps this recent count for the inertia.
const float kInertiaWindow = 0.1f;
// How far the inertia carries, as seconds of the release speed.
const float kInertiaCarry = 0.25f;
// In points per second. A slower release stays where it is, or with paging on settles on the
// nearest page.
const float kInertiaMinSpeed = 50.0f;
// One wheel notch scrolls this far.
const float kWheelStep = 40.0f;
// A page turn takes this long.
const float kPageTurnTime = 0.3f;
// Tolerance in points, so that rounding does not make a container at an edge look past it.
const float kEpsilon = 0.01f;
// Older drag steps are dropped beyond this number.
const size_t kMaxMoveSamples = 8;
// Length of one frame at 60 per second, used as the smallest time a drag step can take.
const float kStepTime = 1.0f / 60.0f;

} // namespace

// The inner container and the mouse listener are made later, in initRenderer() and init(), so
// their pointers start as null.
ScrollView::ScrollView()
    : _innerContainer(nullptr)
    , _direction(Direction::VERTICAL)
    , _bounceEnabled(false)
    , _inertiaScrollEnabled(true)
    , _pagingEnabled(false)
    , _autoScrolling(false)
    , _autoScrollAttenuate(true)
    , _autoScrollTotalTime(0.0f)
    , _autoScrollElapsed(0.0f)
    , _scrolling(false)
    , _touchDown(false)
    , _childFocusCancelOffset(kChildFocusCancelOffset)
    , _clock(0.0f)
    , _lastMoveTime(0.0f)
    , _scrollBarEnabled(true)
    , _scrollBarOpacity(102)
    , _scrollBarColor(52, 65, 87)
    , _scrollBarWidth(4.0f)
    , _scrollBarAutoHideEnabled(true)
    , _scrollBarAutoHideTime(0.2f)
    , _scrollBarShownFor(0.0f)
    , _scrollViewEventListener(nullptr)
    , _scrollViewEventSelector(nullptr)
    , _mouseListener(nullptr)
{
}

ScrollView::~ScrollView()
{
    // The listener's callback captures this view, so it must leave the dispatcher before the view
    // is gone. The release matches the retain in init().
    if (_mouseListener) {
        _eventDispatcher->removeEventListener(_mouseListener);
        CC_SAFE_RELEASE_NULL(_mouseListener);
    }
}

ScrollView* ScrollView::create()
{
    auto* view = new (std::nothrow) ScrollView();
    if (view && view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool ScrollView::init()
{
    if (!Layout::init()) {
        return false;
    }
    setClippingEnabled(true);
    setTouchEnabled(true);
    // Without the scheduled update() no automatic scroll would advance and the scroll bars would
    // not time out.
    scheduleUpdate();
    _mouseListener = EventListenerMouse::create();
    if (_mouseListener) {
        // Held by the view because the destructor needs the pointer to unregister it.
        _mouseListener->retain();
        _mouseListener->onMouseScroll = [this](EventMouse* event) {
            Vec2 cursor(event->getCursorX(), event->getCursorY());
            // The wheel is taken only when the view and its ancestors are visible and enabled, and
            // the cursor is over a part of the view that no clipping parent hides.
            if (!isVisible() || !isEnabled() || !isAncestorsVisible() || !isAncestorsEnabled() || !hitTest(cursor)
                || !isClippingParentContainsPoint(cursor)) {
                return;
            }
            onMouseScroll(event->getScrollX(), event->getScrollY(), cursor);
            // The innermost scroll view under the cursor takes the wheel.
            event->stopPropagation();
        };
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_mouseListener, this);
    }
    return true;
}

void ScrollView::initRenderer()
{
    Layout::initRenderer();
    _innerContainer = Layout::create();
    // Lets the container pass its colour and opacity on to the content it holds.
    _innerContainer->setCascadeColorEnabled(true);
    _innerContainer->setCascadeOpacityEnabled(true);
    // Added as a protected child because this class's addChild() puts nodes into the container,
    // which would here mean adding the container to itself.
    addProtectedChild(_innerContainer, kInnerContainerZ);
}

void ScrollView::onEnter() { Layout::onEnter(); }

void ScrollView::onExit()
{
    // Leaving the scene in the middle of a drag may bring no release. With the flag still set,
    // update() would hold back every later automatic scroll.
    _touchDown = false;
    Layout::onExit();
}

// --- size and position of the container ---

void ScrollView::onSizeChanged()
{
    Layout::onSizeChanged();
    // The size may change before initRenderer() has made the container.
    if (!_innerContainer) {
        return;
    }
    const Size& inner = _innerContainer->getContentSize();
    // The container may not be smaller than the view. With a view 300 high and a container 500
    // high, y becomes 300 - 500 = -200, which puts both top edges together.
    Size size(std::max(inner.width, _contentSize.width), std::max(inner.height, _contentSize.height));
    _innerContainer->setContentSize(size);
    // A resized view starts again at its top left.
    moveInnerContainer(Vec2(0.0f, _contentSize.height - size.height));
}

// Keeps the distance between the top edges of container and view, so content that grows at the
// bottom does not shift what is being read. In a view 200 high, a container 500 high at y = -200
// is scrolled down by 100; at 600 high it moves to 200 + 100 - 600 = -300, still 100 down. If it
// shrinks to 250, the result 50 is clamped to 0, the bottom.
void ScrollView::setInnerContainerSize(const Size& size)
{
    const Size& old = _innerContainer->getContentSize();
    float topOffset = _innerContainer->getPositionY() + old.height - _contentSize.height;
    Size inner(std::max(size.width, _contentSize.width), std::max(size.height, _contentSize.height));
    _innerContainer->setContentSize(inner);
    Vec2 pos(_innerContainer->getPositionX(), _contentSize.height + topOffset - inner.height);
    moveInnerContainer(clampToRange(pos));
}

const Size& ScrollView::getInnerContainerSize() const { return _innerContainer->getContentSize(); }

// Not clamped, so a position beyond the edges is accepted. A running automatic scroll is not
// stopped and overrides the position at its next step.
void ScrollView::setInnerContainerPosition(const Vec2& pos) { moveInnerContainer(pos); }

const Vec2& ScrollView::getInnerContainerPosition() const { return _innerContainer->getPosition(); }

// The lowest x allowed, with the container's right edge on the view's. It is 0 when the content is
// no wider than the view, which leaves no room to scroll.
float ScrollView::minContainerX() const
{
    return std::min(0.0f, _contentSize.width - _innerContainer->getContentSize().width);
}

// For a view 200 high and a container 500 high this is -300, the position that shows the top.
float ScrollView::minContainerY() const
{
    return std::min(0.0f, _contentSize.height - _innerContainer->getContentSize().height);
}

Vec2 ScrollView::clampToRange(const Vec2& pos) const
{
    return Vec2(std::max(minContainerX(), std::min(0.0f, pos.x)), std::max(minContainerY(), std::min(0.0f, pos.y)));
}

bool ScrollView::isOutOfBoundary() const
{
    Vec2 pos = _innerContainer->getPosition();
    Vec2 clamped = clampToRange(pos);
    return std::fabs(pos.x - clamped.x) > kEpsilon || std::fabs(pos.y - clamped.y) > kEpsilon;
}

// Sets the position and reports the move. A move too small to notice sends nothing, and an edge
// event is sent on arrival at the edge, not while the container stays there or is pulled further
// out.
void ScrollView::moveInnerContainer(const Vec2& pos)
{
    const Vec2 old = _innerContainer->getPosition();
    _innerContainer->setPosition(pos);
    if (std::fabs(old.x - pos.x) <= 1e-4f && std::fabs(old.y - pos.y) <= 1e-4f) {
        return;
    }
    onContainerMoved();
    showScrollBar();
    // Retained: a listener may remove the view.
    retain();
    dispatchEvent(EventType::CONTAINER_MOVED);
    dispatchEvent(EventType::SCROLLING);
    const float minX = minContainerX();
    const float minY = minContainerY();
    // With minY = -300, a step from -290 to -300 reaches the top edge and sends SCROLL_TO_TOP; a
    // further step to -310 does not, as the container was already there.
    auto reached = [](float before, float after, float edge, bool below) {
        bool wasAt = below ? before <= edge + kEpsilon : before >= edge - kEpsilon;
        bool isAt = below ? after <= edge + kEpsilon : after >= edge - kEpsilon;
        return isAt && !wasAt;
    };
    // On an axis with no room to scroll both edges lie at 0, so no edge events are sent for it.
    if (minY < 0.0f && reached(old.y, pos.y, minY, true)) {
        dispatchEvent(EventType::SCROLL_TO_TOP);
    }
    if (minY < 0.0f && reached(old.y, pos.y, 0.0f, false)) {
        dispatchEvent(EventType::SCROLL_TO_BOTTOM);
    }
    if (minX < 0.0f && reached(old.x, pos.x, 0.0f, false)) {
        dispatchEvent(EventType::SCROLL_TO_LEFT);
    }
    if (minX < 0.0f && reached(old.x, pos.x, minX, true)) {
        dispatchEvent(EventType::SCROLL_TO_RIGHT);
    }
    // Autorelease and not release, so the view outlives the callers that are still using it when a
    // listener has removed it.
    autorelease();
}

void ScrollView::scrollChildren(const Vec2& delta)
{
    // Movement across the scroll direction is dropped, so a slanted drag moves a vertical view
    // only up or down.
    Vec2 d = delta;
    switch (_direction) {
    case Direction::NONE: return;
    case Direction::VERTICAL: d.x = 0.0f; break;
    case Direction::HORIZONTAL: d.y = 0.0f; break;
    case Direction::BOTH: break;
    }
    Vec2 pos = _innerContainer->getPosition();
    Vec2 next = pos + d;
    if (!_bounceEnabled) {
        next = clampToRange(next);
    } else {
        // Past an edge the container lags behind the drag.
        Vec2 clamped = clampToRange(pos);
        // The whole step is halved if it starts or ends outside the range. From y = -5 a drag of
        // 20 would reach 15, past the edge at 0, so the container goes to -5 + 10 = 5.
        if (std::fabs(pos.x - clamped.x) > kEpsilon || clampToRange(next).x != next.x) {
            next.x = pos.x + d.x * kOutOfBoundaryResistance;
        }
        if (std::fabs(pos.y - clamped.y) > kEpsilon || clampToRange(next).y != next.y) {
            next.y = pos.y + d.y * kOutOfBoundaryResistance;
        }
    }
    moveInnerContainer(next);
}

// --- automatic scrolling ---

void ScrollView::startAutoScrollTo(const Vec2& destination, float timeInSec, bool attenuated)
{
    // Clamping here means that every automatic scroll ends inside the range, even one that starts
    // or aims outside it.
    Vec2 target = clampToRange(destination);
    // No time means a jump: the container moves, and its listeners run, before this returns.
    if (timeInSec <= 0.0f) {
        _autoScrolling = false;
        moveInnerContainer(target);
        return;
    }
    _autoScrolling = true;
    _autoScrollAttenuate = attenuated;
    // Start and target are stored, so each step is computed from the elapsed time and rounding
    // errors do not add up.
    _autoScrollStart = _innerContainer->getPosition();
    _autoScrollTarget = target;
    _autoScrollTotalTime = timeInSec;
    _autoScrollElapsed = 0.0f;
}

void ScrollView::processAutoScrolling(float dt)
{
    _autoScrollElapsed += dt;
    float t = _autoScrollTotalTime > 0.0f ? std::min(1.0f, _autoScrollElapsed / _autoScrollTotalTime) : 1.0f;
    // Eased motion is fast at first and slows towards the end: halfway through the time, f = 1 -
    // 0.5 * 0.5 * 0.5 = 0.875 of the way is done.
    float f = _autoScrollAttenuate ? 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t) : t;
    Vec2 pos = _autoScrollStart + (_autoScrollTarget - _autoScrollStart) * f;
    if (t >= 1.0f) {
        // Lands exactly on the target. The flag is cleared before the move, so a new scroll
        // started by a listener during the move is kept, and AUTOSCROLL_ENDED is then not sent for
        // this one.
        pos = _autoScrollTarget;
        _autoScrolling = false;
    }
    // moveInnerContainer() takes no hold of its own when the position is unchanged, and update()
    // still reads fields after this returns.
    retain();
    moveInnerContainer(pos);
    if (!_autoScrolling) {
        dispatchEvent(EventType::AUTOSCROLL_ENDED);
    }
    autorelease();
}

// The container stays where it is and no AUTOSCROLL_ENDED is sent from here.
void ScrollView::stopAutoScroll() { _autoScrolling = false; }

// The layout is brought up to date first, as in the other scrollTo methods, so a list that has
// just been given items scrolls to the end of its new length. None of these methods looks at the
// direction setting.
void ScrollView::scrollToBottom(float timeInSec, bool attenuated)
{
    updateLayoutIfNeeded();
    startAutoScrollTo(Vec2(_innerContainer->getPositionX(), 0.0f), timeInSec, attenuated);
}

void ScrollView::scrollToTop(float timeInSec, bool attenuated)
{
    updateLayoutIfNeeded();
    // The lower limit of y shows the top, because the container is then pushed down until the top
    // edges meet.
    startAutoScrollTo(Vec2(_innerContainer->getPositionX(), minContainerY()), timeInSec, attenuated);
}

void ScrollView::scrollToLeft(float timeInSec, bool attenuated)
{
    updateLayoutIfNeeded();
    startAutoScrollTo(Vec2(0.0f, _innerContainer->getPositionY()), timeInSec, attenuated);
}

void ScrollView::scrollToRight(float timeInSec, bool attenuated)
{
    updateLayoutIfNeeded();
    startAutoScrollTo(Vec2(minContainerX(), _innerContainer->getPositionY()), timeInSec, attenuated);
}

void ScrollView::scrollToTopLeft(float timeInSec, bool attenuated)
{
    updateLayoutIfNeeded();
    startAutoScrollTo(Vec2(0.0f, minContainerY()), timeInSec, attenuated);
}

void ScrollView::scrollToTopRight(float timeInSec, bool attenuated)
{
    updateLayoutIfNeeded();
    startAutoScrollTo(Vec2(minContainerX(), minContainerY()), timeInSec, attenuated);
}

void ScrollView::scrollToBottomLeft(float timeInSec, bool attenuated)
{
    updateLayoutIfNeeded();
    startAutoScrollTo(Vec2(0.0f, 0.0f), timeInSec, attenuated);
}

void ScrollView::scrollToBottomRight(float timeInSec, bool attenuated)
{
    updateLayoutIfNeeded();
    startAutoScrollTo(Vec2(minContainerX(), 0.0f), timeInSec, attenuated);
}

namespace {

// Percentages outside 0 to 100 are taken as the nearer end.
float clampPercent(float percent) { return std::max(0.0f, std::min(100.0f, percent)); }

} // namespace

void ScrollView::scrollToPercentVertical(float percent, float timeInSec, bool attenuated)
{
    updateLayoutIfNeeded();
    // 0 percent is the top and 100 the bottom, the reverse of y. With a lower limit of -300, 25
    // percent gives -300 * 0.75 = -225.
    float y = minContainerY() * (1.0f - clampPercent(percent) / 100.0f);
    startAutoScrollTo(Vec2(_innerContainer->getPositionX(), y), timeInSec, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated)
{
    updateLayoutIfNeeded();
    // No reversal here: 0 percent is the left edge, and with a lower limit of -400, 50 percent
    // gives -200.
    float x = minContainerX() * clampPercent(percent) / 100.0f;
    startAutoScrollTo(Vec2(x, _innerContainer->getPositionY()), timeInSec, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float timeInSec, bool attenuated)
{
    updateLayoutIfNeeded();
    float x = minContainerX() * clampPercent(percent.x) / 100.0f;
    float y = minContainerY() * (1.0f - clampPercent(percent.y) / 100.0f);
    startAutoScrollTo(Vec2(x, y), timeInSec, attenuated);
}

// A time of 0 makes startAutoScrollTo() move at once and end any running scroll; the other jumpTo
// methods work the same way.
void ScrollView::jumpToBottom() { scrollToBottom(0.0f, false); }

void ScrollView::jumpToTop() { scrollToTop(0.0f, false); }

void ScrollView::jumpToLeft() { scrollToLeft(0.0f, false); }

void ScrollView::jumpToRight() { scrollToRight(0.0f, false); }

void ScrollView::jumpToTopLeft() { scrollToTopLeft(0.0f, false); }

void ScrollView::jumpToTopRight() { scrollToTopRight(0.0f, false); }

void ScrollView::jumpToBottomLeft() { scrollToBottomLeft(0.0f, false); }

void ScrollView::jumpToBottomRight() { scrollToBottomRight(0.0f, false); }

void ScrollView::jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0.0f, false); }

void ScrollView::jumpToPercentHorizontal(float percent) { scrollToPercentHorizontal(percent, 0.0f, false); }

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) { scrollToPercentBothDirection(percent, 0.0f, false); }

float ScrollView::getScrolledPercentVertical() const
{
    float minY = minContainerY();
    // Content that fits has no range to divide by and counts as 0 percent.
    if (minY >= 0.0f) {
        return 0.0f;
    }
    // The reverse of scrollToPercentVertical(): y = -225 with a limit of -300 gives (1 - 0.75) *
    // 100 = 25. Positions pulled past an edge are held at 0 or 100.
    return clampPercent((1.0f - _innerContainer->getPositionY() / minY) * 100.0f);
}

float ScrollView::getScrolledPercentHorizontal() const
{
    float minX = minContainerX();
    if (minX >= 0.0f) {
        return 0.0f;
    }
    return clampPercent(_innerContainer->getPositionX() / minX * 100.0f);
}

Vec2 ScrollView::getScrolledPercentBothDirection() const
{
    return Vec2(getScrolledPercentHorizontal(), getScrolledPercentVertical());
}

void ScrollView::update(float dt)
{
    // Sum of the frame times, which serves as the time scale for the drag samples.
    _clock += dt;
    // While a touch is down the finger has control, so an automatic scroll started meanwhile waits
    // for the release.
    if (_autoScrolling && !_touchDown) {
        processAutoScrolling(dt);
    }
    // The hide delay runs only when nothing holds or moves the view.
    if (!_touchDown && !_autoScrolling && _scrollBarShownFor > 0.0f) {
        _scrollBarShownFor -= dt;
    }
}

// --- touches ---

void ScrollView::handlePressLogic(Touch* touch)
{
    // Must be read before stopAutoScroll() clears the flag. A press during a page turn counts from
    // the page being turned to, so quick flicks go on page by page.
    _pressPosition = _autoScrolling ? _autoScrollTarget : _innerContainer->getPosition();
    stopAutoScroll();
    _touchDown = true;
    _scrolling = false;
    _touchLastPoint = touch->getLocation();
    // Samples of an earlier drag would otherwise add to the release speed of this one.
    _touchMoveDeltas.clear();
    _touchMoveTimes.clear();
}

void ScrollView::handleMoveLogic(Touch* touch)
{
    // Moves count only after handlePressLogic() has accepted a press.
    if (!_touchDown) {
        return;
    }
    Vec2 point = touch->getLocation();
    // In the view's own space, so that a scaled view scrolls under the finger.
    Vec2 delta = convertToNodeSpace(point) - convertToNodeSpace(_touchLastPoint);
    _touchLastPoint = point;
    _scrolling = true;
    scrollChildren(delta);
    // Steps that arrive within one frame are spread over frame-long slots.
    float time = _clock;
    // Two moves during the frame at clock 2.0 are stored as 2.0 and about 2.017, so their speed
    // stays finite and the times keep rising.
    if (!_touchMoveTimes.empty() && time <= _touchMoveTimes.back()) {
        time = _touchMoveTimes.back() + kStepTime;
    }
    _touchMoveDeltas.push_back(delta);
    _touchMoveTimes.push_back(time);
    // Both lists lose their oldest entry together, because releaseVelocity() pairs them by index.
    if (_touchMoveDeltas.size() > kMaxMoveSamples) {
        _touchMoveDeltas.erase(_touchMoveDeltas.begin());
        _touchMoveTimes.erase(_touchMoveTimes.begin());
    }
    _lastMoveTime = time;
}

// Gives points per second from the steps within kInertiaWindow. Three steps of 10 points, one
// frame apart, give 30 points over 2/60 + 1/60 = 0.05 seconds, so 600.
Vec2 ScrollView::releaseVelocity() const
{
    // Speed of the last steps, if the drag was still moving at the release.
    float releaseTime = std::max(_clock, _lastMoveTime);
    Vec2 sum;
    float first = -1.0f;
    for (size_t i = 0; i < _touchMoveDeltas.size(); ++i) {
        if (releaseTime - _touchMoveTimes[i] <= kInertiaWindow) {
            sum = sum + _touchMoveDeltas[i];
            if (first < 0.0f) {
                first = _touchMoveTimes[i];
            }
        }
    }
    // No recent step means that the finger rested before it was lifted, so there is no speed to
    // carry on.
    if (first < 0.0f) {
        return Vec2::ZERO;
    }
    // One frame is added because the first step took time as well; it also keeps the span above
    // zero when there is just one step.
    float span = std::max(kStepTime, _lastMoveTime - first + kStepTime);
    Vec2 velocity(sum.x / span, sum.y / span);
    if (_direction == Direction::VERTICAL) {
        velocity.x = 0.0f;
    } else if (_direction == Direction::HORIZONTAL) {
        velocity.y = 0.0f;
    }
    return velocity;
}

namespace {

// The whole page nearest to offset (0 is the first page), turned by turn
// pages and held within 0 to range.
float pageOffset(float offset, float page, int turn, float range)
{
    float target = offset;
    // Offset 320 with pages of 300 is nearest to page 1, so a turn of 1 leads to 600.
    if (page > 0.0f) {
        target = (std::round(offset / page) + static_cast<float>(turn)) * page;
    }
    // The last stop may be a partial page: with a range of 750, a target of 900 ends at 750.
    return std::max(0.0f, std::min(range, target));
}

} // namespace

// Turns are counted from the given position, which may differ from where the container is now. An
// axis that does not scroll keeps its current value.
Vec2 ScrollView::pagePosition(const Vec2& from, int turnX, int turnY) const
{
    Vec2 pos = _innerContainer->getPosition();
    if (_direction == Direction::HORIZONTAL || _direction == Direction::BOTH) {
        // Pages run from the left edge: the container moves left.
        pos.x = -pageOffset(-from.x, _contentSize.width, turnX, -minContainerX());
    }
    if (_direction == Direction::VERTICAL || _direction == Direction::BOTH) {
        // Pages run from the top: the container moves up from minY.
        const float minY = minContainerY();
        // Offsets count from the top. With minY = -600, a view 200 high and from.y = -600, one
        // turn gives -600 + 200 = -400.
        pos.y = minY + pageOffset(from.y - minY, _contentSize.height, turnY, -minY);
    }
    return pos;
}

void ScrollView::handleReleaseLogic(Touch* touch)
{
    (void)touch;
    // The first release ends the drag; a second one for the same press does nothing.
    if (!_touchDown) {
        return;
    }
    _touchDown = false;
    _scrolling = false;
    if (_pagingEnabled) {
        // A flick turns one page on from the page the drag started on; a
        // release at rest settles on the nearest page.
        Vec2 velocity = releaseVelocity();
        Vec2 from = _innerContainer->getPosition();
        int turnX = 0;
        int turnY = 0;
        if (std::fabs(velocity.x) >= kInertiaMinSpeed) {
            // Counting from the press position makes a flick turn exactly one page, even if the
            // drag itself had already passed the middle of the next.
            from.x = _pressPosition.x;
            // A finger moving left brings in the page on the right, so a negative speed turns
            // forward.
            turnX = velocity.x < 0.0f ? 1 : -1;
        }
        if (std::fabs(velocity.y) >= kInertiaMinSpeed) {
            from.y = _pressPosition.y;
            turnY = velocity.y > 0.0f ? 1 : -1;
        }
        startAutoScrollTo(pagePosition(from, turnX, turnY), kPageTurnTime, true);
        return;
    }
    // Tested before inertia, so a view released beyond its edge returns to it whatever the release
    // speed was.
    if (isOutOfBoundary()) {
        // The current position is passed as the destination, and startAutoScrollTo() clamps it to
        // the nearest edge.
        startAutoScrollTo(_innerContainer->getPosition(), kBounceBackTime, true);
        return;
    }
    if (!_inertiaScrollEnabled) {
        return;
    }
    Vec2 velocity = releaseVelocity();
    float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
    if (speed < kInertiaMinSpeed) {
        return;
    }
    // At 800 points per second the content glides another 200 points, or less if an edge comes
    // first.
    Vec2 target = _innerContainer->getPosition() + velocity * kInertiaCarry;
    // This is 0.75 seconds. The eased curve starts at three times its average speed, 3 * 200 /
    // 0.75 = 800 in the example above, so the glide takes over at the speed of the finger.
    startAutoScrollTo(target, 2.0f * kInertiaCarry + 0.25f, true);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* unusedEvent)
{
    bool pass = Layout::onTouchBegan(touch, unusedEvent);
    // Without an accepted press _touchDown stays false, and the later moves and the release are
    // ignored.
    if (_hitted && _direction != Direction::NONE) {
        handlePressLogic(touch);
    }
    return pass;
}

void ScrollView::onTouchMoved(Touch* touch, Event* unusedEvent)
{
    Layout::onTouchMoved(touch, unusedEvent);
    handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* unusedEvent)
{
    Layout::onTouchEnded(touch, unusedEvent);
    handleReleaseLogic(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* unusedEvent)
{
    Layout::onTouchCancelled(touch, unusedEvent);
    // A cancelled touch ends like a release, since the container must still settle on a page or
    // return inside its edges.
    handleReleaseLogic(touch);
}

// Handles touches that began on a child widget, the sender, so that a list of buttons can be
// dragged by its buttons. With touches disabled on this view the event goes to the base class
// instead.
void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch)
{
    if (!_touchEnabled) {
        Layout::interceptTouchEvent(event, sender, touch);
        return;
    }
    if (_direction == Direction::NONE) {
        return;
    }
    Vec2 point = touch->getLocation();
    switch (event) {
    case TouchEventType::BEGAN:
        _touchBeganPosition = point;
        handlePressLogic(touch);
        break;
    case TouchEventType::MOVED: {
        _touchMovePosition = point;
        Vec2 offset = sender->getTouchBeganPosition() - point;
        // Distance from the press, not from the last move: an offset of (3, 4) is exactly 5 and
        // still a tap, while (6, 0) scrolls.
        if (std::sqrt(offset.x * offset.x + offset.y * offset.y) > _childFocusCancelOffset) {
            // The drag is a scroll: the child's press is over.
            sender->setHighlighted(false);
            // The last point is still that of the press at the first such move, so the container
            // also catches up on the distance covered before the limit was passed.
            handleMoveLogic(touch);
        }
        break;
    }
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        _touchEndPosition = point;
        handleReleaseLogic(touch);
        break;
    }
}

void ScrollView::onMouseScroll(float scrollX, float scrollY, const Vec2& cursor)
{
    (void)cursor;
    // A page turn under way counts as done: notches in a row turn page after page.
    const Vec2 from = _autoScrolling ? _autoScrollTarget : _innerContainer->getPosition();
    stopAutoScroll();
    // The wheel acts by signs and steps of its own: in a vertical view scrollY = 1 moves the
    // container up by 40, towards the bottom of the content.
    Vec2 delta;
    switch (_direction) {
    case Direction::NONE: return;
    case Direction::HORIZONTAL:
        // A plain wheel moves a row sideways: towards the user is to the right.
        delta.x = -(scrollY + scrollX) * kWheelStep;
        break;
    case Direction::VERTICAL: delta.y = scrollY * kWheelStep; break;
    case Direction::BOTH:
        delta.x = -scrollX * kWheelStep;
        delta.y = scrollY * kWheelStep;
        break;
    }
    if (_pagingEnabled) {
        // With paging only the sign of the step matters, so a strong notch still turns one page.
        const int turnX = delta.x < 0.0f ? 1 : (delta.x > 0.0f ? -1 : 0);
        const int turnY = delta.y > 0.0f ? 1 : (delta.y < 0.0f ? -1 : 0);
        startAutoScrollTo(pagePosition(from, turnX, turnY), kPageTurnTime, true);
        return;
    }
    // Clamped even with bounce on, so the wheel does not pull the content past an edge.
    moveInnerContainer(clampToRange(_innerContainer->getPosition() + delta));
}

// --- events ---

void ScrollView::addEventListener(const ccScrollViewCallback& callback) { _eventCallback = callback; }

void ScrollView::addEventListenerScrollView(Ref* target, SEL_ScrollViewEvent selector)
{
    // No reference is taken on the target here, so the caller has to keep it alive while it is
    // set.
    _scrollViewEventListener = target;
    _scrollViewEventSelector = selector;
}

// Serves the callback first and then the older target and selector; both can be set at once. The
// callers hold a reference to the view, as either listener may remove it.
void ScrollView::dispatchEvent(EventType type)
{
    if (_eventCallback) {
        // Called through a copy, so the listener may set another one while it runs.
        ccScrollViewCallback callback = _eventCallback;
        callback(this, type);
    }
    // The older events stop at the bounces.
    const int old = static_cast<int>(type);
    // The number is cast straight to the older enum, so both enums must keep equal values up to
    // this last one.
    if (_scrollViewEventListener && _scrollViewEventSelector && old <= SCROLLVIEW_EVENT_BOUNCE_RIGHT) {
        (_scrollViewEventListener->*_scrollViewEventSelector)(this, static_cast<ScrollviewEventType>(old));
    }
}

// --- scroll bars ---

void ScrollView::showScrollBar() { _scrollBarShownFor = _scrollBarAutoHideTime; }

void ScrollView::drawScrollBars(Renderer* renderer)
{
    if (!_scrollBarEnabled || _scrollBarOpacity == 0 || renderer->isCollectingStencil()) {
        return;
    }
    // With auto-hide on, the bars show during a touch or an automatic scroll and for a short time
    // after the last move.
    if (_scrollBarAutoHideEnabled && !_touchDown && !_autoScrolling && _scrollBarShownFor <= 0.0f) {
        return;
    }
    const Size& inner = _innerContainer->getContentSize();
    const float margin = 2.0f;
    // The view's own opacity fades the bars too: 102 at a displayed opacity of 128 gives 102 * 128
    // / 255 = 51.
    Color4B color(_scrollBarColor, static_cast<GLubyte>(_scrollBarOpacity * _displayedOpacity / 255));
    bool vertical = _direction == Direction::VERTICAL || _direction == Direction::BOTH;
    bool horizontal = _direction == Direction::HORIZONTAL || _direction == Direction::BOTH;
    if (vertical && inner.height > _contentSize.height + kEpsilon) {
        // The bar has the share of the view that the view has of the content: 200 high over 500
        // gives 80. Very long content still leaves a bar of 10 points.
        float length = std::max(10.0f, _contentSize.height * _contentSize.height / inner.height);
        // Measured from the bottom, so 0 percent puts the bar at the top. In the same example 25
        // percent gives y = (200 - 80) * 0.75 = 90.
        float y = (_contentSize.height - length) * (1.0f - getScrolledPercentVertical() / 100.0f);
        renderer->drawSolidRect(_modelViewTransform,
            Rect(_contentSize.width - _scrollBarWidth - margin, y, _scrollBarWidth, length), color);
    }
    if (horizontal && inner.width > _contentSize.width + kEpsilon) {
        float length = std::max(10.0f, _contentSize.width * _contentSize.width / inner.width);
        float x = (_contentSize.width - length) * getScrolledPercentHorizontal() / 100.0f;
        renderer->drawSolidRect(_modelViewTransform, Rect(x, margin, length, _scrollBarWidth), color);
    }
}

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags)
{
    if (!_visible) {
        return;
    }
    // The content is drawn first, so that the bars lie on top of it.
    Layout::visit(renderer, parentTransform, parentFlags);
    if (renderer) {
        drawScrollBars(renderer);
    }
}

// --- children live in the inner container ---

void ScrollView::setDirection(Direction dir) { _direction = dir; }

void ScrollView::addChild(Node* child) { _innerContainer->addChild(child); }

void ScrollView::addChild(Node* child, int localZOrder) { _innerContainer->addChild(child, localZOrder); }

void ScrollView::addChild(Node* child, int localZOrder, int tag) { _innerContainer->addChild(child, localZOrder, tag); }

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name)
{
    _innerContainer->addChild(child, localZOrder, name);
}

void ScrollView::removeAllChildren() { _innerContainer->removeAllChildren(); }

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { _innerContainer->removeAllChildrenWithCleanup(cleanup); }

void ScrollView::removeChild(Node* child, bool cleanup) { _innerContainer->removeChild(child, cleanup); }

// The content nodes are returned, not the container, so code that walks the tree through the view
// sees what was added with addChild().
Vector<Node*>& ScrollView::getChildren() { return _innerContainer->getChildren(); }

const Vector<Node*>& ScrollView::getChildren() const
{
    return static_cast<const Layout*>(_innerContainer)->getChildren();
}

ssize_t ScrollView::getChildrenCount() const { return _innerContainer->getChildrenCount(); }

Node* ScrollView::getChildByTag(int tag) const { return _innerContainer->getChildByTag(tag); }

Node* ScrollView::getChildByName(const std::string& name) const { return _innerContainer->getChildByName(name); }

void ScrollView::setLayoutType(Type type)
{
    // The type belongs to the container, which arranges the content; the view's own layout type is
    // left alone.
    if (_innerContainer) {
        _innerContainer->setLayoutType(type);
    }
}

Layout::Type ScrollView::getLayoutType() const
{
    return _innerContainer ? _innerContainer->getLayoutType() : Type::ABSOLUTE;
}

// --- clone ---

Widget* ScrollView::createCloneInstance() { return ScrollView::create(); }

void ScrollView::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<ScrollView*>(widget);
    if (!model) {
        return;
    }
    Layout::copySpecialProperties(widget);
    setLayoutType(model->getLayoutType());
    // A virtual call, so a subclass such as ListView applies its own limits to the direction.
    setDirection(model->_direction);
    setBounceEnabled(model->_bounceEnabled);
    setInertiaScrollEnabled(model->_inertiaScrollEnabled);
    setPagingEnabled(model->_pagingEnabled);
    setScrollBarEnabled(model->_scrollBarEnabled);
    setScrollBarOpacity(model->_scrollBarOpacity);
    setScrollBarColor(model->_scrollBarColor);
    setScrollBarWidth(model->_scrollBarWidth);
    setScrollBarAutoHideEnabled(model->_scrollBarAutoHideEnabled);
    setScrollBarAutoHideTime(model->_scrollBarAutoHideTime);
    // A listener usually refers to its own view, so the clone starts without one.
    _eventCallback = nullptr;
}

void ScrollView::copyClonedWidgetChildren(Widget* model)
{
    // The model's getChildren() are its container's; addChild fills ours.
    Layout::copyClonedWidgetChildren(model);
    auto* view = dynamic_cast<ScrollView*>(model);
    if (view) {
        _innerContainer->setContentSize(Size::ZERO);
        setInnerContainerSize(view->getInnerContainerSize());
        // Set last, because setInnerContainerSize() moves the container as well.
        setInnerContainerPosition(view->getInnerContainerPosition());
    }
}

} // namespace ui
} // namespace cocos2d
