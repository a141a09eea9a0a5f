/*
 * Loads the layout of one seat and shows, hides or re-images its parts on request. The side flag
 * given to init decides which role icon and warning holder are used and where the doubled mark
 * stands. Layout parts are looked up once and may be null, so the methods test them before use;
 * only the three texts are searched by name at each access. init ends with reset, which makes a
 * new seat and a cleared one look the same.
 */
#include "games/ddz/DDZPlayerNode.h"

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "common/Utils.h"
#include "games/shared/CountdownRing.h"
#include "ui/CocosGUI.h"

USING_NS_CC;

namespace DDZ {

namespace {
const char* const kPlayerLayout = "DDZPlayerNode.csb";
const char* const kLandlordFrame = "Dizhu/dizhu_xs_dizhu.png";
const char* const kFarmerFrame = "Dizhu/dizhu_xs_nongming.png";
// The offline entry of the landlord prompt images.
const char* const kOfflineFrame = "Public/tsdiaoxian.png";
const char* const kWarningFormat = "Dizhu/dizhu_ts_jingbaoqi_%02d.png";
const float kOfflineFadeTime = 3.0f;
const float kWarningCycle = 0.25f;
const float kDoubledXRightHand = 75.0f;
const float kDoubledX = 25.0f;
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
{
}

DDZPlayerNode::~DDZPlayerNode() = default;

// The result is autoreleased, so it needs a parent or a retain to outlive the current frame.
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
    _root = CSLoader::createNode(kPlayerLayout);
    addChild(_root);

    _resultSprite = LayoutLookup::child<Sprite>(_root, "Sprite_result");
    _roleLeft = LayoutLookup::child<Sprite>(_root, "Sprite_shenfenLeft");
    _roleRight = LayoutLookup::child<Sprite>(_root, "Sprite_shenfenRight");
    _mask = LayoutLookup::child<Sprite>(_root, "Sprite_mask");
    _doubledMark = LayoutLookup::child<Sprite>(_root, "Sprite_jiabei");
    _ringHolder = LayoutLookup::child<Node>(_root, "Node_time");
    _warnLeft = LayoutLookup::child<Node>(_root, "Node_warnleft");
    _warnRight = LayoutLookup::child<Node>(_root, "Node_warnright");

    // Only x depends on the side; the height stays as the layout sets it.
    if (_doubledMark) {
        _doubledMark->setPositionX(rightHand ? kDoubledXRightHand : kDoubledX);
    }

    _ring = CountdownRing::create();
    // Without a holder in the layout the ring hangs directly on the root, so the countdown still
    // has a place to show.
    if (_ring) {
        (_ringHolder ? _ringHolder : _root)->addChild(_ring);
    }

    // Has to come after the lookups and the creation of the ring, since it hides the parts through
    // those pointers.
    reset();
    return true;
}

void DDZPlayerNode::reset()
{
    setIdText("");
    setAddressText("");
    setGoldText("");
    // The casts give the braced list a single element type, which the loop needs because sprites
    // and the ring differ.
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
    // A label the layout lacks is skipped silently; an empty string blanks the label without
    // hiding it.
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
    if (_ring) {
        _ring->start(seconds);
    }
}

void DDZPlayerNode::stopCountdown()
{
    if (_ring) {
        _ring->stop();
    }
}

bool DDZPlayerNode::isCountingDown() const { return _ring && _ring->isCounting(); }

// --- Role, offline, doubled -----------------------------------------------------------

void DDZPlayerNode::setRole(int role)
{
    // Both icons go off first, so a changed role never leaves an old icon behind, and ROLE_NONE
    // needs nothing more.
    if (_roleLeft) {
        _roleLeft->setVisible(false);
    }
    if (_roleRight) {
        _roleRight->setVisible(false);
    }
    if (role == ROLE_NONE) {
        return;
    }
    // The icon sits on the side opposite to the seat's hand: a right-hand seat with role 2 shows
    // the landlord image on _roleLeft.
    Sprite* icon = _rightHand ? _roleLeft : _roleRight;
    if (!icon) {
        return;
    }
    const char* frameName = role == ROLE_LANDLORD ? kLandlordFrame : kFarmerFrame;
    // The frame has to be in the sprite frame cache already; if it is not, the icon appears with
    // the image it had before.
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
    // An earlier fade leaves the sprite at opacity 0, so it is made opaque again. Stopping the old
    // action matters too: a fade still running would go on dimming the new prompt.
    _resultSprite->setOpacity(255);
    _resultSprite->stopAllActions();
    _resultSprite->runAction(FadeOut::create(kOfflineFadeTime));
}

// Only the mask is removed; a prompt that is still fading runs to its end.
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
    // Remembered so that clearWarning empties the holder that was really used.
    _warnInUse = holder;
    // A light already in the holder is found by its tag and reused, so repeated warnings do not
    // stack sprites.
    auto* light = dynamic_cast<Sprite*>(holder->getChildByTag(WARNING_TAG));
    if (!light) {
        light = Sprite::create();
        holder->addChild(light, 0, WARNING_TAG);
    }
    // The flash repeats for ever, so the previous one must be stopped before another starts on the
    // same sprite.
    light->stopAllActions();
    Animation* flash = createAnimation(kWarningFormat, 1, 2, false, kWarningCycle, 1);
    light->runAction(RepeatForever::create(Animate::create(flash)));
}

void DDZPlayerNode::clearWarning()
{
    // Removing the children takes the light and its endless action away, and the next showWarning
    // builds a new one. _warnInUse keeps pointing at the emptied holder, so calling this twice
    // does no harm.
    if (_warnInUse) {
        _warnInUse->stopAllActions();
        _warnInUse->removeAllChildren();
    }
}

} // namespace DDZ
