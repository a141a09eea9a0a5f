/*
 * Loads a layout, takes a template row out of each of its four lists, and clones those templates
 * to build a result table. Row i of each list belongs to the same player, so names and wins must
 * be passed in the same order. Filling only appends, so old rows have to be cleared before the
 * next result. Clearing also ends dragging, which then has to be enabled again. A finished press
 * on the continue button runs the action the owner has set.
 */
#include "games/shared/PokerResultLayer.h"

#include <algorithm>

#include "cocos2d.h"

#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/Money.h"
#include "common/Utils.h"
#include "games/shared/PokerPressLog.h"
#include "games/shared/ResultNames.h"
#include "ui/CocosGUI.h"

USING_NS_CC;

PokerResultLayer::PokerResultLayer()
    : _root(nullptr)
    , _box(nullptr)
    , _nicknameList(nullptr)
    , _nicknameTemplate(nullptr)
    , _flagList(nullptr)
    , _flagTemplate(nullptr)
    , _rankList(nullptr)
    , _rankTemplate(nullptr)
    , _winList(nullptr)
    , _winTemplate(nullptr)
    , _continueButton(nullptr)
    , _dragListener(nullptr)
{
}

PokerResultLayer::~PokerResultLayer()
{
    // The listener's callbacks hold a bare pointer to this layer, so it goes first. The releases
    // below match the retains in init and skip templates that were not found.
    removeDrag();
    CC_SAFE_RELEASE(_nicknameTemplate);
    CC_SAFE_RELEASE(_flagTemplate);
    CC_SAFE_RELEASE(_rankTemplate);
    CC_SAFE_RELEASE(_winTemplate);
}

PokerResultLayer* PokerResultLayer::create(const std::string& layoutFile, uint8_t shadeOpacity)
{
    auto* layer = new (std::nothrow) PokerResultLayer();
    if (layer && layer->init(layoutFile, shadeOpacity)) {
        layer->autorelease();
        return layer;
    }
    // The destructor copes with a half-built layer: pointers init did not reach are still null.
    delete layer;
    return nullptr;
}

bool PokerResultLayer::init(const std::string& layoutFile, uint8_t shadeOpacity)
{
    if (!Layer::init()) {
        return false;
    }
    addChild(LayerColor::create(Color4B(30, 30, 30, shadeOpacity)));
    _root = CSLoader::createNode(layoutFile);
    if (!_root) {
        return false;
    }
    addChild(_root);
    _box = LayoutLookup::child(_root, "ResultKuang");
    // The templates are kept for the rows: emptying a list takes them out too.
    _nicknameList = LayoutLookup::child<ui::ListView>(_box, "ListView_nickname");
    _nicknameTemplate = LayoutLookup::child<ui::Text>(_nicknameList, "NickName1");
    _flagList = LayoutLookup::child<ui::ListView>(_box, "ListView_sheng");
    _flagTemplate = LayoutLookup::child<ui::ImageView>(_flagList, "sheng1");
    _rankList = LayoutLookup::child<ui::ListView>(_box, "ListView_rank");
    _rankTemplate = LayoutLookup::child<ui::Text>(_rankList, "rank1");
    _winList = LayoutLookup::child<ui::ListView>(_box, "ListView_win");
    _winTemplate = LayoutLookup::child<ui::Text>(_winList, "win1");
    // Taken before the lists are emptied, since a list may hold the last reference to its
    // template.
    CC_SAFE_RETAIN(_nicknameTemplate);
    CC_SAFE_RETAIN(_flagTemplate);
    CC_SAFE_RETAIN(_rankTemplate);
    CC_SAFE_RETAIN(_winTemplate);
    // The templates are patterns, not rows: the lists start empty.
    ui::ListView* lists[4] = {_nicknameList, _flagList, _rankList, _winList};
    for (ui::ListView* list : lists) {
        if (list) {
            list->removeAllItems();
        }
    }
    _continueButton = LayoutLookup::child<ui::Button>(_root, "Button_continue");
    if (_continueButton) {
        _continueButton->addTouchEventListener(
            [this](Ref* sender, ui::Widget::TouchEventType type) { onContinueButton(sender, static_cast<int>(type)); });
    }
    enableDrag();
    return true;
}

namespace {

// A clone of the template appended to the list; null when either is missing.
template <typename T>
T* appendRow(ui::ListView* list, T* rowTemplate)
{
    if (!list || !rowTemplate) {
        return nullptr;
    }
    T* row = dynamic_cast<T*>(rowTemplate->clone());
    if (row) {
        // A clone takes over the template's visibility, so a template hidden in the layout would
        // give hidden rows.
        row->setVisible(true);
        list->pushBackCustomItem(row);
    }
    return row;
}

} // namespace

void PokerResultLayer::fillNicknames(const std::vector<std::string>& ids)
{
    for (const std::string& id : ids) {
        if (ui::Text* row = appendRow(_nicknameList, _nicknameTemplate)) {
            row->setString(id);
        }
    }
}

