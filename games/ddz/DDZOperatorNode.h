#pragma once
// The landlord operation panel ("DDZOperatorNode.csb"): three button groups,
// calling points, doubling and playing, of which at most one is shown. The
// panel slides up into view when the player is to act and down afterwards;
// its buttons forward the choice to the delegate (the play button to the
// scene through the play callback). It never hides itself: the scene slides
// it out when the server's answer arrives.
//
// Wiring by the scene:
//   auto* panel = DDZOperatorNode::create();
//   panel->setDelegate(delegate);
//   panel->setPlayCallback([this] { playSelectedCards(); });
//   panel->setPanel(DDZOperatorNode::MODE_CALL, callPoints); panel->show(true);

#include <functional>

#include "2d/Node.h"
#include "ui/UIWidget.h"

namespace cocos2d {
namespace ui {
class Button;
}
} // namespace cocos2d

namespace DDZ {

class DDZGameDelegate;

class DDZOperatorNode : public cocos2d::Node {
public:
    enum Mode { MODE_NONE = 0, MODE_CALL = 1, MODE_DOUBLE = 2, MODE_PLAY = 3 };
    // The layout's button tags.
    enum ButtonTag {
        TAG_CALL_1 = 101,
        TAG_CALL_2 = 102,
        TAG_CALL_3 = 103,
        TAG_NO_CALL = 104,
        TAG_DOUBLE = 105,
        TAG_NO_DOUBLE = 106,
        TAG_PLAY = 107,
        TAG_PASS = 108,
        TAG_HINT = 109,
    };
    static const int BUTTON_COUNT = 9;
    static constexpr float SLIDE_TIME = 0.3f;
    // In the scene's coordinates. The buttons stand 185 above the panel's
    // origin, so hidden they lie wholly below the window, not on the hand.
    static const cocos2d::Vec2 SHOWN_POSITION;  // (550, 35)
    static const cocos2d::Vec2 HIDDEN_POSITION; // (550, -220)

    typedef std::function<void()> PlayCallback;

    // Null when initialisation fails.
    static DDZOperatorNode* create();
    bool init() override;

    void setDelegate(DDZGameDelegate* delegate) { _delegate = delegate; }
    DDZGameDelegate* getDelegate() const { return _delegate; }
    // The play button asks the scene to play the raised cards through this.
    void setPlayCallback(const PlayCallback& callback) { _play = callback; }

    // Shows the group of the mode (none for 0) and sets its buttons: mode 1,
    // value = highest call so far in points ("1分" usable below 1, "2分"
    // below 2); mode 3, value 1 when the player must lead (no pass).
    void setPanel(int mode, int value);
    // Slides in (from HIDDEN to SHOWN) or out in SLIDE_TIME; ignored while a
    // slide runs, and a slide out of a panel already out of view does nothing.
    void show(bool visible);
    // Out of view at once, at HIDDEN, a slide under way dropped.
    void hideNow();
    bool isMoving() const { return _moving; }
    int getMode() const { return _mode; }

    // Touch-ended only: click sound, log, then the action of the tag.
    void onButtonTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    // --- Reading (tests, the scene) ---
    // The button with the layout tag (101 to 109); null for another tag.
    cocos2d::ui::Button* getButton(int tag) const;
    // "Node_jiaofen", "Node_jiabei", "Node_chupai" for modes 1 to 3; null otherwise.
    cocos2d::Node* getGroup(int mode) const;
    cocos2d::Node* getRoot() const { return _root; }

protected:
    DDZOperatorNode();
    ~DDZOperatorNode() override = default;

private:
    static void setUsable(cocos2d::ui::Button* button, bool usable);
    void onSlideEnded();

    cocos2d::Node* _root;
    cocos2d::Node* _callGroup;
    cocos2d::Node* _doubleGroup;
    cocos2d::Node* _playGroup;
    cocos2d::ui::Button* _buttons[BUTTON_COUNT];
    DDZGameDelegate* _delegate;
    PlayCallback _play;
    int _mode;
    bool _moving;
    bool _visibleAfterSlide;
};

} // namespace DDZ
