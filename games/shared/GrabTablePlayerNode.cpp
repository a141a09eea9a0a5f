#include "games/shared/GrabTablePlayerNode.h"

#include <cmath>

#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "ui/CocosGUI.h"

using namespace cocos2d;

namespace {

const char* const kIdText = "Text_id";
const char* const kAddressText = "Text_address";

// Green at the start of a countdown.
const int kStartRed = 90;
const int kStartGreen = 255;
const int kStartBlue = 0;

int clampColour(float value)
{
    const int v = static_cast<int>(value);
    return v > 255 ? 255 : v;
}

} // namespace

GrabTablePlayerNode::GrabTablePlayerNode()
    : _root(nullptr)
    , _tip(nullptr)
    , _running(false)
    , _timeNode(nullptr)
    , _ring(nullptr)
    , _total(0.0f)
    , _remaining(0.0f)
    , _red(kStartRed)
    , _green(kStartGreen)
    , _blue(kStartBlue)
    , _nextClockSecond(kFirstClockSecond)
{
}

GrabTablePlayerNode::~GrabTablePlayerNode() { stopCountdown(); }

bool GrabTablePlayerNode::initPlayer(const char* layoutFile, const char* clockSound)
{
    if (!Node::init()) {
        return false;
    }
    _clockSound = clockSound ? clockSound : "";
    _root = CSLoader::createNode(layoutFile);
    if (!_root) {
        log("GrabTablePlayerNode: no layout %s", layoutFile);
        _root = Node::create();
    }
    addChild(_root);
    _tip = LayoutLookup::child<Sprite>(_root, "Sprite_result");
    _timeNode = LayoutLookup::child(_root, "Node_time");

    _ring = ProgressTimer::create(Sprite::createWithSpriteFrameName(kRingFrame));
    if (_ring) {
        _ring->setType(ProgressTimer::Type::RADIAL);
        _ring->setReverseProgress(true);
        _ring->setPercentage(100.0f);
        _ring->setVisible(false);
        (_timeNode ? _timeNode : _root)->addChild(_ring);
    }
    _running = false;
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
    if (_ring) {
        _ring->setVisible(false);
    }
    if (_running) {
        stopCountdown();
    }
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
    chip->runAction(
        Sequence::create(MoveTo::create(kChipFlight, target - getPosition()), RemoveSelf::create(), nullptr));
}

void GrabTablePlayerNode::applyRingColor()
{
    if (_ring) {
        _ring->setColor(Color3B(static_cast<uint8_t>(_red), static_cast<uint8_t>(_green), static_cast<uint8_t>(_blue)));
    }
}

void GrabTablePlayerNode::startCountdown(float seconds)
{
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        // The ring's share is remaining / total: no total, no ring.
        log("GrabTablePlayerNode: a countdown of %g s is not shown", static_cast<double>(seconds));
        stopCountdown();
        return;
    }
    _red = kStartRed;
    _green = kStartGreen;
    _blue = kStartBlue;
    _running = true;
    _total = seconds;
    _remaining = seconds;
    _nextClockSecond = kFirstClockSecond;
    if (_ring) {
        _ring->setPercentage(100.0f);
        applyRingColor();
        _ring->setVisible(true);
    }
    schedule(CC_SCHEDULE_SELECTOR(GrabTablePlayerNode::updateCountdown));
}

void GrabTablePlayerNode::updateCountdown(float dt)
{
    if (!_running) {
        return;
    }
    _remaining -= dt;
    const float p = _remaining / _total * 100.0f;
    if (_ring) {
        _ring->setPercentage(p > 0.0f ? p : 0.0f);
    }
    // The colour moves with the ring's edge (the percentage it shows), so
    // that both change on the same frames; the time runs out on the exact one.
    const float shown = _ring ? _ring->getShownPercentage() : p;
    if (shown > 70.0f) {
        _red = clampColour(255.0f - (shown - 70.0f) * 5.0f);
    } else if (shown > 30.0f) {
        _green = clampColour((shown - 30.0f) * 5.0f + 45.0f);
    } else if (p > 0.0f) {
        _green = 45;
    } else {
        stopCountdown();
    }
    applyRingColor();
    if (_remaining - static_cast<float>(_nextClockSecond) < 0.01f) {
        --_nextClockSecond;
        AudioManager::getInstance()->playEffect(_clockSound);
    }
}

void GrabTablePlayerNode::stopCountdown()
{
    if (!_running) {
        return;
    }
    if (_ring) {
        _ring->setVisible(false);
    }
    unschedule(CC_SCHEDULE_SELECTOR(GrabTablePlayerNode::updateCountdown));
    _running = false;
}

void GrabTablePlayerNode::showTip(const char* frame)
{
    if (!_tip) {
        return;
    }
    _tip->stopAllActions();
    _tip->setSpriteFrame(frame);
    _tip->setOpacity(255);
    _tip->setVisible(true);
    _tip->runAction(FadeOut::create(kTipFade));
}

void GrabTablePlayerNode::showMark(const char* frame)
{
    if (!_tip) {
        return;
    }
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
