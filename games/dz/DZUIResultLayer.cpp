#include "games/dz/DZUIResultLayer.h"

#include <new>
#include <string>

#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/Utils.h"
#include "games/dz/IDZUISceneCallback.h"

using namespace cocos2d;

DZUIResultLayer* DZUIResultLayer::create()
{
    auto* layer = new (std::nothrow) DZUIResultLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

DZUIResultLayer::~DZUIResultLayer()
{
    if (_dragListener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_dragListener);
        _dragListener->release();
        _dragListener = nullptr;
    }
    for (Ref* item : std::initializer_list<Ref*>{_nickTemplate, _flagTemplate, _rankTemplate, _winTemplate}) {
        if (item) {
            item->release();
        }
    }
}

bool DZUIResultLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    if (LayerColor* shade = LayerColor::create(Color4B(30, 30, 30, 100))) {
        addChild(shade);
    }
    buildLayout();
    addDragListener();
    return true;
}

void DZUIResultLayer::buildLayout()
{
    _root = CSLoader::createNode(kLayoutFile);
    _resultBox = LayoutLookup::child(_root, "ResultKuang");
    addChild(_root);
    _nickList = LayoutLookup::child<ui::ListView>(_resultBox, "ListView_nickname");
    _nickTemplate = LayoutLookup::child<ui::Text>(_nickList, "NickName1");
    _flagList = LayoutLookup::child<ui::ListView>(_resultBox, "ListView_sheng");
    _flagTemplate = LayoutLookup::child<ui::ImageView>(_flagList, "sheng1");
    _rankList = LayoutLookup::child<ui::ListView>(_resultBox, "ListView_rank");
    _rankTemplate = LayoutLookup::child<ui::Text>(_rankList, "rank1");
    _winList = LayoutLookup::child<ui::ListView>(_resultBox, "ListView_win");
    _winTemplate = LayoutLookup::child<ui::Text>(_winList, "win1");
    for (Ref* item : std::initializer_list<Ref*>{_nickTemplate, _flagTemplate, _rankTemplate, _winTemplate}) {
        if (item) {
            item->retain();
        }
    }
    if (auto* button = LayoutLookup::child<ui::Button>(_root, "Button_continue")) {
        button->addTouchEventListener(CC_CALLBACK_2(DZUIResultLayer::onContinueButton, this));
    }
}

void DZUIResultLayer::fillNicknames(const std::vector<int>& userIds)
{
    if (!_nickList || !_nickTemplate) {
        return;
    }
    for (int id : userIds) {
        auto* row = dynamic_cast<ui::Text*>(_nickTemplate->clone());
        if (!row) {
            continue;
        }
        row->setString(std::to_string(static_cast<unsigned int>(id)));
        row->setVisible(true);
        _nickList->pushBackCustomItem(row);
    }
}

void DZUIResultLayer::fillWins(const std::vector<float>& wins)
{
    int rank = 1;
    for (float win : wins) {
        if (_winList && _winTemplate) {
            if (auto* row = dynamic_cast<ui::Text*>(_winTemplate->clone())) {
                row->setString(toString(win));
                row->setVisible(true);
                _winList->pushBackCustomItem(row);
            }
        }
        if (_flagList && _flagTemplate) {
            if (auto* flag = dynamic_cast<ui::ImageView*>(_flagTemplate->clone())) {
                if (win <= 0.0f) {
                    flag->loadTexture(kEmptyFlag, ui::Widget::TextureResType::PLIST);
                }
                flag->setVisible(true);
                _flagList->pushBackCustomItem(flag);
            }
        }
        if (_rankList && _rankTemplate) {
            if (auto* row = dynamic_cast<ui::Text*>(_rankTemplate->clone())) {
                row->setString(std::to_string(rank));
                row->setVisible(true);
                _rankList->pushBackCustomItem(row);
            }
        }
        ++rank;
    }
}

void DZUIResultLayer::clearResults()
{
    for (ui::ListView* list : {_nickList, _flagList, _rankList, _winList}) {
        if (list) {
            list->removeAllItems();
        }
    }
    if (_resultBox) {
        const Size win = Director::getInstance()->getWinSize();
        _resultBox->setPosition(Vec2(win.width / 2, win.height / 2));
    }
    if (_dragListener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_dragListener);
        _dragListener->release();
        _dragListener = nullptr;
    }
}

void DZUIResultLayer::addDragListener()
{
    if (!_resultBox) {
        return;
    }
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // A second result before the table reset must not leave two listeners
    // moving the box twice as far.
    if (_dragListener) {
        dispatcher->removeEventListener(_dragListener);
        _dragListener->release();
        _dragListener = nullptr;
    }
    _dragListener = EventListenerTouchOneByOne::create();
    _dragListener->retain();
    _dragListener->setSwallowTouches(false);
    _dragListener->onTouchBegan = CC_CALLBACK_2(DZUIResultLayer::onDragBegan, this);
    _dragListener->onTouchMoved = CC_CALLBACK_2(DZUIResultLayer::onDragMoved, this);
    _dragListener->onTouchEnded = CC_CALLBACK_2(DZUIResultLayer::onDragEnded, this);
    dispatcher->addEventListenerWithSceneGraphPriority(_dragListener, _resultBox);
}

bool DZUIResultLayer::onDragBegan(Touch* touch, Event* /*event*/)
{
    _dragStart = touch->getLocation();
    const Size size = _resultBox->getContentSize();
    const Vec2 centre = _resultBox->getPosition();
    const Rect box(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
    return box.containsPoint(_dragStart);
}

void DZUIResultLayer::onDragMoved(Touch* touch, Event* /*event*/)
{
    if (_dragStart.x == 0.0f || _dragStart.y == 0.0f) {
        return;
    }
    const Vec2 location = touch->getLocation();
    _resultBox->setPosition(_resultBox->getPosition() + (location - _dragStart));
    _dragStart = location;
}

void DZUIResultLayer::onDragEnded(Touch* /*touch*/, Event* /*event*/)
{
    _dragStart = Vec2::ZERO;
    log("touch end");
}

void DZUIResultLayer::onContinueButton(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    AudioManager::getInstance()->playEffect(kClickSound, false);
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (button && button->getTag() == TAG_CONTINUE && _scene) {
        _scene->onContinue();
    }
}
