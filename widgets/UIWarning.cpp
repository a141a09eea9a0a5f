/*
 * Opens message boxes that add themselves to their parent during init, and finds the open ones
 * again by type and tag. Tags are handed out downwards from kFirstTag and double as z-order, so
 * the highest tag is the box on top.
 */
#include "widgets/UIWarning.h"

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

int UIWarning::nextFreeTag(Node* parent)
{
    int tag = kFirstTag;
    // With 50000 and 49999 taken the result is 49998. Once 50000 is free again, the next box takes
    // it and lies above the one at 49999.
    while (parent && tag > 0 && parent->getChildByTag(tag)) {
        --tag;
    }
    return tag;
}

UIWarning* UIWarning::topOf(Node* parent)
{
    if (!parent) {
        return nullptr;
    }
    UIWarning* top = nullptr;
    for (Node* child : parent->getChildren()) {
        auto* box = dynamic_cast<UIWarning*>(child);
        if (box && box->getTag() <= kFirstTag && (!top || box->getTag() > top->getTag())) {
            top = box;
        }
    }
    return top;
}

bool UIWarning::closeTop(Node* parent)
{
    UIWarning* top = topOf(parent);
    if (!top) {
        return false;
    }
    top->removeFromParentAndCleanup(true);
    return true;
}

bool UIWarning::init(const std::string& text, Node* parent, SEL_CallFuncN selector)
{
    static const char* const kButtons[] = {"Button_ok"};
    if (!initBox(text, parent, selector, "Node_warning", kButtons, 1)) {
        return false;
    }
    const int tag = nextFreeTag(parent);
    // Using one number for both keeps topOf in step with the drawing order.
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
