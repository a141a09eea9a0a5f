/*
 * Shows one seat from a layout file and drives its texts, tip, mask and countdown ring. init looks
 * the parts up once and keeps plain pointers, while the node tree owns the parts; tip, mask and
 * ring are tested for null before use, so a layout without them still works. The two texts are
 * looked up again at each use. Fading tips and the lasting offline mark share one sprite, so both
 * stop the fade still running on it first.
 */
#include "games/jh/JHUIPlayerNode.h"

#include <algorithm>
#include <new>

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "common/NodeUtils.h"
#include "games/shared/CountdownRing.h"
#include "ui/CocosGUI.h"

using namespace cocos2d;

JHUIPlayerNode::JHUIPlayerNode() : _layout(nullptr), _tip(nullptr), _mask(nullptr), _timeNode(nullptr), _ring(nullptr)
{
}

JHUIPlayerNode::~JHUIPlayerNode() = default;

JHUIPlayerNode* JHUIPlayerNode::create()
{
    auto* node = new (std::nothrow) JHUIPlayerNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool JHUIPlayerNode::init()
{
    if (!Node::init()) {
        return false;
    }
    _layout = CSLoader::createNode(kLayoutFile);
    addChild(_layout);
    _tip = LayoutLookup::child<Sprite>(_layout, "Sprite_result");
    _mask = LayoutLookup::child<Sprite>(_layout, "Sprite_mask");
    _timeNode = LayoutLookup::child<Node>(_layout, "Node_time");
    _ring = CountdownRing::create(kClockSound);
    // The ring sits on the time node so that the layout decides its place; without that node it
    // hangs on the layout root.
    if (_ring) {
        (_timeNode ? _timeNode : _layout)->addChild(_ring);
    }
    // Has to come last, as it works through the pointers set above.
    reset();
    return true;
}

ui::Text* JHUIPlayerNode::getIdText() const { return LayoutLookup::child<ui::Text>(_layout, "Text_id"); }

ui::Text* JHUIPlayerNode::getAddressText() const { return LayoutLookup::child<ui::Text>(_layout, "Text_address"); }

void JHUIPlayerNode::reset()
{
    setIdText("");
    setAddressText("");
    if (_tip) {
        _tip->stopAllActions();
        _tip->setVisible(false);
    }
    if (_mask) {
        _mask->setVisible(false);
    }
    stopCountdown();
}

void JHUIPlayerNode::setIdText(std::string text)
{
    if (ui::Text* label = getIdText()) {
        label->setString(text);
    }
}

void JHUIPlayerNode::setAddressText(std::string text)
{
    if (ui::Text* label = getAddressText()) {
        label->setString(text);
    }
}

void JHUIPlayerNode::showTip(std::string frame)
{
    if (!_tip) {
        return;
    }
    // A fade left from the previous tip would go on lowering the opacity of the new image.
    _tip->stopAllActions();
    _tip->setSpriteFrame(frame);
    _tip->setVisible(true);
    _tip->setOpacity(255);
    // When the fade ends the sprite is still flagged visible, only at opacity 0, so a new tip has
    // to set the opacity back to 255.
    _tip->runAction(FadeOut::create(kTipFade));
}

void JHUIPlayerNode::showAction(int code)
{
    if (!_tip) {
        return;
    }
    if (code == TIP_HIDE) {
        _tip->stopAllActions();
        _tip->setVisible(false);
        return;
    }
    _tip->setVisible(true);
    if (code == TIP_OFFLINE) {
        _tip->stopAllActions();
        _tip->setSpriteFrame(JHPromptImageTable[TIP_OFFLINE]);
        _tip->setOpacity(255);
    } else if (code >= TIP_GIVE_UP && code <= TIP_LOOKED) {
        // The code doubles as the index into the image table: 2 shows "DZPoke/dezhou_tsjiazhu.png"
        // and leaves the mask alone.
        showTip(JHPromptImageTable[code]);
        if (code == TIP_GIVE_UP) {
            setMaskVisible(true);
        }
    }
}

void JHUIPlayerNode::setMaskVisible(bool visible)
{
    if (_mask) {
        _mask->setVisible(visible);
    }
}

void JHUIPlayerNode::flyChip(const Vec2& target)
{
    Sprite* chip = Sprite::createWithSpriteFrameName(kChipFrame);
    if (!chip) {
        return;
    }
    chip->setScale(0.4f);
    chip->setPosition(_timeNode ? _timeNode->getPosition() : Vec2::ZERO);
    addChild(chip, 10);
    // The chip is a child of this node, so the target is moved from the parent's space into this
    // one: with the node at (100, 200), a target of (300, 250) becomes (200, 50). This holds while
    // the node is neither scaled nor rotated.
    chip->runAction(Sequence::create(MoveTo::create(kChipFlight, target - getPosition()),
        CallFuncN::create([](Node* n) { removeNode(n); }), nullptr));
}

bool JHUIPlayerNode::isCountingDown() const { return _ring && _ring->isCounting(); }

void JHUIPlayerNode::startCountdown(float seconds)
{
    if (_ring) {
        _ring->start(seconds);
    }
}

void JHUIPlayerNode::stopCountdown()
{
    if (_ring) {
        _ring->stop();
    }
}
