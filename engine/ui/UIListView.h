#pragma once
// A scroll view whose widget children are items laid out in one column
// (VERTICAL, the default: first item at the top) or one row (HORIZONTAL:
// first item at the left), with the items margin between neighbours.
//
// Items live in the inner container like every scroll view child, so
// listView->getChildByName("row") / getChildByTag(100) find items, and
// removeAllChildren() empties the list (as removeAllItems() does). Widgets a
// layout file puts inside the list become items in file order. The layout
// is brought up to date before each frame is drawn, and at once by
// refreshView() / doLayout(); the inner container grows to hold all items
// (never smaller than the view).
#include <functional>
#include <string>

#include "ui/UIScrollView.h"

namespace cocos2d {
namespace ui {

class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    typedef std::function<void(Ref*, EventType)> ccListViewCallback;

    static ListView* create();
    bool init() override;

    // A template for pushBackDefaultItem / insertDefaultItem (cloned).
    void setItemModel(Widget* model);
    Widget* getItemModel() const { return _model; }
    void pushBackDefaultItem();
    void insertDefaultItem(ssize_t index);
    void pushBackCustomItem(Widget* item);
    // An index past the end appends.
    void insertCustomItem(Widget* item, ssize_t index);
    void removeLastItem();
    // An index out of range is logged and ignored.
    void removeItem(ssize_t index);
    void removeAllItems();
    // Null for an index out of range.
    Widget* getItem(ssize_t index) const;
    Vector<Widget*>& getItems() { return _items; }
    const Vector<Widget*>& getItems() const { return _items; }
    // -1 when the widget is not an item.
    ssize_t getIndex(Widget* item) const;

    // Across the list direction: LEFT / RIGHT / CENTER_HORIZONTAL for a
    // column, TOP / BOTTOM / CENTER_VERTICAL for a row.
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }

    void setDirection(Direction dir) override;

    // Lays the items out now.
    void refreshView() { doLayout(); }
    void doLayout() override;
    void requestRefreshView() { _refreshViewDirty = true; }

    // The item last released on.
    ssize_t getCurSelectedIndex() const { return _curSelectedIndex; }
    void setCurSelectedIndex(ssize_t index) { _curSelectedIndex = index; }
    void addEventListener(const ccListViewCallback& callback);
    using ScrollView::addEventListener;

    using ScrollView::getChildByName;
    using ScrollView::getChildByTag;
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void removeChild(Node* child, bool cleanup = true) override;

    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

    std::string getDescription() const override { return "ListView"; }

protected:
    ListView();
    ~ListView() override;

    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;

    void updateLayoutIfNeeded() override;
    void addItemAt(Widget* item, ssize_t index, int localZOrder);
    // True when an item's size, scale or anchor changed since the last layout.
    bool itemsChanged() const;

    Vector<Widget*> _items;
    Widget* _model;
    Gravity _gravity;
    float _itemsMargin;
    bool _refreshViewDirty;
    ssize_t _curSelectedIndex;
    ccListViewCallback _listViewEventCallback;
    // What the last layout saw, to notice items that changed size.
    std::vector<Size> _laidOutSizes;
    Size _laidOutViewSize;
};

} // namespace ui
} // namespace cocos2d
