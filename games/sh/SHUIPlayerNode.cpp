/*
 * Loads a seat's layout, looks its parts up once and then drives them on request. Parts the layout
 * lacks stay null, and the methods that use them skip them, so a reduced layout still works. Table
 * events arrive as states or action codes; both end in the same tip sprite, whose last code is
 * kept in _tipCode. The mask, once shown, stays until reset.
 */
#include "games/sh/SHUIPlayerNode.h"

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "games/sh/SHTables.h"
#include "games/shared/CountdownRing.h"
#include "games/shared/PokerChips.h"
#include "ui/CocosGUI.h"

USING_NS_CC;

SHUIPlayerNode::SHUIPlayerNode()
    : _root(nullptr)
    , _tip(nullptr)
    , _mask(nullptr)
    , _clockNode(nullptr)
    , _countdown(nullptr)
    , _idText(nullptr)
    , _addressText(nullptr)
    , _tipCode(-1)
{
}

SHUIPlayerNode::~SHUIPlayerNode()
{
    // The ring hangs in the child tree, which ~Node releases only after this body, so the pointer
    // is still good here.
    if (_countdown) {
        _countdown->stop();
    }
}

SHUIPlayerNode* SHUIPlayerNode::create()
{
    auto* node = new (std::nothrow) SHUIPlayerNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool SHUIPlayerNode::init()
{
    if (!Node::init()) {
        return false;
    }
    // Without the layout init fails, and create then deletes the node and returns null.
    _root = CSLoader::createNode(kLayoutFile);
    if (!_root) {
        return false;
    }
    addChild(_root);
    _tip = LayoutLookup::child<Sprite>(_root, "Sprite_result");
    _mask = LayoutLookup::child<Sprite>(_root, "Sprite_mask");
    _clockNode = LayoutLookup::child(_root, "Node_time");
    _idText = LayoutLookup::child<ui::Text>(_root, "Text_id");
    _addressText = LayoutLookup::child<ui::Text>(_root, "Text_address");
    _countdown = CountdownRing::create(kClockSound);
    if (_countdown) {
        (_clockNode ? _clockNode : _root)->addChild(_countdown);
    }
    // Runs last because it writes through the pointers found above.
    reset();
    return true;
}

void SHUIPlayerNode::reset()
{
    setIdText("");
    setAddressText("");
    if (_mask) {
        _mask->setVisible(false);
    }
    if (_tip) {
        _tip->stopAllActions();
        _tip->setVisible(false);
    }
    _tipCode = -1;
    stopCountdown();
}

void SHUIPlayerNode::setIdText(const std::string& text)
{
    if (_idText) {
        _idText->setString(text);
    }
}

void SHUIPlayerNode::setAddressText(const std::string& text)
{
    if (_addressText) {
        _addressText->setString(text);
    }
}

void SHUIPlayerNode::setState(int state)
{
    switch (state) {
    case SH_STATE_EMPTY: setVisible(false); break;
    // The mask is left as it is: a seat that folded keeps it until reset.
    case SH_STATE_PLAYING: setVisible(true); break;
    case SH_STATE_FOLDED:
        setVisible(true);
        if (_mask) {
            _mask->setVisible(true);
        }
        showTip(SHPromptImageTable[POKER_ACTION_FOLD]);
        _tipCode = POKER_ACTION_FOLD;
        break;
    default: break;
    }
}

void SHUIPlayerNode::showTip(const std::string& frame)
{
    if (!_tip) {
        return;
    }
    // An earlier fade would go on lowering the opacity of the new tip, so it is stopped first;
    // opacity 255 then undoes what that fade had already taken away.
    _tip->stopAllActions();
    _tip->setSpriteFrame(frame);
    _tip->setVisible(true);
    _tip->setOpacity(255);
    _tip->runAction(FadeOut::create(kTipFadeSeconds));
}

void SHUIPlayerNode::showAction(int code)
{
    // The code indexes SHPromptImageTable below, so it is checked before anything changes; a
    // rejected code leaves the old tip and _tipCode alone.
    if (code < 0 || code >= SH_TIP_COUNT) {
        log("SHUIPlayerNode: no tip for action %d", code);
        return;
    }
    if (!_tip) {
        return;
    }
    _tipCode = code;
    if (code == SH_TIP_CLEAR) {
        _tip->stopAllActions();
        _tip->setVisible(false);
        return;
    }
    if (code == SH_TIP_OFFLINE) {
        _tip->stopAllActions();
        _tip->setSpriteFrame(SHPromptImageTable[code]);
        _tip->setOpacity(255);
        _tip->setVisible(true);
        return;
    }
    if (code == POKER_ACTION_FOLD && _mask) {
        _mask->setVisible(true);
    }
    showTip(SHPromptImageTable[code]);
}

void SHUIPlayerNode::flyChip(const Vec2& target)
{
    flyPokerChip(this, _clockNode ? _clockNode->getPosition() : Vec2::ZERO, target);
}

void SHUIPlayerNode::startCountdown(bool clockSound, float seconds)
{
    if (_countdown) {
        _countdown->start(seconds, clockSound);
    }
}

void SHUIPlayerNode::stopCountdown()
{
    if (_countdown) {
        _countdown->stop();
    }
}
