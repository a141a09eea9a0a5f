/*
 * Shows a notice in the scroll view of a loaded layout. show looks for the parent's open board by
 * tag and swaps its text, or builds a board, whose init sets the text before attaching it to the
 * parent. setText wraps the text, sizes the scroll container to the result and scrolls to the top.
 * The touch blocker lives from onEnter to onExit.
 */
#include "widgets/UIGonggao.h"

#include <unordered_map>

#include "cocostudio/CocoStudio.h"
#include "widgets/ModalTouch.h"
#include "widgets/NoticeWrap.h"

USING_NS_CC;

namespace {
const Color4B kDimColor(30, 30, 30, 150);
}

UIGonggao* UIGonggao::show(const std::string& text, Node* parent)
{
    if (!parent) {
        log("UIGonggao: no parent for the notice");
        return nullptr;
    }
    if (auto* open = dynamic_cast<UIGonggao*>(parent->getChildByTag(kTag))) {
        open->setText(text);
        return open;
    }
    auto* board = new (std::nothrow) UIGonggao();
    if (board && board->init(text, parent)) {
        board->autorelease();
        return board;
    }
    delete board;
    return nullptr;
}

UIGonggao::UIGonggao() : _text(nullptr), _root(nullptr), _scrollView(nullptr), _touchListener(nullptr) {}

bool UIGonggao::init(const std::string& text, Node* parent)
{
    if (!Node::init()) {
        return false;
    }
    const Size win = Director::getInstance()->getWinSize();
    auto* dim = LayerColor::create(kDimColor, win.width, win.height);
    // The board's own origin is later put at the centre of the visible area, so the dim layer
    // starts half a window to the left and below.
    dim->setPosition(-win.width / 2, -win.height / 2);
    addChild(dim);

    _root = CSLoader::createNode(kLayoutFile);
    addChild(_root);
    _scrollView = LayoutLookup::child<ui::ScrollView>(_root, "ScrollView_text");
    if (_scrollView) {
        _text = LayoutLookup::child<ui::Text>(_scrollView, "Text_context");
    }
    if (auto* close = LayoutLookup::child<ui::Button>(_root, "Button_close")) {
        close->addTouchEventListener(CC_CALLBACK_2(UIGonggao::onCloseTouched, this));
    }
    setText(text);

    // The parent retains the board here, which keeps it alive after the autorelease in show.
    parent->addChild(this, kTag, kTag);
    const Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    return true;
}

void UIGonggao::setText(const std::string& text)
{
    if (!_text || !_scrollView) {
        return;
    }
    const Size view = _scrollView->getContentSize();
    const std::string font = kFont;
    const float fontSize = _text->getFontSize();
    // Notices repeat few characters: each is measured once.
    std::unordered_map<std::string, float> widths;
    auto widthOf = [&](const std::string& ch) {
        auto it = widths.find(ch);
        if (it == widths.end()) {
            it = widths.emplace(ch, Label::measureText(ch, font, fontSize)).first;
        }
        return it->second;
    };
    // In a view 600 wide the limit is 580. The character that passes it stays on the line and uses
    // up part of the margin.
    _text->setString(wrapNoticeText(text, view.width - kRightMargin, widthOf, kMeasureFrom));

    // The container is at least as high as the view, so a short notice still starts at the top: a
    // text 120 high in a view of 300 hangs from y = 300.
    const float height = std::max(view.height, _text->getContentSize().height);
    _scrollView->setInnerContainerSize(Size(view.width, height));
    // Top left corner at the top of the container: the text reads from the top.
    _text->setAnchorPoint(Vec2(0, 1));
    _text->setPosition(Vec2(0, height));
    _scrollView->jumpToTop();
}

std::string UIGonggao::getShownText() const { return _text ? _text->getString() : std::string(); }

void UIGonggao::onEnter()
{
    Node::onEnter();
    // The pointer is not retained, as the dispatcher holds the listener; onExit clears it so that
    // a board entering again registers a new one.
    if (!_touchListener) {
        _touchListener = addModalTouchListener(this);
    }
}

void UIGonggao::onExit()
{
    if (_touchListener) {
        _eventDispatcher->removeEventListener(_touchListener);
        _touchListener = nullptr;
    }
    Node::onExit();
}

void UIGonggao::onCloseTouched(Ref*, ui::Widget::TouchEventType type)
{
    if (type == ui::Widget::TouchEventType::ENDED) {
        removeFromParent();
    }
}
