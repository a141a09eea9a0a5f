/*
 * Shows the results of a hand as three parallel list columns in a box that can be dragged.
 * initView takes one template row from each list, and the fill methods append clones of them, so
 * the columns line up only if names and wins come in the same order and number. Filling does not
 * clear: reset must run between two results. As reset also drops the drag listener that init
 * attached, attachDrag has to be called again before the box can be moved.
 */
#include "games/jh/JHUIResultLayer.h"

#include <new>

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/Money.h"
#include "common/Utils.h"
#include "games/jh/IJHUISceneCallback.h"

using namespace cocos2d;

JHUIResultLayer::JHUIResultLayer()
    : _box(nullptr)
    , _nicknameList(nullptr)
    , _nicknameTemplate(nullptr)
    , _winList(nullptr)
    , _winTemplate(nullptr)
    , _coinList(nullptr)
    , _coinTemplate(nullptr)
    , _continueButton(nullptr)
    , _dragListener(nullptr)
    , _callback(nullptr)
{
}

JHUIResultLayer::~JHUIResultLayer()
{
    // Pairs with the retain in attachDrag; reset nulls the pointer after its own release, so the
    // listener is not released twice.
    if (_dragListener) {
        _dragListener->release();
    }
    CC_SAFE_RELEASE(_nicknameTemplate);
    CC_SAFE_RELEASE(_winTemplate);
    CC_SAFE_RELEASE(_coinTemplate);
}

JHUIResultLayer* JHUIResultLayer::create()
{
    auto* layer = new (std::nothrow) JHUIResultLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool JHUIResultLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    // Added before the layout, so it is drawn beneath the box.
    auto* shade = LayerColor::create(Color4B(30, 30, 30, 70));
    if (shade) {
        addChild(shade);
    }
    initView();
    attachDrag();
    return true;
}

void JHUIResultLayer::initView()
{
    Node* root = CSLoader::createNode(kLayoutFile);
    addChild(root);
    _box = LayoutLookup::child(root, "ResultKuang");
    if (_box) {
        // Dragging changes the box's position, so the layout's own one is kept for reset.
        _boxHome = _box->getPosition();
    }
    _nicknameList = LayoutLookup::child<ui::ListView>(_box, "ListView_nickname");
    _winList = LayoutLookup::child<ui::ListView>(_box, "ListView_win");
    _coinList = LayoutLookup::child<ui::ListView>(_box, "ListView_coin");
    _nicknameTemplate = LayoutLookup::child<ui::Text>(_nicknameList, "Text_nickname");
    _winTemplate = LayoutLookup::child<ui::ImageView>(_winList, "ImageView_win");
    _coinTemplate = LayoutLookup::child<ui::Text>(_coinList, "Text_coin");
    // The templates are rows of the lists themselves. reset empties the lists, which drops the
    // lists' references, and without these retains the next clone would read a freed widget.
    CC_SAFE_RETAIN(_nicknameTemplate);
    CC_SAFE_RETAIN(_winTemplate);
    CC_SAFE_RETAIN(_coinTemplate);
    _continueButton = LayoutLookup::find<ui::Button>(root, "Button_continue");
    if (_continueButton) {
        _continueButton->addTouchEventListener(CC_CALLBACK_2(JHUIResultLayer::onContinueButton, this));
    }
}

// The first call also takes the layout's template rows off the lists; until then they stand above
// the filled ones.
void JHUIResultLayer::reset()
{
    for (ui::ListView* list : {_nicknameList, _winList, _coinList}) {
        if (list) {
            list->removeAllItems();
            list->removeAllChildren();
        }
    }
    if (_box) {
        _box->setPosition(_boxHome);
    }
    if (_dragListener) {
        getEventDispatcher()->removeEventListener(_dragListener);
        _dragListener->release();
        // Null tells attachDrag and the destructor that nothing is left to release, and makes
        // isDraggable false.
        _dragListener = nullptr;
    }
    _touchStart = Vec2::ZERO;
}

void JHUIResultLayer::fillNicknames(const std::vector<int>& userIds)
{
    if (!_nicknameList || !_nicknameTemplate) {
        cocos2d::log("zha jin hua: the result box has no nickname column");
        return;
    }
    for (int id : userIds) {
        // clone returns a plain Widget, so the cast is needed to reach setString; the list then
        // keeps the row.
        if (auto* row = dynamic_cast<ui::Text*>(_nicknameTemplate->clone())) {
            row->setString(toString<int>(id));
            _nicknameList->pushBackCustomItem(row);
        }
    }
}

