#pragma once
// The sliding panels of the poker tables (hold'em and showhand): the row of
// action buttons that rises from below the window on the own turn and the
// raise panel that comes in from the right. Both talk only through two
// custom events: the raise button toggles the raise panel
// (CUSTOM_EVENT_JIAZHU_CLICKED) and the action row closes it whenever it
// slides out (CUSTOM_EVENT_CLOSE_CHIPNODE).
#include "2d/Node.h"
#include "math/Vec2.h"

// The raise button toggles the raise panel; the action buttons sliding out close it.
constexpr const char* CUSTOM_EVENT_JIAZHU_CLICKED = "CUSTOM_EVENT_JIAZHU_CLICKED";
constexpr const char* CUSTOM_EVENT_CLOSE_CHIPNODE = "CUSTOM_EVENT_CLOSE_CHIPNODE";

namespace cocos2d {
class EventListenerCustom;
class EventListenerTouchOneByOne;
} // namespace cocos2d

class PokerSlidePanel : public cocos2d::Node {
public:
    // Where the panel rests when out and when in, and how long a slide takes.
    void setSlide(const cocos2d::Vec2& outPosition, const cocos2d::Vec2& inPosition, float seconds);

    // Slides in (from the out position) or out. A slide asked for while the
    // previous one still moves is dropped, unless the panel keeps late
    // wishes (keepsLateWish): then the last one asked for runs when the
    // moving slide ends. The panel is visible while it moves and takes the
    // asked visibility when it arrives.
    //
    // The panel takes touches as soon as it is shown: a press, while it
    // slides in (or still slides out with a slide in waiting), on one of
    // its widgets where that widget will rest brings the panel to its place
    // at once, so the widget takes the press there.
    void slide(bool show);

    void onEnter() override;
    void onExit() override;

    bool isMoving() const { return _moving; }
    // The visibility the last accepted slide asked for.
    bool isShown() const { return _shown; }
    const cocos2d::Vec2& getOutPosition() const { return _out; }
    const cocos2d::Vec2& getInPosition() const { return _in; }

protected:
    PokerSlidePanel();
    ~PokerSlidePanel() override = default;

    // Called as a slide out starts.
    virtual void onSlideOutStarted() {}
    // Whether a slide asked for while one moves waits for it instead of
    // being dropped.
    virtual bool keepsLateWish() const;

private:
    void onSlideEnd();
    // Whether a point (world) lies on a visible widget that takes touches,
    // as the panel will be at its in position.
    bool hitsAtRest(const cocos2d::Vec2& point) const;
    // Whether the panel is on its way in: sliding in, or sliding out with a
    // slide in waiting.
    bool isComingIn() const;
    // Ends the way in at once, at the in position.
    void arrive();
    void removeArrivalListener();

    enum class Wish { NONE, SHOW, HIDE };

    cocos2d::EventListenerTouchOneByOne* _arrivalListener;
    cocos2d::Vec2 _out;
    cocos2d::Vec2 _in;
    float _seconds;
    bool _moving;
    bool _shown;
    Wish _lateWish;
};

// The action buttons: sliding out also closes the raise panel.
class PokerActionPanel : public PokerSlidePanel {
public:
    // The raise button: the raise panel toggles.
    void dispatchRaiseClicked();

protected:
    void onSlideOutStarted() override;
    // A turn that starts while the row still slides out after the last
    // action must still bring the buttons in.
    bool keepsLateWish() const override;
};

// The raise panel: listens to the two events while it is on the stage.
class PokerRaisePanel : public PokerSlidePanel {
public:
    void onEnter() override;
    void onExit() override;

protected:
    PokerRaisePanel();

private:
    void removeListeners();

    cocos2d::EventListenerCustom* _raiseListener;
    cocos2d::EventListenerCustom* _closeListener;
};
