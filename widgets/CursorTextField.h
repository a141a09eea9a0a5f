#pragma once
// A caret for a text field of a layout: a thin white bar that blinks while
// the field has the keyboard focus and stands just after the last character,
// measured with the given font. In password mode it measures one mask
// character per character of the text instead of the text.
//
// The creator adds the node beside the field (the login adds it to the
// field's layout); the caret is placed in this node's space from the field's
// place, so both need not share a parent.
#include <string>

#include "cocos2d.h"
#include "ui/CocosGUI.h"

class CursorTextField : public cocos2d::Node {
public:
    // Caret size as shown, in points.
    static constexpr float kCursorWidth = 2.0f;
    static constexpr float kCursorHeight = 20.0f;
    static constexpr float kBlinkSeconds = 0.7f;

    // Null (logged) for a null field.
    static CursorTextField* create(cocos2d::ui::TextField* textField, const std::string& fontName, int fontSize);
    virtual bool initWithTextField(cocos2d::ui::TextField* textField, const std::string& fontName, int fontSize);

    virtual bool isPasswordMode() const { return _passwordMode; }
    virtual void setPasswordMode(bool passwordMode) { _passwordMode = passwordMode; }

    // True between the field's attach and detach events.
    bool isFocused() const { return _focused; }
    cocos2d::Sprite* getCursor() const { return _cursor; }
    // Where the caret stands for the field's text now: x in the field's
    // parent space, whole points.
    int cursorX() const;

protected:
    CursorTextField();
    ~CursorTextField() override;

    void onTextFieldEvent(cocos2d::Ref* sender, cocos2d::ui::TextField::EventType type);
    void showCursor();

    bool _passwordMode;
    // Kept alive by this node, whose handler it calls.
    cocos2d::ui::TextField* _textField;
    std::string _fontName;
    int _fontSize;
    cocos2d::Sprite* _cursor;
    cocos2d::Action* _blink;
    bool _focused;
};
