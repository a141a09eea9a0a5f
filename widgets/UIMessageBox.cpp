/*
 * Assembles a modal box around its own origin, with the dimming, the layout and the text as
 * children, so that moving this one node centres everything. A derived class calls initBox first
 * and, when it succeeds, placeOn, which adds the box to its parent. Entering the scene registers
 * the touch blocker and leaving it removes the blocker. A button event reaches the derived class
 * through onButtonTouched, and callSelector hands the box on to the node that opened it.
 */
#include "widgets/UIMessageBox.h"

#include "cocostudio/CocoStudio.h"
#include "widgets/ModalTouch.h"

USING_NS_CC;

namespace {
const Color4B kDimColor(30, 30, 30, 150);
}

UIMessageBox::UIMessageBox()
    : _text(nullptr)
    , _root(nullptr)
    , _box(nullptr)
    , _target(nullptr)
    , _selector(nullptr)
    , _touchListener(nullptr)
{
}

bool UIMessageBox::initBox(const std::string& text, Node* parent, SEL_CallFuncN selector, const char* boxName,
    const char* const* buttonNames, int buttonCount)
{
    if (!Node::init()) {
        return false;
    }
    if (!parent) {
        log("UIMessageBox: no parent for the box \"%s\"", text.c_str());
        return false;
    }
    // The box sits at the centre; the dimming reaches every edge of the window.
    const Size win = Director::getInstance()->getWinSize();
    auto* dim = LayerColor::create(kDimColor, win.width, win.height);
    // The node's origin ends up at the screen centre, so the layer starts half a window to the
    // left and below: 1280 points of width span -640 to 640.
    dim->setPosition(-win.width / 2, -win.height / 2);
    addChild(dim);

    _root = CSLoader::createNode(kLayoutFile);
    addChild(_root);
    _text = LayoutLookup::child<ui::Text>(_root, "Text_context");
    _box = LayoutLookup::child<Node>(_root, boxName);
    if (_box) {
        _box->setVisible(true);
        for (int i = 0; i < buttonCount; ++i) {
            if (auto* button = LayoutLookup::child<ui::Button>(_box, buttonNames[i])) {
                button->addTouchEventListener(
                    [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonTouched(sender, type); });
            }
        }
    }
    setText(text);
    _selector = selector;
    _target = parent;
    return true;
}

void UIMessageBox::placeOn(Node* parent, int zOrder, int tag)
{
    parent->addChild(this, zOrder, tag);
    const Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
}

void UIMessageBox::setText(const std::string& text)
{
    if (_text) {
        _text->setString(text);
    }
}

std::string UIMessageBox::getText() const { return _text ? _text->getString() : std::string(); }

bool UIMessageBox::callSelector()
{
    // The target is the parent, kept as a plain pointer without a retain.
    if (!_target || !_selector) {
        return false;
    }
    (_target->*_selector)(this);
    return true;
}

void UIMessageBox::onEnter()
{
    Node::onEnter();
    if (!_touchListener) {
        _touchListener = addModalTouchListener(this);
    }
}

void UIMessageBox::onExit()
{
    if (_touchListener) {
        _eventDispatcher->removeEventListener(_touchListener);
        // Cleared so that a box entering the scene again registers a new blocker.
        _touchListener = nullptr;
    }
    Node::onExit();
}