void JHUIResultLayer::fillNicknames(const std::vector<std::string>& names)
{
    if (!_nicknameList || !_nicknameTemplate) {
        cocos2d::log("zha jin hua: the result box has no nickname column");
        return;
    }
    for (const std::string& name : names) {
        if (auto* row = dynamic_cast<ui::Text*>(_nicknameTemplate->clone())) {
            row->setString(name);
            _nicknameList->pushBackCustomItem(row);
        }
    }
}

// Each amount adds one row to the coin column and one to the flag column, and a column missing
// from the layout is skipped without stopping the other. Zero counts as no win in both: 12.5 gets
// the yellow text and the template's flag, while 0 and -3 get the pale blue text and kNullFlag.
void JHUIResultLayer::fillWins(const std::vector<float>& wins)
{
    for (float win : wins) {
        if (_coinList && _coinTemplate) {
            if (auto* row = dynamic_cast<ui::Text*>(_coinTemplate->clone())) {
                row->setString(formatMoney(win));
                // Losses read apart from wins at a glance.
                row->setTextColor(win > 0.0f ? Color4B(255, 224, 102, 255) : Color4B(200, 220, 255, 255));
                _coinList->pushBackCustomItem(row);
            }
        }
        if (_winList && _winTemplate) {
            if (auto* flag = dynamic_cast<ui::ImageView*>(_winTemplate->clone())) {
                if (win <= 0.0f) {
                    // PLIST looks the name up among the loaded sprite frames rather than as a file
                    // of its own.
                    flag->loadTexture(kNullFlag, ui::Widget::TextureResType::PLIST);
                }
                _winList->pushBackCustomItem(flag);
            }
        }
    }
}

void JHUIResultLayer::attachDrag()
{
    if (!_box) {
        return;
    }
    if (_dragListener) {
        // A second result before the reset keeps one listener, not two.
        getEventDispatcher()->removeEventListener(_dragListener);
        _dragListener->release();
        _dragListener = nullptr;
    }
    _dragListener = EventListenerTouchOneByOne::create();
    // The dispatcher holds its own reference; this one keeps the pointer valid until reset, the
    // next attachDrag or the destructor releases it.
    _dragListener->retain();
    // A touch that onDragBegan accepts goes no further to listeners behind the box.
    _dragListener->setSwallowTouches(true);
    _dragListener->onTouchBegan = CC_CALLBACK_2(JHUIResultLayer::onDragBegan, this);
    _dragListener->onTouchMoved = CC_CALLBACK_2(JHUIResultLayer::onDragMoved, this);
    _dragListener->onTouchEnded = CC_CALLBACK_2(JHUIResultLayer::onDragEnded, this);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_dragListener, _box);
}

// The box's position is taken as its centre, so the hit area fits only an anchor in the middle. A
// 400 by 300 box at (640, 360) accepts touches from (440, 210) to (840, 510). Returning false
// leaves the touch to other listeners, and no move or end follows for it.
bool JHUIResultLayer::onDragBegan(Touch* touch, Event* /*event*/)
{
    if (!_box || !isVisible()) {
        return false;
    }
    _touchStart = touch->getLocation();
    const Size& size = _box->getContentSize();
    const Vec2 at = _box->getParent() ? _box->getParent()->convertToNodeSpace(_touchStart) : _touchStart;
    const Vec2 centre = _box->getPosition();
    const Rect area(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
    return area.containsPoint(at);
}

void JHUIResultLayer::onDragMoved(Touch* touch, Event* /*event*/)
{
    // A zero in either coordinate stands for no running drag, the state reset and onDragEnded
    // leave behind.
    if (!_box || _touchStart.x == 0.0f || _touchStart.y == 0.0f) {
        return;
    }
    const Vec2 location = touch->getLocation();
    _box->setPosition(_box->getPosition() + (location - _touchStart));
    // Moving the start along makes each event add only the newest step: from (100, 100) to (130,
    // 90) shifts the box by (30, -10), and the next event counts from (130, 90).
    _touchStart = location;
}

void JHUIResultLayer::onDragEnded(Touch* /*touch*/, Event* /*event*/) { _touchStart = Vec2::ZERO; }

void JHUIResultLayer::onContinueButton(Ref* sender, ui::Widget::TouchEventType type)
{
    // The button reports press, move and release alike; only a release on it counts, so the click
    // sounds once.
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    AudioManager::getInstance()->playEffect(kClickSound, false);
    auto* widget = dynamic_cast<Node*>(sender);
    // The tag comes from the layout file, so it has to stay equal to kContinueTag there; otherwise
    // the button only clicks.
    if (widget && widget->getTag() == kContinueTag && _callback) {
        _callback->onContinue();
    }
}
