/*
 * Builds a raise amount from button presses and sends it as a bet. init loads the layout, routes
 * the five buttons to onButton and parks the panel at its outer position. onButton reads the room
 * record anew at each press, so steps are checked against the limit of the current turn, and
 * setValue keeps _value and the shown text in step. Until setDelegate has been called a press only
 * makes the click sound.
 */
#include "games/sh/SHChipOperatorNode.h"

#include <algorithm>
#include <cstdio>

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "games/sh/SHGameDelegate.h"
#include "games/sh/SHTables.h"

USING_NS_CC;

namespace {

const Vec2 kChipOutPosition(1330.0f, 180.0f);
const Vec2 kChipInPosition(930.0f, 180.0f);
constexpr float kChipSlideSeconds = 0.2f;
// topCardIndex once the fifth card is out.
constexpr int kLastCardIndex = 4;

} // namespace

SHChipOperatorNode::SHChipOperatorNode()
    : _root(nullptr)
    , _buttons{}
    , _valueText(nullptr)
    , _frame(nullptr)
    , _delegate(nullptr)
    , _value(0.0f)
{
}

SHChipOperatorNode* SHChipOperatorNode::create()
{
    auto* node = new (std::nothrow) SHChipOperatorNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool SHChipOperatorNode::init()
{
    if (!Node::init()) {
        return false;
    }
    _root = CSLoader::createNode(kLayoutFile);
    if (!_root) {
        return false;
    }
    addChild(_root);
    const char* const names[5] = {"Button_bet1", "Button_bet2", "Button_bet3", "Button_confirm", "Button_clear"};
    for (int i = 0; i < 5; ++i) {
        _buttons[i] = LayoutLookup::child<ui::Button>(_root, names[i]);
        if (_buttons[i]) {
            _buttons[i]->addTouchEventListener(CC_CALLBACK_2(SHChipOperatorNode::onButton, this));
        }
    }
    _valueText = LayoutLookup::child<ui::Text>(_root, "Text_value");
    _frame = LayoutLookup::child<Sprite>(_root, "Sprite_jiazhu");
    if (_frame) {
        _frame->setSpriteFrame(kFrameImage);
    }
    setSlide(kChipOutPosition, kChipInPosition, kChipSlideSeconds);
    setPosition(kChipOutPosition);
    setValue(0.0f);
    return true;
}

ui::Button* SHChipOperatorNode::getButton(int tag) const
{
    // Tags 101 to 105 become indexes 0 to 4, which follow the order of the names in init.
    const int i = tag - TAG_BET1;
    return (i >= 0 && i < 5) ? _buttons[i] : nullptr;
}

void SHChipOperatorNode::setValue(float value)
{
    _value = value;
    if (_valueText) {
        char text[64];
        snprintf(text, sizeof(text), "%0.2f", value);
        _valueText->setString(text);
    }
}

void SHChipOperatorNode::onButton(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) {
        return;
    }
    AudioManager::getInstance()->playEffect(SH_SOUND_CLICK, false);
    const int tag = button->getTag();
    if (!_delegate) {
        return;
    }
    const SHRoomInfo room = _delegate->getRoomInfo();
    const bool fiveCardsOut = room.getTopCardIndex() == kLastCardIndex;
    const float limit = room.getBetLimit();
    switch (tag) {
    case TAG_BET1:
    case TAG_BET2: {
        if (fiveCardsOut) {
            break;
        }
        // A step that would pass the limit is dropped, not shortened: with value 15, base bet 5
        // and limit 20 the first button gives 20, while the second would give 25 and leaves 15
        // standing.
        const float v = _value + (tag == TAG_BET1 ? 1.0f : 2.0f) * room.getBaseBet();
        if (v <= limit) {
            setValue(v);
        }
        break;
    }
    case TAG_BET3:
        if (!fiveCardsOut) {
            setValue(limit);
        }
        break;
    case TAG_CONFIRM:
        // Confirm has no five-card check, since the value set for the last round still has to be
        // sent.
        if (_value <= limit) {
            SHGameDelegate::sendBet(_value);
        }
        break;
    case TAG_CLEAR:
        if (!fiveCardsOut) {
            // Back to the smallest raise, capped by the limit: call 10 and base bet 5 give 15, or
            // 12 when the limit is 12.
            setValue(std::min(room.getCallAmount() + room.getBaseBet(), limit));
        }
        break;
    default: break;
    }
}
