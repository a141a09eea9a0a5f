/*
 * Shows a round's result as a table made of parallel list views, one per column, in a box the
 * player can drag. initResult loads the layout and keeps a template row per column; the fill
 * methods then append one clone per value. Row n is therefore the nth entry of each list, and
 * callers must pass vectors of equal length and order. Filling again without reset() adds rows
 * below the old ones. The continue button sends the ready request and then tells the callback.
 */
#include "games/shared/GrabTableResultLayer.h"

#include <sstream>

#include "2d/Layer.h"
#include "base/Director.h"
#include "base/Log.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/Money.h"
#include "event/EventDispatcher.h"
#include "event/EventListenerTouch.h"
#include "event/Touch.h"
#include "net/GameConnection.h"
#include "ui/CocosGUI.h"

using namespace cocos2d;

namespace {

// The list and its row template, by column.
const char* const kListNames[]
    = {"ListView_nickname", "ListView_zhuang", "ListView_paixing", "ListView_win", "ListView_dizhu", "ListView_coin"};
const char* const kTemplateNames[]
    = {"Text_nickname", "ImageView_zhuang", "Text_paixing", "ImageView_win", "Text_dizhu", "Text_coin"};

// Alpha 70 of 255 is about 27 percent, so the table stays visible behind the box.
const Color4B kShade(30, 30, 30, 70);

} // namespace

GrabTableResultLayer::GrabTableResultLayer()
    : _skin{}
    , _callback(nullptr)
    , _box(nullptr)
    , _lists{}
    , _templates{}
    , _dragListener(nullptr)
{
}

GrabTableResultLayer::~GrabTableResultLayer()
{
    // initResult attaches the drag before the layer enters a scene, so a layer that never enters
    // one gets no onExit and the listener has to be removed here.
    removeDrag();
    for (ui::Widget*& t : _templates) {
        CC_SAFE_RELEASE_NULL(t);
    }
}

bool GrabTableResultLayer::initResult(const GrabTableResultSkin& skin)
{
    if (!Layer::init()) {
        return false;
    }
    // Stored before initView, which reads the layout name and the win column switch from it.
    _skin = skin;
    addChild(LayerColor::create(kShade));
    initView();
    attachDrag();
    return true;
}

void GrabTableResultLayer::initView()
{
    Node* root = CSLoader::createNode(_skin.layoutFile);
    if (!root) {
        log("GrabTableResultLayer: no layout %s", _skin.layoutFile);
        // The box, lists and templates stay null here, so the fill methods and the drag do
        // nothing, while initResult still succeeds and the shade shows.
        return;
    }
    addChild(root);
    _box = LayoutLookup::child<ui::Layout>(root, "ResultKuang");
    if (_box) {
        // Remembered before any drag can move the box; reset() returns it to this point.
        _home = _box->getPosition();
    }
    for (int c = 0; c < COLUMNS; ++c) {
        if (c == WIN_FLAG && !_skin.winColumn) {
            // The column's list and template stay null, so cloneRow gives no row for it.
            continue;
        }
        _lists[c] = LayoutLookup::child<ui::ListView>(_box, kListNames[c]);
        _templates[c] = LayoutLookup::child<ui::Widget>(_lists[c], kTemplateNames[c]);
        // The template sits inside its list, so emptying the list in reset() would free it. This
        // reference keeps it ready for cloning until the destructor releases it.
        CC_SAFE_RETAIN(_templates[c]);
    }
    if (auto* button = LayoutLookup::child<ui::Button>(root, "Button_continue")) {
        button->addTouchEventListener(CC_CALLBACK_2(GrabTableResultLayer::onContinueButton, this));
    }
}

ui::ListView* GrabTableResultLayer::getList(const std::string& name) const
{
    for (int c = 0; c < COLUMNS; ++c) {
        if (name == kListNames[c]) {
            return _lists[c];
        }
    }
    return nullptr;
}

// Appends a copy of the column's template and returns it for filling, or null when the column has
// no list or template. The row is in the list before the caller casts it, so a row of an
// unexpected widget type stays there with the template's content.
ui::Widget* GrabTableResultLayer::cloneRow(int column)
{
    if (!_lists[column] || !_templates[column]) {
        return nullptr;
    }
    ui::Widget* row = _templates[column]->clone();
    if (row) {
        row->setVisible(true);
        _lists[column]->pushBackCustomItem(row);
    }
    return row;
}

std::string GrabTableResultLayer::amountText(float value) { return formatMoney(value); }

void GrabTableResultLayer::fillNicknames(const std::vector<std::string>& userIds)
{
    for (const std::string& id : userIds) {
        if (auto* row = dynamic_cast<ui::Text*>(cloneRow(NICKNAME))) {
            row->setString(id);
        }
    }
}

void GrabTableResultLayer::fillBankers(const std::vector<bool>& bankers)
{
    for (bool banker : bankers) {
        auto* row = dynamic_cast<ui::ImageView*>(cloneRow(BANKER));
        if (row && !banker) {
            // A banker's row keeps the template's picture. The others swap theirs but still take
            // up a row, which keeps the columns level: {false, true, false} gives three rows with
            // the second unchanged.
            row->loadTexture(_skin.nullFlag, ui::Widget::TextureResType::PLIST);
        }
    }
}

