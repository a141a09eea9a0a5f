/*
 * Loads the panel layout, ties its nine buttons to one touch handler and turns a released button
 * into a delegate call or the play callback. Choosing the contents and moving the panel are
 * separate: setPanel picks the group and the usable buttons, show only slides the whole node, so
 * the mode has to be set before the panel comes into view. One flag marks a running slide and
 * blocks a second one; hideNow is the way past it. Buttons and groups are looked up once in init,
 * and one absent from the layout stays null and is skipped later.
 */
#include "games/ddz/DDZOperatorNode.h"

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "games/ddz/DDZGameDelegate.h"
#include "rules/DDZCardDefs.h"
#include "ui/CocosGUI.h"

USING_NS_CC;

namespace DDZ {

const Vec2 DDZOperatorNode::SHOWN_POSITION(550, 35);
const Vec2 DDZOperatorNode::HIDDEN_POSITION(550, -220);

namespace {
const char* const kOperatorLayout = "DDZOperatorNode.csb";
const char* const kOperatorClickSound = "dizhu/click.mp3";

// One row per button: it is looked up by name inside its group, and must carry the tag. The
// position of a row matters as well, because getButton computes the index from the tag; a new row
// needs the next tag and a larger BUTTON_COUNT.
struct ButtonSpec {
    const char* name;
    const char* group;
    int tag;
};

// In tag order, 101 to 109.
const ButtonSpec kButtons[DDZOperatorNode::BUTTON_COUNT] = {
    {"Button_1fen", "Node_jiaofen", DDZOperatorNode::TAG_CALL_1},
    {"Button_2fen", "Node_jiaofen", DDZOperatorNode::TAG_CALL_2},
    {"Button_3fen", "Node_jiaofen", DDZOperatorNode::TAG_CALL_3},
    {"Button_bujiao", "Node_jiaofen", DDZOperatorNode::TAG_NO_CALL},
    {"Button_jiabei", "Node_jiabei", DDZOperatorNode::TAG_DOUBLE},
    {"Button_bujiabei", "Node_jiabei", DDZOperatorNode::TAG_NO_DOUBLE},
    {"Button_chupai", "Node_chupai", DDZOperatorNode::TAG_PLAY},
    {"Button_buchu", "Node_chupai", DDZOperatorNode::TAG_PASS},
    {"Button_tishi", "Node_chupai", DDZOperatorNode::TAG_HINT},
};
} // namespace

DDZOperatorNode::DDZOperatorNode()
    : _root(nullptr)
    , _callGroup(nullptr)
    , _doubleGroup(nullptr)
    , _playGroup(nullptr)
    , _buttons{}
    , _delegate(nullptr)
    , _mode(MODE_NONE)
    , _moving(false)
    , _visibleAfterSlide(false)
{
}

// The node is returned autoreleased, so the caller has to add it to a parent or retain it. When
// init fails, the object is deleted here; deleting null after a failed allocation does nothing.
DDZOperatorNode* DDZOperatorNode::create()
{
    auto* node = new (std::nothrow) DDZOperatorNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool DDZOperatorNode::init()
{
    if (!Node::init()) {
        return false;
    }
    _root = CSLoader::createNode(kOperatorLayout);
    addChild(_root);
    _callGroup = LayoutLookup::child<Node>(_root, "Node_jiaofen");
    _doubleGroup = LayoutLookup::child<Node>(_root, "Node_jiabei");
    _playGroup = LayoutLookup::child<Node>(_root, "Node_chupai");

    for (int i = 0; i < BUTTON_COUNT; ++i) {
        // A missing group or button leaves a null slot and init still succeeds, so code that uses
        // _buttons has to expect null.
        Node* group = LayoutLookup::child<Node>(_root, kButtons[i].group);
        ui::Button* button = group ? LayoutLookup::child<ui::Button>(group, kButtons[i].name) : nullptr;
        if (button && button->getTag() != kButtons[i].tag) {
            // The handler acts by tag: a layout with another tag would press the wrong thing.
            log("DDZOperatorNode: %s carries tag %d instead of %d; fixed", kButtons[i].name, button->getTag(),
                kButtons[i].tag);
            button->setTag(kButtons[i].tag);
        }
        _buttons[i] = button;
        if (button) {
            button->addTouchEventListener(CC_CALLBACK_2(DDZOperatorNode::onButtonTouched, this));
        }
    }
    return true;
}

ui::Button* DDZOperatorNode::getButton(int tag) const
{
    // Tag 105 gives index 4, the fifth row of kButtons. Tag 100 gives -1 and tag 110 gives 9, both
    // outside the array, hence the range test before the access.
    int i = tag - TAG_CALL_1;
    return (i >= 0 && i < BUTTON_COUNT) ? _buttons[i] : nullptr;
}

Node* DDZOperatorNode::getGroup(int mode) const
{
    switch (mode) {
    case MODE_CALL: return _callGroup;
    case MODE_DOUBLE: return _doubleGroup;
    case MODE_PLAY: return _playGroup;
    default: return nullptr;
    }
}

// Both flags are written in either direction, so a button disabled for one turn comes back when a
// later setPanel finds it usable.
void DDZOperatorNode::setUsable(ui::Button* button, bool usable)
{
    if (button) {
        // Disabled buttons are drawn grey as well.
        button->setEnabled(usable);
        button->setBright(usable);
    }
}

void DDZOperatorNode::setPanel(int mode, int value)
{
    // Every group is hidden first, so changing modes cannot leave two visible. A mode without a
    // case below ends with all three hidden, but is still stored in _mode.
    for (Node* group : {_callGroup, _doubleGroup, _playGroup}) {
        if (group) {
            group->setVisible(false);
        }
    }
    _mode = mode;
    switch (mode) {
    case MODE_CALL:
        if (_callGroup) {
            _callGroup->setVisible(true);
        }
        // Only a higher call than the highest so far can be made.
        setUsable(getButton(TAG_CALL_1), value < 1);
        // With a highest call of 1, the first button is off (1 < 1 fails) and this one stays
        // usable (1 < 2). The buttons for three points and for no call are not touched here.
        setUsable(getButton(TAG_CALL_2), value < 2);
        break;
    case MODE_DOUBLE:
        if (_doubleGroup) {
            _doubleGroup->setVisible(true);
        }
        break;
    case MODE_PLAY:
        if (_playGroup) {
            _playGroup->setVisible(true);
        }
        // The player who leads cannot pass.
        setUsable(getButton(TAG_PASS), value != 1);
        break;
    default: break;
    }
}

void DDZOperatorNode::show(bool visible)
{
    if (_moving) {
        return;
    }
    if (!visible && !isVisible()) {
        // Already out of view: a slide out would show the buttons of the last
        // mode for the time of the slide (every hosted play asks for one).
        return;
    }
    // Set before the action starts and cleared by onSlideEnded or hideNow; until then further show
    // calls return at the top.
    _moving = true;
    _visibleAfterSlide = visible;
    Vec2 target = HIDDEN_POSITION;
    // A slide in starts from the hidden position wherever the panel stood, while a slide out
    // starts from where it is now. From (550, 35) that is 255 units down in 0.3 s.
    if (visible) {
        setPosition(HIDDEN_POSITION);
        target = SHOWN_POSITION;
    }
    // The node has to be visible in both directions for the slide to be seen; for a slide out,
    // onSlideEnded hides it after the move.
    setVisible(true);
    runAction(
        Sequence::create(MoveTo::create(SLIDE_TIME, target), CallFunc::create([this] { onSlideEnded(); }), nullptr));
}

void DDZOperatorNode::hideNow()
{
    // This also drops the callback at the end of the sequence, so onSlideEnded will not run. The
    // flags are therefore reset by hand; with _moving left true, show would ignore its calls from
    // then on.
    stopAllActions();
    _moving = false;
    _visibleAfterSlide = false;
    setPosition(HIDDEN_POSITION);
    setVisible(false);
}

void DDZOperatorNode::onSlideEnded()
{
    _moving = false;
    setVisible(_visibleAfterSlide);
}

void DDZOperatorNode::onButtonTouched(Ref* sender, ui::Widget::TouchEventType type)
{
    // Press, move and cancel events end here, so a finger that slides off the button before
    // lifting triggers nothing.
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) {
        return;
    }
    AudioManager::getInstance()->playEffect(kOperatorClickSound);
    int tag = button->getTag();

    // Handled before the delegate test because playing goes through the scene's callback and works
    // without a delegate.
    if (tag == TAG_PLAY) {
        if (_play) {
            _play();
        }
        return;
    }
    if (!_delegate) {
        log("DDZOperatorNode: no delegate; button %d does nothing", tag);
        return;
    }
    // Calls pass their points, with 0 for declining.
    switch (tag) {
    case TAG_CALL_1: _delegate->sendCall(1); break;
    case TAG_CALL_2: _delegate->sendCall(2); break;
    case TAG_CALL_3: _delegate->sendCall(3); break;
    case TAG_NO_CALL: _delegate->sendCall(0); break;
    case TAG_DOUBLE: _delegate->sendDouble(true); break;
    case TAG_NO_DOUBLE: _delegate->sendDouble(false); break;
    // A pass travels as an ordinary play whose single byte is DDZ_CARD_PASS, not as an empty list.
    case TAG_PASS: _delegate->sendPlay(std::vector<unsigned char>(1, DDZ_CARD_PASS)); break;
    case TAG_HINT: _delegate->showHint(); break;
    default: break;
    }
}

} // namespace DDZ
