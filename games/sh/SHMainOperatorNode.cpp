#include "games/sh/SHMainOperatorNode.h"

#include <cstdio>

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "games/sh/SHGameDelegate.h"
#include "games/sh/SHTables.h"
#include "games/shared/PokerPressLog.h"

USING_NS_CC;

namespace {

const Vec2 kOutPosition(460.0f, -140.0f);
const Vec2 kInPosition(460.0f, 40.0f);
constexpr float kSlideSeconds = 0.3f;

} // namespace

SHMainOperatorNode::SHMainOperatorNode()
    : _root(nullptr)
    , _buttons{}
    , _delegate(nullptr)
    , _mode(SH_MODE_NONE)
    , _swapAnswered(false)
{
}

SHMainOperatorNode* SHMainOperatorNode::create()
{
    auto* node = new (std::nothrow) SHMainOperatorNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool SHMainOperatorNode::init()
{
    if (!Node::init()) {
        return false;
    }
    _root = CSLoader::createNode(kLayoutFile);
    if (!_root) {
        return false;
    }
    addChild(_root);
    const char* const names[4] = {"Button_left", "Button_mid", "Button_right", "Button_add"};
    for (int i = 0; i < 4; ++i) {
        _buttons[i] = LayoutLookup::child<ui::Button>(_root, names[i]);
        if (_buttons[i]) {
            _buttons[i]->addTouchEventListener(CC_CALLBACK_2(SHMainOperatorNode::onButton, this));
        }
    }
    setSlide(kOutPosition, kInPosition, kSlideSeconds);
    setPosition(kOutPosition);
    setMode(SH_MODE_NONE);
    return true;
}

void SHMainOperatorNode::setButtonImage(ui::Button* button, const char* stem)
{
    if (!button) {
        return;
    }
    if (!stem || !*stem) {
        button->setVisible(false);
        return;
    }
    char normal[96];
    char pressed[96];
    snprintf(normal, sizeof(normal), "%s_01.png", stem);
    snprintf(pressed, sizeof(pressed), "%s_02.png", stem);
    button->loadTextures(normal, pressed, "", ui::Widget::TextureResType::PLIST);
    button->setVisible(true);
}

void SHMainOperatorNode::setMode(int mode)
{
    _mode = mode;
    _swapAnswered = false;
    if (mode < 0 || mode >= SH_MODE_COUNT) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        setButtonImage(_buttons[i], SHButtonImageTable[SHOperatorModeTable[mode][i]]);
    }
}

void SHMainOperatorNode::sendSwapAnswer(bool swap)
{
    // The row stays as it is: another click sends its answer again, and the
    // server's word for the own seat takes the row away.
    SHGameDelegate::sendSwapCard(swap);
    _swapAnswered = true;
}

void SHMainOperatorNode::sendShowHand()
{
    if (_delegate) {
        SHGameDelegate::sendBet(_delegate->getRoomInfo().getShowHandAmount());
    }
}

void SHMainOperatorNode::onButton(Ref* sender, ui::Widget::TouchEventType type)
{
    pokerPressLog("showhand row button %d touch %d", sender ? static_cast<ui::Widget*>(sender)->getTag() : -1,
        static_cast<int>(type));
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
    const bool betting = _mode >= SH_MODE_FOLD_CALL && _mode <= SH_MODE_CALL_SHOW;
    switch (tag) {
    case TAG_LEFT:
        if (_mode == SH_MODE_SWAP) {
            sendSwapAnswer(true);
        } else if (_mode == SH_MODE_FOLD_SHOW || betting) {
            SHGameDelegate::sendBet(FOLD_AMOUNT);
        }
        break;
    case TAG_MID:
        if (_mode == SH_MODE_SWAP) {
            sendSwapAnswer(false);
        } else if (_mode == SH_MODE_FOLD_SHOW) {
            sendShowHand();
        } else if (betting && room.getCallAmount() <= room.getShowHandAmount()) {
            // Call, pass or open: the amount to call (0 passes or opens).
            SHGameDelegate::sendBet(room.getCallAmount());
        }
        break;
    case TAG_RIGHT:
        if (_mode >= SH_MODE_CALL_RAISE && _mode <= SH_MODE_OPEN) {
            dispatchRaiseClicked();
        } else if (_mode == SH_MODE_CALL_SHOW) {
            sendShowHand();
        }
        break;
    case TAG_ADD:
        if (_mode == SH_MODE_OPEN) {
            sendShowHand();
        }
        break;
    default: break;
    }
}
