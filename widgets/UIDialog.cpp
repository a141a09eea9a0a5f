/*
 * Keeps one confirm box per parent by looking it up under its tag: show refreshes the open box or
 * has create build one. When a touch ends on a button, the box either goes to the selector or is
 * removed.
 */
#include "widgets/UIDialog.h"

USING_NS_CC;

UIDialog* UIDialog::create(const std::string& text, Node* parent, SEL_CallFuncN selector)
{
    auto* box = new (std::nothrow) UIDialog();
    if (box && box->init(text, parent, selector)) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

bool UIDialog::show(const std::string& text, Node* parent, SEL_CallFuncN selector)
{
    if (parent) {
        if (auto* open = dynamic_cast<UIDialog*>(parent->getChildByTag(kTag))) {
            open->setText(text);
            open->setSelector(selector);
            return true;
        }
    }
    create(text, parent, selector);
    return true;
}

bool UIDialog::init(const std::string& text, Node* parent, SEL_CallFuncN selector)
{
    static const char* const kButtons[] = {"Button_ok", "Button_cancel"};
    if (!initBox(text, parent, selector, "Node_dialog", kButtons, 2)) {
        return false;
    }
    // The tag is looked up before placeOn, so the new box cannot find itself; a box created over
    // an open one goes below it.
    const int zOrder = parent->getChildByTag(kTag) ? kZOrder - 1 : kZOrder;
    placeOn(parent, zOrder, kTag);
    return true;
}

void UIDialog::onButtonTouched(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    auto* button = dynamic_cast<Node*>(sender);
    // A sender other than the OK button counts as cancel, and callSelector is then not run.
    const bool ok = button && button->getTag() == kOkButtonTag;
    // The selector may remove the box: nothing of it is touched afterwards.
    if (!ok || !callSelector()) {
        removeFromParent();
    }
}
