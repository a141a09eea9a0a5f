#pragma once
// The confirm box: a text with OK and cancel over the dimmed screen, one per
// parent (tag 999, z-order 30000). OK with a selector calls it on the parent
// with the box and leaves the box; cancel, or OK without a selector, closes
// the box.
#include <string>

#include "widgets/UIMessageBox.h"

class UIDialog : public UIMessageBox {
public:
    static constexpr int kTag = 999;
    static constexpr int kZOrder = 30000;

    // A new box added to parent (z-order 29999 when the parent already has
    // a child tagged 999); null (logged) without a parent.
    static UIDialog* create(const std::string& text, cocos2d::Node* parent, cocos2d::SEL_CallFuncN selector);
    // Reuses the parent's open confirm box, giving it the new text and
    // selector, or creates one. True.
    static bool show(const std::string& text, cocos2d::Node* parent, cocos2d::SEL_CallFuncN selector);

protected:
    UIDialog() = default;
    using cocos2d::Node::init;
    bool init(const std::string& text, cocos2d::Node* parent, cocos2d::SEL_CallFuncN selector);
    void onButtonTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type) override;
};
