/*
 * Shows a row of four betting buttons and turns clicks into bets. init() loads the layout, gives
 * the buttons one shared handler and parks the row at its outer position. setState() chooses the
 * pictures and also stores the state that onButton() later reads to decide what the middle button
 * sends, so it has to be called before that button is used. Call and all-in amounts are read from
 * the delegate at the moment of the click.
 */
#include "games/dz/DZButtonNode.h"

#include <new>

#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "games/dz/DZGameDelegate.h"
#include "games/shared/PokerPressLog.h"
#include "protocol/PokerProtocol.h"

using namespace cocos2d;

// Both points share x 565, so the slide is purely vertical: 130 units up from y -100 to y 30.
const Vec2 DZButtonNode::OUT_POSITION(565.0f, -100.0f);
const Vec2 DZButtonNode::IN_POSITION(565.0f, 30.0f);

DZButtonNode* DZButtonNode::create()
{
    auto* node = new (std::nothrow) DZButtonNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool DZButtonNode::init()
{
    if (!PokerActionPanel::init()) {
        return false;
    }
    _root = CSLoader::createNode(kLayoutFile);
    addChild(_root);
    _leftButton = LayoutLookup::child<ui::Button>(_root, "Button_left");
    _midButton = LayoutLookup::child<ui::Button>(_root, "Button_mid");
    _rightButton = LayoutLookup::child<ui::Button>(_root, "Button_right");
    _allInButton = LayoutLookup::child<ui::Button>(_root, "Button_allin");
    for (ui::Button* button : {_leftButton, _midButton, _rightButton, _allInButton}) {
        if (button) {
            button->addTouchEventListener(CC_CALLBACK_2(DZButtonNode::onButton, this));
        }
    }
    setSlide(OUT_POSITION, IN_POSITION, kSlideTime);
    setPosition(OUT_POSITION);
    return true;
}

// Returns null for an unknown tag and also for a button the layout lacks, so callers must check.
ui::Button* DZButtonNode::getButton(int tag) const
{
    switch (tag) {
    case TAG_FOLD: return _leftButton;
    case TAG_MID: return _midButton;
    case TAG_RAISE: return _rightButton;
    case TAG_ALL_IN: return _allInButton;
    default: return nullptr;
    }
}

void DZButtonNode::setButtonImage(ui::Button* button, const std::string& stem)
{
    if (!button) {
        return;
    }
    if (stem.empty()) {
        button->setVisible(false);
        return;
    }
    // Needed because an earlier state may have hidden the button through an empty stem.
    button->setVisible(true);
    char normal[96];
    char pressed[96];
    // A stem "x" gives "DZPoke/x_01.png" and "DZPoke/x_02.png". The fixed parts take 14
    // characters, so stems of up to 81 fit; snprintf cuts longer ones.
    snprintf(normal, sizeof(normal), "DZPoke/%s_01.png", stem.c_str());
    snprintf(pressed, sizeof(pressed), "DZPoke/%s_02.png", stem.c_str());
    button->loadTextures(normal, pressed, "", ui::Widget::TextureResType::PLIST);
}

void DZButtonNode::setState(int state)
{
    _buttonState = state;
    // Pictures per state: left, middle, right, all-in (indexes into DZButtonImageTable).
    static const int kImages[3][4] = {{3, 1, 4, 5}, {3, 2, 4, 5}, {3, 5, 0, 0}};
    // Guards the table index. The state is already stored by then, so a value outside 0 to 2
    // changes _buttonState but leaves the pictures as they were.
    if (state < 0 || state > 2) {
        return;
    }
    ui::Button* buttons[4] = {_leftButton, _midButton, _rightButton, _allInButton};
    for (int i = 0; i < 4; ++i) {
        setButtonImage(buttons[i], DZButtonImageTable[kImages[state][i]]);
    }
}

void DZButtonNode::sendCall()
{
    if (!_delegate) {
        return;
    }
    // One copy serves the comparison and the bet, so both use the same figures. With a maximum of
    // 150, a call of 100 is sent and a call of 200 sends nothing.
    const DZRoomInfo room = _delegate->getRoomInfo();
    if (room.getCallAmount() <= room.getMaxBet()) {
        DZGameDelegate::sendBet(room.getCallAmount());
    }
}

void DZButtonNode::sendAllIn()
{
    if (_delegate) {
        DZGameDelegate::sendBet(_delegate->getRoomInfo().getMaxBet());
    }
}

void DZButtonNode::onButton(Ref* sender, ui::Widget::TouchEventType type)
{
    pokerPressLog("hold'em row button %d touch %d", sender ? static_cast<ui::Widget*>(sender)->getTag() : -1,
        static_cast<int>(type));
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (!button) {
        return;
    }
    AudioManager::getInstance()->playEffect(kClickSound, false);
    // The tags come from the layout, as init() sets none, so the layout and the TAG_ constants
    // must agree. Fold goes out as a bet of FOLD_AMOUNT and needs no delegate.
    switch (button->getTag()) {
    case TAG_FOLD: DZGameDelegate::sendBet(FOLD_AMOUNT); break;
    case TAG_MID:
        if (_buttonState == STATE_CHECK || _buttonState == STATE_CALL) {
            sendCall();
        } else if (_buttonState == STATE_ALL_IN_ONLY) {
            sendAllIn();
        }
        break;
    case TAG_RAISE: dispatchRaiseClicked(); break;
    case TAG_ALL_IN: sendAllIn(); break;
    default: break;
    }
}
