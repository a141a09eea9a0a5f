/*
 * Drives one seat's display: two texts, a tip picture, a countdown ring and the chips thrown at a
 * bet. initPlayer has to run first, as it finds the parts and puts them in the idle state. Tips
 * and the offline mark share one sprite, so whichever is shown last replaces the other.
 */
#include "games/shared/GrabTablePlayerNode.h"

#include "2d/Sprite.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "cocostudio/CocoStudio.h"
#include "games/shared/CountdownRing.h"
#include "ui/CocosGUI.h"

using namespace cocos2d;

namespace {

const char* const kIdText = "Text_id";
const char* const kAddressText = "Text_address";

} // namespace

GrabTablePlayerNode::GrabTablePlayerNode() : _root(nullptr), _tip(nullptr), _timeNode(nullptr), _ring(nullptr) {}

GrabTablePlayerNode::~GrabTablePlayerNode() = default;

bool GrabTablePlayerNode::initPlayer(const char* layoutFile, const char* clockSound)
{
    if (!Node::init()) {
        return false;
    }
    _root = CSLoader::createNode(layoutFile);
    if (!_root) {
        log("GrabTablePlayerNode: no layout %s", layoutFile);
        _root = Node::create();
    }
    addChild(_root);
    _tip = LayoutLookup::child<Sprite>(_root, "Sprite_result");
    _timeNode = LayoutLookup::child(_root, "Node_time");

    _ring = CountdownRing::create(clockSound ? clockSound : "");
    // Without the "Node_time" marker the ring hangs under the layout root, so a countdown can
    // still be seen.
    if (_ring) {
        (_timeNode ? _timeNode : _root)->addChild(_ring);
    }
    reset();
    return true;
}

ui::Text* GrabTablePlayerNode::getIdText() const { return LayoutLookup::child<ui::Text>(_root, kIdText); }

ui::Text* GrabTablePlayerNode::getAddressText() const { return LayoutLookup::child<ui::Text>(_root, kAddressText); }

void GrabTablePlayerNode::setText(const char* name, const std::string& text)
{
    if (auto* label = LayoutLookup::child<ui::Text>(_root, name)) {
        label->setString(text);
    }
}

void GrabTablePlayerNode::setIdText(const std::string& text) { setText(kIdText, text); }

void GrabTablePlayerNode::setAddressText(const std::string& text) { setText(kAddressText, text); }

void GrabTablePlayerNode::reset()
{
    setIdText("");
    setAddressText("");
    hideTip();
    stopCountdown();
}

void GrabTablePlayerNode::flyChip(const Vec2& target)
{
    Sprite* chip = Sprite::createWithSpriteFrameName(kChipFrame);
    if (!chip) {
        return;
    }
    chip->setScale(kChipScale);
    chip->setPosition(_timeNode ? _timeNode->getPosition() : Vec2::ZERO);
    addChild(chip, 10);
    // The target is in the parent's coordinates but the chip is a child of this node, so the
    // node's position is subtracted: target (300, 200) with the node at (100, 50) gives (200,
    // 150). This holds while the node is neither scaled nor rotated. RemoveSelf then detaches the
    // chip.
    chip->runAction(
        Sequence::create(MoveTo::create(kChipFlight, target - getPosition()), RemoveSelf::create(), nullptr));
}

void GrabTablePlayerNode::startCountdown(float seconds)
{
    if (_ring) {
        _ring->start(seconds);
    }
}

void GrabTablePlayerNode::stopCountdown()
{
    if (_ring) {
        _ring->stop();
    }
}

bool GrabTablePlayerNode::isCountingDown() const { return _ring && _ring->isCounting(); }

void GrabTablePlayerNode::showTip(const char* frame)
{
    if (!_tip) {
        return;
    }
    // A fade left from an earlier tip would go on dimming the new picture.
    _tip->stopAllActions();
    _tip->setSpriteFrame(frame);
    // A finished fade leaves the sprite visible at opacity 0, so the opacity has to be restored
    // each time.
    _tip->setOpacity(255);
    _tip->setVisible(true);
    _tip->runAction(FadeOut::create(kTipFade));
}

void GrabTablePlayerNode::showMark(const char* frame)
{
    if (!_tip) {
        return;
    }
    // Ends a tip's fade, which would otherwise take the mark away with it. No new action starts,
    // so the mark stays until the next tip, hideTip() or reset().
    _tip->stopAllActions();
    _tip->setSpriteFrame(frame);
    _tip->setOpacity(255);
    _tip->setVisible(true);
}

void GrabTablePlayerNode::hideTip()
{
    if (_tip) {
        _tip->stopAllActions();
        _tip->setVisible(false);
    }
}
