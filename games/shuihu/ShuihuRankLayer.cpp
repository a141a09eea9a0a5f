/*
 * Fills three list columns with clones of a text item taken from the layout, and blocks touches
 * below while the layer is on stage. init() must have found a list and its template before a
 * column can be filled; each setter then replaces its own column alone. Rows line up across
 * columns only if the caller passes the three vectors in the same record order.
 */
#include "games/shuihu/ShuihuRankLayer.h"

#include "cocostudio/CocoStudio.h"
#include "cocostudio/LayoutLookup.h"
#include "widgets/ModalTouch.h"

using namespace cocos2d;

ShuihuRankLayer* ShuihuRankLayer::create()
{
    auto* layer = new ShuihuRankLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

ShuihuRankLayer::~ShuihuRankLayer()
{
    // Balances the retain() in init(); columns without a template hold null.
    for (ui::Text* t : _templates) {
        if (t) {
            t->release();
        }
    }
}

bool ShuihuRankLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    _root = CSLoader::createNode(kLayoutFile);
    // Without the layout the layer is still created; its lists stay null and fill() does nothing.
    if (!_root) {
        return true;
    }
    addChild(_root);
    static const char* const names[3] = {"ListView_name", "ListView_gold", "ListView_time"};
    for (int i = 0; i < 3; ++i) {
        _lists[i] = LayoutLookup::find<ui::ListView>(_root, names[i]);
        if (_lists[i]) {
            // The template is the list's own first item, kept out of the list.
            _templates[i] = LayoutLookup::child<ui::Text>(_lists[i], "Text_context");
            if (_templates[i]) {
                // fill() empties the list, which would free the template if the list held the only
                // reference.
                _templates[i]->retain();
            }
        }
    }
    if (auto* exit = LayoutLookup::find<ui::Button>(_root, "Button_exit")) {
        exit->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType type) {
            if (type == ui::Widget::TouchEventType::ENDED) {
                // May drop the last reference to this layer, so nothing touches it afterwards.
                removeFromParentAndCleanup(true);
            }
        });
    }
    return true;
}

void ShuihuRankLayer::onEnter()
{
    Layer::onEnter();
    // The pointer guards against registering a second listener; onExit() clears it so that the
    // next entry registers again.
    if (!_swallow) {
        _swallow = addModalTouchListener(this);
    }
}

void ShuihuRankLayer::onExit()
{
    if (_swallow) {
        getEventDispatcher()->removeEventListener(_swallow);
        _swallow = nullptr;
    }
    Layer::onExit();
}

void ShuihuRankLayer::fill(int column, const std::vector<std::string>& texts)
{
    ui::ListView* list = _lists[column];
    ui::Text* item = _templates[column];
    if (!list || !item) {
        return;
    }
    // Replaces the old rows instead of appending, so an empty vector leaves an empty column.
    list->removeAllItems();
    for (const std::string& text : texts) {
        auto* clone = dynamic_cast<ui::Text*>(item->clone());
        if (!clone) {
            continue;
        }
        clone->setString(text);
        list->pushBackCustomItem(clone);
    }
}

void ShuihuRankLayer::setNames(const std::vector<std::string>& names) { fill(0, names); }

void ShuihuRankLayer::setGolds(const std::vector<std::string>& golds) { fill(1, golds); }

void ShuihuRankLayer::setTimes(const std::vector<std::string>& times) { fill(2, times); }
