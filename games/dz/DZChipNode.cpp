/*
 * Builds the raise panel from its layout file and keeps one running amount, which the step buttons
 * raise and the confirm button sends as a bet. Presses all arrive in onButton, which copies the
 * room record at that moment, so the limits follow the latest turn message. Without a delegate a
 * press plays the click and does nothing else.
 */
#include "games/dz/DZChipNode.h"

#include <new>

#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/Money.h"
#include "games/dz/DZGameDelegate.h"
#include "protocol/PokerProtocol.h"

using namespace cocos2d;

const Vec2 DZChipNode::OUT_POSITION(1330.0f, 180.0f);
const Vec2 DZChipNode::IN_POSITION(930.0f, 180.0f);

DZChipNode* DZChipNode::create()
{
    auto* node = new (std::nothrow) DZChipNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool DZChipNode::init()
{
    if (!PokerRaisePanel::init()) {
        return false;
    }
    _root = CSLoader::createNode(kLayoutFile);
    addChild(_root);
    _operatorPanel = LayoutLookup::child<ui::Layout>(_root, "Panel_operator");
    // The order counts: entries 2 to 4 become the three step buttons below.
    const char* names[] = {"Button_confirm", "Button_clear", "Button_bet1", "Button_bet2", "Button_bet3"};
    ui::Button* found[5] = {};
    for (int i = 0; i < 5; ++i) {
        found[i] = LayoutLookup::child<ui::Button>(_operatorPanel, names[i]);
        if (found[i]) {
            found[i]->addTouchEventListener(CC_CALLBACK_2(DZChipNode::onButton, this));
        }
    }
    _bet1Button = found[2];
    _bet2Button = found[3];
    _bet3Button = found[4];
    _valueText = LayoutLookup::child<ui::Text>(_operatorPanel, "Text_value");
    setSlide(OUT_POSITION, IN_POSITION, kSlideTime);
    setPosition(OUT_POSITION);
    return true;
}

void DZChipNode::setValue(float value)
{
    _value = value;
    if (_valueText) {
        _valueText->setString(formatMoney(value));
    }
}

void DZChipNode::onButton(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (!button) {
        return;
    }
    AudioManager::getInstance()->playEffect(kClickSound, false);
    if (!_delegate) {
        return;
    }
    const DZRoomInfo room = _delegate->getRoomInfo();
    const int tag = button->getTag();
    switch (tag) {
    case TAG_CONFIRM:
        // Compared here too, because clear and setValue store an amount without looking at the
        // limit.
        if (_value <= room.getMaxBet()) {
            DZGameDelegate::sendBet(_value);
        }
        break;
    case TAG_CLEAR: setValue(room.getCallAmount() + room.getBaseBet()); break;
    case TAG_BET1:
    case TAG_BET2:
    case TAG_BET3: {
        // The tag gives the step, one to three base bets. With a base bet of 2 and a value of 10,
        // TAG_BET3 gives 10 + 3 * 2 = 16; if the maximum is 15 the value stays 10.
        const float next = _value + static_cast<float>(tag - TAG_BET1 + 1) * room.getBaseBet();
        if (next <= room.getMaxBet()) {
            setValue(next);
        }
        break;
    }
    default: break;
    }
}
