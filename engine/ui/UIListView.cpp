/*
 * Keeps an ordered list of item widgets in step with the children of a scroll view's inner
 * container and places them in one column or row. Its insert and remove methods change _items and
 * the container together and end in doLayout(), while gravity, margin, direction and size changes
 * only raise _refreshViewDirty. Before drawing, and before the base class computes a scroll
 * target, updateLayoutIfNeeded() runs the layout if that flag is set or an item's scaled size
 * differs from the one last recorded. Touches reported by children are traced back to an item
 * index and passed to the list's listener.
 */
#include "ui/UIListView.h"

#include <cmath>

#include "base/Log.h"

namespace cocos2d {
namespace ui {

ListView::ListView()
    : _model(nullptr)
    , _gravity(Gravity::CENTER_VERTICAL)
    , _itemsMargin(0.0f)
    , _refreshViewDirty(true)
    , _curSelectedIndex(-1)
{
}

ListView::~ListView() { CC_SAFE_RELEASE_NULL(_model); }

ListView* ListView::create()
{
    auto* view = new (std::nothrow) ListView();
    if (view && view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool ListView::init()
{
    if (!ScrollView::init()) {
        return false;
    }
    setDirection(Direction::VERTICAL);
    return true;
}

// --- items ---

void ListView::setItemModel(Widget* model)
{
    if (model == _model) {
        return;
    }
    // The retain comes before the release, so the new model stays alive even if the old one held
    // the last reference to it.
    CC_SAFE_RETAIN(model);
    CC_SAFE_RELEASE(_model);
    _model = model;
}

void ListView::pushBackDefaultItem()
{
    if (!_model) {
        log("ListView::pushBackDefaultItem: no item model");
        return;
    }
    // Items are clones, so one model can serve for many rows; addItemAt() would refuse the model
    // itself once it had a parent.
    pushBackCustomItem(_model->clone());
}

void ListView::insertDefaultItem(ssize_t index)
{
    if (!_model) {
        log("ListView::insertDefaultItem: no item model");
        return;
    }
    insertCustomItem(_model->clone(), index);
}

void ListView::pushBackCustomItem(Widget* item) { addItemAt(item, _items.size(), item ? item->getLocalZOrder() : 0); }

void ListView::insertCustomItem(Widget* item, ssize_t index)
{
    if (index < 0) {
        log("ListView::insertCustomItem: index %zd out of range; added first", index);
        index = 0;
    }
    // Index 7 in a list of 3 becomes 3, which appends. A null item gets this far with z order 0
    // and is turned away in addItemAt().
    addItemAt(item, std::min<ssize_t>(index, _items.size()), item ? item->getLocalZOrder() : 0);
}

void ListView::addItemAt(Widget* item, ssize_t index, int localZOrder)
{
    if (!item) {
        log("ListView: a null item is ignored");
        return;
    }
    if (item->getParent()) {
        log("ListView: the item already has a parent");
        return;
    }
    _items.insert(index, item);
    // The qualified call goes straight to the container; this class's own addChild() would lead
    // back here.
    ScrollView::addChild(item, localZOrder, item->getTag());
    doLayout();
}

void ListView::removeLastItem()
{
    if (_items.empty()) {
        return;
    }
    removeItem(_items.size() - 1);
}

void ListView::removeItem(ssize_t index)
{
    Widget* item = getItem(index);
    if (!item) {
        log("ListView::removeItem: index %zd out of range (%zd items)", index, _items.size());
        return;
    }
    removeChild(item, true);
}

void ListView::removeAllItems() { removeAllChildren(); }

Widget* ListView::getItem(ssize_t index) const
{
    if (index < 0 || index >= _items.size()) {
        return nullptr;
    }
    return _items.at(index);
}

ssize_t ListView::getIndex(Widget* item) const
{
    if (!item) {
        return -1;
    }
    return _items.getIndex(item);
}

void ListView::setGravity(Gravity gravity)
{
    _gravity = gravity;
    // Takes effect at the next updateLayoutIfNeeded(), so several changed settings cost one
    // layout.
    _refreshViewDirty = true;
}

void ListView::setItemsMargin(float margin)
{
    _itemsMargin = margin;
    _refreshViewDirty = true;
}

void ListView::setDirection(Direction dir)
{
    if (dir == Direction::BOTH || dir == Direction::NONE) {
        log("ListView: a list scrolls one way; VERTICAL used");
        dir = Direction::VERTICAL;
    }
    ScrollView::setDirection(dir);
    _refreshViewDirty = true;
}

// --- children: every widget child is an item ---

void ListView::addChild(Node* child)
{
    addChild(child, child ? child->getLocalZOrder() : 0, child ? child->getTag() : INVALID_TAG);
}

void ListView::addChild(Node* child, int localZOrder)
{
    addChild(child, localZOrder, child ? child->getTag() : INVALID_TAG);
}

void ListView::addChild(Node* child, int localZOrder, int tag)
{
    auto* widget = dynamic_cast<Widget*>(child);
    // Only a widget without a parent becomes an item. Other nodes are handed to the container
    // without an entry in _items and so take no part in the layout.
    if (widget && !widget->getParent()) {
        // Set before the insertion, because addItemAt() passes on the item's own tag.
        widget->setTag(tag);
        addItemAt(widget, _items.size(), localZOrder);
        return;
    }
    ScrollView::addChild(child, localZOrder, tag);
}

void ListView::addChild(Node* child, int localZOrder, const std::string& name)
{
    auto* widget = dynamic_cast<Widget*>(child);
    if (widget && !widget->getParent()) {
        widget->setName(name);
        addItemAt(widget, _items.size(), localZOrder);
        return;
    }
    ScrollView::addChild(child, localZOrder, name);
}

void ListView::removeChild(Node* child, bool cleanup)
{
    auto* widget = dynamic_cast<Widget*>(child);
    if (widget) {
        ssize_t index = _items.getIndex(widget);
        if (index >= 0) {
            // Held until it has left the container.
            widget->retain();
            _items.erase(index);
            ScrollView::removeChild(child, cleanup);
            widget->release();
            doLayout();
            return;
        }
    }
    ScrollView::removeChild(child, cleanup);
}

void ListView::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void ListView::removeAllChildrenWithCleanup(bool cleanup)
{
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    _items.clear();
    _curSelectedIndex = -1;
    doLayout();
}

// --- layout ---

namespace {

Size scaledSize(const Node* node)
{
    // The absolute scale gives a mirrored item (scale -1) a positive size.
    return Size(node->getContentSize().width * std::fabs(node->getScaleX()),
        node->getContentSize().height * std::fabs(node->getScaleY()));
}

} // namespace

bool ListView::itemsChanged() const
{
    // The count also reveals changes made directly through getItems(). It has to be tested first,
    // since the loop below indexes _laidOutSizes by item.
    if (_laidOutSizes.size() != static_cast<size_t>(_items.size()) || !_laidOutViewSize.equals(_contentSize)) {
        return true;
    }
    for (ssize_t i = 0; i < _items.size(); ++i) {
        if (!scaledSize(_items.at(i)).equals(_laidOutSizes[static_cast<size_t>(i)])) {
            return true;
        }
    }
    return false;
}

// Works in two passes: the first records the scaled sizes and adds up the length, the second
// places the items once the container has its final size. The recorded sizes are what
// itemsChanged() compares with later.
void ListView::doLayout()
{
    _refreshViewDirty = false;
    _laidOutViewSize = _contentSize;
    _laidOutSizes.clear();
    const bool vertical = _direction != Direction::HORIZONTAL;
    float total = 0.0f;
    for (ssize_t i = 0; i < _items.size(); ++i) {
        Size size = scaledSize(_items.at(i));
        _laidOutSizes.push_back(size);
        total += vertical ? size.height : size.width;
        if (i > 0) {
            total += _itemsMargin;
        }
    }
    // The container holds every item (and is never smaller than the view).
    Size inner = vertical ? Size(_contentSize.width, total) : Size(total, _contentSize.height);
    if (!inner.equals(getInnerContainerSize())) {
        setInnerContainerSize(inner);
    }
    // Read back instead of using inner, because setInnerContainerSize() raises it to at least the
    // view's size. A short column therefore still starts at the top of the view.
    const Size& box = getInnerContainerSize();
    // A column starts at the top edge and runs down. In a container 200 high, with anchors at 0.5,
    // items 50 high and a margin of 10, the first item gets y = 200 - 25 = 175 and the second y =
    // 140 - 25 = 115.
    float cursor = vertical ? box.height : 0.0f;
    for (ssize_t i = 0; i < _items.size(); ++i) {
        Widget* item = _items.at(i);
        const Size& size = _laidOutSizes[static_cast<size_t>(i)];
        const Vec2& ap = item->getAnchorPoint();
        if (i > 0) {
            cursor += vertical ? -_itemsMargin : _itemsMargin;
        }
        Vec2 pos;
        if (vertical) {
            pos.y = cursor - (1.0f - ap.y) * size.height;
            switch (_gravity) {
            case Gravity::RIGHT: pos.x = box.width - (1.0f - ap.x) * size.width; break;
            // With a box 100 wide, an item 40 wide and anchor 0, x = 50 - 20 = 30, so the item
            // spans 30 to 70.
            case Gravity::CENTER_HORIZONTAL: pos.x = box.width / 2.0f - (0.5f - ap.x) * size.width; break;
            // Gravities for a row, the initial CENTER_VERTICAL among them, leave a column's items
            // at the left edge.
            default: pos.x = ap.x * size.width; break;
            }
            cursor -= size.height;
        } else {
            pos.x = cursor + ap.x * size.width;
            switch (_gravity) {
            case Gravity::TOP: pos.y = box.height - (1.0f - ap.y) * size.height; break;
            case Gravity::BOTTOM: pos.y = ap.y * size.height; break;
            // In the same way, a column's gravity centres the items of a row.
            default: pos.y = box.height / 2.0f - (0.5f - ap.y) * size.height; break;
            }
            cursor += size.width;
        }
        item->setPosition(pos);
    }
}

void ListView::onSizeChanged()
{
    ScrollView::onSizeChanged();
    _refreshViewDirty = true;
}

void ListView::updateLayoutIfNeeded()
{
    if (_refreshViewDirty || itemsChanged()) {
        doLayout();
    }
}

void ListView::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags)
{
    if (!_visible) {
        return;
    }
    // Has to precede the base visit, so that this frame already draws the new positions.
    updateLayoutIfNeeded();
    ScrollView::visit(renderer, parentTransform, parentFlags);
}

// --- selection ---

void ListView::addEventListener(const ccListViewCallback& callback) { _listViewEventCallback = callback; }

void ListView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch)
{
    ScrollView::interceptTouchEvent(event, sender, touch);
    if (event != TouchEventType::BEGAN && event != TouchEventType::ENDED) {
        return;
    }
    // The item is the sender or the item that holds it.
    Widget* item = sender;
    // Climbs from a nested widget, such as a button inside a row, to the direct child of the
    // container. If there is none, item ends as null and getIndex() gives -1.
    while (item && item->getParent() != _innerContainer) {
        item = item->getWidgetParent();
    }
    ssize_t index = getIndex(item);
    if (index < 0) {
        return;
    }
    if (event == TouchEventType::BEGAN) {
        _curSelectedIndex = index;
    }
    if (_listViewEventCallback) {
        // Called through a copy, so a listener that replaces itself does not destroy the function
        // being run.
        ccListViewCallback callback = _listViewEventCallback;
        callback(
            this, event == TouchEventType::BEGAN ? EventType::ON_SELECTED_ITEM_START : EventType::ON_SELECTED_ITEM_END);
    }
}

// --- clone ---

Widget* ListView::createCloneInstance() { return ListView::create(); }

void ListView::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<ListView*>(widget);
    if (!model) {
        return;
    }
    ScrollView::copySpecialProperties(widget);
    // The clone shares the item model and adds its own reference to it.
    setItemModel(model->_model);
    setGravity(model->_gravity);
    setItemsMargin(model->_itemsMargin);
}

void ListView::copyClonedWidgetChildren(Widget* model)
{
    auto* list = dynamic_cast<ListView*>(model);
    if (!list) {
        ScrollView::copyClonedWidgetChildren(model);
        return;
    }
    // Goes through the items in list order and enters each copy in this list's own _items, which
    // copying plain children would not do.
    for (Widget* item : list->getItems()) {
        Widget* copy = item->clone();
        if (copy) {
            pushBackCustomItem(copy);
        }
    }
    _refreshViewDirty = true;
}

} // namespace ui
} // namespace cocos2d
