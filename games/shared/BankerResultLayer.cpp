/*
 * Shows four money amounts on a draggable panel above a dimmed table. init builds the children and
 * the drag listener but leaves that listener unregistered; showLayer registers it and hideLayer
 * removes it again. A new layer is visible by default and showLayer does nothing on a visible
 * layer, so hideLayer has to run once before the first showLayer. Dragging moves only the panel,
 * and hideLayer undoes the move.
 */
#include "games/shared/BankerResultLayer.h"

#include "cocostudio/CocoStudio.h"
#include "common/Money.h"
#include "common/Utils.h"
#include "ui/CocosGUI.h"
#include "widgets/UIShadeLayer.h"

USING_NS_CC;

BankerResultLayer::BankerResultLayer() : _touchListener(nullptr), _root(nullptr), _shadeLayer(nullptr) {}

BankerResultLayer::~BankerResultLayer()
{
    // Only this layer's own listeners go: whatever else is registered (the
    // next scene's, for one) stays.
    if (_touchListener) {
        _eventDispatcher->removeEventListener(_touchListener);
    }
    if (_shadeLayer && _shadeLayer->getTouchListener()) {
        _eventDispatcher->removeEventListener(_shadeLayer->getTouchListener());
    }
    // Balances the retain in init.
    CC_SAFE_RELEASE(_touchListener);
}

BankerResultLayer* BankerResultLayer::create(const std::string& layoutFile, uint8_t shadeOpacity)
{
    auto* layer = new (std::nothrow) BankerResultLayer();
    if (layer && layer->init(layoutFile, shadeOpacity)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool BankerResultLayer::init(const std::string& layoutFile, uint8_t shadeOpacity)
{
    if (!Layer::init()) {
        return false;
    }
    addChild(LayerColor::create(Color4B(30, 30, 30, shadeOpacity)));
    _shadeLayer = UIShadeLayer::create();
    if (_shadeLayer) {
        addChild(_shadeLayer);
    }
    _root = CSLoader::createNode(layoutFile);
    const Size window = Director::getInstance()->getWinSize();
    // The panel starts at the exact centre; the drop is first applied by hideLayer.
    _root->setPosition(Vec2(window.width * 0.5f, window.height * 0.5f));
    addChild(_root);

    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->onTouchBegan = CC_CALLBACK_2(BankerResultLayer::onPanelTouchBegan, this);
    _touchListener->onTouchMoved = CC_CALLBACK_2(BankerResultLayer::onPanelTouchMoved, this);
    _touchListener->onTouchEnded = CC_CALLBACK_2(BankerResultLayer::onPanelTouchEnded, this);
    // A cancelled touch ends the drag just like a lifted finger, so no old drag point is left
    // behind.
    _touchListener->onTouchCancelled = CC_CALLBACK_2(BankerResultLayer::onPanelTouchEnded, this);
    // The dispatcher holds the listener only while it is registered. Without this retain it would
    // be freed before the first showLayer, or by hideLayer.
    _touchListener->retain();
    return true;
}

float BankerResultLayer::restingDrop() const { return kHiddenDrop; }

void BankerResultLayer::setResult(float bankerWin, float bankerFee, float myWin, float myFee)
{
    const char* const names[4] = {"Text_bankerwin", "Text_bankerserver", "Text_myselfwin", "Text_myselfserver"};
    // Same order as the names above, since both arrays are read with one index.
    const float values[4] = {bankerWin, bankerFee, myWin, myFee};
    for (int i = 0; i < 4; ++i) {
        if (auto* text = LayoutLookup::child<ui::Text>(_root, names[i])) {
            text->setString(formatMoney(values[i]));
        }
    }
}

void BankerResultLayer::showLayer()
{
    if (isVisible()) {
        return;
    }
    // The dispatcher asserts on a listener that is registered twice, hence the isRegistered
    // checks.
    if (_shadeLayer && _shadeLayer->getTouchListener() && !_shadeLayer->getTouchListener()->isRegistered()) {
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_shadeLayer->getTouchListener(), _shadeLayer);
    }
    if (_touchListener && !_touchListener->isRegistered()) {
        // Tied to the panel, which is drawn after the shade, so the drag listener gets a touch
        // before the shade does.
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, _root);
    }
    setVisible(true);
}

void BankerResultLayer::hideLayer()
{
    const Size window = Director::getInstance()->getWinSize();
    // Done before the visibility check so that a hidden panel is put back too. In a window 640
    // high with the default drop, y becomes 320 - 50 = 270.
    _root->setPosition(Vec2(window.width * 0.5f, window.height * 0.5f - restingDrop()));
    if (!isVisible()) {
        return;
    }
    if (_shadeLayer && _shadeLayer->getTouchListener()) {
        _eventDispatcher->removeEventListener(_shadeLayer->getTouchListener());
    }
    if (_touchListener) {
        _eventDispatcher->removeEventListener(_touchListener);
    }
    setVisible(false);
}

bool BankerResultLayer::onPanelTouchBegan(Touch* touch, Event* /*event*/)
{
    _dragPoint = touch->getLocation();
    const Size& size = _root->getContentSize();
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    // The rectangle is built around the panel's position, which fits only a centred anchor. A 400
    // by 300 panel at (480, 270) takes touches from x 280 to 680 and y 120 to 420. Returning false
    // keeps the move and end handlers from being called for that touch.
    const Rect panel(_root->getPosition().x - size.width * 0.5f, _root->getPosition().y - size.height * 0.5f,
        size.width, size.height);
    return panel.containsPoint(local);
}

void BankerResultLayer::onPanelTouchMoved(Touch* touch, Event* /*event*/)
{
    // A zero coordinate means that no drag is running; onPanelTouchEnded sets this mark.
    if (_dragPoint.x == 0.0f || _dragPoint.y == 0.0f) {
        return;
    }
    const Vec2 location = touch->getLocation();
    // The panel moves by the finger's step, not to the finger, so it does not jump: from (100,
    // 100) to (110, 95) shifts it by (10, -5).
    _root->setPosition(_root->getPosition() + (location - _dragPoint));
    _dragPoint = location;
}

void BankerResultLayer::onPanelTouchEnded(Touch* /*touch*/, Event* /*event*/) { _dragPoint = Vec2::ZERO; }
