#include "games/ddz/DDZPlayerNode.h"

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "common/Utils.h"
#include "ui/CocosGUI.h"

USING_NS_CC;

namespace DDZ {

namespace {
const char* const kLayout = "DDZPlayerNode.csb";
const char* const kRingFrame = "Public/daojishi.png";
const char* const kLandlordFrame = "Dizhu/dizhu_xs_dizhu.png";
const char* const kFarmerFrame = "Dizhu/dizhu_xs_nongming.png";
// The offline entry of the landlord prompt images.
const char* const kOfflineFrame = "Public/tsdiaoxian.png";
const char* const kWarningFormat = "Dizhu/dizhu_ts_jingbaoqi_%02d.png";
const float kOfflineFadeTime = 3.0f;
const float kWarningCycle = 0.25f;
const float kDoubledXRightHand = 75.0f;
const float kDoubledX = 25.0f;

int clampColour(int v) { return v > 255 ? 255 : v; }
} // namespace

DDZPlayerNode::DDZPlayerNode()
    : _rightHand(false)
    , _root(nullptr)
    , _resultSprite(nullptr)
    , _roleLeft(nullptr)
    , _roleRight(nullptr)
    , _mask(nullptr)
    , _doubledMark(nullptr)
    , _ringHolder(nullptr)
    , _ring(nullptr)
    , _warnLeft(nullptr)
    , _warnRight(nullptr)
    , _warnInUse(nullptr)
    , _ringTotal(0)
    , _ringLeft(0)
    , _ringRed(90)
    , _ringGreen(255)
    , _ringBlue(0)
{
}

DDZPlayerNode::~DDZPlayerNode()
{
    if (_ring) {
        _ring->setVisible(false);
    }
    unschedule(CC_SCHEDULE_SELECTOR(DDZPlayerNode::updateRing));
}

DDZPlayerNode* DDZPlayerNode::create(bool rightHand)
{
    auto* node = new (std::nothrow) DDZPlayerNode();
    if (node && node->init(rightHand)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool DDZPlayerNode::init(bool rightHand)
{
    if (!Node::init()) {
        return false;
    }
    _rightHand = rightHand;
    _root = CSLoader::createNode(kLayout);
    addChild(_root);

    _resultSprite = LayoutLookup::child<Sprite>(_root, "Sprite_result");
    _roleLeft = LayoutLookup::child<Sprite>(_root, "Sprite_shenfenLeft");
    _roleRight = LayoutLookup::child<Sprite>(_root, "Sprite_shenfenRight");
    _mask = LayoutLookup::child<Sprite>(_root, "Sprite_mask");
    _doubledMark = LayoutLookup::child<Sprite>(_root, "Sprite_jiabei");
    _ringHolder = LayoutLookup::child<Node>(_root, "Node_time");
    _warnLeft = LayoutLookup::child<Node>(_root, "Node_warnleft");
    _warnRight = LayoutLookup::child<Node>(_root, "Node_warnright");

    if (_doubledMark) {
        _doubledMark->setPositionX(rightHand ? kDoubledXRightHand : kDoubledX);
    }

    _ring = ProgressTimer::create(Sprite::createWithSpriteFrameName(kRingFrame));
    if (_ring) {
        _ring->setType(ProgressTimer::Type::RADIAL);
        _ring->setReverseDirection(true);
        _ring->setPercentage(100);
        _ring->setVisible(false);
        (_ringHolder ? _ringHolder : _root)->addChild(_ring);
    }

    reset();
    return true;
}

void DDZPlayerNode::reset()
{
    setIdText("");
    setAddressText("");
    setGoldText("");
    for (Node* n : {static_cast<Node*>(_resultSprite), static_cast<Node*>(_ring), static_cast<Node*>(_mask),
             static_cast<Node*>(_doubledMark), static_cast<Node*>(_roleLeft), static_cast<Node*>(_roleRight)}) {
        if (n) {
            n->setVisible(false);
        }
    }
    clearWarning();
}

void DDZPlayerNode::setText(const char* name, const std::string& text)
{
    if (auto* label = LayoutLookup::child<ui::Text>(_root, name)) {
        label->setString(text);
    }
}

void DDZPlayerNode::setIdText(std::string text) { setText("Text_id", text); }

void DDZPlayerNode::setAddressText(std::string text) { setText("Text_address", text); }

void DDZPlayerNode::setGoldText(std::string text) { setText("Text_gold", text); }

ui::Text* DDZPlayerNode::getIdText() const { return LayoutLookup::child<ui::Text>(_root, "Text_id"); }

ui::Text* DDZPlayerNode::getAddressText() const { return LayoutLookup::child<ui::Text>(_root, "Text_address"); }

ui::Text* DDZPlayerNode::getGoldText() const { return LayoutLookup::child<ui::Text>(_root, "Text_gold"); }

// --- The countdown ring ------------------------------------------------------------

void DDZPlayerNode::startCountdown(float seconds)
{
    _ringRed = 90;
    _ringGreen = 255;
    _ringBlue = 0;
    _ringTotal = seconds;
    _ringLeft = seconds;
    applyRingColor();
    if (_ring) {
        _ring->setPercentage(100);
        _ring->setVisible(true);
    }
    schedule(CC_SCHEDULE_SELECTOR(DDZPlayerNode::updateRing));
}

void DDZPlayerNode::stopCountdown()
{
    if (_ring) {
        _ring->setVisible(false);
    }
    unschedule(CC_SCHEDULE_SELECTOR(DDZPlayerNode::updateRing));
}

bool DDZPlayerNode::isCountingDown() const { return isScheduled(CC_SCHEDULE_SELECTOR(DDZPlayerNode::updateRing)); }

void DDZPlayerNode::updateRing(float dt)
{
    _ringLeft -= dt;
    // A countdown of no time is over at once (and divides by nothing).
    float percent = _ringTotal > 0 ? _ringLeft / _ringTotal * 100.0f : 0.0f;
    if (_ring) {
        _ring->setPercentage(percent);
    }
    // The colour moves with the ring's edge (the percentage it shows), so
    // that both change on the same frames; the time runs out on the exact one.
    const float shown = _ring ? _ring->getShownPercentage() : percent;
    if (shown > 70) {
        _ringRed = static_cast<int>(255 - (shown - 70) * 5);
    } else if (shown > 30) {
        _ringGreen = static_cast<int>((shown - 30) * 5 + 45);
    } else if (percent > 0) {
        _ringGreen = 45;
    } else {
        stopCountdown();
    }
    _ringRed = clampColour(_ringRed);
    _ringGreen = clampColour(_ringGreen);
    _ringBlue = clampColour(_ringBlue);
    applyRingColor();
}

void DDZPlayerNode::applyRingColor()
{
    if (_ring) {
        _ring->setColor(
            Color3B(static_cast<GLubyte>(_ringRed), static_cast<GLubyte>(_ringGreen), static_cast<GLubyte>(_ringBlue)));
    }
}

// --- Role, offline, doubled -----------------------------------------------------------

void DDZPlayerNode::setRole(int role)
{
    if (_roleLeft) {
        _roleLeft->setVisible(false);
    }
    if (_roleRight) {
        _roleRight->setVisible(false);
    }
    if (role == ROLE_NONE) {
        return;
    }
    Sprite* icon = _rightHand ? _roleLeft : _roleRight;
    if (!icon) {
        return;
    }
    const char* frameName = role == ROLE_LANDLORD ? kLandlordFrame : kFarmerFrame;
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName)) {
        icon->setSpriteFrame(frame);
    }
    icon->setVisible(true);
}

void DDZPlayerNode::showOffline()
{
    if (_mask) {
        _mask->setVisible(true);
    }
    if (!_resultSprite) {
        return;
    }
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(kOfflineFrame)) {
        _resultSprite->setSpriteFrame(frame);
    }
    _resultSprite->setVisible(true);
    _resultSprite->setOpacity(255);
    _resultSprite->stopAllActions();
    _resultSprite->runAction(FadeOut::create(kOfflineFadeTime));
}

void DDZPlayerNode::hideOffline()
{
    if (_mask) {
        _mask->setVisible(false);
    }
}

void DDZPlayerNode::setDoubledVisible(bool visible)
{
    if (_doubledMark) {
        _doubledMark->setVisible(visible);
    }
}

// --- The warning light ------------------------------------------------------------------

void DDZPlayerNode::showWarning()
{
    Node* holder = _rightHand ? _warnLeft : _warnRight;
    if (!holder) {
        return;
    }
    _warnInUse = holder;
    auto* light = dynamic_cast<Sprite*>(holder->getChildByTag(WARNING_TAG));
    if (!light) {
        light = Sprite::create();
        holder->addChild(light, 0, WARNING_TAG);
    }
    light->stopAllActions();
    Animation* flash = createAnimation(kWarningFormat, 1, 2, false, kWarningCycle, 1);
    light->runAction(RepeatForever::create(Animate::create(flash)));
}

void DDZPlayerNode::clearWarning()
{
    if (_warnInUse) {
        _warnInUse->stopAllActions();
        _warnInUse->removeAllChildren();
    }
}

} // namespace DDZ
