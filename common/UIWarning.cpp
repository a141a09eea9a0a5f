/*
 * Shows a message box with one button on a parent node. create() builds and places it; releasing
 * the button calls the selector, and the box removes itself when callSelector() returns false.
 */
#include "common/UIWarning.h"

USING_NS_CC;

UIWarning* UIWarning::create(const std::string& text, Node* parent, SEL_CallFuncN selector)
{
    auto* box = new (std::nothrow) UIWarning();
    if (box && box->init(text, parent, selector)) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

// Counts down from kFirstTag past the tags in use, so several boxes can share a parent. A null
// parent gives kFirstTag itself.
int UIWarning::nextFreeTag(Node* parent)
{
    int tag = kFirstTag;
    while (parent && tag > 0 && parent->getChildByTag(tag)) {
        --tag;
    }
    return tag;
}

bool UIWarning::init(const std::string& text, Node* parent, SEL_CallFuncN selector)
{
    static const char* const kButtons[] = {"Button_ok"};
    if (!initBox(text, parent, selector, "Node_warning", kButtons, 1)) {
        return false;
    }
    const int tag = nextFreeTag(parent);
    placeOn(parent, tag, tag);
    return true;
}

void UIWarning::onButtonTouched(Ref*, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    // The selector may remove the box: nothing of it is touched afterwards.
    if (!callSelector()) {
        removeFromParent();
    }
}