void PokerResultLayer::fillWins(const std::vector<float>& wins)
{
    const std::vector<int> ranks = resultRanks(wins);
    for (size_t i = 0; i < wins.size(); ++i) {
        const float win = wins[i];
        if (ui::Text* row = appendRow(_winList, _winTemplate)) {
            row->setString(formatMoney(win));
        }
        // Losers get a flag row too, with the empty picture, so the flag column stays level with
        // the others. With wins 5, -2 and 0, only the first row keeps the template's flag.
        if (ui::ImageView* flag = appendRow(_flagList, _flagTemplate)) {
            if (win <= 0.0f) {
                flag->loadTexture(kEmptyFlag, ui::Widget::TextureResType::PLIST);
            }
        }
        if (ui::Text* row = appendRow(_rankList, _rankTemplate)) {
            row->setString(toString(ranks[i]));
        }
    }
}

void PokerResultLayer::enableDrag()
{
    removeDrag();
    if (!_box) {
        return;
    }
    _dragListener = EventListenerTouchOneByOne::create();
    _dragListener->onTouchBegan = CC_CALLBACK_2(PokerResultLayer::onDragBegan, this);
    _dragListener->onTouchMoved = CC_CALLBACK_2(PokerResultLayer::onDragMoved, this);
    _dragListener->onTouchEnded = CC_CALLBACK_2(PokerResultLayer::onDragEnded, this);
    _dragListener->onTouchCancelled = CC_CALLBACK_2(PokerResultLayer::onDragEnded, this);
    // create returns an autoreleased object; this reference keeps the pointer usable in removeDrag
    // even if the dispatcher has already let the listener go.
    _dragListener->retain();
    _eventDispatcher->addEventListenerWithSceneGraphPriority(_dragListener, _box);
}

void PokerResultLayer::removeDrag()
{
    if (_dragListener) {
        _eventDispatcher->removeEventListener(_dragListener);
        _dragListener->release();
        _dragListener = nullptr;
    }
}

void PokerResultLayer::clearResults()
{
    ui::ListView* lists[4] = {_nicknameList, _flagList, _rankList, _winList};
    for (ui::ListView* list : lists) {
        if (list) {
            list->removeAllItems();
        }
    }
    if (_box) {
        const Size window = Director::getInstance()->getWinSize();
        _box->setPosition(Vec2(window.width * 0.5f, window.height * 0.5f));
    }
    removeDrag();
}

void PokerResultLayer::keepBoxAbove(float y)
{
    if (!_box || !_box->getParent()) {
        return;
    }
    const Size& size = _box->getContentSize();
    const float bottom = _box->convertToWorldSpace(Vec2::ZERO).y;
    const float top = _box->convertToWorldSpace(Vec2(size.width, size.height)).y;
    const float room = Director::getInstance()->getWinSize().height - top;
    // The smaller of the lift needed and the room above wins. With y 250, the bottom at 200, the
    // top at 600 and a window 640 high, the box needs 50 but has room for 40, so it rises 40.
    const float lift = std::min(y - bottom, room);
    // Zero or less means the box already stands high enough or has no room above; it is not pushed
    // down.
    if (!(lift > 0.0f)) {
        return;
    }
    Node* parent = _box->getParent();
    // The lift is in world units, so it is added there and converted back; added to the position
    // directly, it would be off under a scaled parent.
    const Vec2 at = parent->convertToWorldSpace(_box->getPosition()) + Vec2(0.0f, lift);
    _box->setPosition(parent->convertToNodeSpace(at));
}

bool PokerResultLayer::onDragBegan(Touch* touch, Event* /*event*/)
{
    _lastTouch = touch->getLocation();
    if (!_box || !isVisible()) {
        return false;
    }
    // The position is taken as the box's centre: at (640, 360) with size 800 x 400 it covers x 240
    // to 1040 and y 160 to 560. After a false result, no move or end follows for this touch.
    const Size& size = _box->getContentSize();
    const Vec2& at = _box->getPosition();
    const Rect box(at.x - size.width * 0.5f, at.y - size.height * 0.5f, size.width, size.height);
    return box.containsPoint(_lastTouch);
}

void PokerResultLayer::onDragMoved(Touch* touch, Event* /*event*/)
{
    // Zero is the mark for no drag in progress, set by onDragEnded.
    if (_lastTouch.x == 0.0f || _lastTouch.y == 0.0f || !_box) {
        return;
    }
    const Vec2 location = touch->getLocation();
    // Moves by the step since the last event: a touch going from (300, 200) to (310, 195) shifts
    // the box by (10, -5).
    _box->setPosition(_box->getPosition() + (location - _lastTouch));
    _lastTouch = location;
}

void PokerResultLayer::onDragEnded(Touch* /*touch*/, Event* /*event*/) { _lastTouch = Vec2::ZERO; }

void PokerResultLayer::onContinueButton(Ref* sender, int touchType)
{
    pokerPressLog("result box continue touch %d", touchType);
    if (touchType != static_cast<int>(ui::Widget::TouchEventType::ENDED)) {
        return;
    }
    AudioManager::getInstance()->playEffect(kClickSound, false);
    auto* button = dynamic_cast<ui::Button*>(sender);
    // Calling an empty std::function would throw, so with no action set the press gives only its
    // click sound.
    if (button && button->getTag() == kContinueTag && _continueAction) {
        _continueAction();
    }
}
