#include "games/jh/JHUIPlayerNode.h"

#include <algorithm>
#include <new>

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/NodeUtils.h"
#include "ui/CocosGUI.h"

using namespace cocos2d;

JHUIPlayerNode::JHUIPlayerNode()
    : _clockOn(false)
    , _layout(nullptr)
    , _tip(nullptr)
    , _mask(nullptr)
    , _timeNode(nullptr)
    , _ring(nullptr)
    , _totalTime(0.0f)
    , _remainingTime(0.0f)
    , _red(90)
    , _green(255)
    , _blue(0)
    , _nextClockSecond(5)
    , _clockTicks(0)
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
    _ring = ProgressTimer::create(Sprite::createWithSpriteFrameName(kRingFrame));
    if (_ring) {
        _ring->setType(ProgressTimer::Type::RADIAL);
        _ring->setReverseDirection(true);
        _ring->setPercentage(100.0f);
        _ring->setVisible(false);
        (_timeNode ? _timeNode : _layout)->addChild(_ring);
    }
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
    _tip->stopAllActions();
    _tip->setSpriteFrame(frame);
    _tip->setVisible(true);
    _tip->setOpacity(255);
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
    chip->runAction(Sequence::create(MoveTo::create(kChipFlight, target - getPosition()),
        CallFuncN::create([](Node* n) { removeNode(n); }), nullptr));
}

bool JHUIPlayerNode::isCountingDown() const
{
    return isScheduled(CC_SCHEDULE_SELECTOR(JHUIPlayerNode::updateCountdown));
}

void JHUIPlayerNode::applyRingColour()
{
    if (_ring) {
        _ring->setColor(Color3B(static_cast<GLubyte>(std::min(_red, 255)), static_cast<GLubyte>(std::min(_green, 255)),
            static_cast<GLubyte>(std::min(_blue, 255))));
    }
}

void JHUIPlayerNode::startCountdown(float seconds)
{
    _clockOn = true;
    _totalTime = seconds;
    _remainingTime = seconds;
    _red = 90;
    _green = 255;
    _blue = 0;
    _nextClockSecond = 5;
    if (!(seconds > 0.0f)) {
        // No time to run (and none to divide by): the turn shows no ring.
        cocos2d::log("zha jin hua: a turn of %g s shows no countdown", static_cast<double>(seconds));
        stopCountdown();
        return;
    }
    if (_ring) {
        _ring->setPercentage(100.0f);
        applyRingColour();
        _ring->setVisible(true);
    }
    schedule(CC_SCHEDULE_SELECTOR(JHUIPlayerNode::updateCountdown));
}

void JHUIPlayerNode::updateCountdown(float dt)
{
    _remainingTime -= dt;
    const float p = _totalTime > 0.0f ? _remainingTime / _totalTime * 100.0f : 0.0f;
    if (_ring) {
        _ring->setPercentage(std::max(p, 0.0f));
    }
    // The colour moves with the ring's edge (the percentage it shows), so
    // that both change on the same frames; the time runs out on the exact one.
    const float shown = _ring ? _ring->getShownPercentage() : p;
    if (shown > 70.0f) {
        _red = static_cast<int>(255.0f - (shown - 70.0f) * 5.0f);
    } else if (shown > 30.0f) {
        _green = static_cast<int>((shown - 30.0f) * 5.0f + 45.0f);
    } else if (p > 0.0f) {
        _green = 45;
    } else {
        stopCountdown();
    }
    _red = std::max(0, std::min(_red, 255));
    _green = std::max(0, std::min(_green, 255));
    applyRingColour();
    if (_remainingTime - static_cast<float>(_nextClockSecond) < 0.01f && _nextClockSecond >= 0) {
        --_nextClockSecond;
        if (_clockOn) {
            ++_clockTicks;
            AudioManager::getInstance()->playEffect(kClockSound, false);
        }
    }
}

void JHUIPlayerNode::stopCountdown()
{
    if (_ring) {
        _ring->setVisible(false);
    }
    unschedule(CC_SCHEDULE_SELECTOR(JHUIPlayerNode::updateCountdown));
}
