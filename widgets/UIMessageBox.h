#pragma once
// What the message box (UIWarning) and the confirm box (UIDialog) share: the
// layout "UIWarning.csb" centred on the screen over a dimmed window, the text,
// the node that opened the box and the member function OK calls on it, and a
// touch blocker while the box is up, so nothing below it can be touched.
//
// The layout's root holds "Text_context" (the message), "Node_warning" (with
// "Button_ok") and "Node_dialog" (with "Button_ok", tag 100, and
// "Button_cancel"); each box shows one of the two nodes.
#include <string>

#include "cocos2d.h"
#include "ui/CocosGUI.h"

class UIMessageBox : public cocos2d::Node {
public:
    static constexpr const char* kLayoutFile = "UIWarning.csb";
    // Tag of the OK button of the confirm box.
    static constexpr int kOkButtonTag = 100;

    void setText(const std::string& text);
    std::string getText() const;
    // The member function OK calls on the opening node (null for none).
    void setSelector(cocos2d::SEL_CallFuncN selector) { _selector = selector; }
    cocos2d::SEL_CallFuncN getSelector() const { return _selector; }
    cocos2d::Node* getTarget() const { return _target; }

    void onEnter() override;
    void onExit() override;

protected:
    UIMessageBox();
    ~UIMessageBox() override = default;

    // Node init, the dimming layer, the layout, the text and the shown box
    // node named boxName; the buttons of boxName call onButtonTouched. False
    // for a null parent (logged).
    bool initBox(const std::string& text, cocos2d::Node* parent, cocos2d::SEL_CallFuncN selector, const char* boxName,
        const char* const* buttonNames, int buttonCount);
    // Adds the box to the parent and centres it on the visible area.
    void placeOn(cocos2d::Node* parent, int zOrder, int tag);
    // Calls the selector on the target with this box; false when either is missing.
    bool callSelector();

    virtual void onButtonTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type) = 0;

    cocos2d::ui::Text* _text;
    cocos2d::Node* _root;
    cocos2d::Node* _box;
    cocos2d::Node* _target;
    cocos2d::SEL_CallFuncN _selector;
    cocos2d::EventListenerTouchOneByOne* _touchListener;
};
