/*
 * Builds the result overlay once from its layout and then reuses it: the setters fill in the
 * pictures and the amount, showPanel opens it, and hidePanel or the close button puts it away.
 * Visibility and the shade's touch listener are switched together. The timeline runs on _root
 * while the delayed hide runs on the layer itself, so each has to be stopped on its own node.
 */
#include "games/benz/BenzResultLayer.h"
#include "common/Money.h"

#include <cstdio>
#include <new>

#include "cocostudio/CocoStudio.h"
#include "games/benz/BenzGameScene.h"
#include "games/benz/BenzTypes.h"
#include "widgets/UIShadeLayer.h"

using namespace cocos2d;

namespace Benz {

BenzResultLayer* BenzResultLayer::create()
{
    auto* layer = new (std::nothrow) BenzResultLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool BenzResultLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    loadLayout();
    return true;
}

void BenzResultLayer::loadLayout()
{
    // Children of equal z-order draw in the order they are added, so the panel lies above the
    // shade and the dim, and its close button is offered a touch before the shade.
    _shade = UIShadeLayer::create();
    if (_shade) {
        addChild(_shade);
    }
    if (auto* dim = LayerColor::create(Color4B(30, 30, 30, 100))) {
        addChild(dim);
    }
    _root = CSLoader::createNode("BenzResultLayer.csb");
    addChild(_root);
    _panel = LayoutLookup::child<ui::Widget>(_root, "Panel_layout");
    _logoGroup = LayoutLookup::child(_panel, "Node_tubiao");
    _money = LayoutLookup::child<ui::TextAtlas>(_panel, "AtlasLabel_money");
    _logo = LayoutLookup::child<Sprite>(_logoGroup, "Sprite_tubiao");
    _multiplier = LayoutLookup::child<Sprite>(_logoGroup, "Sprite_beishu");
    _glow = LayoutLookup::child<Sprite>(_root, "Sprite_guang");
    _winLose = LayoutLookup::child<Sprite>(_panel, "Sprite_bei");
    // The turning runs on _glow itself, so stopAllActions on _root in playRange does not end it.
    if (_glow) {
        _glow->runAction(RepeatForever::create(RotateBy::create(3.0f, 360.0f)));
    }
    _close = LayoutLookup::child<ui::Button>(_root, "Button_close");
    if (_close) {
        _close->addTouchEventListener(CC_CALLBACK_2(BenzResultLayer::onCloseTouched, this));
    }
    setVisible(false);
}

void BenzResultLayer::setResultWin(float win)
{
    if (_money) {
        _money->setString(formatMoney(win));
    }
    // A result of exactly 0 gets the win picture.
    if (_winLose) {
        _winLose->setSpriteFrame(win < 0.0f ? "Benz/benchi_xs_shulebei.png" : "Benz/benchi_xs_yinglebei.png");
    }
}

void BenzResultLayer::setResultLogo(int type)
{
    // Entry 0 of the picture tables is an empty name, so type 0 is refused too; the earlier
    // pictures then stay.
    if (type < BENZ_SMALL_1 || type > BENZ_BIG_4) {
        log("benz: no result logo for type %d", type);
        return;
    }
    if (_logoGroup) {
        _logoGroup->setVisible(true);
    }
    if (_logo) {
        _logo->setSpriteFrame(benzTableEntry(BenzResultLogos, type));
    }
    if (_multiplier) {
        _multiplier->setSpriteFrame(benzTableEntry(BenzMultiplierPictures, type));
    }
}

void BenzResultLayer::block(bool on)
{
    // cocos2d-x asserts when a listener is registered twice, so a call that changes nothing must
    // return here.
    if (!_shade || on == _shadeRegistered) {
        return;
    }
    if (on) {
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_shade->getTouchListener(), _shade);
    } else {
        _eventDispatcher->removeEventListener(_shade->getTouchListener());
    }
    _shadeRegistered = on;
}

void BenzResultLayer::playRange(const char* name, int start, int end, const char* layoutName)
{
    if (!_root) {
        return;
    }
    auto* timeline = CSLoader::createTimeline("BenzResultLayer.csb");
    timeline->addAnimationInfo(cocostudio::timeline::AnimationInfo(name, start, end));
    // Without this an opening still running would move the same nodes as the closing.
    _root->stopAllActions();
    _root->runAction(timeline);
    timeline->play(layoutName, false);
}

void BenzResultLayer::showPanel()
{
    if (!isVisible()) {
        block(true);
        setVisible(true);
    }
    // Cancels a hide still waiting from hidePanel, which would otherwise close the reopened panel.
    stopAllActions();
    playRange("begin", 0, 85, "kaishi");
}

void BenzResultLayer::hidePanel()
{
    playRange("end", 86, 100, "jieshu");
    // A second call restarts the delay instead of queuing another hide.
    stopAllActions();
    runAction(Sequence::create(DelayTime::create(kHideDelay),
        CallFuncN::create(CC_CALLBACK_1(BenzResultLayer::onPanelHidden, this)), nullptr));
}

void BenzResultLayer::onPanelHidden(Node* /*node*/)
{
    // The close button may already have hidden the panel during the delay.
    if (isVisible()) {
        block(false);
        setVisible(false);
    }
}

void BenzResultLayer::onCloseTouched(Ref* /*sender*/, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    if (isVisible()) {
        block(false);
        setVisible(false);
    }
    // The panel is hidden and the shade released before the scene is told.
    if (_scene) {
        _scene->closeResultEarly();
    }
}

} // namespace Benz
