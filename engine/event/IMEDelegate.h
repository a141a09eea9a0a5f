#pragma once
// The receiving side of text input: a text field implements IMEDelegate and
// attaches to the input method when it takes the keyboard focus. While one
// delegate is attached, typed text and Backspace go to it.
#include <string>

#include "event/EventKeyboard.h"

namespace cocos2d {

class IMEDelegate {
public:
    virtual ~IMEDelegate();

    // Takes the keyboard focus (asks canAttachWithIME, then didAttachWithIME).
    virtual bool attachWithIME();
    // Gives the focus back (asks canDetachWithIME, then didDetachWithIME).
    virtual bool detachWithIME();
    bool isAttachedWithIME() const;

    // Keys that edit rather than type (Home, End, Delete, arrows, Escape).
    virtual void controlKey(EventKeyboard::KeyCode keyCode) { (void)keyCode; }

protected:
    friend class IMEDispatcher;

    IMEDelegate();

    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}
    // UTF-8 text, len bytes.
    virtual void insertText(const char* text, size_t len)
    {
        (void)text;
        (void)len;
    }
    virtual void deleteBackward() {}
    virtual const std::string& getContentText();
};

} // namespace cocos2d
