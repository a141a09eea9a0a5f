/*
 * Fills a settlement box loaded from a layout file and lets the player drag or close it. init()
 * looks up the columns, row templates and total texts once, and the setters write through those
 * pointers, skipping a column or text that the layout lacks. Four columns are emptied and rebuilt
 * from cloned templates on each call, while the landlord column only shows or hides prepared
 * items. onEnter() and onExit() install and remove the touch listeners as a pair, and the continue
 * button sends the ready message before the layer removes itself.
 */
#include "games/ddz/DDZUIResultLayer.h"

#include <cstdio>

#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/Money.h"
#include "net/GameConnection.h"

using namespace cocos2d;

namespace DDZ {

namespace {

const char* const kListShenfen = "ListView_shenfen";
const char* const kListNickname = "ListView_nickname";
const char* const kListWin = "ListView_win";
const char* const kListJiabei = "ListView_jiabei";
const char* const kListCoin = "ListView_coin";

} // namespace

DDZUIResultLayer::DDZUIResultLayer()
    : _root(nullptr)
    , _continueButton(nullptr)
    , _box(nullptr)
    , _landlordList(nullptr)
    , _numberList(nullptr)
    , _winList(nullptr)
    , _doubledList(nullptr)
    , _coinList(nullptr)
    , _numberModel(nullptr)
    , _winModel(nullptr)
    , _doubledModel(nullptr)
    , _coinModel(nullptr)
    , _dizhuText(nullptr)
    , _jiaofenText(nullptr)
    , _zhadanText(nullptr)
    , _huojianText(nullptr)
    , _chuntianText(nullptr)
    , _fanchunText(nullptr)
    , _zongbeishuText(nullptr)
    , _blockListener(nullptr)
    , _dragListener(nullptr)
{
}

// Releases just the four templates, matching the retains in init(). The other widget pointers are
// borrowed from the node tree and must not be released here. The macro skips null, so this also
// holds after a failed init().
DDZUIResultLayer::~DDZUIResultLayer()
{
    CC_SAFE_RELEASE(_numberModel);
    CC_SAFE_RELEASE(_winModel);
    CC_SAFE_RELEASE(_doubledModel);
    CC_SAFE_RELEASE(_coinModel);
}

DDZUIResultLayer* DDZUIResultLayer::create()
{
    auto* layer = new (std::nothrow) DDZUIResultLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    // A layer whose init() failed was never autoreleased, so it has to be deleted directly.
    delete layer;
    return nullptr;
}

bool DDZUIResultLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    // Added before the layout so that this tint, with alpha 50 of 255, draws beneath the box.
    addChild(LayerColor::create(Color4B(50, 50, 50, 50)));

    _root = CSLoader::createNode(kLayoutFile);
    addChild(_root);
    _continueButton = LayoutLookup::child<ui::Button>(_root, "Button_continue");
    if (_continueButton) {
        _continueButton->addTouchEventListener(CC_CALLBACK_2(DDZUIResultLayer::onContinueTouched, this));
    }
    _box = LayoutLookup::child<ui::Layout>(_root, "ResultKuang");

    _landlordList = LayoutLookup::child<ui::ListView>(_box, kListShenfen);
    _numberList = LayoutLookup::child<ui::ListView>(_box, kListNickname);
    _winList = LayoutLookup::child<ui::ListView>(_box, kListWin);
    _doubledList = LayoutLookup::child<ui::ListView>(_box, kListJiabei);
    _coinList = LayoutLookup::child<ui::ListView>(_box, kListCoin);
    if (_landlordList) {
        // The landlord marks draw over the neighbouring columns.
        _landlordList->setLocalZOrder(1);
    }

    // The templates are themselves items of the columns. The first removeAllItems() takes them out
    // of their list, and without the retains below they would be destroyed before they could be
    // cloned.
    _numberModel = LayoutLookup::child<ui::Text>(_numberList, "Text_nickname");
    _winModel = LayoutLookup::child<ui::Layout>(_winList, "Panel_win");
    _doubledModel = LayoutLookup::child<ui::Text>(_doubledList, "Text_jiabei");
    _coinModel = LayoutLookup::child<ui::Text>(_coinList, "Text_coin");
    CC_SAFE_RETAIN(_numberModel);
    CC_SAFE_RETAIN(_winModel);
    CC_SAFE_RETAIN(_doubledModel);
    CC_SAFE_RETAIN(_coinModel);

