#pragma once
// The message box: a text and one OK button over the dimmed screen.
//
// Several can be open on one parent: the first takes tag and z-order 50000,
// each further one the first tag below that no child of the parent has. OK
// calls the selector on the parent with the box (and leaves the box; the
// selector ends the situation or removes the box), or, without a selector,
// closes the box.
#include <string>

#include "widgets/UIMessageBox.h"

class UIWarning : public UIMessageBox {
public:
    static constexpr int kFirstTag = 50000;

    // The box, already added to parent; null (logged) without a parent.
    static UIWarning* create(const std::string& text, cocos2d::Node* parent, cocos2d::SEL_CallFuncN selector = nullptr);

    // The tag (and z-order) the next box on parent takes.
    static int nextFreeTag(cocos2d::Node* parent);
    // The box drawn on top of parent (the highest tag), or null.
    static UIWarning* topOf(cocos2d::Node* parent);
    // Removes the box on top of parent; false when none is open.
    static bool closeTop(cocos2d::Node* parent);

protected:
    UIWarning() = default;
    using cocos2d::Node::init;
    bool init(const std::string& text, cocos2d::Node* parent, cocos2d::SEL_CallFuncN selector);
    void onButtonTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type) override;
};