void GrabTableResultLayer::fillCardTypes(const std::vector<int>& types)
{
    for (int type : types) {
        if (auto* row = dynamic_cast<ui::Text*>(cloneRow(CARD_TYPE))) {
            row->setString(_skin.cardTypeName ? _skin.cardTypeName(type) : std::string());
        }
    }
}

void GrabTableResultLayer::fillWinFlags(const std::vector<bool>& winFlags)
{
    if (!_skin.winColumn) {
        return;
    }
    for (bool won : winFlags) {
        auto* row = dynamic_cast<ui::ImageView*>(cloneRow(WIN_FLAG));
        if (row && !won) {
            row->loadTexture(_skin.nullFlag, ui::Widget::TextureResType::PLIST);
        }
    }
}

void GrabTableResultLayer::fillBets(const std::vector<float>& bets)
{
    for (float bet : bets) {
        if (auto* row = dynamic_cast<ui::Text*>(cloneRow(BET))) {
            // The banker bets nothing: its cell stays blank.
            row->setString(bet == 0.0f ? std::string(" ") : amountText(bet));
        }
    }
}

void GrabTableResultLayer::fillWins(const std::vector<float>& wins)
{
    for (float win : wins) {
        if (auto* row = dynamic_cast<ui::Text*>(cloneRow(WIN))) {
            row->setString(amountText(win));
        }
    }
}

void GrabTableResultLayer::attachDrag()
{
    if (!_box) {
        return;
    }
    // A second result before a reset must not leave two drags on the box.
    removeDrag();
    _dragListener = EventListenerTouchOneByOne::create();
    // create() returns an autoreleased listener. This reference keeps the pointer valid whatever
    // the dispatcher does with it, and removeDrag() gives it back.
    _dragListener->retain();
    _dragListener->onTouchBegan = CC_CALLBACK_2(GrabTableResultLayer::onTouchBegan, this);
    _dragListener->onTouchMoved = CC_CALLBACK_2(GrabTableResultLayer::onTouchMoved, this);
    _dragListener->onTouchEnded = CC_CALLBACK_2(GrabTableResultLayer::onTouchEnded, this);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_dragListener, _box);
}

// Clearing the pointer makes a repeated call harmless, which matters because reset(), onExit(),
// attachDrag() and the destructor all come through here.
void GrabTableResultLayer::removeDrag()
{
    if (!_dragListener) {
        return;
    }
    Director::getInstance()->getEventDispatcher()->removeEventListener(_dragListener);
    _dragListener->release();
    _dragListener = nullptr;
}

bool GrabTableResultLayer::onTouchBegan(Touch* touch, Event* /*event*/)
{
    if (!_box) {
        return false;
    }
    const Vec2 location = touch->getLocation();
    _touchPoint = location;
    Node* parent = _box->getParent();
    // The box's position is in its parent's coordinates, so the touch has to be converted before
    // the two are compared.
    const Vec2 local = parent ? parent->convertToNodeSpace(location) : location;
    const Size& size = _box->getContentSize();
    const Vec2& position = _box->getPosition();
    // The rectangle takes the position as the box's centre: a box of 400 by 300 at (480, 320)
    // covers x 280 to 680 and y 170 to 470. A touch outside is refused, and the dispatcher then
    // sends no moves for it.
    const Rect area(position.x - size.width / 2, position.y - size.height / 2, size.width, size.height);
    return area.containsPoint(local);
}

void GrabTableResultLayer::onTouchMoved(Touch* touch, Event* /*event*/)
{
    // A point with a zero coordinate counts as no drag under way.
    if (!_box || _touchPoint.x == 0.0f || _touchPoint.y == 0.0f) {
        return;
    }
    const Vec2 location = touch->getLocation();
    // Moves by the step since the last event: a touch going from (100, 100) to (110, 95) takes a
    // box at (480, 320) to (490, 315).
    _box->setPosition(_box->getPosition() + (location - _touchPoint));
    // Without this the distance already covered would be added again at the next move.
    _touchPoint = location;
}

void GrabTableResultLayer::onTouchEnded(Touch* /*touch*/, Event* /*event*/) { _touchPoint = Vec2::ZERO; }

void GrabTableResultLayer::reset()
{
    for (ui::ListView* list : _lists) {
        if (list) {
            list->removeAllChildren();
        }
    }
    if (_box) {
        _box->setPosition(_home);
    }
    // The box cannot be dragged after a reset until attachDrag() runs again.
    removeDrag();
}

// Entering a scene again does not bring the drag back; attachDrag() has to be called for that.
void GrabTableResultLayer::onExit()
{
    removeDrag();
    Layer::onExit();
}

void GrabTableResultLayer::onContinueButton(Ref* sender, ui::Widget::TouchEventType type)
{
    // A press also reports its beginning, moves and cancelling; acting on ENDED alone gives one
    // sound and one request per tap.
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    AudioManager::getInstance()->playEffect(_skin.clickSound);
    auto* node = dynamic_cast<Node*>(sender);
    // The sound plays for whichever button reports here, but the round goes on only for the one
    // with the continue tag.
    if (node && node->getTag() == kContinueTag) {
        continueRound();
    }
}

void GrabTableResultLayer::continueRound()
{
    // The request goes out even without a callback, and has been made by the time onContinue()
    // runs.
    sendReady();
    if (_callback) {
        _callback->onContinue();
    }
}