    _dizhuText = totalText("Text_dizhu");
    _jiaofenText = totalText("Text_jiaofen");
    _zhadanText = totalText("Text_zhadan");
    _huojianText = totalText("Text_huojian");
    _chuntianText = totalText("Text_chuntian");
    _fanchunText = totalText("Text_fanchun");
    _zongbeishuText = totalText("Text_zongbeishu");
    return true;
}

ui::Text* DDZUIResultLayer::totalText(const char* name) { return LayoutLookup::child<ui::Text>(_box, name); }

// Shared by the totals and the number rows. The buffer has ample room, as the longest int,
// -2147483648, takes 11 characters plus the terminator.
void DDZUIResultLayer::setNumber(ui::Text* text, int value)
{
    if (!text) {
        return;
    }
    char buf[32];
    snprintf(buf, sizeof(buf), "%d", value);
    text->setString(buf);
}

void DDZUIResultLayer::setDizhu(int value) { setNumber(_dizhuText, value); }
void DDZUIResultLayer::setJiaofen(int value) { setNumber(_jiaofenText, value); }
void DDZUIResultLayer::setZhadan(int value) { setNumber(_zhadanText, value); }
void DDZUIResultLayer::setHuojian(int value) { setNumber(_huojianText, value); }
void DDZUIResultLayer::setChuntian(int value) { setNumber(_chuntianText, value); }
void DDZUIResultLayer::setFanchun(int value) { setNumber(_fanchunText, value); }
void DDZUIResultLayer::setZongbeishu(int value) { setNumber(_zongbeishuText, value); }

// The clone is autoreleased and survives because the caller pushes it into a list, which retains
// it. A null template leaves the whole column empty, since each row is cloned from the same one.
template <typename T>
T* DDZUIResultLayer::cloneOf(T* model, const char* name)
{
    if (!model) {
        log("DDZUIResultLayer: no row template \"%s\" in %s; the row is left out", name, kLayoutFile);
        return nullptr;
    }
    return dynamic_cast<T*>(model->clone());
}

// Works on tags instead of clones: entry 0 drives the item tagged 100, entry 1 the one tagged 101
// and entry 2 the one tagged 102. An entry with index 3 is logged and ends the loop. A list
// shorter than three leaves the remaining items as they were.
void DDZUIResultLayer::setLandlords(const std::vector<bool>& landlords)
{
    if (!_landlordList) {
        return;
    }
    for (size_t i = 0; i < landlords.size(); ++i) {
        if (i >= static_cast<size_t>(kMaxLandlordRows)) {
            log("DDZUIResultLayer: landlord row %zu has no prepared item; ignored", i);
            break;
        }
        Node* item = _landlordList->getChildByTag(kLandlordItemTag + static_cast<int>(i));
        if (item) {
            item->setVisible(landlords[i]);
        }
    }
}

// Shares its column and template with setNames(), and both clear the list first, so whichever is
// called last decides what the column shows.
void DDZUIResultLayer::setNumbers(const std::vector<int>& numbers)
{
    if (!_numberList) {
        return;
    }
    _numberList->removeAllItems();
    for (int number : numbers) {
        if (auto* row = cloneOf(_numberModel, "Text_nickname")) {
            setNumber(row, number);
            _numberList->pushBackCustomItem(row);
        }
    }
}

void DDZUIResultLayer::setNames(const std::vector<std::string>& names)
{
    if (!_numberList) {
        return;
    }
    _numberList->removeAllItems();
    for (const std::string& name : names) {
        if (auto* row = cloneOf(_numberModel, "Text_nickname")) {
            row->setString(name);
            _numberList->pushBackCustomItem(row);
        }
    }
}

void DDZUIResultLayer::setWins(const std::vector<bool>& wins)
{
    if (!_winList) {
        return;
    }
    // Clearing first keeps a repeated call from appending a second set of rows.
    _winList->removeAllItems();
    for (bool win : wins) {
        auto* row = cloneOf(_winModel, "Panel_win");
        if (!row) {
            continue;
        }
        if (auto* image = LayoutLookup::child<ui::ImageView>(row, "Image_result")) {
            // PLIST means the name is looked up among the loaded sprite frames, so the sheet
            // holding both frames must be in the cache by now.
            image->loadTexture(win ? kWinFrame : kLoseFrame, ui::Widget::TextureResType::PLIST);
        }
        _winList->pushBackCustomItem(row);
    }
}

void DDZUIResultLayer::setDoubled(const std::vector<bool>& doubled)
{
    if (!_doubledList) {
        return;
    }
    _doubledList->removeAllItems();
    for (bool d : doubled) {
        if (auto* row = cloneOf(_doubledModel, "Text_jiabei")) {
            // Shows the player's factor, not a yes or no: {true, false, false} gives the rows 2,
            // 1, 1.
            setNumber(row, d ? 2 : 1);
            _doubledList->pushBackCustomItem(row);
        }
    }
}

void DDZUIResultLayer::setCoins(const std::vector<float>& coins)
{
    if (!_coinList) {
        return;
    }
    _coinList->removeAllItems();
    for (float coin : coins) {
        auto* row = cloneOf(_coinModel, "Text_coin");
        if (!row) {
            continue;
        }
        row->setString(formatMoney(coin));
        _coinList->pushBackCustomItem(row);
    }
}

void DDZUIResultLayer::onContinueTouched(Ref* /*sender*/, ui::Widget::TouchEventType type)
{
    // The button also reports the press, moves and cancelled touches; acting on ENDED alone sends
    // the ready message once per click.
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    AudioManager::getInstance()->playEffect(kClickSound);
    sendReady();
    // Must stay last, because removal can drop the final reference to this layer and members may
    // be gone afterwards.
    removeFromParentAndCleanup(true);
}

// The dispatcher serves nodes drawn on top first, so the box gets a touch before the layer does.
// The drag listener does not swallow, so the touch goes on to the blocking listener, which claims
// it and keeps it from the table below.
void DDZUIResultLayer::onEnter()
{
    Layer::onEnter();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();

    _blockListener = EventListenerTouchOneByOne::create();
    _blockListener->setSwallowTouches(true);
    _blockListener->onTouchBegan = CC_CALLBACK_2(DDZUIResultLayer::onTouchBegan, this);
    dispatcher->addEventListenerWithSceneGraphPriority(_blockListener, this);

    if (_box) {
        _dragListener = EventListenerTouchOneByOne::create();
        _dragListener->onTouchBegan = CC_CALLBACK_2(DDZUIResultLayer::onBoxTouchBegan, this);
        _dragListener->onTouchMoved = CC_CALLBACK_2(DDZUIResultLayer::onBoxTouchMoved, this);
        _dragListener->onTouchEnded = CC_CALLBACK_2(DDZUIResultLayer::onBoxTouchEnded, this);
        dispatcher->addEventListenerWithSceneGraphPriority(_dragListener, _box);
    }
}

// The dispatcher owns the listeners, so the pointers are cleared once they are removed. Entering
// again creates new ones.
void DDZUIResultLayer::onExit()
{
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (_blockListener) {
        dispatcher->removeEventListener(_blockListener);
        _blockListener = nullptr;
    }
    if (_dragListener) {
        dispatcher->removeEventListener(_dragListener);
        _dragListener = nullptr;
    }
    Layer::onExit();
}

bool DDZUIResultLayer::onTouchBegan(Touch* /*touch*/, Event* /*event*/) { return true; }

// Claims the touch only inside the box; a refused touch brings no move or end calls. The area is
// in the parent's coordinates, hence the conversion. A box of 400 by 300 at (480, 320) covers x
// from 280 to 680 and y from 170 to 470.
bool DDZUIResultLayer::onBoxTouchBegan(Touch* touch, Event* /*event*/)
{
    const Vec2 location = touch->getLocation();
    _lastTouch = location;
    // The box is centred on its position (anchor at the middle in the layout).
    const Size& size = _box->getContentSize();
    const Vec2& position = _box->getPosition();
    Node* parent = _box->getParent();
    const Vec2 local = parent ? parent->convertToNodeSpace(location) : location;
    Rect area(position.x - size.width / 2, position.y - size.height / 2, size.width, size.height);
    return area.containsPoint(local);
}

void DDZUIResultLayer::onBoxTouchMoved(Touch* touch, Event* /*event*/)
{
    // A last point on either axis counts as no drag under way.
    if (_lastTouch.x == 0.0f || _lastTouch.y == 0.0f) {
        return;
    }
    const Vec2 location = touch->getLocation();
    // Moves by the step since the last event, so the box keeps its offset to the finger. A move
    // from (300, 200) to (310, 195) shifts it by (10, -5).
    _box->setPosition(_box->getPosition() + (location - _lastTouch));
    _lastTouch = location;
}

// Zero is the value onBoxTouchMoved() reads as no drag under way.
void DDZUIResultLayer::onBoxTouchEnded(Touch* /*touch*/, Event* /*event*/) { _lastTouch = Vec2::ZERO; }

} // namespace DDZ
